<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ 副本</source>
        <translation>%@ のコピー</translation>
    </message>
    <message>
        <source>%@ 字</source>
        <translation>%@ 字</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>%lld 镜</source>
        <translation>%lld カット</translation>
    </message>
    <message>
        <source>Markdown（.md）</source>
        <translation>Markdown（.md）</translation>
    </message>
    <message>
        <source>Word 文档（.docx）</source>
        <translation>Word 文書（.docx）</translation>
    </message>
    <message>
        <source>「%@」会从项目中移除，协作成员也将看不到它。</source>
        <translation>「%@」はプロジェクトから削除され、共同編集者にも表示されなくなります。</translation>
    </message>
    <message>
        <source>不足 1 分钟</source>
        <translation>1 分未満</translation>
    </message>
    <message>
        <source>保存中…</source>
        <translation>保存中…</translation>
    </message>
    <message>
        <source>停靠到左侧</source>
        <translation>左側にドッキング</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>切换文稿</source>
        <translation>原稿を切り替え</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>删除…</source>
        <translation>削除…</translation>
    </message>
    <message>
        <source>删除这篇文稿？</source>
        <translation>この原稿を削除しますか？</translation>
    </message>
    <message>
        <source>去写文稿</source>
        <translation>原稿を書く</translation>
    </message>
    <message>
        <source>去分镜表</source>
        <translation>ショットリストへ</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>变为悬浮窗</source>
        <translation>フローティングにする</translation>
    </message>
    <message>
        <source>只读</source>
        <translation>閲覧のみ</translation>
    </message>
    <message>
        <source>在分镜表中打开这个镜头</source>
        <translation>ショットリストでこのカットを開く</translation>
    </message>
    <message>
        <source>在分镜表的「台词」列填写后，这里会按镜号自动汇总成逐镜台词。</source>
        <translation>ショットリストの「台詞」列を入力すると、ここにカット番号順で自動的にまとめられます。</translation>
    </message>
    <message>
        <source>在脚本页打开</source>
        <translation>脚本ページで開く</translation>
    </message>
    <message>
        <source>在这里写下完整的脚本或配音稿…</source>
        <translation>ここに脚本やナレーション原稿を書きましょう…</translation>
    </message>
    <message>
        <source>复制一份</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>复制全文</source>
        <translation>全文をコピー</translation>
    </message>
    <message>
        <source>导入「%@」会替换「%@」的全部内容，现有内容不会保留。</source>
        <translation>「%@」を読み込むと「%@」の内容がすべて置き換わり、現在の内容は残りません。</translation>
    </message>
    <message>
        <source>导入文件为新文稿…</source>
        <translation>ファイルを新しい原稿として読み込む…</translation>
    </message>
    <message>
        <source>导入文件为新文稿（.docx / .md / .txt）</source>
        <translation>ファイルを新しい原稿として読み込む（.docx / .md / .txt）</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>导出 / 下载</source>
        <translation>書き出し / ダウンロード</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>書き出しに失敗しました</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>保存済み</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>批量拆镜</source>
        <translation>一括カット分け</translation>
    </message>
    <message>
        <source>批量拆镜：按段落 / 句子 / 场次预览，一键生成镜头</source>
        <translation>一括カット分け：段落 / 文 / シーンごとにプレビューしてワンクリックでカットを作成</translation>
    </message>
    <message>
        <source>拖动标题栏移动悬浮窗</source>
        <translation>タイトルバーをドラッグして移動</translation>
    </message>
    <message>
        <source>拖动调整大小</source>
        <translation>ドラッグしてサイズ変更</translation>
    </message>
    <message>
        <source>拥有编辑权限的成员写好后，会在这里显示。</source>
        <translation>編集権限のあるメンバーが書くと、ここに表示されます。</translation>
    </message>
    <message>
        <source>提词纯文本</source>
        <translation>プロンプター用テキスト</translation>
    </message>
    <message>
        <source>提词纯文本（TXT / Word）…</source>
        <translation>プロンプター用テキスト（TXT / Word）…</translation>
    </message>
    <message>
        <source>操作没有完成</source>
        <translation>操作は完了しませんでした</translation>
    </message>
    <message>
        <source>收起文稿清单</source>
        <translation>原稿リストを隠す</translation>
    </message>
    <message>
        <source>文件太大，无法导入。</source>
        <translation>ファイルが大きすぎて読み込めません。</translation>
    </message>
    <message>
        <source>文件没有写入，请换个位置重试。</source>
        <translation>ファイルを書き込めませんでした。別の場所で再試行してください。</translation>
    </message>
    <message>
        <source>文稿</source>
        <translation>原稿</translation>
    </message>
    <message>
        <source>文稿标题</source>
        <translation>原稿タイトル</translation>
    </message>
    <message>
        <source>新建文稿</source>
        <translation>新しい原稿</translation>
    </message>
    <message>
        <source>无法导入这个文件</source>
        <translation>このファイルを読み込めません</translation>
    </message>
    <message>
        <source>显示文稿清单</source>
        <translation>原稿リストを表示</translation>
    </message>
    <message>
        <source>暂无台词</source>
        <translation>台詞なし</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>替换这篇文稿的内容？</source>
        <translation>この原稿の内容を置き換えますか？</translation>
    </message>
    <message>
        <source>未命名文稿</source>
        <translation>無題の原稿</translation>
    </message>
    <message>
        <source>未能保存</source>
        <translation>保存できませんでした</translation>
    </message>
    <message>
        <source>用文件替换内容…</source>
        <translation>ファイルで内容を置き換え…</translation>
    </message>
    <message>
        <source>直接在右侧开始写，或点 + 新建、导入文件。</source>
        <translation>右側でそのまま書き始めるか、+ で新規作成・読み込みできます。</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>了解</translation>
    </message>
    <message>
        <source>约 %lld 分 %lld 秒</source>
        <translation>約 %lld 分 %lld 秒</translation>
    </message>
    <message>
        <source>约 %lld 分钟</source>
        <translation>約 %lld 分</translation>
    </message>
    <message>
        <source>纯文本（.txt）</source>
        <translation>プレーンテキスト（.txt）</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>脚本</translation>
    </message>
    <message>
        <source>脚本正文</source>
        <translation>脚本本文</translation>
    </message>
    <message>
        <source>自动汇总 · %lld 镜</source>
        <translation>自動集計 · %lld カット</translation>
    </message>
    <message>
        <source>自动汇总 · 暂无台词</source>
        <translation>自動集計 · 台詞なし</translation>
    </message>
    <message>
        <source>自动汇总自分镜表「台词」列，点击任意一句可跳回对应镜头</source>
        <translation>ショットリストの「台詞」列から自動集計。行をクリックするとそのカットに移動します</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>请选择 .docx、.md 或 .txt 文件。</source>
        <translation>.docx、.md、.txt のいずれかのファイルを選んでください。</translation>
    </message>
    <message>
        <source>请选择 .docx，或 UTF-8 编码的 .md / .txt 文件。</source>
        <translation>.docx、または UTF-8 の .md / .txt ファイルを選んでください。</translation>
    </message>
    <message>
        <source>还有文稿正在保存，请稍后再调整顺序。</source>
        <translation>保存中の原稿があります。少し待ってから並べ替えてください。</translation>
    </message>
    <message>
        <source>还没有台词</source>
        <translation>まだ台詞がありません</translation>
    </message>
    <message>
        <source>还没有文稿</source>
        <translation>まだ原稿がありません</translation>
    </message>
    <message>
        <source>还没有项目文稿</source>
        <translation>プロジェクトの原稿はまだありません</translation>
    </message>
    <message>
        <source>这个 Word 文件已损坏或无法解析，请在 Word / Pages 中另存为 .docx 后重试。</source>
        <translation>この Word ファイルは破損しているか読み取れません。Word / Pages で .docx として保存し直してから再試行してください。</translation>
    </message>
    <message>
        <source>这篇文稿还是空的</source>
        <translation>この原稿はまだ空です</translation>
    </message>
    <message>
        <source>逐镜台词</source>
        <translation>カット別台詞</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>カット</translation>
    </message>
    <message>
        <source>项目文稿</source>
        <translation>プロジェクト原稿</translation>
    </message>
    <message>
        <source>顺序没有保存，请检查网络后重试。</source>
        <translation>並び順を保存できませんでした。ネットワークを確認して再試行してください。</translation>
    </message>
</context>
</TS>
