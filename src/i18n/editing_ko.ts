<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<!-- editing -->
<context>
    <name>qv</name>
    <message>
        <source>%lld 张参考图没有复制过去</source>
        <translation>참고 이미지 %lld장을 복사하지 못했습니다</translation>
    </message>
    <message>
        <source>不再推荐</source>
        <translation>다시 추천하지 않기</translation>
    </message>
    <message>
        <source>不再推荐 %@</source>
        <translation>%@ 다시 추천하지 않기</translation>
    </message>
    <message>
        <source>从脚本拆镜</source>
        <translation>스크립트에서 샷 나누기</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>샷 삭제</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>불러오는 중…</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>샷 추가</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>샷 복제</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>샷 목록 가져오기</translation>
    </message>
    <message>
        <source>已恢复推荐「%@」</source>
        <translation>“%@” 추천을 다시 켰습니다</translation>
    </message>
    <message>
        <source>已选 %lld 个镜头</source>
        <translation>샷 %lld개 선택됨</translation>
    </message>
    <message>
        <source>已隐藏的标签</source>
        <translation>숨긴 태그</translation>
    </message>
    <message>
        <source>恢复失败，请稍后重试</source>
        <translation>복원하지 못했습니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>恢复推荐</source>
        <translation>추천 복원</translation>
    </message>
    <message>
        <source>所选镜头还没有标签。</source>
        <translation>선택한 샷에 아직 태그가 없습니다.</translation>
    </message>
    <message>
        <source>插入镜头</source>
        <translation>샷 삽입</translation>
    </message>
    <message>
        <source>改标签</source>
        <translation>태그 변경</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>상태 변경</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>태그</translation>
    </message>
    <message>
        <source>没有隐藏的标签。</source>
        <translation>숨긴 태그가 없습니다.</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>添加“%@”</source>
        <translation>“%@” 추가</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>태그 추가</translation>
    </message>
    <message>
        <source>演示模式不会修改标签库</source>
        <translation>데모 모드에서는 태그 라이브러리를 바꾸지 않습니다</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>초</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>移除标签</source>
        <translation>태그 제거</translation>
    </message>
    <message>
        <source>移除标签 %@</source>
        <translation>태그 %@ 제거</translation>
    </message>
    <message>
        <source>调整顺序</source>
        <translation>순서 변경</translation>
    </message>
    <message>
        <source>输入标签时，只会推荐项目里正在使用的标签和 A-Roll、B-Roll；输入文字后也会推荐你其他项目里正在使用的匹配标签。在候选里点「×」可以不再推荐某个标签，已经打在镜头上的标签不受影响。</source>
        <translation>태그를 입력하면 프로젝트에서 쓰고 있는 태그와 A-Roll, B-Roll을 추천합니다. 글자를 입력하면 다른 프로젝트에서 쓰고 있는 일치하는 태그도 추천합니다. 추천 항목의 “×”를 누르면 그 태그를 더 이상 추천하지 않으며, 샷에 붙은 태그에는 영향이 없습니다.</translation>
    </message>
    <message>
        <source>正在删除镜头：%lld / %lld</source>
        <translation>샷 삭제 중: %lld / %lld</translation>
    </message>
    <message>
        <source>已撤销：%@</source>
        <translation>실행 취소함: %@</translation>
    </message>
    <message>
        <source>已重做：%@</source>
        <translation>다시 실행함: %@</translation>
    </message>
</context>
</TS>
