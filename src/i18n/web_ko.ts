<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>好</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>选择灵感板导出的保存位置</source>
        <translation>아이디어 보드 내보내기 저장 위치 선택</translation>
    </message>
    <message>
        <source>存储</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>灵感板导出</source>
        <translation>아이디어 보드 내보내기</translation>
    </message>
    <message>
        <source>没有匹配的项目</source>
        <translation>일치하는 항목 없음</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>아이디어 보드</translation>
    </message>
    <message>
        <source>灵感箱</source>
        <translation>아이디어 보관함</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>이미지</translation>
    </message>
</context>
</TS>
