<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%lld 秒后可重发</source>
        <translation>%lld초 후 재전송 가능</translation>
    </message>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora 스토리보드</translation>
    </message>
    <message>
        <source>两次输入的密码不一致。</source>
        <translation>비밀번호가 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>为你的账户设置一个新密码</source>
        <translation>계정의 새 비밀번호를 설정하세요</translation>
    </message>
    <message>
        <source>为导演、摄影和制片准备</source>
        <translation>감독, 촬영감독, 프로듀서를 위해</translation>
    </message>
    <message>
        <source>仅支持中国大陆手机号（+86），其他地区请使用邮箱登录。</source>
        <translation>중국 본토 휴대폰 번호(+86)만 지원합니다. 다른 지역에서는 이메일로 로그인하세요.</translation>
    </message>
    <message>
        <source>从一个想法，
到拍摄现场的每一个镜头。</source>
        <translation>하나의 아이디어에서
촬영 현장의 모든 컷까지.</translation>
    </message>
    <message>
        <source>你的名字</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>使用手机号登录</source>
        <translation>휴대폰 번호로 로그인</translation>
    </message>
    <message>
        <source>使用手机号登录（仅中国大陆 +86）</source>
        <translation>휴대폰 번호로 로그인(중국 본토 +86만)</translation>
    </message>
    <message>
        <source>使用邮箱登录</source>
        <translation>이메일로 로그인</translation>
    </message>
    <message>
        <source>保存并登录</source>
        <translation>저장하고 로그인</translation>
    </message>
    <message>
        <source>再输一遍密码</source>
        <translation>비밀번호를 다시 입력</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>和</source>
        <translation>및</translation>
    </message>
    <message>
        <source>好</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>完善你的资料</source>
        <translation>프로필을 완성하세요</translation>
    </message>
    <message>
        <source>完成并进入</source>
        <translation>완료하고 시작</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>密码至少 6 位。</source>
        <translation>비밀번호는 6자 이상이어야 합니다.</translation>
    </message>
    <message>
        <source>密码（至少6位）</source>
        <translation>비밀번호(6자 이상)</translation>
    </message>
    <message>
        <source>已发送到 %@，请查收邮件并按提示重设密码。</source>
        <translation>%@(으)로 보냈습니다. 메일을 확인하고 안내에 따라 비밀번호를 재설정하세요.</translation>
    </message>
    <message>
        <source>当前密码不正确。</source>
        <translation>현재 비밀번호가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>当前账号没有可解除的手机号身份。</source>
        <translation>이 계정에는 연결 해제할 휴대폰 번호가 없습니다.</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>비밀번호를 잊으셨나요?</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>휴대폰 번호</translation>
    </message>
    <message>
        <source>操作太频繁了，请稍后再试。</source>
        <translation>요청이 너무 많습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>操作失败，请稍后重试。</source>
        <translation>작업에 실패했습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>新密码不能与旧密码相同。</source>
        <translation>새 비밀번호는 이전 비밀번호와 달라야 합니다.</translation>
    </message>
    <message>
        <source>新密码（至少 6 位）</source>
        <translation>새 비밀번호(6자 이상)</translation>
    </message>
    <message>
        <source>新邮箱不能与当前邮箱相同。</source>
        <translation>새 이메일은 현재 이메일과 달라야 합니다.</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>닉네임</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>비밀번호 표시</translation>
    </message>
    <message>
        <source>更换手机号</source>
        <translation>휴대폰 번호 변경</translation>
    </message>
    <message>
        <source>更换邮箱</source>
        <translation>이메일 변경</translation>
    </message>
    <message>
        <source>条款和条件</source>
        <translation>이용약관</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>登录即可开始使用</source>
        <translation>로그인하고 시작하세요</translation>
    </message>
    <message>
        <source>短信发送失败，请稍后重试。</source>
        <translation>문자 메시지를 보내지 못했습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>비밀번호 확인</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>새 비밀번호 확인</translation>
    </message>
    <message>
        <source>确认邮件发送服务暂时异常，请稍后重试。</source>
        <translation>확인 메일을 보내지 못했습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>第 %lld 位，共 %lld 位</source>
        <translation>%lld번째 자리, 총 %lld자리</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>继续操作即表示你确认已理解并同意</source>
        <translation>계속하면 다음 내용을 이해하고 동의한 것으로 간주됩니다</translation>
    </message>
    <message>
        <source>网络好像断开了，请检查后重试。</source>
        <translation>네트워크 연결이 끊긴 것 같습니다. 확인 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试。</source>
        <translation>네트워크 오류입니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>인증 코드 받기</translation>
    </message>
    <message>
        <source>设置新密码</source>
        <translation>새 비밀번호 설정</translation>
    </message>
    <message>
        <source>该手机号已绑定其他账号，请更换手机号，或退出后用该手机号登录。</source>
        <translation>이 번호는 다른 계정에 연결되어 있습니다. 다른 번호를 사용하거나 로그아웃 후 이 번호로 로그인하세요.</translation>
    </message>
    <message>
        <source>该邮箱已注册，去登录吧。</source>
        <translation>이미 가입된 이메일입니다. 로그인하세요.</translation>
    </message>
    <message>
        <source>该邮箱已被其他账号使用，请更换邮箱。</source>
        <translation>이 이메일은 다른 계정에서 사용 중입니다. 다른 이메일을 사용하세요.</translation>
    </message>
    <message>
        <source>请先保留一个已验证邮箱，才能解除手机号绑定。</source>
        <translation>휴대폰 번호 연결을 해제하려면 인증된 이메일이 있어야 합니다.</translation>
    </message>
    <message>
        <source>请先在上方输入注册邮箱，再点忘记密码。</source>
        <translation>먼저 위에 가입한 이메일을 입력한 뒤 비밀번호 찾기를 누르세요.</translation>
    </message>
    <message>
        <source>请先登录后再修改密码。</source>
        <translation>비밀번호를 변경하려면 먼저 로그인하세요.</translation>
    </message>
    <message>
        <source>请先登录后再修改邮箱。</source>
        <translation>이메일을 변경하려면 먼저 로그인하세요.</translation>
    </message>
    <message>
        <source>请先登录后再注销账号。</source>
        <translation>계정을 삭제하려면 먼저 로그인하세요.</translation>
    </message>
    <message>
        <source>请先登录后再绑定手机号。</source>
        <translation>휴대폰 번호를 연결하려면 먼저 로그인하세요.</translation>
    </message>
    <message>
        <source>输入密码登录</source>
        <translation>비밀번호를 입력하세요</translation>
    </message>
    <message>
        <source>输入短信验证码</source>
        <translation>문자 인증 코드 입력</translation>
    </message>
    <message>
        <source>输入邮箱验证码</source>
        <translation>이메일 인증 코드 입력</translation>
    </message>
    <message>
        <source>连接超时，请稍后重试。</source>
        <translation>연결 시간이 초과되었습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>이메일</translation>
    </message>
    <message>
        <source>邮箱尚未验证，请先查收验证邮件。</source>
        <translation>이메일이 아직 인증되지 않았습니다. 인증 메일을 확인하세요.</translation>
    </message>
    <message>
        <source>邮箱或密码不正确。</source>
        <translation>이메일 또는 비밀번호가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>이메일 형식이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>重新发送</source>
        <translation>다시 보내기</translation>
    </message>
    <message>
        <source>重置邮件已发送</source>
        <translation>재설정 메일을 보냈습니다</translation>
    </message>
    <message>
        <source>重置链接已失效或已被使用，请回到登录页重新发送重置邮件后再试。</source>
        <translation>재설정 링크가 만료되었거나 이미 사용되었습니다. 로그인 화면에서 재설정 메일을 다시 보내세요.</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>验证并登录</source>
        <translation>인증하고 로그인</translation>
    </message>
    <message>
        <source>验证并继续</source>
        <translation>인증하고 계속</translation>
    </message>
    <message>
        <source>验证码发送服务暂时异常，请稍后重试。</source>
        <translation>인증 코드 발송 서비스에 일시적인 문제가 있습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>验证码已发送至 %@，请输入短信里的 6 位验证码。</source>
        <translation>%@(으)로 인증 코드를 보냈습니다. 문자 메시지의 6자리 코드를 입력하세요.</translation>
    </message>
    <message>
        <source>验证码已发送至 %@，请输入邮件里的 6 位验证码。</source>
        <translation>%@(으)로 인증 코드를 보냈습니다. 메일의 6자리 코드를 입력하세요.</translation>
    </message>
    <message>
        <source>验证码已重新发送。</source>
        <translation>인증 코드를 다시 보냈습니다.</translation>
    </message>
    <message>
        <source>验证码错误或已过期，请重新获取。</source>
        <translation>인증 코드가 틀렸거나 만료되었습니다. 다시 받아 주세요.</translation>
    </message>
    <message>
        <source>这台电脑没有可用的钥匙串：下次打开应用时需要重新登录。</source>
        <translation>이 컴퓨터에는 사용할 수 있는 키체인이 없습니다. 다음에 앱을 열 때 다시 로그인해야 합니다.</translation>
    </message>
    <message>
        <source>现在没有网络，暂时无法登录。你在这台电脑上的改动都保存在本机，联网后登录即可同步。</source>
        <translation>지금은 네트워크에 연결되어 있지 않아 로그인할 수 없습니다. 이 컴퓨터에서의 변경 사항은 로컬에 보관되며, 온라인에서 로그인하면 동기화됩니다.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。这台电脑上还没有同步的改动都已保留，登录后会继续同步。</source>
        <translation>로그인이 만료되었습니다. 다시 로그인하세요. 이 컴퓨터에서 아직 동기화되지 않은 변경 사항은 모두 보존되며 로그인 후 동기화됩니다.</translation>
    </message>
</context>
</TS>
