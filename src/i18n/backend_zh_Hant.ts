<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>系统钥匙串不可用，登录状态只保留到退出应用为止。</source>
        <translation>系統鑰匙圈無法使用，登入狀態只會保留到結束應用程式為止。</translation>
    </message>
    <message>
        <source>%lld 处未同步</source>
        <translation>%lld 處未同步</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>同步中</source>
        <translation>同步中</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>同步失敗</translation>
    </message>
    <message>
        <source>%lld 处改动还没传到云端</source>
        <translation>%lld 處變更還沒上傳到雲端</translation>
    </message>
    <message>
        <source>离线：%lld 处改动会在联网后自动同步</source>
        <translation>離線：%lld 處變更會在連上網路後自動同步</translation>
    </message>
    <message>
        <source>离线：改动会在联网后自动同步</source>
        <translation>離線：變更會在連上網路後自動同步</translation>
    </message>
    <message>
        <source>已同步到云端</source>
        <translation>已同步到雲端</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>正在同步…</translation>
    </message>
    <message>
        <source>%lld 处改动还没传到云端，会自动重试；也可以立即同步。</source>
        <translation>%lld 處變更還沒上傳到雲端，會自動重試；也可以立即同步。</translation>
    </message>
    <message>
        <source>现在没有网络。%lld 处改动已保存在本机，联网后自动同步。</source>
        <translation>目前沒有網路。%lld 處變更已儲存在本機，連上網路後自動同步。</translation>
    </message>
    <message>
        <source>现在没有网络。改动会先保存在本机，联网后自动同步。</source>
        <translation>目前沒有網路。變更會先儲存在本機，連上網路後自動同步。</translation>
    </message>
    <message>
        <source>这个项目的改动都已保存到云端，其他设备和成员能看到最新内容。</source>
        <translation>這個專案的變更都已儲存到雲端，其他裝置和成員都能看到最新內容。</translation>
    </message>
    <message>
        <source>正在把改动传到云端。</source>
        <translation>正在把變更上傳到雲端。</translation>
    </message>
    <message>
        <source>有改动没能传到云端，可以立即同步重试。</source>
        <translation>有變更沒能上傳到雲端，可以立即同步重試。</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>剛剛</translation>
    </message>
    <message>
        <source>上次同步：%@</source>
        <translation>上次同步：%@</translation>
    </message>
    <message>
        <source>连接超时，请稍后重试。</source>
        <translation>連線逾時，請稍後重試。</translation>
    </message>
    <message>
        <source>网络好像断开了，请检查后重试。</source>
        <translation>網路好像斷開了，請檢查後重試。</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试。</source>
        <translation>網路異常，請稍後重試。</translation>
    </message>
</context>
</TS>
