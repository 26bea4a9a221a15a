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
        <translation>%@語</translation>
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
        <translation>書き出す</translation>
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
        <translation>保存しました</translation>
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
        <translation>OK</translation>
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
    <message>
        <source>从脚本快速拆镜</source>
        <translation>台本からすばやくカット割り</translation>
    </message>
    <message>
        <source>原文</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>合并上镜</source>
        <translation>上のカットに結合</translation>
    </message>
    <message>
        <source>同时保存为项目脚本文稿</source>
        <translation>プロジェクトの台本としても保存</translation>
    </message>
    <message>
        <source>在左侧粘贴脚本，或导入 .docx / .md / .txt 文件，预览会实时出现在这里。</source>
        <translation>左側に台本を貼り付けるか、.docx / .md / .txt ファイルを読み込むと、ここにプレビューがすぐ表示されます。</translation>
    </message>
    <message>
        <source>导入 .docx、.md 或 .txt 文件</source>
        <translation>.docx、.md、.txt ファイルを読み込む</translation>
    </message>
    <message>
        <source>导入文件…</source>
        <translation>ファイルを読み込む…</translation>
    </message>
    <message>
        <source>将生成 %lld 镜</source>
        <translation>%lld カットを作成します</translation>
    </message>
    <message>
        <source>将生成 %lld 镜 · 预估总时长 %@</source>
        <translation>%lld カットを作成 · 合計約 %@</translation>
    </message>
    <message>
        <source>已生成 %lld 个镜头，但脚本文稿没有保存。点「重试保存文稿」只会补存文稿，不会重复生成镜头。</source>
        <translation>%lld カットを作成しましたが、台本は保存されませんでした。「台本の保存を再試行」は台本だけを保存し、カットを重複して作成しません。</translation>
    </message>
    <message>
        <source>把脚本或口播稿粘贴到这里…

空行分段；用「# 标题」或「第一场：」标出场次。</source>
        <translation>台本やナレーション原稿をここに貼り付け…

空行で段落を区切り、「# 見出し」や「第一場：」でシーンを示します。</translation>
    </message>
    <message>
        <source>把这一句的台词合并到上一镜（时长自动重算）</source>
        <translation>このセリフを上のカットに結合（尺は自動で再計算）</translation>
    </message>
    <message>
        <source>拆分方式</source>
        <translation>分割方法</translation>
    </message>
    <message>
        <source>按句号、问号、感叹号逐句一镜</source>
        <translation>句点・疑問符・感嘆符で区切り、1 文ごとに 1 カット</translation>
    </message>
    <message>
        <source>按句子</source>
        <translation>文ごと</translation>
    </message>
    <message>
        <source>按标题分场</source>
        <translation>見出しでシーン分け</translation>
    </message>
    <message>
        <source>按段落</source>
        <translation>段落ごと</translation>
    </message>
    <message>
        <source>按段落、句子或场次预览，确认后一键生成镜头；台词、场景与时长会自动填好。</source>
        <translation>段落・文・シーンごとにプレビューし、確認後ワンクリックでカットを作成。セリフ・シーン・尺は自動で入ります。</translation>
    </message>
    <message>
        <source>按语速估算每镜时长（中文约每秒 4 字），写入「时长」列</source>
        <translation>話す速さから各カットの尺を見積もり（1 秒に約 4 文字または 2.5 語）、「尺」列に入れます</translation>
    </message>
    <message>
        <source>每个自然段一镜（默认）</source>
        <translation>段落ごとに 1 カット（既定）</translation>
    </message>
    <message>
        <source>没有可生成的镜头。</source>
        <translation>作成できるカットがありません。</translation>
    </message>
    <message>
        <source>生成 %lld 个镜头</source>
        <translation>%lld カットを作成</translation>
    </message>
    <message>
        <source>粘贴 / 导入新文本</source>
        <translation>新しいテキストを貼り付け / 読み込み</translation>
    </message>
    <message>
        <source>脚本文稿 %lld</source>
        <translation>台本 %lld</translation>
    </message>
    <message>
        <source>自动估算时长</source>
        <translation>尺を自動見積もり</translation>
    </message>
    <message>
        <source>识别「# 标题」「第一场：」「INT.」等场次，场名写入拍摄场景</source>
        <translation>「# 見出し」「第一場：」「INT.」などのシーンを認識し、シーン名を撮影場所に入れます</translation>
    </message>
    <message>
        <source>还没有勾选镜头</source>
        <translation>カットが選ばれていません</translation>
    </message>
    <message>
        <source>还没有可拆的台词</source>
        <translation>分割できるセリフがまだありません</translation>
    </message>
    <message>
        <source>还没有镜头可生成</source>
        <translation>作成できるカットがまだありません</translation>
    </message>
    <message>
        <source>这篇文稿还没有正文。可以先在脚本页写好，或切换到「粘贴 / 导入新文本」。</source>
        <translation>この台本にはまだ本文がありません。台本ページで書くか、「新しいテキストを貼り付け / 読み込み」に切り替えてください。</translation>
    </message>
    <message>
        <source>追加到末尾，不影响已有 %lld 个镜头</source>
        <translation>末尾に追加し、既存の %lld カットには影響しません</translation>
    </message>
    <message>
        <source>选择要拆镜的脚本</source>
        <translation>分割する台本を選ぶ</translation>
    </message>
    <message>
        <source>重试保存文稿</source>
        <translation>台本の保存を再試行</translation>
    </message>
    <message>
        <source>镜头没有生成：本机保存失败（%@）。可直接重试。</source>
        <translation>カットは作成されませんでした：この端末での保存に失敗しました（%@）。そのまま再試行できます。</translation>
    </message>
    <message>
        <source>已生成 %lld 个镜头</source>
        <translation>%lld 件のショットを作成しました</translation>
    </message>
    <message>
        <source>现在没有网络。改动会先保存在本机，联网后自动同步。</source>
        <translation>現在ネットワークに接続されていません。変更はまずこのデバイスに保存され、オンラインに戻ると自動で同期されます。</translation>
    </message>
    <message>
        <source>已保存在本机</source>
        <translation>このコンピュータに保存済み</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@秒</translation>
    </message>
    <message>
        <source>%lldm %@s</source>
        <translation>%lld分%@秒</translation>
    </message>
</context>
</TS>
