<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%lld 个单元格的公式没有保存计算结果，导入后是空的：%@</source>
        <translation>%lld 個のセルの数式に計算結果が保存されていないため、空のまま読み込まれます：%@</translation>
    </message>
    <message>
        <source>没有认出画面内容列。表头是：%@。画面内容列的表头可以写作：%@。</source>
        <translation>画面内容の列が見つかりません。見出し：%@。画面内容の列の見出しには次が使えます：%@。</translation>
    </message>
    <message>
        <source>内容过多，请分批导入（每次最多 1000 个镜头）。</source>
        <translation>内容が多すぎます。分けて読み込んでください（1 回 1000 カットまで）。</translation>
    </message>
    <message>
        <source>单个单元格超过 10000 字，请精简后再导入。</source>
        <translation>10000 文字を超えるセルがあります。短くしてから読み込んでください。</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>セリフ</translation>
    </message>
    <message>
        <source>同一个字段不能对应多列，请把重复的列设为忽略。</source>
        <translation>1 つの項目に複数の列は割り当てられません。重複した列を「無視」にしてください。</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>時間帯</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>字段映射不完整。</source>
        <translation>列の割り当てが不完全です。</translation>
    </message>
    <message>
        <source>引号后的内容格式有误，请检查 CSV 文件。</source>
        <translation>引用符の後の内容が正しくありません。CSV ファイルを確認してください。</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>撮影場所</translation>
    </message>
    <message>
        <source>文件过大，请分批导入（每次不超过 2 MB / 1000 个镜头）。</source>
        <translation>ファイルが大きすぎます。分けて読み込んでください（1 回 2 MB / 1000 カットまで）。</translation>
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
        <source>有未闭合的双引号，请检查 CSV 文件。</source>
        <translation>閉じていない二重引用符があります。CSV ファイルを確認してください。</translation>
    </message>
    <message>
        <source>有行的列数超过标题行；含逗号或换行的 CSV 单元格需要用双引号包住。</source>
        <translation>見出し行より列の多い行があります。カンマや改行を含む CSV のセルは二重引用符で囲んでください。</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>每次最多导入 1000 个镜头，请分批导入。</source>
        <translation>1 回に読み込めるのは 1000 カットまでです。分けて読み込んでください。</translation>
    </message>
    <message>
        <source>没有可导入的镜头。</source>
        <translation>読み込めるカットがありません。</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>焦点距離</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>画面内容</translation>
    </message>
    <message>
        <source>第 %lld 行：时长「%@」无法识别，请使用秒数或分:秒。</source>
        <translation>%lld 行目：尺「%@」を認識できません。秒数または 分:秒 で入力してください。</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号「%@」重复。</source>
        <translation>%lld 行目：カット番号「%@」が重複しています。</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号格式不正确。</source>
        <translation>%lld 行目：カット番号の形式が正しくありません。</translation>
    </message>
    <message>
        <source>表格最多支持 64 列。</source>
        <translation>表は最大 64 列までです。</translation>
    </message>
    <message>
        <source>请包含第一行字段标题，以及至少一个镜头。</source>
        <translation>1 行目の見出しと、少なくとも 1 カットを含めてください。</translation>
    </message>
    <message>
        <source>请将表格另存为 CSV UTF-8，或直接从 Excel 复制表格粘贴。暂不直接读取 .xlsx 文件。</source>
        <translation>表を CSV UTF-8 で保存するか、Excel からコピーして貼り付けてください。.xlsx ファイルはまだ直接読み込めません。</translation>
    </message>
    <message>
        <source>请至少选择一列作为画面内容。</source>
        <translation>少なくとも 1 列を画面内容にしてください。</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>カメラワーク</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>ショット番号</translation>
    </message>
    <message>
        <source>%lld 个镜头 · 预览前 5 个</source>
        <translation>%lld 個のショット · 最初の 5 個をプレビュー</translation>
    </message>
    <message>
        <source>从 Excel / Numbers 复制表格（含标题行），或选择 CSV UTF-8 文件。最多 1000 个镜头；参考图可在导入后添加。</source>
        <translation>Excel / Numbers から表を見出し行ごとコピーするか、CSV UTF-8 ファイルを選択します。最大 1000 ショット。参考画像は読み込み後に追加できます。</translation>
    </message>
    <message>
        <source>从飞书导入分镜</source>
        <translation>Feishu から絵コンテを読み込む</translation>
    </message>
    <message>
        <source>使用 %lld 个镜头</source>
        <translation>%lld 個のショットを使用</translation>
    </message>
    <message>
        <source>使用这些镜头</source>
        <translation>これらのショットを使用</translation>
    </message>
    <message>
        <source>共 %lld 个镜头，%lld 张参考图。</source>
        <translation>ショット %lld 個、参考画像 %lld 枚。</translation>
    </message>
    <message>
        <source>分镜表太大了：最多 %lld 列、%lld 行。</source>
        <translation>絵コンテ表が大きすぎます：最大 %lld 列、%lld 行です。</translation>
    </message>
    <message>
        <source>这份分镜表有 %lld 个镜头，每次最多导入 %lld 个。请把表格拆成几个文件，分批导入。</source>
        <translation>この絵コンテには %lld カットあります。一度に読み込めるのは最大 %lld カットです。表をいくつかのファイルに分けて、順に読み込んでください。</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>只支持 Word（.docx）或 Excel（.xlsx）文件。旧版 .doc / .xls 请在飞书里重新导出。</source>
        <translation>Word（.docx）と Excel（.xlsx）ファイルのみ対応しています。古い .doc / .xls は Feishu で書き出し直してください。</translation>
    </message>
    <message>
        <source>在飞书文档或表格右上角「…」→「下载为」→ Word 或 Excel，不需要授权。</source>
        <translation>Feishu のドキュメントや表の右上「…」→「ダウンロード」→ Word または Excel。認証は不要です。</translation>
    </message>
    <message>
        <source>复制模板</source>
        <translation>テンプレートをコピー</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>ショットリストを読み込む</translation>
    </message>
    <message>
        <source>或者把飞书导出的 Word / Excel 文件拖到这里</source>
        <translation>または Feishu から書き出した Word / Excel ファイルをここにドラッグ</translation>
    </message>
    <message>
        <source>文件太大（超过 300MB）。</source>
        <translation>ファイルが大きすぎます（300MB 超）。</translation>
    </message>
    <message>
        <source>文件里的内容太大，无法导入。</source>
        <translation>ファイルの内容が大きすぎて読み込めません。</translation>
    </message>
    <message>
        <source>检查每一列的用途；不需要的列选择忽略。</source>
        <translation>各列の用途を確認し、不要な列は「無視」を選んでください。</translation>
    </message>
    <message>
        <source>正在读取文件…</source>
        <translation>ファイルを読み込んでいます…</translation>
    </message>
    <message>
        <source>每次请选择不超过 2 MB 的文件。</source>
        <translation>一度に選べるのは 2 MB までのファイルです。</translation>
    </message>
    <message>
        <source>第 %lld 列</source>
        <translation>%lld 列目</translation>
    </message>
    <message>
        <source>粘贴分镜表，包含标题行</source>
        <translation>絵コンテ表を見出し行ごと貼り付け</translation>
    </message>
    <message>
        <source>粘贴飞书文档链接。Velmora读取正文里的第一个表格：第一行是表头（镜号、参考图、画面、文案、景别、运镜、焦段、备注），每行一个镜头；参考图、粗体和删除线一起带入。</source>
        <translation>Feishu ドキュメントのリンクを貼り付けます。Velmora は本文の最初の表を読み込みます：1 行目が見出し（ショット番号、参考画像、画面、文案、サイズ、カメラワーク、焦点距離、備考）、1 行が 1 ショットです。参考画像、太字、取り消し線も取り込みます。</translation>
    </message>
    <message>
        <source>识别字段</source>
        <translation>認識したフィールド</translation>
    </message>
    <message>
        <source>读不到这个文件。</source>
        <translation>このファイルを読み込めません。</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>読み込む</translation>
    </message>
    <message>
        <source>这个文件打不开，可能已损坏，或不是 Word / Excel 文件。</source>
        <translation>このファイルを開けません。破損しているか、Word / Excel ファイルではない可能性があります。</translation>
    </message>
    <message>
        <source>这些列没有对应的Velmora字段，不会导入：%@</source>
        <translation>これらの列には対応する Velmora のフィールドがないため読み込みません：%@</translation>
    </message>
    <message>
        <source>这份 Excel 的第一个工作表是空的。</source>
        <translation>この Excel の最初のワークシートは空です。</translation>
    </message>
    <message>
        <source>这份 Word 里没有找到表格。分镜需要放在表格里：第一行是表头，每行一个镜头。</source>
        <translation>この Word に表が見つかりません。絵コンテは表にしてください：1 行目が見出し、1 行が 1 ショットです。</translation>
    </message>
    <message>
        <source>选择 CSV 文件</source>
        <translation>CSV ファイルを選択</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>ファイルを選択…</translation>
    </message>
    <message>
        <source>镜号 %@ 有 %lld 张参考图没有下载成功，可以重新下载，或导入后手动补上。</source>
        <translation>ショット %@ の参考画像 %lld 枚をダウンロードできませんでした。再ダウンロードするか、読み込み後に手動で追加してください。</translation>
    </message>
    <message>
        <source>镜号 %@ 有 %lld 张参考图读不出来，导入后可以手动补上。</source>
        <translation>ショット %@ の参考画像 %lld 枚を読み取れません。読み込み後に手動で追加できます。</translation>
    </message>
    <message>
        <source>飞书导入还没有配置。可以先在飞书里把文档下载为 Word 或 Excel，再拖到这里。</source>
        <translation>Feishu からの読み込みはまだ設定されていません。Feishu でドキュメントを Word または Excel としてダウンロードし、ここにドラッグしてください。</translation>
    </message>
    <message>
        <source>飞书文档链接</source>
        <translation>Feishu ドキュメントのリンク</translation>
    </message>
    <message>
        <source>飞书导入还没有在服务器上开通。</source>
        <translation>Feishu からの読み込みはサーバーでまだ有効になっていません。</translation>
    </message>
    <message>
        <source>飞书导入失败，请稍后重试。</source>
        <translation>Feishu からの読み込みに失敗しました。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>正在打开飞书授权…</source>
        <translation>Feishu の認証を開いています…</translation>
    </message>
    <message>
        <source>登录飞书</source>
        <translation>Feishuにログイン</translation>
    </message>
    <message>
        <source>正在重新下载参考图…</source>
        <translation>参考画像を再ダウンロード中…</translation>
    </message>
    <message>
        <source>飞书授权校验失败，请重试。</source>
        <translation>Feishuの認可を確認できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>重新下载</source>
        <translation>再ダウンロード</translation>
    </message>
    <message>
        <source>退出飞书授权</source>
        <translation>Feishuの認可を解除</translation>
    </message>
    <message>
        <source>正在下载参考图（%lld/%lld）…</source>
        <translation>参考画像をダウンロード中（%lld/%lld）…</translation>
    </message>
    <message>
        <source>正在完成授权…</source>
        <translation>認可を完了しています…</translation>
    </message>
    <message>
        <source>正在读取文档…</source>
        <translation>ドキュメントを読み込み中…</translation>
    </message>
    <message>
        <source>请先授权Velmora读取你的飞书文档。</source>
        <translation>まずVelmoraにFeishuドキュメントの読み取りを許可してください。</translation>
    </message>
    <message>
        <source>没有完成飞书授权。</source>
        <translation>Feishuの認可が完了していません。</translation>
    </message>
    <message>
        <source>登录飞书并同意授权后，Velmora只会读取你粘贴的文档和其中的图片。</source>
        <translation>Feishuにログインして認可すると、Velmoraは貼り付けたドキュメントとその画像だけを読み取ります。</translation>
    </message>
    <message>
        <source>系统钥匙串不可用，飞书授权只保留到退出应用为止。</source>
        <translation>システムのキーチェーンを利用できないため、Feishuの認可はアプリを終了するまでしか保持されません。</translation>
    </message>
    <message>
        <source>这个文件设置了密码，请先在 Word / Excel 里取消密码，再导入。</source>
        <translation>このファイルにはパスワードが設定されています。先に Word / Excel でパスワードを解除してから読み込んでください。</translation>
    </message>
</context>
<!-- column titles an imported table may carry besides the current ones -->
<context>
    <name>qv/header</name>
    <message>
        <source>备注</source>
        <translation>備考</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>カット番号</translation>
    </message>
    <message>
        <source>时长(秒)</source>
        <translation>尺(秒)</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>撮影メモ</translation>
    </message>
</context>
</TS>
