<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>分镜板</source>
        <translation>보드</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>샷 리스트</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>샷 추가</translation>
    </message>
    <message>
        <source>回到项目库</source>
        <translation>라이브러리로 돌아가기</translation>
    </message>
    <message>
        <source>完成项目…</source>
        <translation>프로젝트 완료…</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>打印分镜板…</source>
        <translation>보드 인쇄…</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>촬영 일정</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>새 프로젝트</translation>
    </message>
    <message>
        <source>无法打开本地数据</source>
        <translation>로컬 데이터를 열 수 없습니다</translation>
    </message>
    <message>
        <source>本地数据文件无法打开，应用将退出。文件已原样保留。
%@</source>
        <translation>로컬 데이터 파일을 열 수 없어 앱을 종료합니다. 파일은 그대로 보존됩니다.
%@</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>업데이트 확인…</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>아이디어 보드</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>대본</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>콜시트</translation>
    </message>
    <message>
        <source>重置拍摄进度…</source>
        <translation>촬영 진행률 초기화…</translation>
    </message>
    <message>
        <source>键盘快捷键</source>
        <translation>키보드 단축키</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>프로젝트</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
</context>
</TS>
