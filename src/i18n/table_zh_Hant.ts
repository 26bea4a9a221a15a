<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>已移到第 %lld / %lld 位</source>
        <translation>已移到第 %lld / %lld 位</translation>
    </message>
    <message>
        <source>，</source>
        <translation>，</translation>
    </message>
    <message>
        <source>%lld 张</source>
        <translation>%lld 張</translation>
    </message>
    <message>
        <source>上传参考图…</source>
        <translation>上傳參考圖…</translation>
    </message>
    <message>
        <source>列名</source>
        <translation>欄名</translation>
    </message>
    <message>
        <source>删除全部参考图</source>
        <translation>刪除全部參考圖</translation>
    </message>
    <message>
        <source>删除参考图</source>
        <translation>刪除參考圖</translation>
    </message>
    <message>
        <source>删除此列…</source>
        <translation>刪除此欄…</translation>
    </message>
    <message>
        <source>删除这张参考图</source>
        <translation>刪除這張參考圖</translation>
    </message>
    <message>
        <source>加宽以填满空白</source>
        <translation>加寬以填滿空白</translation>
    </message>
    <message>
        <source>单选列</source>
        <translation>單選欄</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>參考圖</translation>
    </message>
    <message>
        <source>取消固定</source>
        <translation>取消固定</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>台詞</translation>
    </message>
    <message>
        <source>固定到左侧</source>
        <translation>固定到左側</translation>
    </message>
    <message>
        <source>在右侧插入列</source>
        <translation>在右側插入欄</translation>
    </message>
    <message>
        <source>在左侧插入列</source>
        <translation>在左側插入欄</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>場景</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>實拍記錄</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>已選</translation>
    </message>
    <message>
        <source>快速审片（空格）</source>
        <translation>快速審片（空白鍵）</translation>
    </message>
    <message>
        <source>恢复默认名称</source>
        <translation>恢復預設名稱</translation>
    </message>
    <message>
        <source>文本列</source>
        <translation>文字欄</translation>
    </message>
    <message>
        <source>时段</source>
        <translation>時段</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>時長</translation>
    </message>
    <message>
        <source>未填写画面内容</source>
        <translation>未填寫畫面內容</translation>
    </message>
    <message>
        <source>未选</source>
        <translation>未選</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>添加列</source>
        <translation>新增欄</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>畫面內容</translation>
    </message>
    <message>
        <source>空</source>
        <translation>空</translation>
    </message>
    <message>
        <source>编辑选项…</source>
        <translation>編輯選項…</translation>
    </message>
    <message>
        <source>编辑镜头</source>
        <translation>編輯鏡頭</translation>
    </message>
    <message>
        <source>设为封面</source>
        <translation>設為封面</translation>
    </message>
    <message>
        <source>输入画面内容…</source>
        <translation>輸入畫面內容…</translation>
    </message>
    <message>
        <source>重命名…</source>
        <translation>重新命名…</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>鏡號</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>鏡頭 %@</translation>
    </message>
    <message>
        <source>镜头表格</source>
        <translation>鏡頭表格</translation>
    </message>
    <message>
        <source>隐藏此列</source>
        <translation>隱藏此欄</translation>
    </message>
    <message>
        <source>隐藏的列里有内容：%@ · 点击显示</source>
        <translation>隱藏的欄裡有內容：%@ · 點擊顯示</translation>
    </message>
    <message>
        <source>添加文本列</source>
        <translation>新增文字欄</translation>
    </message>
    <message>
        <source>添加单选列</source>
        <translation>新增單選欄</translation>
    </message>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>請先複製一張圖片，或在 Finder 中複製圖片檔案。</translation>
    </message>
    <message>
        <source>列标题</source>
        <translation>欄標題</translation>
    </message>
    <message>
        <source>%lld 张参考图没有上传成功，请检查网络后重试。</source>
        <translation>%lld 張參考圖沒有上傳成功，請檢查網路後重試。</translation>
    </message>
    <message>
        <source>镜头 %@ 已被其他成员删除，编辑已关闭。</source>
        <translation>鏡頭 %@ 已被其他成員刪除，編輯已關閉。</translation>
    </message>
    <message>
        <source>粘贴或导入脚本，按段落 / 句子 / 场次预览并一键生成镜头</source>
        <translation>貼上或匯入腳本，按段落 / 句子 / 場次預覽並一鍵生成鏡頭</translation>
    </message>
    <message>
        <source>从脚本快速拆镜</source>
        <translation>從腳本快速拆鏡</translation>
    </message>
    <message>
        <source>这个项目还没有镜头</source>
        <translation>這個專案還沒有鏡頭</translation>
    </message>
    <message>
        <source>已经有脚本或口播稿？直接拆成镜头，台词、场景和时长会自动填好。</source>
        <translation>已經有腳本或口播稿？直接拆成鏡頭，台詞、場景和時長會自動填好。</translation>
    </message>
    <message>
        <source>拥有编辑权限的成员添加镜头后，会在这里显示。</source>
        <translation>擁有編輯權限的成員新增鏡頭後，會在這裡顯示。</translation>
    </message>
    <message>
        <source>新建第一镜</source>
        <translation>新建第一鏡</translation>
    </message>
    <message>
        <source>导入 CSV</source>
        <translation>匯入 CSV</translation>
    </message>
    <message>
        <source>从 CSV / Excel 复制的分镜表导入镜头</source>
        <translation>從 CSV / Excel 複製的分鏡表匯入鏡頭</translation>
    </message>
</context>
<context>
    <name>qv/location</name>
    <message>
        <source>场景</source>
        <translation>場景</translation>
    </message>
    <message>
        <source>第 %lld / %lld 张</source>
        <translation>第 %lld / %lld 張</translation>
    </message>
</context>
</TS>
