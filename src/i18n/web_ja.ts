<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>选择灵感板导出的保存位置</source>
        <translation>アイデアボードの書き出しの保存先を選択</translation>
    </message>
    <message>
        <source>存储</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>灵感板导出</source>
        <translation>アイデアボードの書き出し</translation>
    </message>
    <message>
        <source>没有匹配的项目</source>
        <translation>一致する項目はありません</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>検索</translation>
    </message>
</context>
</TS>
