<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ · %lld 个进行中的项目</source>
        <translation>%@ · 進行中のプロジェクト %lld 件</translation>
    </message>
    <message>
        <source>%@ · %lld 个镜头 · 上次编辑 %@</source>
        <translation>%@ · %lld カット · 最終編集 %@</translation>
    </message>
    <message>
        <source>%@ 👋</source>
        <translation>%@ 👋</translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld 分前</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld 日前</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld 時間前</translation>
    </message>
    <message>
        <source>M 月 d 日 EEEE</source>
        <translation>M月d日 EEEE</translation>
    </message>
    <message>
        <source>下午好</source>
        <translation>こんにちは</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>たった今</translation>
    </message>
    <message>
        <source>前往项目库</source>
        <translation>ライブラリへ</translation>
    </message>
    <message>
        <source>前往项目库，新建你的第一个项目。</source>
        <translation>ライブラリで最初のプロジェクトを作成しましょう。</translation>
    </message>
    <message>
        <source>即将拍摄</source>
        <translation>撮影予定</translation>
    </message>
    <message>
        <source>夜深了</source>
        <translation>夜更けですね</translation>
    </message>
    <message>
        <source>已拍 %lld</source>
        <translation>撮影済み %lld</translation>
    </message>
    <message>
        <source>待处理 · 有人 @ 你</source>
        <translation>対応待ち · あなたへのメンション</translation>
    </message>
    <message>
        <source>待拍 %lld</source>
        <translation>未撮影 %lld</translation>
    </message>
    <message>
        <source>打开项目</source>
        <translation>プロジェクトを開く</translation>
    </message>
    <message>
        <source>打开项目并查看评论</source>
        <translation>プロジェクトを開いてコメントを見る</translation>
    </message>
    <message>
        <source>新建你的第一个项目，马上开始拆分镜。</source>
        <translation>最初のプロジェクトを作成して絵コンテを始めましょう。</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>新規プロジェクト</translation>
    </message>
    <message>
        <source>新建项目（⌘N）</source>
        <translation>新規プロジェクト（⌘N）</translation>
    </message>
    <message>
        <source>早上好</source>
        <translation>おはようございます</translation>
    </message>
    <message>
        <source>晚上好</source>
        <translation>こんばんは</translation>
    </message>
    <message>
        <source>暂无即将拍摄的安排</source>
        <translation>撮影予定はありません</translation>
    </message>
    <message>
        <source>暂时没有人 @ 你</source>
        <translation>まだメンションはありません</translation>
    </message>
    <message>
        <source>最近项目</source>
        <translation>最近のプロジェクト</translation>
    </message>
    <message>
        <source>未命名项目</source>
        <translation>無題のプロジェクト</translation>
    </message>
    <message>
        <source>未定场地</source>
        <translation>場所未定</translation>
    </message>
    <message>
        <source>某成员</source>
        <translation>メンバー</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>すべて表示</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>続ける</translation>
    </message>
    <message>
        <source>继续上次</source>
        <translation>前回の続き</translation>
    </message>
    <message>
        <source>还没有项目</source>
        <translation>まだプロジェクトがありません</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>ショット %@</translation>
    </message>
    <message>
        <source>需重拍 %lld</source>
        <translation>撮り直し %lld</translation>
    </message>
    <message>
        <source>「%@」</source>
        <translation>「%@」</translation>
    </message>
</context>
</TS>
