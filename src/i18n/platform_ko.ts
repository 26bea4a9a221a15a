<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>跟随系统</source>
        <translation>시스템 설정</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>방금</translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld분 전</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld시간 전</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld일 전</translation>
    </message>
</context>
</TS>
