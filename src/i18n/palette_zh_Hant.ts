<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>镜头移到最前 / 最后（分镜板里同样可用）</source>
        <translation>鏡頭移到最前 / 最後（分鏡板裡同樣可用）</translation>
    </message>
    <message>
        <source>镜头上移 / 下移一位（分镜板里同样可用，还有 ← →）</source>
        <translation>鏡頭上移 / 下移一位（分鏡板裡同樣可用，還有 ← →）</translation>
    </message>
    <message>
        <source>上一个 / 下一个镜头</source>
        <translation>上一個 / 下一個鏡頭</translation>
    </message>
    <message>
        <source>上一张 / 下一张</source>
        <translation>上一張 / 下一張</translation>
    </message>
    <message>
        <source>全屏看图</source>
        <translation>全螢幕看圖</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>分享 / 交付</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>分鏡板</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>分鏡表</translation>
    </message>
    <message>
        <source>切换浅色 / 深色外观</source>
        <translation>切換淺色 / 深色外觀</translation>
    </message>
    <message>
        <source>切换视图（表格、分镜板等）</source>
        <translation>切換視圖（表格、分鏡板等）</translation>
    </message>
    <message>
        <source>切换这个镜头的参考图</source>
        <translation>切換這個鏡頭的參考圖</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>前往下载</source>
        <translation>前往下載</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>加鏡頭</translation>
    </message>
    <message>
        <source>发现新版本 %@。</source>
        <translation>發現新版本 %@。</translation>
    </message>
    <message>
        <source>启动及运行期间至多每小时自动查找一次新版本</source>
        <translation>啟動及執行期間至多每小時自動尋找一次新版本</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>回到项目库</source>
        <translation>回到專案庫</translation>
    </message>
    <message>
        <source>已是最新版本。</source>
        <translation>已是最新版本。</translation>
    </message>
    <message>
        <source>打开 / 关闭选中镜头的卡片</source>
        <translation>開啟 / 關閉選中鏡頭的卡片</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>開啟設定</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>拍攝計畫</translation>
    </message>
    <message>
        <source>接收测试版更新</source>
        <translation>接收測試版更新</translation>
    </message>
    <message>
        <source>提前用上还在测试的新功能，可能不够稳定；关闭后会在下一个正式版更新回正式版</source>
        <translation>提前用上還在測試的新功能，可能不夠穩定；關閉後會在下一個正式版更新回正式版</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>搜镜头 / 项目，或输入 &gt; 执行命令…</source>
        <translation>搜鏡頭 / 專案，或輸入 &gt; 執行命令…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>新建镜头</source>
        <translation>新增鏡頭</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>新增專案</translation>
    </message>
    <message>
        <source>显示 / 隐藏侧边栏</source>
        <translation>顯示 / 隱藏側邊欄</translation>
    </message>
    <message>
        <source>暂时无法检查更新，请稍后再试。</source>
        <translation>暫時無法檢查更新，請稍後再試。</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>没有匹配的结果</source>
        <translation>沒有符合的結果</translation>
    </message>
    <message>
        <source>测试版</source>
        <translation>測試版</translation>
    </message>
    <message>
        <source>结束编辑</source>
        <translation>結束編輯</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>腳本</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>自動檢查更新</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>跳到下一格（⇧Tab 上一格）</source>
        <translation>跳到下一格（⇧Tab 上一格）</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>通告單</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>键盘快捷键</source>
        <translation>鍵盤快捷鍵</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>鏡頭</translation>
    </message>
    <message>
        <source>镜头卡片</source>
        <translation>鏡頭卡片</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>專案</translation>
    </message>
    <message>
        <source>搜索项目、镜头…</source>
        <translation>搜尋專案、鏡頭…</translation>
    </message>
    <message>
        <source>当前项目快捷动作</source>
        <translation>目前專案快捷動作</translation>
    </message>
    <message>
        <source>全局动作</source>
        <translation>全域動作</translation>
    </message>
    <message>
        <source>最近项目</source>
        <translation>最近專案</translation>
    </message>
    <message>
        <source>输入关键词搜命令、项目或镜头</source>
        <translation>輸入關鍵字搜尋指令、專案或鏡頭</translation>
    </message>
    <message>
        <source>便签里：加粗 / 斜体 / 下划线</source>
        <translation>便籤裡：粗體 / 斜體 / 底線</translation>
    </message>
    <message>
        <source>全选卡片</source>
        <translation>全選卡片</translation>
    </message>
    <message>
        <source>关闭（Esc 也可以）</source>
        <translation>關閉（Esc 也可以）</translation>
    </message>
    <message>
        <source>再制选中的卡片</source>
        <translation>再製選取的卡片</translation>
    </message>
    <message>
        <source>删除选中的卡片</source>
        <translation>刪除選取的卡片</translation>
    </message>
    <message>
        <source>剪切卡片</source>
        <translation>剪下卡片</translation>
    </message>
    <message>
        <source>复制 / 粘贴卡片（分组、列、子板连同里面的内容）</source>
        <translation>複製 / 貼上卡片（分組、欄、子板連同裡面的內容）</translation>
    </message>
    <message>
        <source>微调位置（按住 ⇧ 每次 10 点）</source>
        <translation>微調位置（按住 ⇧ 每次 10 點）</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>靈感板</translation>
    </message>
    <message>
        <source>点过参考图格后，粘贴图片为参考图</source>
        <translation>點過參考圖格後，貼上圖片為參考圖</translation>
    </message>
    <message>
        <source>画面内容里：在下面新建一镜；镜号、时长里：下一镜同一格</source>
        <translation>畫面內容裡：在下面新建一鏡；鏡號、時長裡：下一鏡同一格</translation>
    </message>
    <message>
        <source>置于顶层 / 底层</source>
        <translation>置於頂層 / 底層</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>关闭（Esc）</source>
        <translation>關閉（Esc）</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>結束</translation>
    </message>
</context>
</TS>
