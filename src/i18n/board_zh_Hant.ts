<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>筛选或排序时不能移动镜头</source>
        <translation>篩選或排序時不能移動鏡頭</translation>
    </message>
    <message>
        <source>已移到第 %lld / %lld 位</source>
        <translation>已移到第 %lld / %lld 位</translation>
    </message>
    <message>
        <source>镜头卡片</source>
        <translation>鏡頭卡片</translation>
    </message>
    <message>
        <source>，</source>
        <translation>，</translation>
    </message>
    <message>
        <source>下载镜头卡片</source>
        <translation>下載鏡頭卡片</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>刪除鏡頭</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>複製鏡頭</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>已选 %lld 项</source>
        <translation>已選 %lld 項</translation>
    </message>
    <message>
        <source>批量设状态</source>
        <translation>批次設定狀態</translation>
    </message>
    <message>
        <source>拍摄计划定位</source>
        <translation>拍攝計畫定位</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>改狀態</translation>
    </message>
    <message>
        <source>故事板</source>
        <translation>故事板</translation>
    </message>
    <message>
        <source>查看 %lld 条评论</source>
        <translation>查看 %lld 則評論</translation>
    </message>
    <message>
        <source>查看镜头卡片</source>
        <translation>查看鏡頭卡片</translation>
    </message>
    <message>
        <source>添加评论</source>
        <translation>新增評論</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>評論</translation>
    </message>
    <message>
        <source>返回拍摄计划</source>
        <translation>返回拍攝計畫</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>鏡號 %@</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>鏡頭 %@</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>（未填寫畫面內容）</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>台詞</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>實拍記錄</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source>空格关闭</source>
        <translation>空格關閉</translation>
    </message>
    <message>
        <source>↑↓ 切换镜头</source>
        <translation>↑↓ 切換鏡頭</translation>
    </message>
    <message>
        <source>←→ 切换参考图</source>
        <translation>←→ 切換參考圖</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>鏡頭</translation>
    </message>
    <message>
        <source>%@-镜头%@.png</source>
        <translation>%@-鏡頭%@.png</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>畫面</translation>
    </message>
    <message>
        <source>拍摄备注 / 机位</source>
        <translation>拍攝備註 / 機位</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>%@ · Velmora分镜</source>
        <translation>%@ · Velmora分鏡</translation>
    </message>
    <message>
        <source>无参考图</source>
        <translation>無參考圖</translation>
    </message>
    <message>
        <source>无法生成镜头卡片图片。</source>
        <translation>無法生成鏡頭卡片圖片。</translation>
    </message>
    <message>
        <source>下载卡片</source>
        <translation>下載卡片</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>上一張</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>下一張</translation>
    </message>
    <message>
        <source>未填写</source>
        <translation>未填寫</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>畫面內容</translation>
    </message>
    <message>
        <source>＋%lld</source>
        <translation>＋%lld</translation>
    </message>
    <message>
        <source>台词：</source>
        <translation>台詞：</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>備註：</translation>
    </message>
    <message>
        <source>实拍记录：</source>
        <translation>實拍記錄：</translation>
    </message>
</context>
</TS>
