<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>粗体</source>
        <translation>굵게</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>기울임꼴</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>취소선</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>코드</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>링크</translation>
    </message>
    <message>
        <source>正文</source>
        <translation>본문</translation>
    </message>
    <message>
        <source>标题 1</source>
        <translation>제목 1</translation>
    </message>
    <message>
        <source>标题 2</source>
        <translation>제목 2</translation>
    </message>
    <message>
        <source>标题 3</source>
        <translation>제목 3</translation>
    </message>
    <message>
        <source>无序列表</source>
        <translation>글머리 기호 목록</translation>
    </message>
    <message>
        <source>有序列表</source>
        <translation>번호 매기기 목록</translation>
    </message>
    <message>
        <source>待办</source>
        <translation>할 일</translation>
    </message>
    <message>
        <source>引用</source>
        <translation>인용</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>회색</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>빨간색</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>주황색</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>노란색</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>초록색</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>파란색</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>보라색</translation>
    </message>
    <message>
        <source>拆为新镜头</source>
        <translation>새 숏으로 나누기</translation>
    </message>
    <message>
        <source>填入镜 %@ 台词</source>
        <translation>숏 %@ 대사에 채우기</translation>
    </message>
    <message>
        <source>填入台词</source>
        <translation>대사 채우기</translation>
    </message>
    <message>
        <source>先在分镜表选择镜头</source>
        <translation>먼저 숏 목록에서 숏을 선택하세요</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>글자 색</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>배경색</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>기본값</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>기본값으로 복원</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>색상</translation>
    </message>
</context>
</TS>
