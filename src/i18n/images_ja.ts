<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>先に画像をコピーするか、ファイルマネージャーで画像ファイルをコピーしてください。</translation>
    </message>
    <message>
        <source>每个镜头最多可以添加 9 张参考图。</source>
        <translation>各カットに追加できる参考画像は最大 9 枚です。</translation>
    </message>
    <message>
        <source>图片没有成功上传，请检查网络后重试。</source>
        <translation>画像をアップロードできませんでした。ネットワークを確認して再試行してください。</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>选择参考图</source>
        <translation>参考画像を選択</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>選択</translation>
    </message>
</context>
</TS>
