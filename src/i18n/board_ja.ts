<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>筛选或排序时不能移动镜头</source>
        <translation>絞り込みや並べ替えの間はショットを移動できません</translation>
    </message>
    <message>
        <source>已移到第 %lld / %lld 位</source>
        <translation>%lld / %lld 番目に移動しました</translation>
    </message>
    <message>
        <source>镜头卡片</source>
        <translation>ショットカード</translation>
    </message>
    <message>
        <source>，</source>
        <translation>、</translation>
    </message>
    <message>
        <source>下载镜头卡片</source>
        <translation>ショットカードをダウンロード</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>ショットを削除</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>ショットを複製</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>已选 %lld 项</source>
        <translation>%lld 件を選択</translation>
    </message>
    <message>
        <source>批量设状态</source>
        <translation>まとめてステータスを設定</translation>
    </message>
    <message>
        <source>拍摄计划定位</source>
        <translation>撮影スケジュールから</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>ステータスを変更</translation>
    </message>
    <message>
        <source>故事板</source>
        <translation>ストーリーボード</translation>
    </message>
    <message>
        <source>查看 %lld 条评论</source>
        <translation>%lld 件のコメントを表示</translation>
    </message>
    <message>
        <source>查看镜头卡片</source>
        <translation>ショットカードを表示</translation>
    </message>
    <message>
        <source>添加评论</source>
        <translation>コメントを追加</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>返回拍摄计划</source>
        <translation>撮影スケジュールに戻る</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>ショット %@</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>ショット %@</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>（画面内容なし）</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>セリフ</translation>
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
        <source> 秒</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source>空格关闭</source>
        <translation>スペースで閉じる</translation>
    </message>
    <message>
        <source>↑↓ 切换镜头</source>
        <translation>↑↓ ショット切替</translation>
    </message>
    <message>
        <source>←→ 切换参考图</source>
        <translation>←→ 参考画像切替</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>カット</translation>
    </message>
    <message>
        <source>%@-镜头%@.png</source>
        <translation>%@-ショット%@.png</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>拍摄备注 / 机位</source>
        <translation>撮影メモ / カメラ位置</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>%@ · Velmora分镜</source>
        <translation>%@ · Velmora絵コンテ</translation>
    </message>
    <message>
        <source>无参考图</source>
        <translation>参考画像なし</translation>
    </message>
    <message>
        <source>无法生成镜头卡片图片。</source>
        <translation>ショットカード画像を作成できません。</translation>
    </message>
    <message>
        <source>下载卡片</source>
        <translation>カードをダウンロード</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>未填写</source>
        <translation>未入力</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>画面内容</translation>
    </message>
    <message>
        <source>＋%lld</source>
        <translation>＋%lld</translation>
    </message>
    <message>
        <source>台词：</source>
        <translation>セリフ：</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>メモ：</translation>
    </message>
    <message>
        <source>实拍记录：</source>
        <translation>撮影記録：</translation>
    </message>
</context>
</TS>
