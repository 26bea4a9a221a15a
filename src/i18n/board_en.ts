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
    <message>
        <source>镜头卡片</source>
        <translation>Shot card</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>下载镜头卡片</source>
        <translation>Download shot card</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>Delete shot</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>Duplicate shot</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>已选 %lld 项</source>
        <translation>%lld selected</translation>
    </message>
    <message>
        <source>批量设状态</source>
        <translation>Set status for all</translation>
    </message>
    <message>
        <source>拍摄计划定位</source>
        <translation>From the Shooting Schedule</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>Change status</translation>
    </message>
    <message>
        <source>故事板</source>
        <translation>Storyboard</translation>
    </message>
    <message numerus="yes">
        <source>查看 %lld 条评论</source>
        <translation>
            <numerusform>View %lld comment</numerusform>
            <numerusform>View %lld comments</numerusform>
        </translation>
    </message>
    <message>
        <source>查看镜头卡片</source>
        <translation>View Shot Card</translation>
    </message>
    <message>
        <source>添加评论</source>
        <translation>Add comment</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>返回拍摄计划</source>
        <translation>Back to Schedule</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>Shot %@</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>Shot %@</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>(No picture content)</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>Dialogue</translation>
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
        <source> 秒</source>
        <translation> sec</translation>
    </message>
    <message>
        <source>空格关闭</source>
        <translation>Space to close</translation>
    </message>
    <message>
        <source>↑↓ 切换镜头</source>
        <translation>↑↓ switch shot</translation>
    </message>
    <message>
        <source>←→ 切换参考图</source>
        <translation>←→ switch image</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>%@-镜头%@.png</source>
        <translation>%@-Shot%@.png</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>拍摄备注 / 机位</source>
        <translation>Notes / Camera</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%@ · Velmora分镜</source>
        <translation>%@ · Velmora Storyboard</translation>
    </message>
    <message>
        <source>无参考图</source>
        <translation>No reference</translation>
    </message>
    <message>
        <source>无法生成镜头卡片图片。</source>
        <translation>The shot card image could not be made.</translation>
    </message>
    <message>
        <source>下载卡片</source>
        <translation>Download Card</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>未填写</source>
        <translation>Not filled in</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>Picture Content</translation>
    </message>
    <message>
        <source>＋%lld</source>
        <translation>＋%lld</translation>
    </message>
    <message>
        <source>台词：</source>
        <translation>Dialogue: </translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Notes: </translation>
    </message>
    <message>
        <source>实拍记录：</source>
        <translation>Take Notes: </translation>
    </message>
</context>
</TS>
