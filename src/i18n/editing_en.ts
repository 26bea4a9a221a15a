<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<!-- editing -->
<context>
    <name>qv</name>
    <message numerus="yes">
        <source>%lld 张参考图没有复制过去</source>
        <translation>
            <numerusform>%lld reference image could not be copied</numerusform>
            <numerusform>%lld reference images could not be copied</numerusform>
        </translation>
    </message>
    <message>
        <source>不再推荐</source>
        <translation>Don't suggest again</translation>
    </message>
    <message>
        <source>不再推荐 %@</source>
        <translation>Don't suggest %@ again</translation>
    </message>
    <message>
        <source>从脚本拆镜</source>
        <translation>Split script into shots</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>Delete shot</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>Add Shot</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>Duplicate shot</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>Import shot list</translation>
    </message>
    <message>
        <source>已恢复推荐「%@」</source>
        <translation>"%@" will be suggested again</translation>
    </message>
    <message numerus="yes">
        <source>已选 %lld 个镜头</source>
        <translation>
            <numerusform>%lld shot selected</numerusform>
            <numerusform>%lld shots selected</numerusform>
        </translation>
    </message>
    <message>
        <source>已隐藏的标签</source>
        <translation>Hidden tags</translation>
    </message>
    <message>
        <source>恢复失败，请稍后重试</source>
        <translation>Couldn't restore. Please try again later.</translation>
    </message>
    <message>
        <source>恢复推荐</source>
        <translation>Restore suggestion</translation>
    </message>
    <message>
        <source>所选镜头还没有标签。</source>
        <translation>The selected shots have no tags yet.</translation>
    </message>
    <message>
        <source>插入镜头</source>
        <translation>Insert Shot</translation>
    </message>
    <message>
        <source>改标签</source>
        <translation>Change Tags</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>Change status</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>没有隐藏的标签。</source>
        <translation>No hidden tags.</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>添加“%@”</source>
        <translation>Add "%@"</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Add Tags</translation>
    </message>
    <message>
        <source>演示模式不会修改标签库</source>
        <translation>The demo doesn't change your tag library</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>移除标签</source>
        <translation>Remove Tags</translation>
    </message>
    <message>
        <source>移除标签 %@</source>
        <translation>Remove tag %@</translation>
    </message>
    <message>
        <source>调整顺序</source>
        <translation>Reorder Shots</translation>
    </message>
    <message>
        <source>输入标签时，只会推荐项目里正在使用的标签和 A-Roll、B-Roll；输入文字后也会推荐你其他项目里正在使用的匹配标签。在候选里点「×」可以不再推荐某个标签，已经打在镜头上的标签不受影响。</source>
        <translation>While you type a tag, suggestions come from the tags in use in the project plus A-Roll and B-Roll; once you type, matching tags you use in your other projects are suggested too. Click "×" on a suggestion to stop suggesting it; tags already on shots are not affected.</translation>
    </message>
    <message>
        <source>正在删除镜头：%lld / %lld</source>
        <translation>Deleting shots: %lld / %lld</translation>
    </message>
    <message>
        <source>已撤销：%@</source>
        <translation>Undone: %@</translation>
    </message>
    <message>
        <source>已重做：%@</source>
        <translation>Redone: %@</translation>
    </message>
</context>
</TS>
