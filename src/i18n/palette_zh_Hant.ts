<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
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
        <source>加镜头</source>
        <translation>加鏡頭</translation>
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
        <source>没有匹配的结果</source>
        <translation>沒有符合的結果</translation>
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
</context>
</TS>
