<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%lld 个单元格的公式没有保存计算结果，导入后是空的：%@</source>
        <translation>%lld 個儲存格的公式沒有儲存計算結果，匯入後是空的：%@</translation>
    </message>
    <message>
        <source>没有认出画面内容列。表头是：%@。画面内容列的表头可以写作：%@。</source>
        <translation>沒有認出畫面內容欄。表頭是：%@。畫面內容欄的表頭可以寫作：%@。</translation>
    </message>
    <message>
        <source>内容过多，请分批导入（每次最多 1000 个镜头）。</source>
        <translation>內容過多，請分批匯入（每次最多 1000 個鏡頭）。</translation>
    </message>
    <message>
        <source>单个单元格超过 10000 字，请精简后再导入。</source>
        <translation>單個儲存格超過 10000 字，請精簡後再匯入。</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>台詞</translation>
    </message>
    <message>
        <source>同一个字段不能对应多列，请把重复的列设为忽略。</source>
        <translation>同一個欄位不能對應多欄，請把重複的欄設為忽略。</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>場景時段</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>字段映射不完整。</source>
        <translation>欄位對應不完整。</translation>
    </message>
    <message>
        <source>引号后的内容格式有误，请检查 CSV 文件。</source>
        <translation>引號後的內容格式有誤，請檢查 CSV 檔案。</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>拍攝場景</translation>
    </message>
    <message>
        <source>文件过大，请分批导入（每次不超过 2 MB / 1000 个镜头）。</source>
        <translation>檔案過大，請分批匯入（每次不超過 2 MB / 1000 個鏡頭）。</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>時長</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>景別</translation>
    </message>
    <message>
        <source>有未闭合的双引号，请检查 CSV 文件。</source>
        <translation>有未閉合的雙引號，請檢查 CSV 檔案。</translation>
    </message>
    <message>
        <source>有行的列数超过标题行；含逗号或换行的 CSV 单元格需要用双引号包住。</source>
        <translation>有列的欄數超過標題列；含逗號或換行的 CSV 儲存格需要用雙引號包住。</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>每次最多导入 1000 个镜头，请分批导入。</source>
        <translation>每次最多匯入 1000 個鏡頭，請分批匯入。</translation>
    </message>
    <message>
        <source>没有可导入的镜头。</source>
        <translation>沒有可匯入的鏡頭。</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>焦段</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>畫面內容</translation>
    </message>
    <message>
        <source>第 %lld 行：时长「%@」无法识别，请使用秒数或分:秒。</source>
        <translation>第 %lld 列：時長「%@」無法識別，請使用秒數或分:秒。</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号「%@」重复。</source>
        <translation>第 %lld 列：鏡號「%@」重複。</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号格式不正确。</source>
        <translation>第 %lld 列：鏡號格式不正確。</translation>
    </message>
    <message>
        <source>表格最多支持 64 列。</source>
        <translation>表格最多支援 64 欄。</translation>
    </message>
    <message>
        <source>请包含第一行字段标题，以及至少一个镜头。</source>
        <translation>請包含第一列欄位標題，以及至少一個鏡頭。</translation>
    </message>
    <message>
        <source>请将表格另存为 CSV UTF-8，或直接从 Excel 复制表格粘贴。暂不直接读取 .xlsx 文件。</source>
        <translation>請將表格另存為 CSV UTF-8，或直接從 Excel 複製表格貼上。暫不直接讀取 .xlsx 檔案。</translation>
    </message>
    <message>
        <source>请至少选择一列作为画面内容。</source>
        <translation>請至少選擇一欄作為畫面內容。</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>運鏡</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>鏡號</translation>
    </message>
    <message>
        <source>%lld 个镜头 · 预览前 5 个</source>
        <translation>%lld 個鏡頭 · 預覽前 5 個</translation>
    </message>
    <message>
        <source>从 Excel / Numbers 复制表格（含标题行），或选择 CSV UTF-8 文件。最多 1000 个镜头；参考图可在导入后添加。</source>
        <translation>從 Excel / Numbers 複製表格（含標題列），或選擇 CSV UTF-8 檔案。最多 1000 個鏡頭；參考圖可在匯入後加入。</translation>
    </message>
    <message>
        <source>从飞书导入分镜</source>
        <translation>從飛書匯入分鏡</translation>
    </message>
    <message>
        <source>使用 %lld 个镜头</source>
        <translation>使用 %lld 個鏡頭</translation>
    </message>
    <message>
        <source>使用这些镜头</source>
        <translation>使用這些鏡頭</translation>
    </message>
    <message>
        <source>共 %lld 个镜头，%lld 张参考图。</source>
        <translation>共 %lld 個鏡頭，%lld 張參考圖。</translation>
    </message>
    <message>
        <source>分镜表太大了：最多 %lld 列、%lld 行。</source>
        <translation>分鏡表太大了：最多 %lld 欄、%lld 列。</translation>
    </message>
    <message>
        <source>这份分镜表有 %lld 个镜头，每次最多导入 %lld 个。请把表格拆成几个文件，分批导入。</source>
        <translation>這份分鏡表有 %lld 個鏡頭，每次最多匯入 %lld 個。請把表格拆成幾個檔案，分批匯入。</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>只支持 Word（.docx）或 Excel（.xlsx）文件。旧版 .doc / .xls 请在飞书里重新导出。</source>
        <translation>只支援 Word（.docx）或 Excel（.xlsx）檔案。舊版 .doc / .xls 請在飛書裡重新匯出。</translation>
    </message>
    <message>
        <source>在飞书文档或表格右上角「…」→「下载为」→ Word 或 Excel，不需要授权。</source>
        <translation>在飛書文件或表格右上角「…」→「下載為」→ Word 或 Excel，不需要授權。</translation>
    </message>
    <message>
        <source>复制模板</source>
        <translation>複製範本</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>匯入分鏡表</translation>
    </message>
    <message>
        <source>或者把飞书导出的 Word / Excel 文件拖到这里</source>
        <translation>或者把飛書匯出的 Word / Excel 檔案拖到這裡</translation>
    </message>
    <message>
        <source>文件太大（超过 300MB）。</source>
        <translation>檔案太大（超過 300MB）。</translation>
    </message>
    <message>
        <source>文件里的内容太大，无法导入。</source>
        <translation>檔案裡的內容太大，無法匯入。</translation>
    </message>
    <message>
        <source>检查每一列的用途；不需要的列选择忽略。</source>
        <translation>檢查每一欄的用途；不需要的欄選擇忽略。</translation>
    </message>
    <message>
        <source>正在读取文件…</source>
        <translation>正在讀取檔案…</translation>
    </message>
    <message>
        <source>每次请选择不超过 2 MB 的文件。</source>
        <translation>每次請選擇不超過 2 MB 的檔案。</translation>
    </message>
    <message>
        <source>第 %lld 列</source>
        <translation>第 %lld 欄</translation>
    </message>
    <message>
        <source>粘贴分镜表，包含标题行</source>
        <translation>貼上分鏡表，包含標題列</translation>
    </message>
    <message>
        <source>粘贴飞书文档链接。Velmora读取正文里的第一个表格：第一行是表头（镜号、参考图、画面、文案、景别、运镜、焦段、备注），每行一个镜头；参考图、粗体和删除线一起带入。</source>
        <translation>貼上飛書文件連結。Velmora讀取正文裡的第一個表格：第一列是表頭（鏡號、參考圖、畫面、文案、景別、運鏡、焦段、備註），每列一個鏡頭；參考圖、粗體和刪除線一起帶入。</translation>
    </message>
    <message>
        <source>识别字段</source>
        <translation>辨識欄位</translation>
    </message>
    <message>
        <source>读不到这个文件。</source>
        <translation>讀不到這個檔案。</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>这个文件打不开，可能已损坏，或不是 Word / Excel 文件。</source>
        <translation>這個檔案打不開，可能已損壞，或不是 Word / Excel 檔案。</translation>
    </message>
    <message>
        <source>这些列没有对应的Velmora字段，不会导入：%@</source>
        <translation>這些欄沒有對應的Velmora欄位，不會匯入：%@</translation>
    </message>
    <message>
        <source>这份 Excel 的第一个工作表是空的。</source>
        <translation>這份 Excel 的第一個工作表是空的。</translation>
    </message>
    <message>
        <source>这份 Word 里没有找到表格。分镜需要放在表格里：第一行是表头，每行一个镜头。</source>
        <translation>這份 Word 裡沒有找到表格。分鏡需要放在表格裡：第一列是表頭，每列一個鏡頭。</translation>
    </message>
    <message>
        <source>选择 CSV 文件</source>
        <translation>選擇 CSV 檔案</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>選擇檔案…</translation>
    </message>
    <message>
        <source>镜号 %@ 有 %lld 张参考图没有下载成功，可以重新下载，或导入后手动补上。</source>
        <translation>鏡號 %@ 有 %lld 張參考圖沒有下載成功，可以重新下載，或匯入後手動補上。</translation>
    </message>
    <message>
        <source>镜号 %@ 有 %lld 张参考图读不出来，导入后可以手动补上。</source>
        <translation>鏡號 %@ 有 %lld 張參考圖讀不出來，匯入後可以手動補上。</translation>
    </message>
    <message>
        <source>飞书导入还没有配置。可以先在飞书里把文档下载为 Word 或 Excel，再拖到这里。</source>
        <translation>飛書匯入還沒有設定。可以先在飛書裡把文件下載為 Word 或 Excel，再拖到這裡。</translation>
    </message>
    <message>
        <source>飞书文档链接</source>
        <translation>飛書文件連結</translation>
    </message>
    <message>
        <source>飞书导入还没有在服务器上开通。</source>
        <translation>飛書匯入還沒有在伺服器上開通。</translation>
    </message>
    <message>
        <source>飞书导入失败，请稍后重试。</source>
        <translation>飛書匯入失敗，請稍後重試。</translation>
    </message>
    <message>
        <source>正在打开飞书授权…</source>
        <translation>正在開啟飛書授權…</translation>
    </message>
    <message>
        <source>登录飞书</source>
        <translation>登入飛書</translation>
    </message>
    <message>
        <source>正在重新下载参考图…</source>
        <translation>正在重新下載參考圖…</translation>
    </message>
    <message>
        <source>飞书授权校验失败，请重试。</source>
        <translation>飛書授權校驗失敗，請重試。</translation>
    </message>
    <message>
        <source>重新下载</source>
        <translation>重新下載</translation>
    </message>
    <message>
        <source>退出飞书授权</source>
        <translation>退出飛書授權</translation>
    </message>
    <message>
        <source>正在下载参考图（%lld/%lld）…</source>
        <translation>正在下載參考圖（%lld/%lld）…</translation>
    </message>
    <message>
        <source>正在完成授权…</source>
        <translation>正在完成授權…</translation>
    </message>
    <message>
        <source>正在读取文档…</source>
        <translation>正在讀取文件…</translation>
    </message>
    <message>
        <source>请先授权Velmora读取你的飞书文档。</source>
        <translation>請先授權Velmora讀取你的飛書文件。</translation>
    </message>
    <message>
        <source>没有完成飞书授权。</source>
        <translation>沒有完成飛書授權。</translation>
    </message>
    <message>
        <source>登录飞书并同意授权后，Velmora只会读取你粘贴的文档和其中的图片。</source>
        <translation>登入飛書並同意授權後，Velmora只會讀取你貼上的文件和其中的圖片。</translation>
    </message>
    <message>
        <source>系统钥匙串不可用，飞书授权只保留到退出应用为止。</source>
        <translation>系統鑰匙圈無法使用，飛書授權只保留到結束應用程式為止。</translation>
    </message>
    <message>
        <source>这个文件设置了密码，请先在 Word / Excel 里取消密码，再导入。</source>
        <translation>這個檔案設定了密碼，請先在 Word / Excel 裡取消密碼，再匯入。</translation>
    </message>
</context>
<!-- column titles an imported table may carry besides the current ones -->
<context>
    <name>qv/header</name>
    <message>
        <source>时长(秒)</source>
        <translation>時長(秒)</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>拍攝備註</translation>
    </message>
</context>
</TS>
