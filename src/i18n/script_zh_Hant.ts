<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ 副本</source>
        <translation>%@ 副本</translation>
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
        <translation>%lld 鏡</translation>
    </message>
    <message>
        <source>Markdown（.md）</source>
        <translation>Markdown（.md）</translation>
    </message>
    <message>
        <source>Word 文档（.docx）</source>
        <translation>Word 文件（.docx）</translation>
    </message>
    <message>
        <source>「%@」会从项目中移除，协作成员也将看不到它。</source>
        <translation>「%@」會從專案中移除，協作成員也將看不到它。</translation>
    </message>
    <message>
        <source>不足 1 分钟</source>
        <translation>不足 1 分鐘</translation>
    </message>
    <message>
        <source>保存中…</source>
        <translation>儲存中…</translation>
    </message>
    <message>
        <source>停靠到左侧</source>
        <translation>停靠到左側</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>切换文稿</source>
        <translation>切換文稿</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>删除…</source>
        <translation>刪除…</translation>
    </message>
    <message>
        <source>删除这篇文稿？</source>
        <translation>刪除這篇文稿？</translation>
    </message>
    <message>
        <source>去写文稿</source>
        <translation>去寫文稿</translation>
    </message>
    <message>
        <source>去分镜表</source>
        <translation>去分鏡表</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>变为悬浮窗</source>
        <translation>變為懸浮窗</translation>
    </message>
    <message>
        <source>只读</source>
        <translation>唯讀</translation>
    </message>
    <message>
        <source>在分镜表中打开这个镜头</source>
        <translation>在分鏡表中打開這個鏡頭</translation>
    </message>
    <message>
        <source>在分镜表的「台词」列填写后，这里会按镜号自动汇总成逐镜台词。</source>
        <translation>在分鏡表的「台詞」欄填寫後，這裡會按鏡號自動彙總成逐鏡台詞。</translation>
    </message>
    <message>
        <source>在脚本页打开</source>
        <translation>在腳本頁打開</translation>
    </message>
    <message>
        <source>在这里写下完整的脚本或配音稿…</source>
        <translation>在這裡寫下完整的腳本或配音稿…</translation>
    </message>
    <message>
        <source>复制一份</source>
        <translation>複製一份</translation>
    </message>
    <message>
        <source>复制全文</source>
        <translation>複製全文</translation>
    </message>
    <message>
        <source>导入「%@」会替换「%@」的全部内容，现有内容不会保留。</source>
        <translation>匯入「%@」會替換「%@」的全部內容，現有內容不會保留。</translation>
    </message>
    <message>
        <source>导入文件为新文稿…</source>
        <translation>匯入檔案為新文稿…</translation>
    </message>
    <message>
        <source>导入文件为新文稿（.docx / .md / .txt）</source>
        <translation>匯入檔案為新文稿（.docx / .md / .txt）</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>导出 / 下载</source>
        <translation>匯出 / 下載</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>匯出失敗</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>已儲存</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>已複製</translation>
    </message>
    <message>
        <source>批量拆镜</source>
        <translation>批量拆鏡</translation>
    </message>
    <message>
        <source>批量拆镜：按段落 / 句子 / 场次预览，一键生成镜头</source>
        <translation>批量拆鏡：按段落 / 句子 / 場次預覽，一鍵生成鏡頭</translation>
    </message>
    <message>
        <source>拖动标题栏移动悬浮窗</source>
        <translation>拖動標題列移動懸浮窗</translation>
    </message>
    <message>
        <source>拖动调整大小</source>
        <translation>拖動調整大小</translation>
    </message>
    <message>
        <source>拥有编辑权限的成员写好后，会在这里显示。</source>
        <translation>擁有編輯權限的成員寫好後，會在這裡顯示。</translation>
    </message>
    <message>
        <source>提词纯文本</source>
        <translation>提詞純文字</translation>
    </message>
    <message>
        <source>提词纯文本（TXT / Word）…</source>
        <translation>提詞純文字（TXT / Word）…</translation>
    </message>
    <message>
        <source>操作没有完成</source>
        <translation>操作沒有完成</translation>
    </message>
    <message>
        <source>收起文稿清单</source>
        <translation>收起文稿清單</translation>
    </message>
    <message>
        <source>文件太大，无法导入。</source>
        <translation>檔案太大，無法匯入。</translation>
    </message>
    <message>
        <source>文件没有写入，请换个位置重试。</source>
        <translation>檔案沒有寫入，請換個位置重試。</translation>
    </message>
    <message>
        <source>文稿</source>
        <translation>文稿</translation>
    </message>
    <message>
        <source>文稿标题</source>
        <translation>文稿標題</translation>
    </message>
    <message>
        <source>新建文稿</source>
        <translation>新建文稿</translation>
    </message>
    <message>
        <source>无法导入这个文件</source>
        <translation>無法匯入這個檔案</translation>
    </message>
    <message>
        <source>显示文稿清单</source>
        <translation>顯示文稿清單</translation>
    </message>
    <message>
        <source>暂无台词</source>
        <translation>暫無台詞</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>替换这篇文稿的内容？</source>
        <translation>替換這篇文稿的內容？</translation>
    </message>
    <message>
        <source>未命名文稿</source>
        <translation>未命名文稿</translation>
    </message>
    <message>
        <source>未能保存</source>
        <translation>未能儲存</translation>
    </message>
    <message>
        <source>用文件替换内容…</source>
        <translation>用檔案替換內容…</translation>
    </message>
    <message>
        <source>直接在右侧开始写，或点 + 新建、导入文件。</source>
        <translation>直接在右側開始寫，或點 + 新建、匯入檔案。</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>约 %lld 分 %lld 秒</source>
        <translation>約 %lld 分 %lld 秒</translation>
    </message>
    <message>
        <source>约 %lld 分钟</source>
        <translation>約 %lld 分鐘</translation>
    </message>
    <message>
        <source>纯文本（.txt）</source>
        <translation>純文字（.txt）</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>腳本</translation>
    </message>
    <message>
        <source>脚本正文</source>
        <translation>腳本正文</translation>
    </message>
    <message>
        <source>自动汇总 · %lld 镜</source>
        <translation>自動彙總 · %lld 鏡</translation>
    </message>
    <message>
        <source>自动汇总 · 暂无台词</source>
        <translation>自動彙總 · 暫無台詞</translation>
    </message>
    <message>
        <source>自动汇总自分镜表「台词」列，点击任意一句可跳回对应镜头</source>
        <translation>自動彙總自分鏡表「台詞」欄，點擊任意一句可跳回對應鏡頭</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>覆蓋</translation>
    </message>
    <message>
        <source>请选择 .docx、.md 或 .txt 文件。</source>
        <translation>請選擇 .docx、.md 或 .txt 檔案。</translation>
    </message>
    <message>
        <source>请选择 .docx，或 UTF-8 编码的 .md / .txt 文件。</source>
        <translation>請選擇 .docx，或 UTF-8 編碼的 .md / .txt 檔案。</translation>
    </message>
    <message>
        <source>还有文稿正在保存，请稍后再调整顺序。</source>
        <translation>還有文稿正在儲存，請稍後再調整順序。</translation>
    </message>
    <message>
        <source>还没有台词</source>
        <translation>還沒有台詞</translation>
    </message>
    <message>
        <source>还没有文稿</source>
        <translation>還沒有文稿</translation>
    </message>
    <message>
        <source>还没有项目文稿</source>
        <translation>還沒有專案文稿</translation>
    </message>
    <message>
        <source>这个 Word 文件已损坏或无法解析，请在 Word / Pages 中另存为 .docx 后重试。</source>
        <translation>這個 Word 檔案已損壞或無法解析，請在 Word / Pages 中另存為 .docx 後重試。</translation>
    </message>
    <message>
        <source>这篇文稿还是空的</source>
        <translation>這篇文稿還是空的</translation>
    </message>
    <message>
        <source>逐镜台词</source>
        <translation>逐鏡台詞</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>鏡頭</translation>
    </message>
    <message>
        <source>项目文稿</source>
        <translation>專案文稿</translation>
    </message>
    <message>
        <source>顺序没有保存，请检查网络后重试。</source>
        <translation>順序沒有儲存，請檢查網路後重試。</translation>
    </message>
    <message>
        <source>从脚本快速拆镜</source>
        <translation>從腳本快速拆鏡</translation>
    </message>
    <message>
        <source>原文</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>合并上镜</source>
        <translation>合併上鏡</translation>
    </message>
    <message>
        <source>同时保存为项目脚本文稿</source>
        <translation>同時儲存為專案腳本文稿</translation>
    </message>
    <message>
        <source>在左侧粘贴脚本，或导入 .docx / .md / .txt 文件，预览会实时出现在这里。</source>
        <translation>在左側貼上腳本，或匯入 .docx / .md / .txt 檔案，預覽會即時出現在這裡。</translation>
    </message>
    <message>
        <source>导入 .docx、.md 或 .txt 文件</source>
        <translation>匯入 .docx、.md 或 .txt 檔案</translation>
    </message>
    <message>
        <source>导入文件…</source>
        <translation>匯入檔案…</translation>
    </message>
    <message>
        <source>将生成 %lld 镜</source>
        <translation>將生成 %lld 鏡</translation>
    </message>
    <message>
        <source>将生成 %lld 镜 · 预估总时长 %@</source>
        <translation>將生成 %lld 鏡 · 預估總時長 %@</translation>
    </message>
    <message>
        <source>已生成 %lld 个镜头，但脚本文稿没有保存。点「重试保存文稿」只会补存文稿，不会重复生成镜头。</source>
        <translation>已生成 %lld 個鏡頭，但腳本文稿沒有儲存。點「重試儲存文稿」只會補存文稿，不會重複生成鏡頭。</translation>
    </message>
    <message>
        <source>把脚本或口播稿粘贴到这里…

空行分段；用「# 标题」或「第一场：」标出场次。</source>
        <translation>把腳本或口播稿貼上到這裡…

空行分段；用「# 標題」或「第一場：」標出場次。</translation>
    </message>
    <message>
        <source>把这一句的台词合并到上一镜（时长自动重算）</source>
        <translation>把這一句的台詞合併到上一鏡（時長自動重算）</translation>
    </message>
    <message>
        <source>拆分方式</source>
        <translation>拆分方式</translation>
    </message>
    <message>
        <source>按句号、问号、感叹号逐句一镜</source>
        <translation>按句號、問號、驚嘆號逐句一鏡</translation>
    </message>
    <message>
        <source>按句子</source>
        <translation>按句子</translation>
    </message>
    <message>
        <source>按标题分场</source>
        <translation>按標題分場</translation>
    </message>
    <message>
        <source>按段落</source>
        <translation>按段落</translation>
    </message>
    <message>
        <source>按段落、句子或场次预览，确认后一键生成镜头；台词、场景与时长会自动填好。</source>
        <translation>按段落、句子或場次預覽，確認後一鍵生成鏡頭；台詞、場景與時長會自動填好。</translation>
    </message>
    <message>
        <source>按语速估算每镜时长（中文约每秒 4 字），写入「时长」列</source>
        <translation>按語速估算每鏡時長（中文約每秒 4 字），寫入「時長」欄</translation>
    </message>
    <message>
        <source>每个自然段一镜（默认）</source>
        <translation>每個自然段一鏡（預設）</translation>
    </message>
    <message>
        <source>没有可生成的镜头。</source>
        <translation>沒有可生成的鏡頭。</translation>
    </message>
    <message>
        <source>生成 %lld 个镜头</source>
        <translation>生成 %lld 個鏡頭</translation>
    </message>
    <message>
        <source>粘贴 / 导入新文本</source>
        <translation>貼上 / 匯入新文字</translation>
    </message>
    <message>
        <source>脚本文稿 %lld</source>
        <translation>腳本文稿 %lld</translation>
    </message>
    <message>
        <source>自动估算时长</source>
        <translation>自動估算時長</translation>
    </message>
    <message>
        <source>识别「# 标题」「第一场：」「INT.」等场次，场名写入拍摄场景</source>
        <translation>識別「# 標題」「第一場：」「INT.」等場次，場名寫入拍攝場景</translation>
    </message>
    <message>
        <source>还没有勾选镜头</source>
        <translation>還沒有勾選鏡頭</translation>
    </message>
    <message>
        <source>还没有可拆的台词</source>
        <translation>還沒有可拆的台詞</translation>
    </message>
    <message>
        <source>还没有镜头可生成</source>
        <translation>還沒有鏡頭可生成</translation>
    </message>
    <message>
        <source>这篇文稿还没有正文。可以先在脚本页写好，或切换到「粘贴 / 导入新文本」。</source>
        <translation>這篇文稿還沒有正文。可以先在腳本頁寫好，或切換到「貼上 / 匯入新文字」。</translation>
    </message>
    <message>
        <source>追加到末尾，不影响已有 %lld 个镜头</source>
        <translation>追加到末尾，不影響已有 %lld 個鏡頭</translation>
    </message>
    <message>
        <source>选择要拆镜的脚本</source>
        <translation>選擇要拆鏡的腳本</translation>
    </message>
    <message>
        <source>重试保存文稿</source>
        <translation>重試儲存文稿</translation>
    </message>
    <message>
        <source>镜头没有生成：本机保存失败（%@）。可直接重试。</source>
        <translation>鏡頭沒有生成：本機儲存失敗（%@）。可直接重試。</translation>
    </message>
    <message>
        <source>已生成 %lld 个镜头</source>
        <translation>已產生 %lld 個鏡頭</translation>
    </message>
    <message>
        <source>现在没有网络。改动会先保存在本机，联网后自动同步。</source>
        <translation>目前沒有網路。變更會先儲存在本機，連上網路後自動同步。</translation>
    </message>
    <message>
        <source>已保存在本机</source>
        <translation>已儲存在本機</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@s</translation>
    </message>
    <message>
        <source>%lldm %@s</source>
        <translation>%lldm %@s</translation>
    </message>
</context>
</TS>
