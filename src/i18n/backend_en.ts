<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>系统钥匙串不可用，登录状态只保留到退出应用为止。</source>
        <translation>The system keychain is unavailable. You will stay signed in only until you quit the app.</translation>
    </message>
    <message>
        <source>%lld 处未同步</source>
        <translation>%lld unsynced</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>同步中</source>
        <translation>Syncing</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>Sync Failed</translation>
    </message>
    <message numerus="yes">
        <source>%lld 处改动还没传到云端</source>
        <translation>
            <numerusform>%lld change not yet uploaded to the cloud</numerusform>
            <numerusform>%lld changes not yet uploaded to the cloud</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>离线：%lld 处改动会在联网后自动同步</source>
        <translation>
            <numerusform>Offline: %lld change will sync when you're back online</numerusform>
            <numerusform>Offline: %lld changes will sync when you're back online</numerusform>
        </translation>
    </message>
    <message>
        <source>离线：改动会在联网后自动同步</source>
        <translation>Offline: changes will sync when you're back online</translation>
    </message>
    <message>
        <source>已同步到云端</source>
        <translation>Synced to the Cloud</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>Syncing…</translation>
    </message>
    <message numerus="yes">
        <source>%lld 处改动还没传到云端，会自动重试；也可以立即同步。</source>
        <translation>
            <numerusform>%lld change hasn't reached the cloud yet. It will be retried automatically, or you can sync now.</numerusform>
            <numerusform>%lld changes haven't reached the cloud yet. They will be retried automatically, or you can sync now.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>现在没有网络。%lld 处改动已保存在本机，联网后自动同步。</source>
        <translation>
            <numerusform>There is no network right now. %lld change is saved on this computer and will sync when you're back online.</numerusform>
            <numerusform>There is no network right now. %lld changes are saved on this computer and will sync when you're back online.</numerusform>
        </translation>
    </message>
    <message>
        <source>现在没有网络。改动会先保存在本机，联网后自动同步。</source>
        <translation>There is no network right now. Changes are saved on this computer first and sync when you're back online.</translation>
    </message>
    <message>
        <source>这个项目的改动都已保存到云端，其他设备和成员能看到最新内容。</source>
        <translation>All changes to this project are saved in the cloud. Other devices and members see the latest content.</translation>
    </message>
    <message>
        <source>正在把改动传到云端。</source>
        <translation>Uploading changes to the cloud.</translation>
    </message>
    <message>
        <source>有改动没能传到云端，可以立即同步重试。</source>
        <translation>Some changes couldn't reach the cloud. You can sync now to try again.</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>just now</translation>
    </message>
    <message>
        <source>上次同步：%@</source>
        <translation>Last synced: %@</translation>
    </message>
    <message>
        <source>连接超时，请稍后重试。</source>
        <translation>The connection timed out. Please try again later.</translation>
    </message>
    <message>
        <source>网络好像断开了，请检查后重试。</source>
        <translation>You seem to be offline. Check your connection and try again.</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试。</source>
        <translation>Network error. Please try again later.</translation>
    </message>
</context>
</TS>
