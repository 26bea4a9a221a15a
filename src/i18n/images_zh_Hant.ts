<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>請先複製一張圖片，或在檔案管理員中複製圖片檔案。</translation>
    </message>
    <message>
        <source>每个镜头最多可以添加 9 张参考图。</source>
        <translation>每個鏡頭最多可以加入 9 張參考圖。</translation>
    </message>
    <message>
        <source>图片没有成功上传，请检查网络后重试。</source>
        <translation>圖片沒有成功上傳，請檢查網路後重試。</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>选择参考图</source>
        <translation>選擇參考圖</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>選擇</translation>
    </message>
</context>
</TS>
