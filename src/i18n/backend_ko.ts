<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>系统钥匙串不可用，登录状态只保留到退出应用为止。</source>
        <translation>시스템 키체인을 사용할 수 없습니다. 로그인 상태는 앱을 종료할 때까지만 유지됩니다.</translation>
    </message>
    <message>
        <source>%lld 处未同步</source>
        <translation>%lld개 미동기화</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>오프라인</translation>
    </message>
    <message>
        <source>同步中</source>
        <translation>동기화 중</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>동기화 실패</translation>
    </message>
    <message>
        <source>%lld 处改动还没传到云端</source>
        <translation>%lld개의 변경 사항이 아직 클라우드에 업로드되지 않았습니다</translation>
    </message>
    <message>
        <source>离线：%lld 处改动会在联网后自动同步</source>
        <translation>오프라인: %lld개의 변경 사항은 온라인이 되면 자동으로 동기화됩니다</translation>
    </message>
    <message>
        <source>离线：改动会在联网后自动同步</source>
        <translation>오프라인: 변경 사항은 온라인이 되면 자동으로 동기화됩니다</translation>
    </message>
    <message>
        <source>已同步到云端</source>
        <translation>클라우드에 동기화됨</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>동기화 중…</translation>
    </message>
    <message>
        <source>%lld 处改动还没传到云端，会自动重试；也可以立即同步。</source>
        <translation>%lld개의 변경 사항이 아직 클라우드에 전송되지 않았습니다. 자동으로 다시 시도하며, 지금 동기화할 수도 있습니다.</translation>
    </message>
    <message>
        <source>现在没有网络。%lld 处改动已保存在本机，联网后自动同步。</source>
        <translation>지금은 네트워크에 연결되어 있지 않습니다. %lld개의 변경 사항은 이 기기에 저장되었으며 온라인이 되면 자동으로 동기화됩니다.</translation>
    </message>
    <message>
        <source>现在没有网络。改动会先保存在本机，联网后自动同步。</source>
        <translation>지금은 네트워크에 연결되어 있지 않습니다. 변경 사항은 먼저 이 기기에 저장되고 온라인이 되면 자동으로 동기화됩니다.</translation>
    </message>
    <message>
        <source>这个项目的改动都已保存到云端，其他设备和成员能看到最新内容。</source>
        <translation>이 프로젝트의 변경 사항은 모두 클라우드에 저장되었습니다. 다른 기기와 멤버도 최신 내용을 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>正在把改动传到云端。</source>
        <translation>변경 사항을 클라우드에 업로드하는 중입니다.</translation>
    </message>
    <message>
        <source>有改动没能传到云端，可以立即同步重试。</source>
        <translation>일부 변경 사항을 클라우드에 전송하지 못했습니다. 지금 동기화하여 다시 시도할 수 있습니다.</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>방금</translation>
    </message>
    <message>
        <source>上次同步：%@</source>
        <translation>마지막 동기화: %@</translation>
    </message>
    <message>
        <source>连接超时，请稍后重试。</source>
        <translation>연결 시간이 초과되었습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>网络好像断开了，请检查后重试。</source>
        <translation>네트워크 연결이 끊긴 것 같습니다. 확인 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试。</source>
        <translation>네트워크 오류입니다. 잠시 후 다시 시도하세요.</translation>
    </message>
</context>
</TS>
