<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>先に画像をコピーするか、ファイルマネージャで画像ファイルをコピーしてください。</translation>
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
    <message>
        <source>%@ 秒</source>
        <translation>%@ 秒</translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld 分前</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld 日前</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld 時間前</translation>
    </message>
    <message>
        <source>上一镜</source>
        <translation>前のショット</translation>
    </message>
    <message>
        <source>下一镜</source>
        <translation>次のショット</translation>
    </message>
    <message>
        <source>信息栏</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>关闭（Esc）</source>
        <translation>閉じる（Esc）</translation>
    </message>
    <message>
        <source>写评论…</source>
        <translation>コメントを書く…</translation>
    </message>
    <message>
        <source>切图</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>切镜</source>
        <translation>ショット</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>たった今</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>セリフ</translation>
    </message>
    <message>
        <source>场地</source>
        <translation>ロケーション</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>撮影記録</translation>
    </message>
    <message>
        <source>展开信息栏（I）</source>
        <translation>情報を表示（I）</translation>
    </message>
    <message>
        <source>快速预览</source>
        <translation>クイックレビュー</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>メンバー</translation>
    </message>
    <message>
        <source>收起信息栏（I）</source>
        <translation>情報を隠す（I）</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>时段</source>
        <translation>時間帯</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>尺</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>ショットサイズ</translation>
    </message>
    <message>
        <source>没有修改状态的权限</source>
        <translation>ステータスを変更する権限がありません</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>焦点距離</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>画面内容</translation>
    </message>
    <message>
        <source>第 %lld / %lld 张</source>
        <translation>%lld / %lld 枚目</translation>
    </message>
    <message>
        <source>第 %lld / %lld 镜</source>
        <translation>%lld / %lld ショット</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>评论未发送，请重试。</source>
        <translation>コメントを送信できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>カメラワーク</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>元のサイズ</translation>
    </message>
    <message>
        <source>还没有评论</source>
        <translation>まだコメントはありません</translation>
    </message>
    <message>
        <source>这个镜头还没有参考图</source>
        <translation>このショットにはまだ参考画像がありません</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>ショット %@</translation>
    </message>
</context>
</TS>
