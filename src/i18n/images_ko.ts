<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>먼저 이미지를 복사하거나 파일 관리자에서 이미지 파일을 복사하세요.</translation>
    </message>
    <message>
        <source>每个镜头最多可以添加 9 张参考图。</source>
        <translation>각 샷에는 참고 이미지를 최대 9장까지 추가할 수 있습니다.</translation>
    </message>
    <message>
        <source>图片没有成功上传，请检查网络后重试。</source>
        <translation>이미지를 업로드하지 못했습니다. 네트워크를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>选择参考图</source>
        <translation>참고 이미지 선택</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>선택</translation>
    </message>
</context>
</TS>
