<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message numerus="yes">
        <source>%@ · %lld 个进行中的项目</source>
        <translation>
            <numerusform>%@ · %lld active project</numerusform>
            <numerusform>%@ · %lld active projects</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ · %lld 个镜头 · 上次编辑 %@</source>
        <translation>
            <numerusform>%@ · %lld shot · edited %@</numerusform>
            <numerusform>%@ · %lld shots · edited %@</numerusform>
        </translation>
    </message>
    <message>
        <source>%@ 👋</source>
        <translation>%@ 👋</translation>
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
        <source>M 月 d 日 EEEE</source>
        <translation>EEEE, MMM d</translation>
    </message>
    <message>
        <source>下午好</source>
        <translation>Good afternoon</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>just now</translation>
    </message>
    <message>
        <source>前往项目库</source>
        <translation>Go to library</translation>
    </message>
    <message>
        <source>前往项目库，新建你的第一个项目。</source>
        <translation>Go to the library to create your first project.</translation>
    </message>
    <message>
        <source>即将拍摄</source>
        <translation>Upcoming shoots</translation>
    </message>
    <message>
        <source>夜深了</source>
        <translation>Good evening</translation>
    </message>
    <message>
        <source>已拍 %lld</source>
        <translation>Shot %lld</translation>
    </message>
    <message>
        <source>待处理 · 有人 @ 你</source>
        <translation>To do · mentions of you</translation>
    </message>
    <message>
        <source>待拍 %lld</source>
        <translation>To Shoot %lld</translation>
    </message>
    <message>
        <source>打开项目</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>打开项目并查看评论</source>
        <translation>Open the project and view the comment</translation>
    </message>
    <message>
        <source>新建你的第一个项目，马上开始拆分镜。</source>
        <translation>Create your first project and start breaking down shots.</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>新建项目（⌘N）</source>
        <translation>New project (⌘N)</translation>
    </message>
    <message>
        <source>早上好</source>
        <translation>Good morning</translation>
    </message>
    <message>
        <source>晚上好</source>
        <translation>Good evening</translation>
    </message>
    <message>
        <source>暂无即将拍摄的安排</source>
        <translation>No upcoming shoots</translation>
    </message>
    <message>
        <source>暂时没有人 @ 你</source>
        <translation>No one has mentioned you yet</translation>
    </message>
    <message>
        <source>最近项目</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>未命名项目</source>
        <translation>Untitled project</translation>
    </message>
    <message>
        <source>未定场地</source>
        <translation>Location TBD</translation>
    </message>
    <message>
        <source>某成员</source>
        <translation>A member</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>View all</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>继续上次</source>
        <translation>Pick up where you left off</translation>
    </message>
    <message>
        <source>还没有项目</source>
        <translation>No projects yet</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>Shot %@</translation>
    </message>
    <message>
        <source>需重拍 %lld</source>
        <translation>Reshoot %lld</translation>
    </message>
    <message>
        <source>「%@」</source>
        <translation>"%@"</translation>
    </message>
</context>
</TS>
