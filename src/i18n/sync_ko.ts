<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<!-- shots -->
<context>
    <name>qv</name>
    <message>
        <source>✗ 推送失败：%@</source>
        <translation>✗ 푸시 실패: %@</translation>
    </message>
    <message>
        <source>未能保存本机项目，请重试：%@</source>
        <translation>이 기기에 프로젝트를 저장하지 못했습니다. 다시 시도하세요: %@</translation>
    </message>
    <message>
        <source>未能保存本机更改，请重试：%@</source>
        <translation>이 기기에 변경 사항을 저장하지 못했습니다. 다시 시도하세요: %@</translation>
    </message>
    <message>
        <source>未能保存本机状态，请重试：%@</source>
        <translation>이 기기에 상태를 저장하지 못했습니다. 다시 시도하세요: %@</translation>
    </message>
    <message>
        <source>镜头 %@ 尚未同步：%@</source>
        <translation>샷 %@이(가) 아직 동기화되지 않았습니다: %@</translation>
    </message>
    <message>
        <source>镜头 %@ 的参考图文件不在本机，已跳过上传：%@</source>
        <translation>샷 %@의 참고 이미지 파일이 이 기기에 없어 업로드를 건너뛰었습니다: %@</translation>
    </message>
    <message>
        <source>镜头拉取失败：%@</source>
        <translation>샷을 가져오지 못했습니다: %@</translation>
    </message>
    <message>
        <source>镜头追赶失败：%@</source>
        <translation>샷 따라잡기 동기화에 실패했습니다: %@</translation>
    </message>
    <message>
        <source>镜头删除失败：%@</source>
        <translation>샷을 삭제하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>恢复镜头失败：%@</source>
        <translation>샷을 복원하지 못했습니다: %@</translation>
    </message>
</context>
<!-- projects -->
<context>
    <name>qv</name>
    <message>
        <source>没有找到这个昵称或邮箱对应的注册用户</source>
        <translation>이 닉네임 또는 이메일로 가입한 사용자를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>有多个同名用户，请改用对方的邮箱添加</source>
        <translation>같은 이름의 사용자가 여러 명입니다. 상대의 이메일로 추가하세요</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>成员拉取失败：%@</source>
        <translation>멤버를 불러오지 못했습니다: %@</translation>
    </message>
    <message>
        <source>请使用编辑脚本时的账号重试。</source>
        <translation>스크립트를 편집한 계정으로 다시 시도하세요.</translation>
    </message>
    <message>
        <source>脚本保存时间无效，请重试。</source>
        <translation>스크립트 저장 시간이 올바르지 않습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>没有生成邀请链接，请稍后重试</source>
        <translation>초대 링크가 생성되지 않았습니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>邀请链接服务还没配置完成。请先在 Supabase 执行 invite_links.sql。</source>
        <translation>초대 링크 서비스가 아직 설정되지 않았습니다. 먼저 Supabase에서 invite_links.sql을 실행하세요.</translation>
    </message>
    <message>
        <source>无法生成邀请链接：需要项目所有者或可编辑权限，且该项目需已同步到云端。</source>
        <translation>초대 링크를 만들 수 없습니다: 프로젝트 소유자이거나 편집 권한이 있어야 하며, 프로젝트가 클라우드에 동기화되어 있어야 합니다.</translation>
    </message>
    <message>
        <source>只有团队所有者可以转让所有权。</source>
        <translation>팀 소유자만 소유권을 이전할 수 있습니다.</translation>
    </message>
    <message>
        <source>目标用户已不在团队中，请刷新成员列表后重试。</source>
        <translation>대상 사용자가 더 이상 팀에 없습니다. 멤버 목록을 새로 고친 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>暂时无法转让所有权，请检查网络后重试。</source>
        <translation>지금은 소유권을 이전할 수 없습니다. 네트워크를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>团队拉取失败：%@</source>
        <translation>팀을 불러오지 못했습니다: %@</translation>
    </message>
    <message>
        <source>团队成员拉取失败：%@</source>
        <translation>팀 멤버를 불러오지 못했습니다: %@</translation>
    </message>
    <message>
        <source>这个项目已经在团队里了。</source>
        <translation>이 프로젝트는 이미 팀에 있습니다.</translation>
    </message>
    <message>
        <source>项目不存在或已被删除，请刷新项目列表。</source>
        <translation>프로젝트가 없거나 삭제되었습니다. 프로젝트 목록을 새로 고치세요.</translation>
    </message>
    <message>
        <source>只有项目所有者可以把个人项目转为团队项目。</source>
        <translation>프로젝트 소유자만 개인 프로젝트를 팀 프로젝트로 바꿀 수 있습니다.</translation>
    </message>
    <message>
        <source>你已不在这个团队中，请刷新团队列表后重试。</source>
        <translation>더 이상 이 팀에 속해 있지 않습니다. 팀 목록을 새로 고친 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>暂时无法转入，请检查网络后重试。</source>
        <translation>지금은 옮길 수 없습니다. 네트워크를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>拉取失败：%@</source>
        <translation>불러오지 못했습니다: %@</translation>
    </message>
    <message>
        <source>项目删除失败：%@</source>
        <translation>프로젝트를 삭제하지 못했습니다: %@</translation>
    </message>
</context>
</TS>
