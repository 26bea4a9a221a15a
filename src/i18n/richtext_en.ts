<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Strikethrough</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>正文</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>标题 1</source>
        <translation>Heading 1</translation>
    </message>
    <message>
        <source>标题 2</source>
        <translation>Heading 2</translation>
    </message>
    <message>
        <source>标题 3</source>
        <translation>Heading 3</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>Bulleted List</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>Numbered List</translation>
    </message>
    <message>
        <source>待办</source>
        <translation>To-do</translation>
    </message>
    <message>
        <source>引用</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>拆为新镜头</source>
        <translation>Split into New Shots</translation>
    </message>
    <message>
        <source>填入镜 %@ 台词</source>
        <translation>Fill into Shot %@ Dialogue</translation>
    </message>
    <message>
        <source>填入台词</source>
        <translation>Fill in dialogue</translation>
    </message>
    <message>
        <source>先在分镜表选择镜头</source>
        <translation>Select a shot in the shot list first</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>Text Color</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background Color</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Reset to Default</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
</context>
</TS>
