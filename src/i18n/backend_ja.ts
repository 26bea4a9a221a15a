<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>系统钥匙串不可用，登录状态只保留到退出应用为止。</source>
        <translation>システムのキーチェーンを利用できません。ログイン状態はアプリを終了するまでのみ保持されます。</translation>
    </message>
    <message>
        <source>%lld 处未同步</source>
        <translation>未同期 %lld 件</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>オフライン</translation>
    </message>
    <message>
        <source>同步中</source>
        <translation>同期中</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>同期に失敗</translation>
    </message>
    <message>
        <source>%lld 处改动还没传到云端</source>
        <translation>%lld 件の変更がまだクラウドに送信されていません</translation>
    </message>
    <message>
        <source>离线：%lld 处改动会在联网后自动同步</source>
        <translation>オフライン：%lld 件の変更はオンラインに戻ると自動で同期されます</translation>
    </message>
    <message>
        <source>离线：改动会在联网后自动同步</source>
        <translation>オフライン：変更はオンラインに戻ると自動で同期されます</translation>
    </message>
    <message>
        <source>已同步到云端</source>
        <translation>クラウドに同期済み</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>同期しています…</translation>
    </message>
    <message>
        <source>%lld 处改动还没传到云端，会自动重试；也可以立即同步。</source>
        <translation>%lld 件の変更がまだクラウドに届いていません。自動で再試行します。今すぐ同期することもできます。</translation>
    </message>
    <message>
        <source>现在没有网络。%lld 处改动已保存在本机，联网后自动同步。</source>
        <translation>現在ネットワークに接続されていません。%lld 件の変更はこのデバイスに保存され、オンラインに戻ると自動で同期されます。</translation>
    </message>
    <message>
        <source>现在没有网络。改动会先保存在本机，联网后自动同步。</source>
        <translation>現在ネットワークに接続されていません。変更はまずこのデバイスに保存され、オンラインに戻ると自動で同期されます。</translation>
    </message>
    <message>
        <source>这个项目的改动都已保存到云端，其他设备和成员能看到最新内容。</source>
        <translation>このプロジェクトの変更はすべてクラウドに保存されています。ほかのデバイスやメンバーも最新の内容を見られます。</translation>
    </message>
    <message>
        <source>正在把改动传到云端。</source>
        <translation>変更をクラウドに送信しています。</translation>
    </message>
    <message>
        <source>有改动没能传到云端，可以立即同步重试。</source>
        <translation>一部の変更をクラウドに送信できませんでした。今すぐ同期して再試行できます。</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>たった今</translation>
    </message>
    <message>
        <source>上次同步：%@</source>
        <translation>前回の同期：%@</translation>
    </message>
    <message>
        <source>连接超时，请稍后重试。</source>
        <translation>接続がタイムアウトしました。しばらくしてからお試しください。</translation>
    </message>
    <message>
        <source>网络好像断开了，请检查后重试。</source>
        <translation>ネットワークに接続されていないようです。確認してから再度お試しください。</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试。</source>
        <translation>ネットワークエラーです。しばらくしてからお試しください。</translation>
    </message>
</context>
</TS>
