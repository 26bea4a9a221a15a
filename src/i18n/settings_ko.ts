<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora 스토리보드</translation>
    </message>
    <message>
        <source>%@ 到期</source>
        <translation>%@ 만료</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30일</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90일</translation>
    </message>
    <message>
        <source>AI 与接口</source>
        <translation>AI 및 API</translation>
    </message>
    <message>
        <source>Grok Build（原 Cursor）</source>
        <translation>Grok Build(구 Cursor)</translation>
    </message>
    <message>
        <source>MCP 连接（推荐）</source>
        <translation>MCP 연결(권장)</translation>
    </message>
    <message>
        <source>、Claude Code、Codex、Grok Build（原 Cursor）、Orca、Antigravity 等支持 MCP 的工具都可以。</source>
        <translation>, Claude Code, Codex, Grok Build(구 Cursor), Orca, Antigravity 등 MCP를 지원하는 도구라면 모두 됩니다.</translation>
    </message>
    <message>
        <source>两次输入不一致</source>
        <translation>두 입력이 다릅니다</translation>
    </message>
    <message>
        <source>个人资料</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>令牌列表暂时无法加载。</source>
        <translation>토큰 목록을 지금 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>令牌名称</source>
        <translation>토큰 이름</translation>
    </message>
    <message>
        <source>令牌和授权等同于你的账号写权限：令牌不要发到群聊、截图或公开仓库。不再使用或怀疑泄露时立即吊销，马上失效。接口只能操作你个人空间的项目，不能删除项目或镜头。</source>
        <translation>토큰과 권한 부여는 계정의 쓰기 권한과 같습니다. 토큰을 단체 채팅, 스크린샷, 공개 저장소에 올리지 마세요. 더 이상 쓰지 않거나 유출이 의심되면 즉시 폐기하세요. 바로 효력을 잃습니다. API는 개인 공간의 프로젝트만 다룰 수 있으며 프로젝트나 샷을 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>令牌已创建</source>
        <translation>토큰이 생성되었습니다</translation>
    </message>
    <message>
        <source>令牌数量已达上限，请先吊销不用的令牌。</source>
        <translation>토큰 수가 한도에 도달했습니다. 쓰지 않는 토큰을 먼저 폐기하세요.</translation>
    </message>
    <message>
        <source>体验改进</source>
        <translation>사용성 개선</translation>
    </message>
    <message>
        <source>你希望如何改进？它会帮助你完成什么？</source>
        <translation>어떻게 개선되길 원하나요? 무엇에 도움이 되나요?</translation>
    </message>
    <message>
        <source>你的昵称</source>
        <translation>내 닉네임</translation>
    </message>
    <message>
        <source>使用这个令牌的 AI 助手和脚本会立即失去访问权限，且不能恢复。</source>
        <translation>이 토큰을 쓰는 AI 어시스턴트와 스크립트는 즉시 접근 권한을 잃으며 되돌릴 수 없습니다.</translation>
    </message>
    <message>
        <source>例如：Claude Desktop</source>
        <translation>예: Claude Desktop</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>비밀번호 변경</translation>
    </message>
    <message>
        <source>修改邮箱</source>
        <translation>이메일 변경</translation>
    </message>
    <message>
        <source>先绑定并验证邮箱后，才可更换或解除手机号。</source>
        <translation>휴대폰 번호를 바꾸거나 해제하려면 먼저 이메일을 연결하고 인증하세요.</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>再写一条</source>
        <translation>하나 더 쓰기</translation>
    </message>
    <message>
        <source>创建于 %@</source>
        <translation>%@ 생성</translation>
    </message>
    <message>
        <source>创建失败，请重试。</source>
        <translation>생성하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>기능 제안</translation>
    </message>
    <message>
        <source>危险区</source>
        <translation>위험 구역</translation>
    </message>
    <message>
        <source>反馈已收到</source>
        <translation>피드백을 받았습니다</translation>
    </message>
    <message>
        <source>反馈类型</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>发送确认邮件</source>
        <translation>확인 메일 보내기</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>인증 코드 보내기</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>只读</source>
        <translation>읽기 전용</translation>
    </message>
    <message>
        <source>可写入</source>
        <translation>쓰기 가능</translation>
    </message>
    <message>
        <source>可用于邮箱 + 密码跨端登录</source>
        <translation>이메일과 비밀번호로 모든 기기에서 로그인할 수 있습니다</translation>
    </message>
    <message>
        <source>吊销</source>
        <translation>폐기</translation>
    </message>
    <message>
        <source>吊销「%@」？</source>
        <translation>“%@”을(를) 폐기할까요?</translation>
    </message>
    <message>
        <source>吊销失败，请重试。</source>
        <translation>폐기하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>이미지를 읽지 못했습니다</translation>
    </message>
    <message>
        <source>在你的 AI 工具里找到「MCP」或「连接器」设置，添加这个地址</source>
        <translation>AI 도구의 ‘MCP’ 또는 ‘커넥터’ 설정에서 이 주소를 추가하세요</translation>
    </message>
    <message>
        <source>在哪个页面、进行了什么操作？预期结果和实际情况分别是什么？</source>
        <translation>어느 화면에서 무엇을 했나요? 기대한 결과와 실제 결과는 무엇인가요?</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>复制连接地址</source>
        <translation>연결 주소 복사</translation>
    </message>
    <message>
        <source>复制配置</source>
        <translation>설정 복사</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>화면 모드</translation>
    </message>
    <message>
        <source>多数工具登录授权就行，用不到令牌；Grok Build 桌面版、脚本等才需要。</source>
        <translation>대부분의 도구는 로그인 후 허용만 하면 되고 토큰은 필요 없습니다. Grok Build 데스크톱 앱, 스크립트 등에서만 필요합니다.</translation>
    </message>
    <message>
        <source>头像</source>
        <translation>아바타</translation>
    </message>
    <message>
        <source>头像上传失败：%@</source>
        <translation>아바타를 업로드하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>头像删除失败：%@</source>
        <translation>아바타를 삭제하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>安全提示</source>
        <translation>보안 안내</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>密码与安全</source>
        <translation>비밀번호 및 보안</translation>
    </message>
    <message>
        <source>密码已更新</source>
        <translation>비밀번호가 업데이트되었습니다</translation>
    </message>
    <message>
        <source>密码已设置</source>
        <translation>비밀번호가 설정되었습니다</translation>
    </message>
    <message>
        <source>密码更新失败</source>
        <translation>비밀번호를 업데이트하지 못했습니다</translation>
    </message>
    <message>
        <source>密码设置失败，请稍后再试。</source>
        <translation>비밀번호를 설정하지 못했습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>尚未使用</source>
        <translation>아직 사용 안 함</translation>
    </message>
    <message>
        <source>已使用 %lld / %lld 个。</source>
        <translation>%lld / %lld개 사용 중.</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>已授权应用暂时无法加载。</source>
        <translation>권한을 준 앱을 지금 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>已授权的 AI 应用</source>
        <translation>권한을 준 AI 앱</translation>
    </message>
    <message>
        <source>已经用 MCP 连接的可以跳过这一步。</source>
        <translation>이미 MCP로 연결했다면 이 단계는 건너뛰세요.</translation>
    </message>
    <message>
        <source>已设置</source>
        <translation>설정됨</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>만료됨</translation>
    </message>
    <message>
        <source>带令牌的接入配置</source>
        <translation>토큰이 포함된 연결 설정</translation>
    </message>
    <message>
        <source>帮我安装Velmora分镜的 Skill：下载 %@ ，保存到你会自动加载 Skill 的目录（比如 Claude Code 是 ~/.claude/skills，Codex 是 ~/.codex/skills），文件夹名 quorvane-storyboard。装好后告诉我还需要做什么。</source>
        <translation>Velmora 콘티 Skill을 설치해 줘: %@ 를 내려받아 Skill을 자동으로 불러오는 폴더(예: Claude Code는 ~/.claude/skills, Codex는 ~/.codex/skills)에 quorvane-storyboard 폴더로 저장해 줘. 설치가 끝나면 더 필요한 것을 알려 줘.</translation>
    </message>
    <message>
        <source>开发者：REST 接口</source>
        <translation>개발자: REST API</translation>
    </message>
    <message>
        <source>弹出Velmora登录页时，点「允许」</source>
        <translation>Velmora 로그인 페이지가 뜨면 ‘허용’을 누르세요</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>현재 비밀번호</translation>
    </message>
    <message>
        <source>当前账号尚未设置密码，设置后即可使用邮箱 + 密码登录</source>
        <translation>이 계정에는 아직 비밀번호가 없습니다. 설정하면 이메일과 비밀번호로 로그인할 수 있습니다</translation>
    </message>
    <message>
        <source>当前通过手机号验证码登录，设置密码并绑定邮箱后即可密码登录</source>
        <translation>지금은 휴대폰 인증 코드로 로그인합니다. 비밀번호를 설정하고 이메일을 연결하면 비밀번호로 로그인할 수 있습니다</translation>
    </message>
    <message>
        <source>当前邮箱</source>
        <translation>현재 이메일</translation>
    </message>
    <message>
        <source>我已保存</source>
        <translation>저장했습니다</translation>
    </message>
    <message>
        <source>我的访问令牌</source>
        <translation>내 액세스 토큰</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>휴대폰 번호</translation>
    </message>
    <message>
        <source>手机号已更换。</source>
        <translation>휴대폰 번호가 변경되었습니다.</translation>
    </message>
    <message>
        <source>手机号已绑定。</source>
        <translation>휴대폰 번호가 연결되었습니다.</translation>
    </message>
    <message>
        <source>手机号已解除绑定。</source>
        <translation>휴대폰 번호 연결이 해제되었습니다.</translation>
    </message>
    <message>
        <source>把这段话发给你的 Agent</source>
        <translation>이 내용을 에이전트에게 보내기</translation>
    </message>
    <message>
        <source>按 Agent 的提示新建令牌，设为环境变量 QV_PAT</source>
        <translation>에이전트 안내에 따라 토큰을 만들고 환경 변수 QV_PAT로 설정</translation>
    </message>
    <message>
        <source>授权于 %@</source>
        <translation>%@ 권한 부여</translation>
    </message>
    <message>
        <source>接入你的 AI 助手</source>
        <translation>AI 어시스턴트 연결</translation>
    </message>
    <message>
        <source>提交反馈</source>
        <translation>피드백 보내기</translation>
    </message>
    <message>
        <source>提交较频繁，请一小时后再试。</source>
        <translation>제출이 너무 잦습니다. 한 시간 후에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>撤销「%@」的授权？</source>
        <translation>“%@”의 권한을 취소할까요?</translation>
    </message>
    <message>
        <source>撤销失败，请重试。</source>
        <translation>취소하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>撤销授权</source>
        <translation>권한 취소</translation>
    </message>
    <message>
        <source>新密码至少 6 位</source>
        <translation>새 비밀번호는 6자 이상이어야 합니다</translation>
    </message>
    <message>
        <source>新密码（至少 6 位）</source>
        <translation>새 비밀번호(6자 이상)</translation>
    </message>
    <message>
        <source>新建令牌</source>
        <translation>새 토큰</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>새 프로젝트</translation>
    </message>
    <message>
        <source>新邮箱</source>
        <translation>새 이메일</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>닉네임</translation>
    </message>
    <message>
        <source>昵称保存失败：%@</source>
        <translation>닉네임을 저장하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>暂时未能确认提交，请重试。你的内容仍保留在这里。</source>
        <translation>제출을 확인하지 못했습니다. 다시 시도하세요. 내용은 그대로 남아 있습니다.</translation>
    </message>
    <message>
        <source>更换头像</source>
        <translation>아바타 변경</translation>
    </message>
    <message>
        <source>更新密码</source>
        <translation>비밀번호 업데이트</translation>
    </message>
    <message>
        <source>最近使用 %@</source>
        <translation>최근 사용 %@</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>유효 기간</translation>
    </message>
    <message>
        <source>未绑定手机号</source>
        <translation>연결된 휴대폰 번호 없음</translation>
    </message>
    <message>
        <source>未绑定邮箱</source>
        <translation>연결된 이메일 없음</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>설정 안 됨</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>제목</translation>
    </message>
    <message>
        <source>正在提交…</source>
        <translation>보내는 중…</translation>
    </message>
    <message>
        <source>此操作不可恢复，将删除你的账号和全部由你创建的数据。</source>
        <translation>되돌릴 수 없습니다. 계정과 직접 만든 모든 데이터가 삭제됩니다.</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>만료 없음</translation>
    </message>
    <message>
        <source>永久删除你的账号及你创建的全部项目（镜头、参考图、评论、通告单等），且无法恢复。</source>
        <translation>계정과 직접 만든 모든 프로젝트(샷, 참고 이미지, 댓글, 콜시트 등)를 영구 삭제하며 되돌릴 수 없습니다.</translation>
    </message>
    <message>
        <source>永久注销</source>
        <translation>영구 삭제</translation>
    </message>
    <message>
        <source>没有弹出（比如 Grok Build 桌面版）：新建一个令牌，按工具要求填到请求头 Authorization: Bearer 令牌。新建令牌时会给出常用工具的配置。</source>
        <translation>페이지가 뜨지 않으면(예: Grok Build 데스크톱 앱) 토큰을 만들어 도구 안내대로 요청 헤더 Authorization: Bearer &lt;토큰&gt;에 넣으세요. 토큰을 만들 때 주요 도구 설정이 표시됩니다.</translation>
    </message>
    <message>
        <source>注销失败</source>
        <translation>계정을 삭제하지 못했습니다</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>계정 삭제</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>라이트</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>다크</translation>
    </message>
    <message>
        <source>点击选择或把图片拖到头像上，将上传并在评论 / 成员处显示。</source>
        <translation>클릭해 고르거나 이미지를 아바타에 끌어다 놓으세요. 업로드되어 댓글과 멤버 목록에 표시됩니다.</translation>
    </message>
    <message>
        <source>用一句话描述</source>
        <translation>한 문장으로 설명</translation>
    </message>
    <message>
        <source>用户反馈</source>
        <translation>피드백</translation>
    </message>
    <message>
        <source>界面语言立即生效。</source>
        <translation>인터페이스 언어가 바로 바뀝니다.</translation>
    </message>
    <message>
        <source>登录密码</source>
        <translation>로그인 비밀번호</translation>
    </message>
    <message>
        <source>登录方式</source>
        <translation>로그인 방법</translation>
    </message>
    <message>
        <source>确认完成前仍可使用当前邮箱登录</source>
        <translation>확인 전까지는 현재 이메일로 로그인할 수 있습니다</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>새 비밀번호 확인</translation>
    </message>
    <message>
        <source>确认注销账号？</source>
        <translation>계정을 삭제할까요?</translation>
    </message>
    <message>
        <source>确认解除</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>确认邮件发送服务暂时异常，请稍后重试。</source>
        <translation>확인 메일을 보내지 못했습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>确认邮件已发送</source>
        <translation>확인 메일을 보냈습니다</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>관리</translation>
    </message>
    <message>
        <source>管理手机号</source>
        <translation>휴대폰 번호 관리</translation>
    </message>
    <message>
        <source>绑定</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>绑定手机号</source>
        <translation>휴대폰 번호 연결</translation>
    </message>
    <message>
        <source>绑定邮箱</source>
        <translation>이메일 연결</translation>
    </message>
    <message>
        <source>给脚本和自动化工具用：请求头带 Authorization: Bearer 你的令牌，可以列项目、导出 CSV、新建项目、追加和修改镜头。说明见 Skill 里的 SKILL.md。</source>
        <translation>스크립트와 자동화 도구용: 요청 헤더에 Authorization: Bearer &lt;토큰&gt;을 넣으면 프로젝트 목록, CSV 내보내기, 프로젝트 생성, 샷 추가와 수정을 할 수 있습니다. 설명은 Skill의 SKILL.md를 보세요.</translation>
    </message>
    <message>
        <source>让 AI 直接帮你新建项目、写分镜、改镜头，三端自动同步。两种方式选一种：</source>
        <translation>AI가 프로젝트 생성, 콘티 작성, 샷 수정을 대신하고 모든 기기에 자동 동기화합니다. 두 가지 방법 중 하나를 고르세요:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>비밀번호 설정</translation>
    </message>
    <message>
        <source>详细描述</source>
        <translation>자세한 설명</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>请前往 %@ 完成确认。确认后即可使用该邮箱登录。</source>
        <translation>%@에서 확인을 완료하세요. 확인 후 이 이메일로 로그인할 수 있습니다.</translation>
    </message>
    <message>
        <source>请勿填写密码或敏感项目资料。反馈将关联当前Velmora账号，并附带 %@ %@ 版本信息，仅供管理员跟进。</source>
        <translation>비밀번호나 민감한 프로젝트 자료는 적지 마세요. 피드백은 현재 Velmora 계정과 연결되며 %@ %@ 버전 정보와 함께 관리자만 확인합니다.</translation>
    </message>
    <message>
        <source>请现在复制保存。关闭后无法再次查看，只能吊销后重新创建。</source>
        <translation>지금 복사해 저장하세요. 닫으면 다시 볼 수 없고, 폐기 후 새로 만들어야 합니다.</translation>
    </message>
    <message>
        <source>读取项目与分镜</source>
        <translation>프로젝트와 콘티 읽기</translation>
    </message>
    <message>
        <source>谢谢你帮助Velmora变得更好。我们会在后台查看并跟进。</source>
        <translation>Velmora를 더 좋게 만드는 데 도움을 주셔서 감사합니다. 확인 후 후속 조치하겠습니다.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>시스템 설정</translation>
    </message>
    <message>
        <source>输入新邮箱</source>
        <translation>새 이메일 입력</translation>
    </message>
    <message>
        <source>还没有令牌。</source>
        <translation>아직 토큰이 없습니다.</translation>
    </message>
    <message>
        <source>还没有授权任何应用。通过 %@ 等一键登录接入后会出现在这里，30 天不用自动失效。</source>
        <translation>아직 권한을 준 앱이 없습니다. %@ 등에서 로그인해 연결하면 여기에 나타나며 30일 동안 쓰지 않으면 자동으로 만료됩니다.</translation>
    </message>
    <message>
        <source>这个应用会立即失去访问权限。以后要用需要重新登录授权。</source>
        <translation>이 앱은 즉시 접근 권한을 잃습니다. 다시 쓰려면 로그인해 권한을 다시 주세요.</translation>
    </message>
    <message>
        <source>追加与修改镜头</source>
        <translation>샷 추가와 수정</translation>
    </message>
    <message>
        <source>适合能装 Skill 的 Agent，比如 Claude Code、Codex。装上后 AI 还会按Velmora的规范写分镜。</source>
        <translation>Skill을 설치할 수 있는 에이전트(Claude Code, Codex 등)에 적합합니다. 설치하면 AI가 Velmora 규칙에 맞춰 콘티를 씁니다.</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>遇到问题，或有让创作更顺手的想法，都可以告诉我们。</source>
        <translation>문제가 있거나 작업을 더 편하게 할 아이디어가 있으면 알려 주세요.</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>이메일</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>问题反馈</source>
        <translation>문제 신고</translation>
    </message>
    <message>
        <source>验证并绑定</source>
        <translation>인증 후 연결</translation>
    </message>
    <message>
        <source>验证手机号</source>
        <translation>인증 코드</translation>
    </message>
    <message>
        <source>验证码将发送到新的中国大陆手机号</source>
        <translation>새 중국 본토 휴대폰 번호로 인증 코드를 보냅니다</translation>
    </message>
    <message>
        <source>验证码已发送至 %@</source>
        <translation>%@(으)로 인증 코드를 보냈습니다</translation>
    </message>
    <message>
        <source>%lld 秒后可重新发送</source>
        <translation>%lld초 후 다시 보낼 수 있음</translation>
    </message>
    <message>
        <source>+86  未绑定手机号</source>
        <translation>+86  연결된 휴대폰 번호 없음</translation>
    </message>
    <message>
        <source>先绑定并验证邮箱后可管理</source>
        <translation>이메일을 연결하고 인증한 후 관리할 수 있음</translation>
    </message>
    <message>
        <source>可管理</source>
        <translation>관리 가능</translation>
    </message>
    <message>
        <source>可绑定</source>
        <translation>연결 가능</translation>
    </message>
    <message>
        <source>已验证</source>
        <translation>인증됨</translation>
    </message>
    <message>
        <source>新手机号不能与当前手机号相同。</source>
        <translation>새 휴대폰 번호는 현재 번호와 달라야 합니다.</translation>
    </message>
    <message>
        <source>暂不绑定</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>更换</source>
        <translation>변경</translation>
    </message>
    <message>
        <source>更换手机号</source>
        <translation>휴대폰 번호 변경</translation>
    </message>
    <message>
        <source>短信验证码</source>
        <translation>SMS 인증 코드</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>해제</translation>
    </message>
    <message>
        <source>解除后将不能再用该手机号登录，但仍可使用邮箱登录。</source>
        <translation>해제하면 이 번호로 더 이상 로그인할 수 없지만 이메일로는 계속 로그인할 수 있습니다.</translation>
    </message>
    <message>
        <source>解除手机号绑定？</source>
        <translation>휴대폰 번호 연결을 해제할까요?</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>请输入 11 位手机号</source>
        <translation>11자리 휴대폰 번호 입력</translation>
    </message>
    <message>
        <source>请输入 6 位验证码</source>
        <translation>6자리 인증 코드 입력</translation>
    </message>
    <message>
        <source>重新发送验证码</source>
        <translation>인증 코드 다시 보내기</translation>
    </message>
    <message>
        <source>验证码已重新发送。</source>
        <translation>인증 코드를 다시 보냈습니다.</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>테마</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>偏好</source>
        <translation>환경설정</translation>
    </message>
    <message>
        <source>在个人资料中管理</source>
        <translation>프로필에서 관리</translation>
    </message>
    <message>
        <source>官网</source>
        <translation>공식 웹사이트</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>支持</source>
        <translation>지원</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>연결 안 됨</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>태그</translation>
    </message>
    <message>
        <source>没有匹配的设置</source>
        <translation>일치하는 설정 없음</translation>
    </message>
    <message>
        <source>浅色 / 深色立即生效；跟随系统会随系统外观自动切换。</source>
        <translation>라이트 / 다크는 즉시 적용되며, 시스템 설정은 시스템 화면 모드를 따라 자동으로 바뀝니다.</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>이용약관</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>账户与安全</source>
        <translation>계정 및 보안</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>인터페이스 언어</translation>
    </message>
    <message>
        <source>App 语言</source>
        <translation>앱 언어</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>注销</source>
        <translation>계정 삭제</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>标签库</source>
        <translation>태그 라이브러리</translation>
    </message>
    <message>
        <source>已隐藏的标签</source>
        <translation>숨긴 태그</translation>
    </message>
    <message>
        <source>恢复推荐</source>
        <translation>추천 복원</translation>
    </message>
    <message>
        <source>令牌</source>
        <translation>토큰</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>비밀번호 표시</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>비밀번호 숨기기</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>비밀번호를 잊으셨나요?</translation>
    </message>
    <message>
        <source>已发送重置密码邮件，请前往 %@ 查收。</source>
        <translation>비밀번호 재설정 메일을 보냈습니다. %@에서 확인하세요.</translation>
    </message>
    <message>
        <source>验证后可使用邮箱登录</source>
        <translation>인증 후 이 이메일로 로그인할 수 있습니다</translation>
    </message>
    <message>
        <source>请检查新邮箱；如果当前邮箱也收到安全确认邮件，请一并完成。确认前账号仍使用原邮箱。</source>
        <translation>새 이메일함을 확인하세요. 현재 이메일로도 보안 확인 메일이 오면 함께 완료하세요. 확인 전까지 계정은 기존 이메일을 사용합니다.</translation>
    </message>
    <message>
        <source>确认邮件已发送。</source>
        <translation>확인 메일을 보냈습니다.</translation>
    </message>
    <message>
        <source>不改变项目内容。</source>
        <translation>프로젝트 내용은 바뀌지 않습니다.</translation>
    </message>
</context>
</TS>
