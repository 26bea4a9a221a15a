<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>上一个 / 下一个镜头</source>
        <translation>Previous / next shot</translation>
    </message>
    <message>
        <source>上一张 / 下一张</source>
        <translation>Previous / next image</translation>
    </message>
    <message>
        <source>全屏看图</source>
        <translation>Full-screen viewer</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>Share / deliver</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>Storyboard</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>Shot list</translation>
    </message>
    <message>
        <source>切换浅色 / 深色外观</source>
        <translation>Switch light / dark appearance</translation>
    </message>
    <message>
        <source>切换视图（表格、分镜板等）</source>
        <translation>Switch view (table, board, …)</translation>
    </message>
    <message>
        <source>切换这个镜头的参考图</source>
        <translation>Switch this shot's reference image</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>Add shot</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>回到项目库</source>
        <translation>Back to the library</translation>
    </message>
    <message>
        <source>打开 / 关闭选中镜头的卡片</source>
        <translation>Open / close the selected shot's card</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>Open settings</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>Shooting schedule</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>搜镜头 / 项目，或输入 &gt; 执行命令…</source>
        <translation>Search shots / projects, or type &gt; for commands…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>新建镜头</source>
        <translation>New shot</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>显示 / 隐藏侧边栏</source>
        <translation>Show / hide the sidebar</translation>
    </message>
    <message>
        <source>没有匹配的结果</source>
        <translation>No matching results</translation>
    </message>
    <message>
        <source>结束编辑</source>
        <translation>End editing</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>跳到下一格（⇧Tab 上一格）</source>
        <translation>Next cell (⇧Tab: previous)</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>Call sheet</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>键盘快捷键</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>Shots</translation>
    </message>
    <message>
        <source>镜头卡片</source>
        <translation>Shot card</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Projects</translation>
    </message>
</context>
</TS>
