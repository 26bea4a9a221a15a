<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>器材分类·摄影</source>
        <translation>摄影</translation>
    </message>
    <message>
        <source>器材分类·镜头</source>
        <translation>镜头</translation>
    </message>
    <message>
        <source>器材分类·灯光</source>
        <translation>灯光</translation>
    </message>
    <message>
        <source>器材分类·收音</source>
        <translation>收音</translation>
    </message>
    <message>
        <source>器材分类·美术</source>
        <translation>美术</translation>
    </message>
    <message>
        <source>器材分类·其他</source>
        <translation>其他</translation>
    </message>
</context>
</TS>
