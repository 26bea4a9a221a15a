<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%lld 个单元格的公式没有保存计算结果，导入后是空的：%@</source>
        <translation>수식의 계산 결과가 저장되지 않은 셀 %lld개는 비어 있는 채로 가져옵니다: %@</translation>
    </message>
    <message>
        <source>没有认出画面内容列。表头是：%@。画面内容列的表头可以写作：%@。</source>
        <translation>화면 내용 열을 찾지 못했습니다. 머리글: %@. 화면 내용 열의 머리글로 쓸 수 있는 말: %@.</translation>
    </message>
    <message>
        <source>内容过多，请分批导入（每次最多 1000 个镜头）。</source>
        <translation>내용이 너무 많습니다. 나누어 가져오세요(한 번에 최대 1000샷).</translation>
    </message>
    <message>
        <source>单个单元格超过 10000 字，请精简后再导入。</source>
        <translation>10000자를 넘는 셀이 있습니다. 줄인 후 다시 가져오세요.</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>대사</translation>
    </message>
    <message>
        <source>同一个字段不能对应多列，请把重复的列设为忽略。</source>
        <translation>한 필드에 여러 열을 지정할 수 없습니다. 중복된 열을 무시로 설정하세요.</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>시간대</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>메모</translation>
    </message>
    <message>
        <source>字段映射不完整。</source>
        <translation>필드 매핑이 완전하지 않습니다.</translation>
    </message>
    <message>
        <source>引号后的内容格式有误，请检查 CSV 文件。</source>
        <translation>따옴표 뒤의 내용 형식이 잘못되었습니다. CSV 파일을 확인하세요.</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>무시</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>촬영 장소</translation>
    </message>
    <message>
        <source>文件过大，请分批导入（每次不超过 2 MB / 1000 个镜头）。</source>
        <translation>파일이 너무 큽니다. 나누어 가져오세요(한 번에 2MB / 1000샷 이하).</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>샷 크기</translation>
    </message>
    <message>
        <source>有未闭合的双引号，请检查 CSV 文件。</source>
        <translation>닫히지 않은 큰따옴표가 있습니다. CSV 파일을 확인하세요.</translation>
    </message>
    <message>
        <source>有行的列数超过标题行；含逗号或换行的 CSV 单元格需要用双引号包住。</source>
        <translation>제목 행보다 열이 많은 행이 있습니다. 쉼표나 줄바꿈이 있는 CSV 셀은 큰따옴표로 감싸야 합니다.</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>태그</translation>
    </message>
    <message>
        <source>每次最多导入 1000 个镜头，请分批导入。</source>
        <translation>한 번에 최대 1000샷까지 가져올 수 있습니다. 나누어 가져오세요.</translation>
    </message>
    <message>
        <source>没有可导入的镜头。</source>
        <translation>가져올 샷이 없습니다.</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>초점 거리</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>화면 내용</translation>
    </message>
    <message>
        <source>第 %lld 行：时长「%@」无法识别，请使用秒数或分:秒。</source>
        <translation>%lld행: 길이 “%@”을(를) 인식할 수 없습니다. 초 또는 분:초로 입력하세요.</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号「%@」重复。</source>
        <translation>%lld행: 샷 번호 “%@”이(가) 중복됩니다.</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号格式不正确。</source>
        <translation>%lld행: 샷 번호 형식이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>表格最多支持 64 列。</source>
        <translation>표는 최대 64열까지 지원합니다.</translation>
    </message>
    <message>
        <source>请包含第一行字段标题，以及至少一个镜头。</source>
        <translation>첫 행의 제목과 최소 한 개의 샷을 포함하세요.</translation>
    </message>
    <message>
        <source>请将表格另存为 CSV UTF-8，或直接从 Excel 复制表格粘贴。暂不直接读取 .xlsx 文件。</source>
        <translation>표를 CSV UTF-8로 저장하거나 Excel에서 복사해 붙여 넣으세요. .xlsx 파일은 아직 직접 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>请至少选择一列作为画面内容。</source>
        <translation>최소 한 열을 화면 내용으로 선택하세요.</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>카메라 무빙</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>샷 번호</translation>
    </message>
    <message>
        <source>%lld 个镜头 · 预览前 5 个</source>
        <translation>샷 %lld개 · 처음 5개 미리 보기</translation>
    </message>
    <message>
        <source>从 Excel / Numbers 复制表格（含标题行），或选择 CSV UTF-8 文件。最多 1000 个镜头；参考图可在导入后添加。</source>
        <translation>Excel / Numbers에서 머리글 행을 포함해 표를 복사하거나 CSV UTF-8 파일을 선택하세요. 최대 1000개 샷이며 참고 이미지는 가져온 뒤 추가할 수 있습니다.</translation>
    </message>
    <message>
        <source>从飞书导入分镜</source>
        <translation>Feishu에서 스토리보드 가져오기</translation>
    </message>
    <message>
        <source>使用 %lld 个镜头</source>
        <translation>샷 %lld개 사용</translation>
    </message>
    <message>
        <source>使用这些镜头</source>
        <translation>이 샷 사용</translation>
    </message>
    <message>
        <source>共 %lld 个镜头，%lld 张参考图。</source>
        <translation>샷 %lld개, 참고 이미지 %lld장.</translation>
    </message>
    <message>
        <source>分镜表太大了：最多 %lld 列、%lld 行。</source>
        <translation>스토리보드 표가 너무 큽니다. 최대 %lld열, %lld행입니다.</translation>
    </message>
    <message>
        <source>这份分镜表有 %lld 个镜头，每次最多导入 %lld 个。请把表格拆成几个文件，分批导入。</source>
        <translation>이 스토리보드에는 샷이 %lld개 있습니다. 한 번에 최대 %lld개까지 가져올 수 있습니다. 표를 여러 파일로 나누어 차례로 가져오세요.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>只支持 Word（.docx）或 Excel（.xlsx）文件。旧版 .doc / .xls 请在飞书里重新导出。</source>
        <translation>Word(.docx) 또는 Excel(.xlsx) 파일만 지원합니다. 이전 .doc / .xls 파일은 Feishu에서 다시 내보내세요.</translation>
    </message>
    <message>
        <source>在飞书文档或表格右上角「…」→「下载为」→ Word 或 Excel，不需要授权。</source>
        <translation>Feishu 문서나 표의 오른쪽 위 ‘…’→‘다운로드’→ Word 또는 Excel을 선택하세요. 인증은 필요 없습니다.</translation>
    </message>
    <message>
        <source>复制模板</source>
        <translation>템플릿 복사</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>샷 목록 가져오기</translation>
    </message>
    <message>
        <source>或者把飞书导出的 Word / Excel 文件拖到这里</source>
        <translation>또는 Feishu에서 내보낸 Word / Excel 파일을 여기로 끌어 오세요</translation>
    </message>
    <message>
        <source>文件太大（超过 300MB）。</source>
        <translation>파일이 너무 큽니다(300MB 초과).</translation>
    </message>
    <message>
        <source>文件里的内容太大，无法导入。</source>
        <translation>파일 내용이 너무 커서 가져올 수 없습니다.</translation>
    </message>
    <message>
        <source>检查每一列的用途；不需要的列选择忽略。</source>
        <translation>각 열의 용도를 확인하고 필요 없는 열은 무시를 선택하세요.</translation>
    </message>
    <message>
        <source>正在读取文件…</source>
        <translation>파일을 읽는 중…</translation>
    </message>
    <message>
        <source>每次请选择不超过 2 MB 的文件。</source>
        <translation>한 번에 2MB 이하의 파일을 선택하세요.</translation>
    </message>
    <message>
        <source>第 %lld 列</source>
        <translation>%lld열</translation>
    </message>
    <message>
        <source>粘贴分镜表，包含标题行</source>
        <translation>머리글 행을 포함해 스토리보드 표 붙여넣기</translation>
    </message>
    <message>
        <source>粘贴飞书文档链接。Velmora读取正文里的第一个表格：第一行是表头（镜号、参考图、画面、文案、景别、运镜、焦段、备注），每行一个镜头；参考图、粗体和删除线一起带入。</source>
        <translation>Feishu 문서 링크를 붙여넣으세요. Velmora는 본문의 첫 번째 표를 읽습니다. 첫 행은 머리글(샷 번호, 참고 이미지, 화면, 카피, 샷 크기, 카메라 무빙, 초점 거리, 메모)이고 한 행이 한 샷입니다. 참고 이미지, 굵게, 취소선도 함께 가져옵니다.</translation>
    </message>
    <message>
        <source>识别字段</source>
        <translation>인식된 필드</translation>
    </message>
    <message>
        <source>读不到这个文件。</source>
        <translation>이 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>읽기</translation>
    </message>
    <message>
        <source>这个文件打不开，可能已损坏，或不是 Word / Excel 文件。</source>
        <translation>이 파일을 열 수 없습니다. 손상되었거나 Word / Excel 파일이 아닐 수 있습니다.</translation>
    </message>
    <message>
        <source>这些列没有对应的Velmora字段，不会导入：%@</source>
        <translation>다음 열은 대응하는 Velmora 필드가 없어 가져오지 않습니다: %@</translation>
    </message>
    <message>
        <source>这份 Excel 的第一个工作表是空的。</source>
        <translation>이 Excel의 첫 번째 워크시트가 비어 있습니다.</translation>
    </message>
    <message>
        <source>这份 Word 里没有找到表格。分镜需要放在表格里：第一行是表头，每行一个镜头。</source>
        <translation>이 Word에서 표를 찾지 못했습니다. 스토리보드는 표에 있어야 합니다. 첫 행은 머리글이고 한 행이 한 샷입니다.</translation>
    </message>
    <message>
        <source>选择 CSV 文件</source>
        <translation>CSV 파일 선택</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>파일 선택…</translation>
    </message>
    <message>
        <source>镜号 %@ 有 %lld 张参考图没有下载成功，可以重新下载，或导入后手动补上。</source>
        <translation>샷 %@의 참고 이미지 %lld장을 다운로드하지 못했습니다. 다시 다운로드하거나 가져온 뒤 직접 추가하세요.</translation>
    </message>
    <message>
        <source>镜号 %@ 有 %lld 张参考图读不出来，导入后可以手动补上。</source>
        <translation>샷 %@의 참고 이미지 %lld장을 읽을 수 없습니다. 가져온 뒤 직접 추가할 수 있습니다.</translation>
    </message>
    <message>
        <source>飞书导入还没有配置。可以先在飞书里把文档下载为 Word 或 Excel，再拖到这里。</source>
        <translation>Feishu 가져오기가 아직 설정되지 않았습니다. Feishu에서 문서를 Word 또는 Excel로 다운로드한 뒤 여기로 끌어 오세요.</translation>
    </message>
    <message>
        <source>飞书文档链接</source>
        <translation>Feishu 문서 링크</translation>
    </message>
    <message>
        <source>飞书导入还没有在服务器上开通。</source>
        <translation>Feishu 가져오기가 서버에서 아직 활성화되지 않았습니다.</translation>
    </message>
    <message>
        <source>飞书导入失败，请稍后重试。</source>
        <translation>Feishu 가져오기에 실패했습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>正在打开飞书授权…</source>
        <translation>Feishu 인증을 여는 중…</translation>
    </message>
    <message>
        <source>登录飞书</source>
        <translation>Feishu 로그인</translation>
    </message>
    <message>
        <source>正在重新下载参考图…</source>
        <translation>참고 이미지를 다시 다운로드하는 중…</translation>
    </message>
    <message>
        <source>飞书授权校验失败，请重试。</source>
        <translation>Feishu 인증을 확인하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>重新下载</source>
        <translation>다시 다운로드</translation>
    </message>
    <message>
        <source>退出飞书授权</source>
        <translation>Feishu 인증 해제</translation>
    </message>
    <message>
        <source>正在下载参考图（%lld/%lld）…</source>
        <translation>참고 이미지 다운로드 중(%lld/%lld)…</translation>
    </message>
    <message>
        <source>正在完成授权…</source>
        <translation>인증을 완료하는 중…</translation>
    </message>
    <message>
        <source>正在读取文档…</source>
        <translation>문서를 읽는 중…</translation>
    </message>
    <message>
        <source>请先授权Velmora读取你的飞书文档。</source>
        <translation>먼저 Velmora가 Feishu 문서를 읽도록 허용하세요.</translation>
    </message>
    <message>
        <source>没有完成飞书授权。</source>
        <translation>Feishu 인증이 완료되지 않았습니다.</translation>
    </message>
    <message>
        <source>登录飞书并同意授权后，Velmora只会读取你粘贴的文档和其中的图片。</source>
        <translation>Feishu에 로그인하고 허용하면 Velmora는 붙여 넣은 문서와 그 이미지만 읽습니다.</translation>
    </message>
    <message>
        <source>系统钥匙串不可用，飞书授权只保留到退出应用为止。</source>
        <translation>시스템 키체인을 사용할 수 없어 Feishu 인증은 앱을 종료할 때까지만 유지됩니다.</translation>
    </message>
    <message>
        <source>这个文件设置了密码，请先在 Word / Excel 里取消密码，再导入。</source>
        <translation>이 파일에는 암호가 설정되어 있습니다. 먼저 Word / Excel에서 암호를 해제한 후 가져오세요.</translation>
    </message>
</context>
<!-- column titles an imported table may carry besides the current ones -->
<context>
    <name>qv/header</name>
    <message>
        <source>时长(秒)</source>
        <translation>길이(초)</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>촬영 메모</translation>
    </message>
</context>
</TS>
