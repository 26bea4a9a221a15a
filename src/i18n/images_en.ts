<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>Copy an image first, or copy image files in your file manager.</translation>
    </message>
    <message>
        <source>每个镜头最多可以添加 9 张参考图。</source>
        <translation>Each shot can have at most 9 reference images.</translation>
    </message>
    <message>
        <source>图片没有成功上传，请检查网络后重试。</source>
        <translation>The image could not be uploaded. Check your connection and try again.</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>选择参考图</source>
        <translation>Choose Reference Images</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
</context>
</TS>
