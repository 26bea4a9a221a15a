<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>yyyy 年</source>
        <translation>yyyy 年</translation>
    </message>
    <message>
        <source>yyyy 年 M 月</source>
        <translation>yyyy 年 M 月</translation>
    </message>
    <message>
        <source>yyyy 年 M 月 d 日</source>
        <translation>yyyy 年 M 月 d 日</translation>
    </message>
    <message>
        <source>上一年</source>
        <translation>上一年</translation>
    </message>
    <message>
        <source>上个月</source>
        <translation>上個月</translation>
    </message>
    <message>
        <source>下一年</source>
        <translation>下一年</translation>
    </message>
    <message>
        <source>下个月</source>
        <translation>下個月</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>你在这个项目里是「仅查看」权限，可以浏览但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。</source>
        <translation>你在這個專案裡是「僅檢視」權限，可以瀏覽但不能新增或修改%@。如需編輯，請聯絡專案擁有者調整權限。</translation>
    </message>
    <message>
        <source>你在这个项目里是「可改状态」权限，可以修改镜头拍摄状态，但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。</source>
        <translation>你在這個專案裡是「可改狀態」權限，可以修改鏡頭拍攝狀態，但不能新增或修改%@。如需編輯，請聯絡專案擁有者調整權限。</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>分</source>
        <translation>分</translation>
    </message>
    <message>
        <source>多种状态</source>
        <translation>多種狀態</translation>
    </message>
    <message>
        <source>当前操作无法完成，请刷新权限后重试。</source>
        <translation>目前操作無法完成，請重新整理權限後再試。</translation>
    </message>
    <message>
        <source>时</source>
        <translation>時</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>选择年份与月份</source>
        <translation>選擇年份與月份</translation>
    </message>
    <message>
        <source>裁剪头像</source>
        <translation>裁剪頭像</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>縮放</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
