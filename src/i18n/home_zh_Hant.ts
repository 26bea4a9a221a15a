<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ · %lld 个进行中的项目</source>
        <translation>%@ · %lld 個進行中的項目</translation>
    </message>
    <message>
        <source>%@ · %lld 个镜头 · 上次编辑 %@</source>
        <translation>%@ · %lld 個鏡頭 · 上次編輯 %@</translation>
    </message>
    <message>
        <source>%@ 👋</source>
        <translation>%@ 👋</translation>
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
        <source>M 月 d 日 EEEE</source>
        <translation>M 月 d 日 EEEE</translation>
    </message>
    <message>
        <source>下午好</source>
        <translation>午安</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>剛剛</translation>
    </message>
    <message>
        <source>前往项目库</source>
        <translation>前往項目庫</translation>
    </message>
    <message>
        <source>前往项目库，新建你的第一个项目。</source>
        <translation>前往項目庫，新增你的第一個項目。</translation>
    </message>
    <message>
        <source>即将拍摄</source>
        <translation>即將拍攝</translation>
    </message>
    <message>
        <source>夜深了</source>
        <translation>夜深了</translation>
    </message>
    <message>
        <source>已拍 %lld</source>
        <translation>已拍 %lld</translation>
    </message>
    <message>
        <source>待处理 · 有人 @ 你</source>
        <translation>待處理 · 有人 @ 你</translation>
    </message>
    <message>
        <source>待拍 %lld</source>
        <translation>待拍 %lld</translation>
    </message>
    <message>
        <source>打开项目</source>
        <translation>開啟項目</translation>
    </message>
    <message>
        <source>打开项目并查看评论</source>
        <translation>開啟項目並查看留言</translation>
    </message>
    <message>
        <source>新建你的第一个项目，马上开始拆分镜。</source>
        <translation>新增你的第一個項目，馬上開始拆分鏡。</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>新增專案</translation>
    </message>
    <message>
        <source>新建项目（⌘N）</source>
        <translation>新增項目（⌘N）</translation>
    </message>
    <message>
        <source>早上好</source>
        <translation>早安</translation>
    </message>
    <message>
        <source>晚上好</source>
        <translation>晚安</translation>
    </message>
    <message>
        <source>暂无即将拍摄的安排</source>
        <translation>暫無即將拍攝的安排</translation>
    </message>
    <message>
        <source>暂时没有人 @ 你</source>
        <translation>暫時沒有人 @ 你</translation>
    </message>
    <message>
        <source>最近项目</source>
        <translation>最近專案</translation>
    </message>
    <message>
        <source>未命名项目</source>
        <translation>未命名專案</translation>
    </message>
    <message>
        <source>未定场地</source>
        <translation>未定場地</translation>
    </message>
    <message>
        <source>某成员</source>
        <translation>某成員</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>查看全部</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>继续上次</source>
        <translation>繼續上次</translation>
    </message>
    <message>
        <source>还没有项目</source>
        <translation>還沒有項目</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>鏡號 %@</translation>
    </message>
    <message>
        <source>需重拍 %lld</source>
        <translation>需重拍 %lld</translation>
    </message>
    <message>
        <source>「%@」</source>
        <translation>「%@」</translation>
    </message>
</context>
</TS>
