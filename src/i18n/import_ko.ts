<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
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
</context>
</TS>
