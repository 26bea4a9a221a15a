<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ 副本</source>
        <translation>%@ copy</translation>
    </message>
    <message>
        <source>%@ 字</source>
        <translation>Words: %@</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message numerus="yes">
        <source>%lld 镜</source>
        <translation>
            <numerusform>%lld shot</numerusform>
            <numerusform>%lld shots</numerusform>
        </translation>
    </message>
    <message>
        <source>Markdown（.md）</source>
        <translation>Markdown (.md)</translation>
    </message>
    <message>
        <source>Word 文档（.docx）</source>
        <translation>Word document (.docx)</translation>
    </message>
    <message>
        <source>「%@」会从项目中移除，协作成员也将看不到它。</source>
        <translation>"%@" will be removed from the project and collaborators will no longer see it.</translation>
    </message>
    <message>
        <source>不足 1 分钟</source>
        <translation>Under 1 min</translation>
    </message>
    <message>
        <source>保存中…</source>
        <translation>Saving…</translation>
    </message>
    <message>
        <source>停靠到左侧</source>
        <translation>Dock to the left</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>切换文稿</source>
        <translation>Switch document</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除…</source>
        <translation>Delete…</translation>
    </message>
    <message>
        <source>删除这篇文稿？</source>
        <translation>Delete this document?</translation>
    </message>
    <message>
        <source>去写文稿</source>
        <translation>Write a script</translation>
    </message>
    <message>
        <source>去分镜表</source>
        <translation>Go to shot list</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>变为悬浮窗</source>
        <translation>Float window</translation>
    </message>
    <message>
        <source>只读</source>
        <translation>Read only</translation>
    </message>
    <message>
        <source>在分镜表中打开这个镜头</source>
        <translation>Open this shot in the shot list</translation>
    </message>
    <message>
        <source>在分镜表的「台词」列填写后，这里会按镜号自动汇总成逐镜台词。</source>
        <translation>Fill in the Dialogue column of the shot list and the lines are gathered here shot by shot.</translation>
    </message>
    <message>
        <source>在脚本页打开</source>
        <translation>Open in script page</translation>
    </message>
    <message>
        <source>在这里写下完整的脚本或配音稿…</source>
        <translation>Write the full script or voiceover here…</translation>
    </message>
    <message>
        <source>复制一份</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>复制全文</source>
        <translation>Copy all text</translation>
    </message>
    <message>
        <source>导入「%@」会替换「%@」的全部内容，现有内容不会保留。</source>
        <translation>Importing "%@" replaces everything in "%@"; the current text is not kept.</translation>
    </message>
    <message>
        <source>导入文件为新文稿…</source>
        <translation>Import file as new document…</translation>
    </message>
    <message>
        <source>导入文件为新文稿（.docx / .md / .txt）</source>
        <translation>Import a file as a new document (.docx / .md / .txt)</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导出 / 下载</source>
        <translation>Export / Download</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export Failed</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>批量拆镜</source>
        <translation>Split into shots</translation>
    </message>
    <message>
        <source>批量拆镜：按段落 / 句子 / 场次预览，一键生成镜头</source>
        <translation>Split into shots: preview by paragraph / sentence / scene and create shots in one go</translation>
    </message>
    <message>
        <source>拖动标题栏移动悬浮窗</source>
        <translation>Drag the title bar to move the floating window</translation>
    </message>
    <message>
        <source>拖动调整大小</source>
        <translation>Drag to resize</translation>
    </message>
    <message>
        <source>拥有编辑权限的成员写好后，会在这里显示。</source>
        <translation>It shows here once a member with edit rights has written it.</translation>
    </message>
    <message>
        <source>提词纯文本</source>
        <translation>Teleprompter text</translation>
    </message>
    <message>
        <source>提词纯文本（TXT / Word）…</source>
        <translation>Teleprompter text (TXT / Word)…</translation>
    </message>
    <message>
        <source>操作没有完成</source>
        <translation>The action did not finish</translation>
    </message>
    <message>
        <source>收起文稿清单</source>
        <translation>Hide document list</translation>
    </message>
    <message>
        <source>文件太大，无法导入。</source>
        <translation>The file is too large to import.</translation>
    </message>
    <message>
        <source>文件没有写入，请换个位置重试。</source>
        <translation>The file was not written. Try another location.</translation>
    </message>
    <message>
        <source>文稿</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>文稿标题</source>
        <translation>Document title</translation>
    </message>
    <message>
        <source>新建文稿</source>
        <translation>New document</translation>
    </message>
    <message>
        <source>无法导入这个文件</source>
        <translation>Can't import this file</translation>
    </message>
    <message>
        <source>显示文稿清单</source>
        <translation>Show document list</translation>
    </message>
    <message>
        <source>暂无台词</source>
        <translation>No lines yet</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>替换这篇文稿的内容？</source>
        <translation>Replace this document's text?</translation>
    </message>
    <message>
        <source>未命名文稿</source>
        <translation>Untitled document</translation>
    </message>
    <message>
        <source>未能保存</source>
        <translation>Not saved</translation>
    </message>
    <message>
        <source>用文件替换内容…</source>
        <translation>Replace with file…</translation>
    </message>
    <message>
        <source>直接在右侧开始写，或点 + 新建、导入文件。</source>
        <translation>Start writing on the right, or press + to create or import a file.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>约 %lld 分 %lld 秒</source>
        <translation>About %lld min %lld s</translation>
    </message>
    <message>
        <source>约 %lld 分钟</source>
        <translation>About %lld min</translation>
    </message>
    <message>
        <source>纯文本（.txt）</source>
        <translation>Plain text (.txt)</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>脚本正文</source>
        <translation>Script text</translation>
    </message>
    <message numerus="yes">
        <source>自动汇总 · %lld 镜</source>
        <translation>
            <numerusform>Auto-gathered · %lld shot</numerusform>
            <numerusform>Auto-gathered · %lld shots</numerusform>
        </translation>
    </message>
    <message>
        <source>自动汇总 · 暂无台词</source>
        <translation>Auto-gathered · no lines yet</translation>
    </message>
    <message>
        <source>自动汇总自分镜表「台词」列，点击任意一句可跳回对应镜头</source>
        <translation>Gathered from the Dialogue column of the shot list; click a line to jump to its shot</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>请选择 .docx、.md 或 .txt 文件。</source>
        <translation>Choose a .docx, .md or .txt file.</translation>
    </message>
    <message>
        <source>请选择 .docx，或 UTF-8 编码的 .md / .txt 文件。</source>
        <translation>Choose a .docx file, or a UTF-8 .md / .txt file.</translation>
    </message>
    <message>
        <source>还有文稿正在保存，请稍后再调整顺序。</source>
        <translation>A document is still being saved. Reorder again in a moment.</translation>
    </message>
    <message>
        <source>还没有台词</source>
        <translation>No lines yet</translation>
    </message>
    <message>
        <source>还没有文稿</source>
        <translation>No documents yet</translation>
    </message>
    <message>
        <source>还没有项目文稿</source>
        <translation>No project documents yet</translation>
    </message>
    <message>
        <source>这个 Word 文件已损坏或无法解析，请在 Word / Pages 中另存为 .docx 后重试。</source>
        <translation>This Word file is damaged or can't be read. Save it again as .docx in Word / Pages and retry.</translation>
    </message>
    <message>
        <source>这篇文稿还是空的</source>
        <translation>This document is still empty</translation>
    </message>
    <message>
        <source>逐镜台词</source>
        <translation>Lines by shot</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>项目文稿</source>
        <translation>Project document</translation>
    </message>
    <message>
        <source>顺序没有保存，请检查网络后重试。</source>
        <translation>The order was not saved. Check the network and retry.</translation>
    </message>
    <message>
        <source>从脚本快速拆镜</source>
        <translation>Split a script into shots</translation>
    </message>
    <message>
        <source>原文</source>
        <translation>Source text</translation>
    </message>
    <message>
        <source>合并上镜</source>
        <translation>Merge up</translation>
    </message>
    <message>
        <source>同时保存为项目脚本文稿</source>
        <translation>Also save as a project script</translation>
    </message>
    <message>
        <source>在左侧粘贴脚本，或导入 .docx / .md / .txt 文件，预览会实时出现在这里。</source>
        <translation>Paste a script on the left or import a .docx / .md / .txt file; the preview appears here as you go.</translation>
    </message>
    <message>
        <source>导入 .docx、.md 或 .txt 文件</source>
        <translation>Import a .docx, .md or .txt file</translation>
    </message>
    <message>
        <source>导入文件…</source>
        <translation>Import file…</translation>
    </message>
    <message numerus="yes">
        <source>将生成 %lld 镜</source>
        <translation>
            <numerusform>%lld shot will be created</numerusform>
            <numerusform>%lld shots will be created</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>将生成 %lld 镜 · 预估总时长 %@</source>
        <translation>
            <numerusform>%lld shot · about %@ in total</numerusform>
            <numerusform>%lld shots · about %@ in total</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已生成 %lld 个镜头，但脚本文稿没有保存。点「重试保存文稿」只会补存文稿，不会重复生成镜头。</source>
        <translation>
            <numerusform>%lld shot was created, but the script was not saved. "Retry saving script" saves only the script and never creates the shot again.</numerusform>
            <numerusform>%lld shots were created, but the script was not saved. "Retry saving script" saves only the script and never creates the shots again.</numerusform>
        </translation>
    </message>
    <message>
        <source>把脚本或口播稿粘贴到这里…

空行分段；用「# 标题」或「第一场：」标出场次。</source>
        <translation>Paste a script or voiceover here…

Blank lines separate paragraphs; mark scenes with “# Title” or “Scene 1:”.</translation>
    </message>
    <message>
        <source>把这一句的台词合并到上一镜（时长自动重算）</source>
        <translation>Merge this line's dialogue into the shot above (duration recalculated)</translation>
    </message>
    <message>
        <source>拆分方式</source>
        <translation>Split mode</translation>
    </message>
    <message>
        <source>按句号、问号、感叹号逐句一镜</source>
        <translation>One shot per sentence, cut at full stops, question and exclamation marks</translation>
    </message>
    <message>
        <source>按句子</source>
        <translation>By sentence</translation>
    </message>
    <message>
        <source>按标题分场</source>
        <translation>By scene heading</translation>
    </message>
    <message>
        <source>按段落</source>
        <translation>By paragraph</translation>
    </message>
    <message>
        <source>按段落、句子或场次预览，确认后一键生成镜头；台词、场景与时长会自动填好。</source>
        <translation>Preview by paragraph, sentence or scene, then create the shots in one step; dialogue, scenes and durations are filled in.</translation>
    </message>
    <message>
        <source>按语速估算每镜时长（中文约每秒 4 字），写入「时长」列</source>
        <translation>Estimate each shot's duration from speaking speed (about 4 CJK characters or 2.5 words a second) into the Duration column</translation>
    </message>
    <message>
        <source>每个自然段一镜（默认）</source>
        <translation>One shot per paragraph (default)</translation>
    </message>
    <message>
        <source>没有可生成的镜头。</source>
        <translation>There are no shots to create.</translation>
    </message>
    <message numerus="yes">
        <source>生成 %lld 个镜头</source>
        <translation>
            <numerusform>Create %lld shot</numerusform>
            <numerusform>Create %lld shots</numerusform>
        </translation>
    </message>
    <message>
        <source>粘贴 / 导入新文本</source>
        <translation>Paste / import new text</translation>
    </message>
    <message>
        <source>脚本文稿 %lld</source>
        <translation>Script %lld</translation>
    </message>
    <message>
        <source>自动估算时长</source>
        <translation>Estimate durations</translation>
    </message>
    <message>
        <source>识别「# 标题」「第一场：」「INT.」等场次，场名写入拍摄场景</source>
        <translation>Recognises scene headings such as "# Title", "第一场：" or "INT." and writes the scene name into Location</translation>
    </message>
    <message>
        <source>还没有勾选镜头</source>
        <translation>No shots selected</translation>
    </message>
    <message>
        <source>还没有可拆的台词</source>
        <translation>Nothing to split yet</translation>
    </message>
    <message>
        <source>还没有镜头可生成</source>
        <translation>No shots to create yet</translation>
    </message>
    <message>
        <source>这篇文稿还没有正文。可以先在脚本页写好，或切换到「粘贴 / 导入新文本」。</source>
        <translation>This script has no text yet. Write it on the script page first, or switch to "Paste / import new text".</translation>
    </message>
    <message numerus="yes">
        <source>追加到末尾，不影响已有 %lld 个镜头</source>
        <translation>
            <numerusform>Added at the end; the %lld existing shot stays as it is</numerusform>
            <numerusform>Added at the end; the %lld existing shots stay as they are</numerusform>
        </translation>
    </message>
    <message>
        <source>选择要拆镜的脚本</source>
        <translation>Choose the script to split</translation>
    </message>
    <message>
        <source>重试保存文稿</source>
        <translation>Retry saving script</translation>
    </message>
    <message>
        <source>镜头没有生成：本机保存失败（%@）。可直接重试。</source>
        <translation>The shots were not created: saving on this device failed (%@). You can try again.</translation>
    </message>
    <message numerus="yes">
        <source>已生成 %lld 个镜头</source>
        <translation>
            <numerusform>%lld shot created</numerusform>
            <numerusform>%lld shots created</numerusform>
        </translation>
    </message>
    <message>
        <source>现在没有网络。改动会先保存在本机，联网后自动同步。</source>
        <translation>There is no network right now. Changes are saved on this computer first and sync when you're back online.</translation>
    </message>
    <message>
        <source>已保存在本机</source>
        <translation>Saved on this computer</translation>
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
