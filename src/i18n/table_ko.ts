<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>筛选或排序时不能移动镜头</source>
        <translation>필터나 정렬을 쓰는 동안에는 샷을 옮길 수 없습니다</translation>
    </message>
    <message>
        <source>已移到第 %lld / %lld 位</source>
        <translation>%lld / %lld번째로 이동했습니다</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%lld 张</source>
        <translation>%lld장</translation>
    </message>
    <message>
        <source>上传参考图…</source>
        <translation>참고 이미지 업로드…</translation>
    </message>
    <message>
        <source>列名</source>
        <translation>열 이름</translation>
    </message>
    <message>
        <source>删除全部参考图</source>
        <translation>모든 참고 이미지 삭제</translation>
    </message>
    <message>
        <source>删除参考图</source>
        <translation>참고 이미지 삭제</translation>
    </message>
    <message>
        <source>删除此列…</source>
        <translation>이 열 삭제…</translation>
    </message>
    <message>
        <source>删除这张参考图</source>
        <translation>이 참고 이미지 삭제</translation>
    </message>
    <message>
        <source>加宽以填满空白</source>
        <translation>빈 공간을 채우도록 넓히기</translation>
    </message>
    <message>
        <source>单选列</source>
        <translation>단일 선택 열</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>참고 이미지</translation>
    </message>
    <message>
        <source>取消固定</source>
        <translation>고정 해제</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>대사</translation>
    </message>
    <message>
        <source>固定到左侧</source>
        <translation>왼쪽에 고정</translation>
    </message>
    <message>
        <source>在右侧插入列</source>
        <translation>오른쪽에 열 삽입</translation>
    </message>
    <message>
        <source>在左侧插入列</source>
        <translation>왼쪽에 열 삽입</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>장면</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>메모</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>촬영 기록</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>선택됨</translation>
    </message>
    <message>
        <source>快速审片（空格）</source>
        <translation>빠른 검토 (스페이스)</translation>
    </message>
    <message>
        <source>恢复默认名称</source>
        <translation>기본 이름으로 복원</translation>
    </message>
    <message>
        <source>文本列</source>
        <translation>텍스트 열</translation>
    </message>
    <message>
        <source>时段</source>
        <translation>시간대</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>未填写画面内容</source>
        <translation>화면 내용 없음</translation>
    </message>
    <message>
        <source>未选</source>
        <translation>선택 안 됨</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>태그</translation>
    </message>
    <message>
        <source>添加列</source>
        <translation>열 추가</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>화면 내용</translation>
    </message>
    <message>
        <source>空</source>
        <translation>비어 있음</translation>
    </message>
    <message>
        <source>编辑选项…</source>
        <translation>옵션 편집…</translation>
    </message>
    <message>
        <source>编辑镜头</source>
        <translation>샷 편집</translation>
    </message>
    <message>
        <source>设为封面</source>
        <translation>커버로 설정</translation>
    </message>
    <message>
        <source>输入画面内容…</source>
        <translation>화면 내용 입력…</translation>
    </message>
    <message>
        <source>重命名…</source>
        <translation>이름 변경…</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>샷 번호</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>샷 %@</translation>
    </message>
    <message>
        <source>镜头表格</source>
        <translation>샷 표</translation>
    </message>
    <message>
        <source>隐藏此列</source>
        <translation>이 열 숨기기</translation>
    </message>
    <message>
        <source>隐藏的列里有内容：%@ · 点击显示</source>
        <translation>숨긴 열에 내용이 있습니다: %@ · 클릭하여 표시</translation>
    </message>
    <message>
        <source>添加文本列</source>
        <translation>텍스트 열 추가</translation>
    </message>
    <message>
        <source>添加单选列</source>
        <translation>단일 선택 열 추가</translation>
    </message>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>먼저 이미지를 복사하거나 파일 관리자에서 이미지 파일을 복사하세요.</translation>
    </message>
    <message>
        <source>列标题</source>
        <translation>열 제목</translation>
    </message>
    <message>
        <source>%lld 张参考图没有上传成功，请检查网络后重试。</source>
        <translation>참고 이미지 %lld개를 업로드하지 못했습니다. 네트워크를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>镜头 %@ 已被其他成员删除，编辑已关闭。</source>
        <translation>샷 %@을(를) 다른 멤버가 삭제하여 편집을 닫았습니다.</translation>
    </message>
    <message>
        <source>粘贴或导入脚本，按段落 / 句子 / 场次预览并一键生成镜头</source>
        <translation>대본을 붙여 넣거나 가져와 단락 / 문장 / 장면별로 미리 보고 한 번에 샷 만들기</translation>
    </message>
    <message>
        <source>从脚本快速拆镜</source>
        <translation>대본에서 빠르게 샷 나누기</translation>
    </message>
    <message>
        <source>这个项目还没有镜头</source>
        <translation>이 프로젝트에는 아직 샷이 없습니다</translation>
    </message>
    <message>
        <source>已经有脚本或口播稿？直接拆成镜头，台词、场景和时长会自动填好。</source>
        <translation>대본이나 내레이션 원고가 있나요? 바로 샷으로 나누면 대사, 장면, 길이가 자동으로 채워집니다.</translation>
    </message>
    <message>
        <source>拥有编辑权限的成员添加镜头后，会在这里显示。</source>
        <translation>편집 권한이 있는 멤버가 샷을 추가하면 여기에 표시됩니다.</translation>
    </message>
    <message>
        <source>新建第一镜</source>
        <translation>첫 샷 만들기</translation>
    </message>
    <message>
        <source>导入 CSV</source>
        <translation>CSV 가져오기</translation>
    </message>
    <message>
        <source>从 CSV / Excel 复制的分镜表导入镜头</source>
        <translation>CSV / Excel에서 복사한 콘티 표에서 샷 가져오기</translation>
    </message>
</context>
<context>
    <name>qv/location</name>
    <message>
        <source>场景</source>
        <translation>장소</translation>
    </message>
    <message>
        <source>第 %lld / %lld 张</source>
        <translation>%lld / %lld 번째 이미지</translation>
    </message>
</context>
</TS>
