<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%lld 个单元格的公式没有保存计算结果，导入后是空的：%@</source>
        <translation>%lld cells hold a formula without a stored result and are imported empty: %@</translation>
    </message>
    <message>
        <source>没有认出画面内容列。表头是：%@。画面内容列的表头可以写作：%@。</source>
        <translation>No column was recognised as the picture content. The headers are: %@. A content column can be headed: %@.</translation>
    </message>
    <message>
        <source>内容过多，请分批导入（每次最多 1000 个镜头）。</source>
        <translation>Too much content; please import in batches (at most 1,000 shots each).</translation>
    </message>
    <message>
        <source>单个单元格超过 10000 字，请精简后再导入。</source>
        <translation>A cell is longer than 10,000 characters; please shorten it and import again.</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>同一个字段不能对应多列，请把重复的列设为忽略。</source>
        <translation>One field can't take several columns; set the repeated columns to Ignore.</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>Time of day</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>字段映射不完整。</source>
        <translation>The column mapping is incomplete.</translation>
    </message>
    <message>
        <source>引号后的内容格式有误，请检查 CSV 文件。</source>
        <translation>Unexpected text after a closing quote; please check the CSV file.</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>文件过大，请分批导入（每次不超过 2 MB / 1000 个镜头）。</source>
        <translation>The file is too large; please import in batches (at most 2 MB / 1,000 shots each).</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>Shot size</translation>
    </message>
    <message>
        <source>有未闭合的双引号，请检查 CSV 文件。</source>
        <translation>A double quote is not closed; please check the CSV file.</translation>
    </message>
    <message>
        <source>有行的列数超过标题行；含逗号或换行的 CSV 单元格需要用双引号包住。</source>
        <translation>A row has more columns than the header; CSV cells with commas or line breaks must be in double quotes.</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>每次最多导入 1000 个镜头，请分批导入。</source>
        <translation>At most 1,000 shots per import; please import in batches.</translation>
    </message>
    <message>
        <source>没有可导入的镜头。</source>
        <translation>There are no shots to import.</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>Picture Content</translation>
    </message>
    <message>
        <source>第 %lld 行：时长「%@」无法识别，请使用秒数或分:秒。</source>
        <translation>Row %lld: the duration "%@" can't be read; use seconds or min:sec.</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号「%@」重复。</source>
        <translation>Row %lld: shot number "%@" is repeated.</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号格式不正确。</source>
        <translation>Row %lld: the shot number is not valid.</translation>
    </message>
    <message>
        <source>表格最多支持 64 列。</source>
        <translation>A table can have at most 64 columns.</translation>
    </message>
    <message>
        <source>请包含第一行字段标题，以及至少一个镜头。</source>
        <translation>Include a header row and at least one shot.</translation>
    </message>
    <message>
        <source>请将表格另存为 CSV UTF-8，或直接从 Excel 复制表格粘贴。暂不直接读取 .xlsx 文件。</source>
        <translation>Save the table as CSV UTF-8, or copy it from Excel and paste it. .xlsx files can't be read directly yet.</translation>
    </message>
    <message>
        <source>请至少选择一列作为画面内容。</source>
        <translation>Choose at least one column as the picture content.</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>Camera move</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>Shot</translation>
    </message>
    <message numerus="yes">
        <source>%lld 个镜头 · 预览前 5 个</source>
        <translation>
            <numerusform>%lld shot · first 5 previewed</numerusform>
            <numerusform>%lld shots · first 5 previewed</numerusform>
        </translation>
    </message>
    <message>
        <source>从 Excel / Numbers 复制表格（含标题行），或选择 CSV UTF-8 文件。最多 1000 个镜头；参考图可在导入后添加。</source>
        <translation>Copy a table from Excel or Numbers (with its header row), or choose a CSV UTF-8 file. At most 1,000 shots; reference images can be added after the import.</translation>
    </message>
    <message>
        <source>从飞书导入分镜</source>
        <translation>Import Storyboard from Feishu</translation>
    </message>
    <message numerus="yes">
        <source>使用 %lld 个镜头</source>
        <translation>
            <numerusform>Use %lld Shot</numerusform>
            <numerusform>Use %lld Shots</numerusform>
        </translation>
    </message>
    <message>
        <source>使用这些镜头</source>
        <translation>Use These Shots</translation>
    </message>
    <message>
        <source>共 %lld 个镜头，%lld 张参考图。</source>
        <translation>%lld shots, %lld reference images.</translation>
    </message>
    <message>
        <source>分镜表太大了：最多 %lld 列、%lld 行。</source>
        <translation>The storyboard table is too large: at most %lld columns and %lld rows.</translation>
    </message>
    <message>
        <source>这份分镜表有 %lld 个镜头，每次最多导入 %lld 个。请把表格拆成几个文件，分批导入。</source>
        <translation>This storyboard has %lld shots; one import takes at most %lld. Split the table into several files and import them one after another.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>只支持 Word（.docx）或 Excel（.xlsx）文件。旧版 .doc / .xls 请在飞书里重新导出。</source>
        <translation>Only Word (.docx) and Excel (.xlsx) files are supported. Export older .doc / .xls files again from Feishu.</translation>
    </message>
    <message>
        <source>在飞书文档或表格右上角「…」→「下载为」→ Word 或 Excel，不需要授权。</source>
        <translation>In the Feishu document or sheet, choose "…" → "Download as" → Word or Excel at the top right; no authorization needed.</translation>
    </message>
    <message>
        <source>复制模板</source>
        <translation>Copy Template</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>Import shot list</translation>
    </message>
    <message>
        <source>或者把飞书导出的 Word / Excel 文件拖到这里</source>
        <translation>Or drag a Word / Excel file exported from Feishu here</translation>
    </message>
    <message>
        <source>文件太大（超过 300MB）。</source>
        <translation>The file is too large (over 300 MB).</translation>
    </message>
    <message>
        <source>文件里的内容太大，无法导入。</source>
        <translation>The file's contents are too large to import.</translation>
    </message>
    <message>
        <source>检查每一列的用途；不需要的列选择忽略。</source>
        <translation>Check what each column is for; set columns you don't need to Ignore.</translation>
    </message>
    <message>
        <source>正在读取文件…</source>
        <translation>Reading the file…</translation>
    </message>
    <message>
        <source>每次请选择不超过 2 MB 的文件。</source>
        <translation>Choose a file of at most 2 MB at a time.</translation>
    </message>
    <message>
        <source>第 %lld 列</source>
        <translation>Column %lld</translation>
    </message>
    <message>
        <source>粘贴分镜表，包含标题行</source>
        <translation>Paste the storyboard table, header row included</translation>
    </message>
    <message>
        <source>粘贴飞书文档链接。Velmora读取正文里的第一个表格：第一行是表头（镜号、参考图、画面、文案、景别、运镜、焦段、备注），每行一个镜头；参考图、粗体和删除线一起带入。</source>
        <translation>Paste a Feishu document link. Velmora reads the first table in the body: the first row is the header (shot, reference, picture, copy, size, movement, focal length, notes), one shot per row; reference images, bold and strikethrough come along.</translation>
    </message>
    <message>
        <source>识别字段</source>
        <translation>Detected Fields</translation>
    </message>
    <message>
        <source>读不到这个文件。</source>
        <translation>The file can't be read.</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>这个文件打不开，可能已损坏，或不是 Word / Excel 文件。</source>
        <translation>The file can't be opened; it may be damaged or not a Word / Excel file.</translation>
    </message>
    <message>
        <source>这些列没有对应的Velmora字段，不会导入：%@</source>
        <translation>These columns have no Velmora field and won't be imported: %@</translation>
    </message>
    <message>
        <source>这份 Excel 的第一个工作表是空的。</source>
        <translation>The first sheet of this Excel file is empty.</translation>
    </message>
    <message>
        <source>这份 Word 里没有找到表格。分镜需要放在表格里：第一行是表头，每行一个镜头。</source>
        <translation>No table was found in this Word file. The storyboard must be in a table: the first row is the header, one shot per row.</translation>
    </message>
    <message>
        <source>选择 CSV 文件</source>
        <translation>Choose CSV File</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Choose File…</translation>
    </message>
    <message numerus="yes">
        <source>镜号 %@ 有 %lld 张参考图没有下载成功，可以重新下载，或导入后手动补上。</source>
        <translation>
            <numerusform>Shots %@ have %lld reference image that failed to download; download it again, or add it by hand after the import.</numerusform>
            <numerusform>Shots %@ have %lld reference images that failed to download; download them again, or add them by hand after the import.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>镜号 %@ 有 %lld 张参考图读不出来，导入后可以手动补上。</source>
        <translation>
            <numerusform>Shots %@ have %lld reference image that can't be read; add it by hand after the import.</numerusform>
            <numerusform>Shots %@ have %lld reference images that can't be read; add them by hand after the import.</numerusform>
        </translation>
    </message>
    <message>
        <source>飞书导入还没有配置。可以先在飞书里把文档下载为 Word 或 Excel，再拖到这里。</source>
        <translation>Feishu import isn't configured. Download the document from Feishu as Word or Excel and drag it here instead.</translation>
    </message>
    <message>
        <source>飞书文档链接</source>
        <translation>Feishu document link</translation>
    </message>
    <message>
        <source>飞书导入还没有在服务器上开通。</source>
        <translation>Feishu import hasn't been enabled on the server.</translation>
    </message>
    <message>
        <source>飞书导入失败，请稍后重试。</source>
        <translation>Feishu import failed. Please try again later.</translation>
    </message>
    <message>
        <source>正在打开飞书授权…</source>
        <translation>Opening Feishu authorization…</translation>
    </message>
    <message>
        <source>登录飞书</source>
        <translation>Sign in to Feishu</translation>
    </message>
    <message>
        <source>正在重新下载参考图…</source>
        <translation>Downloading reference images again…</translation>
    </message>
    <message>
        <source>飞书授权校验失败，请重试。</source>
        <translation>Feishu authorization could not be verified. Please try again.</translation>
    </message>
    <message>
        <source>重新下载</source>
        <translation>Download again</translation>
    </message>
    <message>
        <source>退出飞书授权</source>
        <translation>Sign out of Feishu</translation>
    </message>
    <message>
        <source>正在下载参考图（%lld/%lld）…</source>
        <translation>Downloading reference images (%lld/%lld)…</translation>
    </message>
    <message>
        <source>正在完成授权…</source>
        <translation>Finishing authorization…</translation>
    </message>
    <message>
        <source>正在读取文档…</source>
        <translation>Reading the document…</translation>
    </message>
    <message>
        <source>请先授权Velmora读取你的飞书文档。</source>
        <translation>Please allow Velmora to read your Feishu documents first.</translation>
    </message>
    <message>
        <source>没有完成飞书授权。</source>
        <translation>Feishu authorization was not completed.</translation>
    </message>
    <message>
        <source>登录飞书并同意授权后，Velmora只会读取你粘贴的文档和其中的图片。</source>
        <translation>After you sign in to Feishu and allow access, Velmora reads only the document you pasted and its images.</translation>
    </message>
    <message>
        <source>系统钥匙串不可用，飞书授权只保留到退出应用为止。</source>
        <translation>The system keychain isn't available, so the Feishu authorization lasts only until you quit the app.</translation>
    </message>
    <message>
        <source>这个文件设置了密码，请先在 Word / Excel 里取消密码，再导入。</source>
        <translation>This file is protected by a password. Remove the password in Word / Excel first, then import it.</translation>
    </message>
</context>
<!-- column titles an imported table may carry besides the current ones -->
<context>
    <name>qv/header</name>
    <message>
        <source>场景时段</source>
        <translation>Time of Day</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>Shot Size</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>Focal Length</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>Camera Movement</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>Shot No.</translation>
    </message>
    <message>
        <source>时长(秒)</source>
        <translation>Duration (s)</translation>
    </message>
</context>
</TS>
