<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>参考图</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>Copy an image first, or copy image files in the file manager.</translation>
    </message>
    <message>
        <source>每个镜头最多可以添加 9 张参考图。</source>
        <translation>Each shot can have at most 9 reference images.</translation>
    </message>
    <message>
        <source>图片没有成功上传，请检查网络后重试。</source>
        <translation>The image could not be uploaded. Check your connection and try again.</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>选择参考图</source>
        <translation>Choose Reference Images</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@ s</translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld min ago</translation>
    </message>
    <message numerus="yes">
        <source>%lld 天前</source>
        <translation>
            <numerusform>%lld day ago</numerusform>
            <numerusform>%lld days ago</numerusform>
        </translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld h ago</translation>
    </message>
    <message>
        <source>上一镜</source>
        <translation>Previous Shot</translation>
    </message>
    <message>
        <source>下一镜</source>
        <translation>Next Shot</translation>
    </message>
    <message>
        <source>信息栏</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>关闭（Esc）</source>
        <translation>Close (Esc)</translation>
    </message>
    <message>
        <source>写评论…</source>
        <translation>Write a comment…</translation>
    </message>
    <message>
        <source>切图</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>切镜</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>just now</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>场地</source>
        <translation>Location</translation>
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
        <source>展开信息栏（I）</source>
        <translation>Show Info (I)</translation>
    </message>
    <message>
        <source>快速预览</source>
        <translation>Quick Review</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>Members</translation>
    </message>
    <message>
        <source>收起信息栏（I）</source>
        <translation>Hide Info (I)</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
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
        <source>景别</source>
        <translation>Shot size</translation>
    </message>
    <message>
        <source>没有修改状态的权限</source>
        <translation>You do not have permission to change status</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>Picture Content</translation>
    </message>
    <message>
        <source>第 %lld / %lld 张</source>
        <translation>Image %lld of %lld</translation>
    </message>
    <message>
        <source>第 %lld / %lld 镜</source>
        <translation>Shot %lld of %lld</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>评论未发送，请重试。</source>
        <translation>The comment was not sent. Please try again.</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>Camera move</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>还没有评论</source>
        <translation>No comments yet</translation>
    </message>
    <message>
        <source>这个镜头还没有参考图</source>
        <translation>This shot has no reference images yet</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>Shot %@</translation>
    </message>
</context>
<context>
    <name>qv/person</name>
    <message>
        <source>成员</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>这台电脑的磁盘已满：参考图已上传，但没能保存在这台电脑上。</source>
        <translation>This computer's disk is full: the reference image was uploaded but could not be kept on this computer.</translation>
    </message>
    <message>
        <source>参考图已上传，但没能保存在这台电脑上。</source>
        <translation>The reference image was uploaded but could not be kept on this computer.</translation>
    </message>
</context>
</TS>
