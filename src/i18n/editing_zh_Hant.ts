<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<!-- editing -->
<context>
    <name>qv</name>
    <message>
        <source>%lld 张参考图没有复制过去</source>
        <translation>%lld 張參考圖沒有複製過去</translation>
    </message>
    <message>
        <source>不再推荐</source>
        <translation>不再推薦</translation>
    </message>
    <message>
        <source>不再推荐 %@</source>
        <translation>不再推薦 %@</translation>
    </message>
    <message>
        <source>从脚本拆镜</source>
        <translation>從腳本拆鏡</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>刪除鏡頭</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>載入中…</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>加鏡頭</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>複製鏡頭</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>匯入分鏡表</translation>
    </message>
    <message>
        <source>已恢复推荐「%@」</source>
        <translation>已恢復推薦「%@」</translation>
    </message>
    <message>
        <source>已选 %lld 个镜头</source>
        <translation>已選 %lld 個鏡頭</translation>
    </message>
    <message>
        <source>已隐藏的标签</source>
        <translation>已隱藏的標籤</translation>
    </message>
    <message>
        <source>恢复失败，请稍后重试</source>
        <translation>恢復失敗，請稍後重試</translation>
    </message>
    <message>
        <source>恢复推荐</source>
        <translation>恢復推薦</translation>
    </message>
    <message>
        <source>所选镜头还没有标签。</source>
        <translation>所選鏡頭還沒有標籤。</translation>
    </message>
    <message>
        <source>插入镜头</source>
        <translation>插入鏡頭</translation>
    </message>
    <message>
        <source>改标签</source>
        <translation>改標籤</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>改狀態</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>没有隐藏的标签。</source>
        <translation>沒有隱藏的標籤。</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>添加“%@”</source>
        <translation>新增「%@」</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>新增標籤</translation>
    </message>
    <message>
        <source>演示模式不会修改标签库</source>
        <translation>示範模式不會修改標籤庫</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>移除标签</source>
        <translation>移除標籤</translation>
    </message>
    <message>
        <source>移除标签 %@</source>
        <translation>移除標籤 %@</translation>
    </message>
    <message>
        <source>调整顺序</source>
        <translation>調整順序</translation>
    </message>
    <message>
        <source>输入标签时，只会推荐项目里正在使用的标签和 A-Roll、B-Roll；输入文字后也会推荐你其他项目里正在使用的匹配标签。在候选里点「×」可以不再推荐某个标签，已经打在镜头上的标签不受影响。</source>
        <translation>輸入標籤時，只會推薦專案裡正在使用的標籤和 A-Roll、B-Roll；輸入文字後也會推薦你其他專案裡正在使用的相符標籤。在候選裡點「×」可以不再推薦某個標籤，已經打在鏡頭上的標籤不受影響。</translation>
    </message>
    <message>
        <source>正在删除镜头：%lld / %lld</source>
        <translation>正在刪除鏡頭：%lld / %lld</translation>
    </message>
    <message>
        <source>已撤销：%@</source>
        <translation>已復原：%@</translation>
    </message>
    <message>
        <source>已重做：%@</source>
        <translation>已重做：%@</translation>
    </message>
</context>
</TS>
