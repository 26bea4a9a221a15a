<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>选择灵感板导出的保存位置</source>
        <translation>選擇靈感板匯出的儲存位置</translation>
    </message>
    <message>
        <source>存储</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>灵感板导出</source>
        <translation>靈感板匯出</translation>
    </message>
    <message>
        <source>没有匹配的项目</source>
        <translation>沒有相符的項目</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>搜尋</translation>
    </message>
</context>
</TS>
