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
        <translation>%@단어</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>%lld 镜</source>
        <translation>%lld컷</translation>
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
        <translation>이름 변경</translation>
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
    <message>
        <source>从脚本快速拆镜</source>
        <translation>대본에서 빠르게 샷 나누기</translation>
    </message>
    <message>
        <source>原文</source>
        <translation>원문</translation>
    </message>
    <message>
        <source>合并上镜</source>
        <translation>위 샷에 합치기</translation>
    </message>
    <message>
        <source>同时保存为项目脚本文稿</source>
        <translation>프로젝트 대본으로도 저장</translation>
    </message>
    <message>
        <source>在左侧粘贴脚本，或导入 .docx / .md / .txt 文件，预览会实时出现在这里。</source>
        <translation>왼쪽에 대본을 붙여 넣거나 .docx / .md / .txt 파일을 가져오면 여기에 미리보기가 바로 나타납니다.</translation>
    </message>
    <message>
        <source>导入 .docx、.md 或 .txt 文件</source>
        <translation>.docx, .md 또는 .txt 파일 가져오기</translation>
    </message>
    <message>
        <source>导入文件…</source>
        <translation>파일 가져오기…</translation>
    </message>
    <message>
        <source>将生成 %lld 镜</source>
        <translation>샷 %lld개를 만듭니다</translation>
    </message>
    <message>
        <source>将生成 %lld 镜 · 预估总时长 %@</source>
        <translation>샷 %lld개 · 예상 총 길이 %@</translation>
    </message>
    <message>
        <source>已生成 %lld 个镜头，但脚本文稿没有保存。点「重试保存文稿」只会补存文稿，不会重复生成镜头。</source>
        <translation>샷 %lld개를 만들었지만 대본은 저장되지 않았습니다. ‘대본 저장 다시 시도’는 대본만 저장하며 샷을 다시 만들지 않습니다.</translation>
    </message>
    <message>
        <source>把脚本或口播稿粘贴到这里…

空行分段；用「# 标题」或「第一场：」标出场次。</source>
        <translation>대본이나 내레이션 원고를 여기에 붙여 넣으세요…

빈 줄로 단락을 나누고, ‘# 제목’이나 ‘제1장:’으로 장면을 표시합니다.</translation>
    </message>
    <message>
        <source>把这一句的台词合并到上一镜（时长自动重算）</source>
        <translation>이 대사를 위 샷에 합치기(길이 자동 재계산)</translation>
    </message>
    <message>
        <source>拆分方式</source>
        <translation>나누기 방식</translation>
    </message>
    <message>
        <source>按句号、问号、感叹号逐句一镜</source>
        <translation>마침표, 물음표, 느낌표 기준으로 문장마다 샷 하나</translation>
    </message>
    <message>
        <source>按句子</source>
        <translation>문장별</translation>
    </message>
    <message>
        <source>按标题分场</source>
        <translation>제목으로 장면 나누기</translation>
    </message>
    <message>
        <source>按段落</source>
        <translation>단락별</translation>
    </message>
    <message>
        <source>按段落、句子或场次预览，确认后一键生成镜头；台词、场景与时长会自动填好。</source>
        <translation>단락, 문장 또는 장면별로 미리 보고 확인 후 한 번에 샷을 만듭니다. 대사, 장면, 길이가 자동으로 채워집니다.</translation>
    </message>
    <message>
        <source>按语速估算每镜时长（中文约每秒 4 字），写入「时长」列</source>
        <translation>말하는 속도로 샷마다 길이를 추정해(글자는 초당 약 4자, 단어는 초당 약 2.5개) ‘길이’ 열에 넣습니다</translation>
    </message>
    <message>
        <source>每个自然段一镜（默认）</source>
        <translation>단락마다 샷 하나(기본)</translation>
    </message>
    <message>
        <source>没有可生成的镜头。</source>
        <translation>만들 샷이 없습니다.</translation>
    </message>
    <message>
        <source>生成 %lld 个镜头</source>
        <translation>샷 %lld개 만들기</translation>
    </message>
    <message>
        <source>粘贴 / 导入新文本</source>
        <translation>새 텍스트 붙여 넣기 / 가져오기</translation>
    </message>
    <message>
        <source>脚本文稿 %lld</source>
        <translation>대본 %lld</translation>
    </message>
    <message>
        <source>自动估算时长</source>
        <translation>길이 자동 추정</translation>
    </message>
    <message>
        <source>识别「# 标题」「第一场：」「INT.」等场次，场名写入拍摄场景</source>
        <translation>‘# 제목’, ‘第一场：’, ‘INT.’ 같은 장면을 인식해 장면 이름을 촬영 장소에 넣습니다</translation>
    </message>
    <message>
        <source>还没有勾选镜头</source>
        <translation>선택한 샷이 없습니다</translation>
    </message>
    <message>
        <source>还没有可拆的台词</source>
        <translation>나눌 대사가 아직 없습니다</translation>
    </message>
    <message>
        <source>还没有镜头可生成</source>
        <translation>아직 만들 샷이 없습니다</translation>
    </message>
    <message>
        <source>这篇文稿还没有正文。可以先在脚本页写好，或切换到「粘贴 / 导入新文本」。</source>
        <translation>이 대본에는 아직 본문이 없습니다. 대본 페이지에서 먼저 쓰거나 ‘새 텍스트 붙여 넣기 / 가져오기’로 전환하세요.</translation>
    </message>
    <message>
        <source>追加到末尾，不影响已有 %lld 个镜头</source>
        <translation>끝에 추가되며 기존 샷 %lld개에는 영향이 없습니다</translation>
    </message>
    <message>
        <source>选择要拆镜的脚本</source>
        <translation>나눌 대본 선택</translation>
    </message>
    <message>
        <source>重试保存文稿</source>
        <translation>대본 저장 다시 시도</translation>
    </message>
    <message>
        <source>镜头没有生成：本机保存失败（%@）。可直接重试。</source>
        <translation>샷을 만들지 못했습니다: 이 기기에 저장하지 못했습니다(%@). 바로 다시 시도할 수 있습니다.</translation>
    </message>
    <message>
        <source>已生成 %lld 个镜头</source>
        <translation>샷 %lld개를 만들었습니다</translation>
    </message>
    <message>
        <source>现在没有网络。改动会先保存在本机，联网后自动同步。</source>
        <translation>지금은 네트워크에 연결되어 있지 않습니다. 변경 사항은 먼저 이 기기에 저장되고 온라인이 되면 자동으로 동기화됩니다.</translation>
    </message>
    <message>
        <source>已保存在本机</source>
        <translation>이 컴퓨터에 저장됨</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@초</translation>
    </message>
    <message>
        <source>%lldm %@s</source>
        <translation>%lld분 %@초</translation>
    </message>
</context>
</TS>
