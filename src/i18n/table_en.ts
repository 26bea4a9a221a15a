<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>筛选或排序时不能移动镜头</source>
        <translation>Shots can't be moved while a filter or sort is on</translation>
    </message>
    <message>
        <source>已移到第 %lld / %lld 位</source>
        <translation>Moved to %lld of %lld</translation>
    </message>
    <message numerus="yes">
        <source>%lld 张</source>
        <translation>
            <numerusform>%lld image</numerusform>
            <numerusform>%lld images</numerusform>
        </translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>上传参考图…</source>
        <translation>Upload Reference Images…</translation>
    </message>
    <message>
        <source>列名</source>
        <translation>Column name</translation>
    </message>
    <message>
        <source>删除全部参考图</source>
        <translation>Delete All Reference Images</translation>
    </message>
    <message>
        <source>删除参考图</source>
        <translation>Delete Reference Image</translation>
    </message>
    <message>
        <source>删除此列…</source>
        <translation>Delete Column…</translation>
    </message>
    <message>
        <source>删除这张参考图</source>
        <translation>Delete This Reference Image</translation>
    </message>
    <message>
        <source>加宽以填满空白</source>
        <translation>Widen to Fill</translation>
    </message>
    <message>
        <source>单选列</source>
        <translation>Single-Choice Column</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>取消固定</source>
        <translation>Unpin</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>固定到左侧</source>
        <translation>Pin to Left</translation>
    </message>
    <message>
        <source>在右侧插入列</source>
        <translation>Insert Column Right</translation>
    </message>
    <message>
        <source>在左侧插入列</source>
        <translation>Insert Column Left</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>Take Notes</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>快速审片（空格）</source>
        <translation>Quick Review (Space)</translation>
    </message>
    <message>
        <source>恢复默认名称</source>
        <translation>Restore Default Name</translation>
    </message>
    <message>
        <source>文本列</source>
        <translation>Text Column</translation>
    </message>
    <message>
        <source>时段</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>未填写画面内容</source>
        <translation>No picture content</translation>
    </message>
    <message>
        <source>未选</source>
        <translation>Not selected</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>添加列</source>
        <translation>Add Column</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>Picture Content</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>编辑选项…</source>
        <translation>Edit Options…</translation>
    </message>
    <message>
        <source>编辑镜头</source>
        <translation>Edit Shot</translation>
    </message>
    <message>
        <source>设为封面</source>
        <translation>Set as Cover</translation>
    </message>
    <message>
        <source>输入画面内容…</source>
        <translation>Describe the picture…</translation>
    </message>
    <message>
        <source>重命名…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>Shot %@</translation>
    </message>
    <message>
        <source>镜头表格</source>
        <translation>Shot table</translation>
    </message>
    <message>
        <source>隐藏此列</source>
        <translation>Hide Column</translation>
    </message>
    <message>
        <source>隐藏的列里有内容：%@ · 点击显示</source>
        <translation>Hidden columns have content: %@ · Click to show</translation>
    </message>
    <message>
        <source>添加文本列</source>
        <translation>Add Text Column</translation>
    </message>
    <message>
        <source>添加单选列</source>
        <translation>Add Single-Choice Column</translation>
    </message>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>Copy an image first, or copy image files in the file manager.</translation>
    </message>
    <message>
        <source>列标题</source>
        <translation>Column headings</translation>
    </message>
    <message numerus="yes">
        <source>%lld 张参考图没有上传成功，请检查网络后重试。</source>
        <translation>
            <numerusform>%lld reference image could not be uploaded. Check your connection and try again.</numerusform>
            <numerusform>%lld reference images could not be uploaded. Check your connection and try again.</numerusform>
        </translation>
    </message>
    <message>
        <source>镜头 %@ 已被其他成员删除，编辑已关闭。</source>
        <translation>Shot %@ was deleted by another member; its editor has closed.</translation>
    </message>
    <message>
        <source>粘贴或导入脚本，按段落 / 句子 / 场次预览并一键生成镜头</source>
        <translation>Paste or import a script, preview by paragraph / sentence / scene and create the shots in one step</translation>
    </message>
    <message>
        <source>从脚本快速拆镜</source>
        <translation>Split a script into shots</translation>
    </message>
    <message>
        <source>这个项目还没有镜头</source>
        <translation>This project has no shots yet</translation>
    </message>
    <message>
        <source>已经有脚本或口播稿？直接拆成镜头，台词、场景和时长会自动填好。</source>
        <translation>Already have a script or voiceover? Split it into shots; dialogue, scenes and durations are filled in for you.</translation>
    </message>
    <message>
        <source>拥有编辑权限的成员添加镜头后，会在这里显示。</source>
        <translation>Shots appear here once a member with edit rights adds them.</translation>
    </message>
    <message>
        <source>新建第一镜</source>
        <translation>New first shot</translation>
    </message>
    <message>
        <source>导入 CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>从 CSV / Excel 复制的分镜表导入镜头</source>
        <translation>Import shots from a storyboard table copied from CSV or Excel</translation>
    </message>
</context>
<context>
    <name>qv/location</name>
    <message>
        <source>场景</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>第 %lld / %lld 张</source>
        <translation>Image %lld of %lld</translation>
    </message>
</context>
</TS>
