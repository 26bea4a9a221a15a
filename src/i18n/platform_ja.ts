<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>跟随系统</source>
        <translation>システムに合わせる</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>たった今</translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld 分前</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld 時間前</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld 日前</translation>
    </message>
</context>
</TS>
