<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>选择灵感板导出的保存位置</source>
        <translation>Choose where to save the idea board export</translation>
    </message>
    <message>
        <source>存储</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>灵感板导出</source>
        <translation>Idea board export</translation>
    </message>
    <message>
        <source>没有匹配的项目</source>
        <translation>No matching items</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>Idea Board</translation>
    </message>
    <message>
        <source>灵感箱</source>
        <translation>Idea Inbox</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Images</translation>
    </message>
</context>
</TS>
