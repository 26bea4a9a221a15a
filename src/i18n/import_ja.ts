<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>内容过多，请分批导入（每次最多 1000 个镜头）。</source>
        <translation>内容が多すぎます。分けて読み込んでください（1 回 1000 カットまで）。</translation>
    </message>
    <message>
        <source>单个单元格超过 10000 字，请精简后再导入。</source>
        <translation>10000 文字を超えるセルがあります。短くしてから読み込んでください。</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>セリフ</translation>
    </message>
    <message>
        <source>同一个字段不能对应多列，请把重复的列设为忽略。</source>
        <translation>1 つの項目に複数の列は割り当てられません。重複した列を「無視」にしてください。</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>時間帯</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>備考</translation>
    </message>
    <message>
        <source>字段映射不完整。</source>
        <translation>列の割り当てが不完全です。</translation>
    </message>
    <message>
        <source>引号后的内容格式有误，请检查 CSV 文件。</source>
        <translation>引用符の後の内容が正しくありません。CSV ファイルを確認してください。</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>撮影場所</translation>
    </message>
    <message>
        <source>文件过大，请分批导入（每次不超过 2 MB / 1000 个镜头）。</source>
        <translation>ファイルが大きすぎます。分けて読み込んでください（1 回 2 MB / 1000 カットまで）。</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>尺</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>有未闭合的双引号，请检查 CSV 文件。</source>
        <translation>閉じていない二重引用符があります。CSV ファイルを確認してください。</translation>
    </message>
    <message>
        <source>有行的列数超过标题行；含逗号或换行的 CSV 单元格需要用双引号包住。</source>
        <translation>見出し行より列の多い行があります。カンマや改行を含む CSV のセルは二重引用符で囲んでください。</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>每次最多导入 1000 个镜头，请分批导入。</source>
        <translation>1 回に読み込めるのは 1000 カットまでです。分けて読み込んでください。</translation>
    </message>
    <message>
        <source>没有可导入的镜头。</source>
        <translation>読み込めるカットがありません。</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>焦点距離</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>画面内容</translation>
    </message>
    <message>
        <source>第 %lld 行：时长「%@」无法识别，请使用秒数或分:秒。</source>
        <translation>%lld 行目：尺「%@」を認識できません。秒数または 分:秒 で入力してください。</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号「%@」重复。</source>
        <translation>%lld 行目：カット番号「%@」が重複しています。</translation>
    </message>
    <message>
        <source>第 %lld 行：镜号格式不正确。</source>
        <translation>%lld 行目：カット番号の形式が正しくありません。</translation>
    </message>
    <message>
        <source>表格最多支持 64 列。</source>
        <translation>表は最大 64 列までです。</translation>
    </message>
    <message>
        <source>请包含第一行字段标题，以及至少一个镜头。</source>
        <translation>1 行目の見出しと、少なくとも 1 カットを含めてください。</translation>
    </message>
    <message>
        <source>请将表格另存为 CSV UTF-8，或直接从 Excel 复制表格粘贴。暂不直接读取 .xlsx 文件。</source>
        <translation>表を CSV UTF-8 で保存するか、Excel からコピーして貼り付けてください。.xlsx ファイルはまだ直接読み込めません。</translation>
    </message>
    <message>
        <source>请至少选择一列作为画面内容。</source>
        <translation>少なくとも 1 列を画面内容にしてください。</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>カメラワーク</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>カット番号</translation>
    </message>
</context>
</TS>
