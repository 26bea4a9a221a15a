<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<!-- shots -->
<context>
    <name>qv</name>
    <message>
        <source>✗ 推送失败：%@</source>
        <translation>✗ 推送失敗：%@</translation>
    </message>
    <message>
        <source>未能保存本机项目，请重试：%@</source>
        <translation>未能儲存本機專案，請重試：%@</translation>
    </message>
    <message>
        <source>未能保存本机更改，请重试：%@</source>
        <translation>未能儲存本機變更，請重試：%@</translation>
    </message>
    <message>
        <source>未能保存本机状态，请重试：%@</source>
        <translation>未能儲存本機狀態，請重試：%@</translation>
    </message>
    <message>
        <source>镜头 %@ 尚未同步：%@</source>
        <translation>鏡頭 %@ 尚未同步：%@</translation>
    </message>
    <message>
        <source>镜头 %@ 的参考图文件不在本机，已跳过上传：%@</source>
        <translation>鏡頭 %@ 的參考圖檔案不在本機，已略過上傳：%@</translation>
    </message>
    <message>
        <source>镜头拉取失败：%@</source>
        <translation>鏡頭拉取失敗：%@</translation>
    </message>
    <message>
        <source>镜头追赶失败：%@</source>
        <translation>鏡頭追趕失敗：%@</translation>
    </message>
    <message>
        <source>镜头删除失败：%@</source>
        <translation>鏡頭刪除失敗：%@</translation>
    </message>
    <message>
        <source>恢复镜头失败：%@</source>
        <translation>恢復鏡頭失敗：%@</translation>
    </message>
</context>
</TS>
