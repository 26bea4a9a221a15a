<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>yyyy 年</source>
        <translation>yyyy年</translation>
    </message>
    <message>
        <source>yyyy 年 M 月</source>
        <translation>yyyy年M月</translation>
    </message>
    <message>
        <source>yyyy 年 M 月 d 日</source>
        <translation>yyyy年M月d日</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>你在这个项目里是「仅查看」权限，可以浏览但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。</source>
        <translation>このプロジェクトでのあなたの権限は「閲覧のみ」です。閲覧はできますが、%@の追加や変更はできません。編集するには、プロジェクトのオーナーに権限の変更を依頼してください。</translation>
    </message>
    <message>
        <source>你在这个项目里是「可改状态」权限，可以修改镜头拍摄状态，但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。</source>
        <translation>このプロジェクトでのあなたの権限は「ステータス変更可」です。ショットの撮影ステータスは変更できますが、%@の追加や変更はできません。編集するには、プロジェクトのオーナーに権限の変更を依頼してください。</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>分</source>
        <translation>分</translation>
    </message>
    <message>
        <source>多种状态</source>
        <translation>複数のステータス</translation>
    </message>
    <message>
        <source>当前操作无法完成，请刷新权限后重试。</source>
        <translation>この操作を完了できません。権限を更新してからもう一度お試しください。</translation>
    </message>
    <message>
        <source>时</source>
        <translation>時</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>書式</translation>
    </message>
    <message>
        <source>选择年份与月份</source>
        <translation>年と月を選択</translation>
    </message>
</context>
</TS>
