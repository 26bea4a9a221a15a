<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<!-- shots -->
<context>
    <name>qv</name>
    <message>
        <source>✗ 推送失败：%@</source>
        <translation>✗ Push failed: %@</translation>
    </message>
    <message>
        <source>未能保存本机项目，请重试：%@</source>
        <translation>Could not save the project on this device. Please try again: %@</translation>
    </message>
    <message>
        <source>未能保存本机更改，请重试：%@</source>
        <translation>Could not save your changes on this device. Please try again: %@</translation>
    </message>
    <message>
        <source>未能保存本机状态，请重试：%@</source>
        <translation>Could not save the status on this device. Please try again: %@</translation>
    </message>
    <message>
        <source>镜头 %@ 尚未同步：%@</source>
        <translation>Shot %@ is not synced yet: %@</translation>
    </message>
    <message>
        <source>镜头 %@ 的参考图文件不在本机，已跳过上传：%@</source>
        <translation>A reference image of shot %@ is not on this device and was not uploaded: %@</translation>
    </message>
    <message>
        <source>镜头拉取失败：%@</source>
        <translation>Could not fetch shots: %@</translation>
    </message>
    <message>
        <source>镜头追赶失败：%@</source>
        <translation>Could not catch up on shots: %@</translation>
    </message>
    <message>
        <source>镜头删除失败：%@</source>
        <translation>Could not delete the shot: %@</translation>
    </message>
    <message>
        <source>恢复镜头失败：%@</source>
        <translation>Could not restore the shot: %@</translation>
    </message>
</context>
</TS>
