<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<!-- shots -->
<context>
    <name>qv</name>
    <message>
        <source>✗ 推送失败：%@</source>
        <translation>✗ プッシュに失敗しました：%@</translation>
    </message>
    <message>
        <source>未能保存本机项目，请重试：%@</source>
        <translation>このデバイスにプロジェクトを保存できませんでした。もう一度お試しください：%@</translation>
    </message>
    <message>
        <source>未能保存本机更改，请重试：%@</source>
        <translation>このデバイスに変更を保存できませんでした。もう一度お試しください：%@</translation>
    </message>
    <message>
        <source>未能保存本机状态，请重试：%@</source>
        <translation>このデバイスにステータスを保存できませんでした。もう一度お試しください：%@</translation>
    </message>
    <message>
        <source>镜头 %@ 尚未同步：%@</source>
        <translation>ショット %@ はまだ同期されていません：%@</translation>
    </message>
    <message>
        <source>镜头 %@ 的参考图文件不在本机，已跳过上传：%@</source>
        <translation>ショット %@ の参考画像ファイルがこのデバイスにないため、アップロードをスキップしました：%@</translation>
    </message>
    <message>
        <source>镜头拉取失败：%@</source>
        <translation>ショットの取得に失敗しました：%@</translation>
    </message>
    <message>
        <source>镜头追赶失败：%@</source>
        <translation>ショットの追い付き同期に失敗しました：%@</translation>
    </message>
    <message>
        <source>镜头删除失败：%@</source>
        <translation>ショットの削除に失敗しました：%@</translation>
    </message>
    <message>
        <source>恢复镜头失败：%@</source>
        <translation>ショットの復元に失敗しました：%@</translation>
    </message>
</context>
</TS>
