<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ · %lld 个进行中的项目</source>
        <translation>%@ · 진행 중인 프로젝트 %lld개</translation>
    </message>
    <message>
        <source>%@ · %lld 个镜头 · 上次编辑 %@</source>
        <translation>%@ · 샷 %lld개 · 마지막 편집 %@</translation>
    </message>
    <message>
        <source>%@ 👋</source>
        <translation>%@ 👋</translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld분 전</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld일 전</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld시간 전</translation>
    </message>
    <message>
        <source>M 月 d 日 EEEE</source>
        <translation>M월 d일 EEEE</translation>
    </message>
    <message>
        <source>下午好</source>
        <translation>좋은 오후예요</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>방금</translation>
    </message>
    <message>
        <source>前往项目库</source>
        <translation>프로젝트 라이브러리로</translation>
    </message>
    <message>
        <source>前往项目库，新建你的第一个项目。</source>
        <translation>라이브러리에서 첫 프로젝트를 만드세요.</translation>
    </message>
    <message>
        <source>即将拍摄</source>
        <translation>예정된 촬영</translation>
    </message>
    <message>
        <source>夜深了</source>
        <translation>늦은 밤이에요</translation>
    </message>
    <message>
        <source>已拍 %lld</source>
        <translation>촬영 완료 %lld</translation>
    </message>
    <message>
        <source>待处理 · 有人 @ 你</source>
        <translation>할 일 · 나를 언급함</translation>
    </message>
    <message>
        <source>待拍 %lld</source>
        <translation>촬영 예정 %lld</translation>
    </message>
    <message>
        <source>打开项目</source>
        <translation>프로젝트 열기</translation>
    </message>
    <message>
        <source>打开项目并查看评论</source>
        <translation>프로젝트를 열고 댓글 보기</translation>
    </message>
    <message>
        <source>新建你的第一个项目，马上开始拆分镜。</source>
        <translation>첫 프로젝트를 만들고 콘티를 시작하세요.</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>새 프로젝트</translation>
    </message>
    <message>
        <source>新建项目（⌘N）</source>
        <translation>새 프로젝트(⌘N)</translation>
    </message>
    <message>
        <source>早上好</source>
        <translation>좋은 아침이에요</translation>
    </message>
    <message>
        <source>晚上好</source>
        <translation>좋은 저녁이에요</translation>
    </message>
    <message>
        <source>暂无即将拍摄的安排</source>
        <translation>예정된 촬영이 없습니다</translation>
    </message>
    <message>
        <source>暂时没有人 @ 你</source>
        <translation>아직 나를 언급한 사람이 없습니다</translation>
    </message>
    <message>
        <source>最近项目</source>
        <translation>최근 프로젝트</translation>
    </message>
    <message>
        <source>未命名项目</source>
        <translation>제목 없는 프로젝트</translation>
    </message>
    <message>
        <source>未定场地</source>
        <translation>장소 미정</translation>
    </message>
    <message>
        <source>某成员</source>
        <translation>멤버</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>모두 보기</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>继续上次</source>
        <translation>이어서 하기</translation>
    </message>
    <message>
        <source>还没有项目</source>
        <translation>아직 프로젝트가 없습니다</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>샷 %@</translation>
    </message>
    <message>
        <source>需重拍 %lld</source>
        <translation>재촬영 %lld</translation>
    </message>
    <message>
        <source>「%@」</source>
        <translation>“%@”</translation>
    </message>
</context>
</TS>
