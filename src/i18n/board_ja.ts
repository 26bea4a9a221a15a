<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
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
        <translation>%lld 件選択</translation>
    </message>
    <message>
        <source>批量设状态</source>
        <translation>一括でステータスを設定</translation>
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
        <translation>（画面内容が未入力）</translation>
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
</context>
</TS>
