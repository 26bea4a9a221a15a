<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>镜头移到最前 / 最后（分镜板里同样可用）</source>
        <translation>Move the shot to the start / end (on the board too)</translation>
    </message>
    <message>
        <source>镜头上移 / 下移一位（分镜板里同样可用，还有 ← →）</source>
        <translation>Move the shot up / down one place (on the board too, with ← → as well)</translation>
    </message>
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
        <translation>Board</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>Shot List</translation>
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
        <source>前往下载</source>
        <translation>Go to download</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>Add Shot</translation>
    </message>
    <message>
        <source>发现新版本 %@。</source>
        <translation>Version %@ is available.</translation>
    </message>
    <message>
        <source>启动及运行期间至多每小时自动查找一次新版本</source>
        <translation>Looks for a new version at launch and at most once an hour while running</translation>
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
        <source>已是最新版本。</source>
        <translation>You have the latest version.</translation>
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
        <translation>Schedule</translation>
    </message>
    <message>
        <source>接收测试版更新</source>
        <translation>Receive beta updates</translation>
    </message>
    <message>
        <source>提前用上还在测试的新功能，可能不够稳定；关闭后会在下一个正式版更新回正式版</source>
        <translation>Try features still in testing early; they may be less stable. Turn it off to return to the release with the next release update</translation>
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
        <source>暂时无法检查更新，请稍后再试。</source>
        <translation>Could not check for updates. Please try again later.</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>没有匹配的结果</source>
        <translation>No matching results</translation>
    </message>
    <message>
        <source>测试版</source>
        <translation>Beta</translation>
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
        <source>自动检查更新</source>
        <translation>Check for updates automatically</translation>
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
        <translation>Call Sheet</translation>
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
        <translation>Shot</translation>
    </message>
    <message>
        <source>镜头卡片</source>
        <translation>Shot card</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>搜索项目、镜头…</source>
        <translation>Search projects and shots…</translation>
    </message>
    <message>
        <source>当前项目快捷动作</source>
        <translation>Current project actions</translation>
    </message>
    <message>
        <source>全局动作</source>
        <translation>Global actions</translation>
    </message>
    <message>
        <source>最近项目</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>输入关键词搜命令、项目或镜头</source>
        <translation>Type to search commands, projects or shots</translation>
    </message>
    <message>
        <source>便签里：加粗 / 斜体 / 下划线</source>
        <translation>In notes: bold / italic / underline</translation>
    </message>
    <message>
        <source>全选卡片</source>
        <translation>Select all cards</translation>
    </message>
    <message>
        <source>关闭（Esc 也可以）</source>
        <translation>Close (Esc works too)</translation>
    </message>
    <message>
        <source>再制选中的卡片</source>
        <translation>Duplicate selected cards</translation>
    </message>
    <message>
        <source>删除选中的卡片</source>
        <translation>Delete selected cards</translation>
    </message>
    <message>
        <source>剪切卡片</source>
        <translation>Cut cards</translation>
    </message>
    <message>
        <source>复制 / 粘贴卡片（分组、列、子板连同里面的内容）</source>
        <translation>Copy / paste cards (groups, columns and sub-boards with their contents)</translation>
    </message>
    <message>
        <source>微调位置（按住 ⇧ 每次 10 点）</source>
        <translation>Nudge position (hold ⇧ for 10 points)</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>Idea Board</translation>
    </message>
    <message>
        <source>点过参考图格后，粘贴图片为参考图</source>
        <translation>After clicking a reference cell, paste an image as a reference</translation>
    </message>
    <message>
        <source>画面内容里：在下面新建一镜；镜号、时长里：下一镜同一格</source>
        <translation>In picture content: add a shot below; in shot number or duration: same cell of the next shot</translation>
    </message>
    <message>
        <source>置于顶层 / 底层</source>
        <translation>Bring to front / send to back</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>关闭（Esc）</source>
        <translation>Close (Esc)</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
</context>
</TS>
