<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>yyyy 年</source>
        <translation>yyyy</translation>
    </message>
    <message>
        <source>yyyy 年 M 月</source>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>yyyy 年 M 月 d 日</source>
        <translation>MMM d, yyyy</translation>
    </message>
    <message>
        <source>上一年</source>
        <translation>Previous year</translation>
    </message>
    <message>
        <source>上个月</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>下一年</source>
        <translation>Next year</translation>
    </message>
    <message>
        <source>下个月</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>你在这个项目里是「仅查看」权限，可以浏览但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。</source>
        <translation>You have view-only access to this project. You can browse but cannot add or change %@. To edit, ask the project owner to change your access.</translation>
    </message>
    <message>
        <source>你在这个项目里是「可改状态」权限，可以修改镜头拍摄状态，但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。</source>
        <translation>You can change shot status in this project, but you cannot add or change %@. To edit, ask the project owner to change your access.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>多种状态</source>
        <translation>Mixed</translation>
    </message>
    <message>
        <source>当前操作无法完成，请刷新权限后重试。</source>
        <translation>This action can't be completed. Refresh your access and try again.</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hr</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>选择年份与月份</source>
        <translation>Choose Year and Month</translation>
    </message>
    <message>
        <source>裁剪头像</source>
        <translation>Crop Avatar</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
