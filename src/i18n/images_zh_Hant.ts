<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>，</source>
        <translation>，</translation>
    </message>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>請先複製一張圖片，或在 Finder 中複製圖片檔案。</translation>
    </message>
    <message>
        <source>每个镜头最多可以添加 9 张参考图。</source>
        <translation>每個鏡頭最多可以加入 9 張參考圖。</translation>
    </message>
    <message>
        <source>图片没有成功上传，请检查网络后重试。</source>
        <translation>圖片沒有成功上傳，請檢查網路後重試。</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>选择参考图</source>
        <translation>選擇參考圖</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>選擇</translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@ 秒</translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld 分鐘前</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld 天前</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld 小時前</translation>
    </message>
    <message>
        <source>上一镜</source>
        <translation>上一鏡</translation>
    </message>
    <message>
        <source>下一镜</source>
        <translation>下一鏡</translation>
    </message>
    <message>
        <source>信息栏</source>
        <translation>資訊欄</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>关闭（Esc）</source>
        <translation>關閉（Esc）</translation>
    </message>
    <message>
        <source>写评论…</source>
        <translation>寫評論…</translation>
    </message>
    <message>
        <source>切图</source>
        <translation>切圖</translation>
    </message>
    <message>
        <source>切镜</source>
        <translation>切鏡</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>剛剛</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>載入中…</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>台詞</translation>
    </message>
    <message>
        <source>场地</source>
        <translation>場地</translation>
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
        <source>展开信息栏（I）</source>
        <translation>展開資訊欄（I）</translation>
    </message>
    <message>
        <source>快速预览</source>
        <translation>快速預覽</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>成員</translation>
    </message>
    <message>
        <source>收起信息栏（I）</source>
        <translation>收起資訊欄（I）</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>时段</source>
        <translation>時段</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>時長</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>景別</translation>
    </message>
    <message>
        <source>没有修改状态的权限</source>
        <translation>沒有修改狀態的權限</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>焦段</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>畫面內容</translation>
    </message>
    <message>
        <source>第 %lld / %lld 张</source>
        <translation>第 %lld / %lld 張</translation>
    </message>
    <message>
        <source>第 %lld / %lld 镜</source>
        <translation>第 %lld / %lld 鏡</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>評論</translation>
    </message>
    <message>
        <source>评论未发送，请重试。</source>
        <translation>評論未傳送，請重試。</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>運鏡</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>还没有评论</source>
        <translation>還沒有評論</translation>
    </message>
    <message>
        <source>这个镜头还没有参考图</source>
        <translation>這個鏡頭還沒有參考圖</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>鏡號 %@</translation>
    </message>
</context>
<context>
    <name>qv/person</name>
    <message>
        <source>成员</source>
        <translation>成員</translation>
    </message>
</context>
</TS>
