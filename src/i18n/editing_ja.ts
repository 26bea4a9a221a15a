<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<!-- editing -->
<context>
    <name>qv</name>
    <message>
        <source>%lld 张参考图没有复制过去</source>
        <translation>%lld 枚の参考画像をコピーできませんでした</translation>
    </message>
    <message>
        <source>不再推荐</source>
        <translation>今後候補に出さない</translation>
    </message>
    <message>
        <source>不再推荐 %@</source>
        <translation>%@ を今後候補に出さない</translation>
    </message>
    <message>
        <source>从脚本拆镜</source>
        <translation>脚本からショットに分割</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>ショットを削除</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>ショットを追加</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>ショットを複製</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>ショットリストを読み込む</translation>
    </message>
    <message>
        <source>已恢复推荐「%@」</source>
        <translation>「%@」を再び候補に出します</translation>
    </message>
    <message>
        <source>已选 %lld 个镜头</source>
        <translation>%lld 件のショットを選択中</translation>
    </message>
    <message>
        <source>已隐藏的标签</source>
        <translation>非表示のタグ</translation>
    </message>
    <message>
        <source>恢复失败，请稍后重试</source>
        <translation>元に戻せませんでした。しばらくしてからもう一度お試しください</translation>
    </message>
    <message>
        <source>恢复推荐</source>
        <translation>候補に戻す</translation>
    </message>
    <message>
        <source>所选镜头还没有标签。</source>
        <translation>選択したショットにはまだタグがありません。</translation>
    </message>
    <message>
        <source>插入镜头</source>
        <translation>ショットを挿入</translation>
    </message>
    <message>
        <source>改标签</source>
        <translation>タグを変更</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>ステータスを変更</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>没有隐藏的标签。</source>
        <translation>非表示のタグはありません。</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>添加“%@”</source>
        <translation>「%@」を追加</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>タグを追加</translation>
    </message>
    <message>
        <source>演示模式不会修改标签库</source>
        <translation>デモモードではタグライブラリを変更しません</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>移除标签</source>
        <translation>タグを削除</translation>
    </message>
    <message>
        <source>移除标签 %@</source>
        <translation>タグ %@ を削除</translation>
    </message>
    <message>
        <source>调整顺序</source>
        <translation>順序を変更</translation>
    </message>
    <message>
        <source>输入标签时，只会推荐项目里正在使用的标签和 A-Roll、B-Roll；输入文字后也会推荐你其他项目里正在使用的匹配标签。在候选里点「×」可以不再推荐某个标签，已经打在镜头上的标签不受影响。</source>
        <translation>タグを入力すると、プロジェクトで使われているタグと A-Roll、B-Roll が候補に出ます。文字を入力すると、ほかのプロジェクトで使っている一致するタグも候補に出ます。候補の「×」を押すとそのタグは候補に出なくなります。ショットに付いているタグには影響しません。</translation>
    </message>
    <message>
        <source>正在删除镜头：%lld / %lld</source>
        <translation>カットを削除中：%lld / %lld</translation>
    </message>
    <message>
        <source>已撤销：%@</source>
        <translation>取り消しました：%@</translation>
    </message>
    <message>
        <source>已重做：%@</source>
        <translation>やり直しました：%@</translation>
    </message>
</context>
</TS>
