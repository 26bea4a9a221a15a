<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ 副本</source>
        <translation>%@ 사본</translation>
    </message>
    <message>
        <source>%@ 字</source>
        <translation>%@자</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>%lld 镜</source>
        <translation>%lld 컷</translation>
    </message>
    <message>
        <source>Markdown（.md）</source>
        <translation>Markdown(.md)</translation>
    </message>
    <message>
        <source>Word 文档（.docx）</source>
        <translation>Word 문서(.docx)</translation>
    </message>
    <message>
        <source>「%@」会从项目中移除，协作成员也将看不到它。</source>
        <translation>‘%@’이(가) 프로젝트에서 제거되며 협업 멤버도 더 이상 볼 수 없습니다.</translation>
    </message>
    <message>
        <source>不足 1 分钟</source>
        <translation>1분 미만</translation>
    </message>
    <message>
        <source>保存中…</source>
        <translation>저장 중…</translation>
    </message>
    <message>
        <source>停靠到左侧</source>
        <translation>왼쪽에 고정</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>切换文稿</source>
        <translation>원고 전환</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>删除…</source>
        <translation>삭제…</translation>
    </message>
    <message>
        <source>删除这篇文稿？</source>
        <translation>이 원고를 삭제할까요?</translation>
    </message>
    <message>
        <source>去写文稿</source>
        <translation>원고 쓰기</translation>
    </message>
    <message>
        <source>去分镜表</source>
        <translation>샷 리스트로</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>变为悬浮窗</source>
        <translation>플로팅 창으로</translation>
    </message>
    <message>
        <source>只读</source>
        <translation>읽기 전용</translation>
    </message>
    <message>
        <source>在分镜表中打开这个镜头</source>
        <translation>샷 리스트에서 이 샷 열기</translation>
    </message>
    <message>
        <source>在分镜表的「台词」列填写后，这里会按镜号自动汇总成逐镜台词。</source>
        <translation>샷 리스트의 ‘대사’ 열을 채우면 여기에 샷 번호순으로 자동 정리됩니다.</translation>
    </message>
    <message>
        <source>在脚本页打开</source>
        <translation>대본 페이지에서 열기</translation>
    </message>
    <message>
        <source>在这里写下完整的脚本或配音稿…</source>
        <translation>여기에 전체 대본이나 내레이션 원고를 쓰세요…</translation>
    </message>
    <message>
        <source>复制一份</source>
        <translation>복제</translation>
    </message>
    <message>
        <source>复制全文</source>
        <translation>전체 텍스트 복사</translation>
    </message>
    <message>
        <source>导入「%@」会替换「%@」的全部内容，现有内容不会保留。</source>
        <translation>‘%@’을(를) 가져오면 ‘%@’의 모든 내용이 바뀌며 기존 내용은 남지 않습니다.</translation>
    </message>
    <message>
        <source>导入文件为新文稿…</source>
        <translation>파일을 새 원고로 가져오기…</translation>
    </message>
    <message>
        <source>导入文件为新文稿（.docx / .md / .txt）</source>
        <translation>파일을 새 원고로 가져오기(.docx / .md / .txt)</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>导出 / 下载</source>
        <translation>내보내기 / 다운로드</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>내보내기 실패</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>批量拆镜</source>
        <translation>일괄 샷 나누기</translation>
    </message>
    <message>
        <source>批量拆镜：按段落 / 句子 / 场次预览，一键生成镜头</source>
        <translation>일괄 샷 나누기: 단락 / 문장 / 씬별로 미리 보고 한 번에 샷 만들기</translation>
    </message>
    <message>
        <source>拖动标题栏移动悬浮窗</source>
        <translation>제목 표시줄을 끌어 플로팅 창 이동</translation>
    </message>
    <message>
        <source>拖动调整大小</source>
        <translation>끌어서 크기 조정</translation>
    </message>
    <message>
        <source>拥有编辑权限的成员写好后，会在这里显示。</source>
        <translation>편집 권한이 있는 멤버가 작성하면 여기에 표시됩니다.</translation>
    </message>
    <message>
        <source>提词纯文本</source>
        <translation>프롬프터 텍스트</translation>
    </message>
    <message>
        <source>提词纯文本（TXT / Word）…</source>
        <translation>프롬프터 텍스트(TXT / Word)…</translation>
    </message>
    <message>
        <source>操作没有完成</source>
        <translation>작업이 완료되지 않았습니다</translation>
    </message>
    <message>
        <source>收起文稿清单</source>
        <translation>원고 목록 숨기기</translation>
    </message>
    <message>
        <source>文件太大，无法导入。</source>
        <translation>파일이 너무 커서 가져올 수 없습니다.</translation>
    </message>
    <message>
        <source>文件没有写入，请换个位置重试。</source>
        <translation>파일을 쓰지 못했습니다. 다른 위치에서 다시 시도하세요.</translation>
    </message>
    <message>
        <source>文稿</source>
        <translation>원고</translation>
    </message>
    <message>
        <source>文稿标题</source>
        <translation>원고 제목</translation>
    </message>
    <message>
        <source>新建文稿</source>
        <translation>새 원고</translation>
    </message>
    <message>
        <source>无法导入这个文件</source>
        <translation>이 파일을 가져올 수 없습니다</translation>
    </message>
    <message>
        <source>显示文稿清单</source>
        <translation>원고 목록 표시</translation>
    </message>
    <message>
        <source>暂无台词</source>
        <translation>대사 없음</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>더 보기</translation>
    </message>
    <message>
        <source>替换这篇文稿的内容？</source>
        <translation>이 원고의 내용을 바꿀까요?</translation>
    </message>
    <message>
        <source>未命名文稿</source>
        <translation>제목 없는 원고</translation>
    </message>
    <message>
        <source>未能保存</source>
        <translation>저장하지 못함</translation>
    </message>
    <message>
        <source>用文件替换内容…</source>
        <translation>파일로 내용 바꾸기…</translation>
    </message>
    <message>
        <source>直接在右侧开始写，或点 + 新建、导入文件。</source>
        <translation>오른쪽에서 바로 쓰기 시작하거나 +를 눌러 새로 만들거나 파일을 가져오세요.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>约 %lld 分 %lld 秒</source>
        <translation>약 %lld분 %lld초</translation>
    </message>
    <message>
        <source>约 %lld 分钟</source>
        <translation>약 %lld분</translation>
    </message>
    <message>
        <source>纯文本（.txt）</source>
        <translation>일반 텍스트(.txt)</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>대본</translation>
    </message>
    <message>
        <source>脚本正文</source>
        <translation>대본 본문</translation>
    </message>
    <message>
        <source>自动汇总 · %lld 镜</source>
        <translation>자동 정리 · %lld컷</translation>
    </message>
    <message>
        <source>自动汇总 · 暂无台词</source>
        <translation>자동 정리 · 대사 없음</translation>
    </message>
    <message>
        <source>自动汇总自分镜表「台词」列，点击任意一句可跳回对应镜头</source>
        <translation>샷 리스트의 ‘대사’ 열에서 자동 정리됩니다. 줄을 클릭하면 해당 샷으로 이동합니다</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>덮어쓰기</translation>
    </message>
    <message>
        <source>请选择 .docx、.md 或 .txt 文件。</source>
        <translation>.docx, .md 또는 .txt 파일을 선택하세요.</translation>
    </message>
    <message>
        <source>请选择 .docx，或 UTF-8 编码的 .md / .txt 文件。</source>
        <translation>.docx 또는 UTF-8 인코딩의 .md / .txt 파일을 선택하세요.</translation>
    </message>
    <message>
        <source>还有文稿正在保存，请稍后再调整顺序。</source>
        <translation>아직 저장 중인 원고가 있습니다. 잠시 후 순서를 바꾸세요.</translation>
    </message>
    <message>
        <source>还没有台词</source>
        <translation>아직 대사가 없습니다</translation>
    </message>
    <message>
        <source>还没有文稿</source>
        <translation>아직 원고가 없습니다</translation>
    </message>
    <message>
        <source>还没有项目文稿</source>
        <translation>아직 프로젝트 원고가 없습니다</translation>
    </message>
    <message>
        <source>这个 Word 文件已损坏或无法解析，请在 Word / Pages 中另存为 .docx 后重试。</source>
        <translation>이 Word 파일이 손상되었거나 읽을 수 없습니다. Word / Pages에서 .docx로 다시 저장한 뒤 시도하세요.</translation>
    </message>
    <message>
        <source>这篇文稿还是空的</source>
        <translation>이 원고는 아직 비어 있습니다</translation>
    </message>
    <message>
        <source>逐镜台词</source>
        <translation>샷별 대사</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>이름 바꾸기</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>샷</translation>
    </message>
    <message>
        <source>项目文稿</source>
        <translation>프로젝트 원고</translation>
    </message>
    <message>
        <source>顺序没有保存，请检查网络后重试。</source>
        <translation>순서를 저장하지 못했습니다. 네트워크를 확인한 뒤 다시 시도하세요.</translation>
    </message>
</context>
</TS>
