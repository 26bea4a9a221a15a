<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>已移到第 %lld / %lld 位</source>
        <translation>%lld / %lld번째로 이동했습니다</translation>
    </message>
    <message>
        <source>固定到左侧：%@</source>
        <translation>왼쪽에 고정: %@</translation>
    </message>
    <message>
        <source>取消固定：%@</source>
        <translation>고정 해제: %@</translation>
    </message>
    <message>
        <source>每个项目最多 10 个自定义列。</source>
        <translation>프로젝트당 사용자 지정 열은 최대 10개입니다.</translation>
    </message>
    <message>
        <source>新列</source>
        <translation>새 열</translation>
    </message>
    <message>
        <source>本机的自定义列无法读取，没有改动。请刷新项目后重试。</source>
        <translation>이 기기의 사용자 지정 열을 읽을 수 없어 변경하지 않았습니다. 프로젝트를 새로 고친 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>添加列</source>
        <translation>열 추가</translation>
    </message>
    <message>
        <source>重命名列</source>
        <translation>열 이름 변경</translation>
    </message>
    <message>
        <source>删除列</source>
        <translation>열 삭제</translation>
    </message>
    <message>
        <source>编辑选项</source>
        <translation>옵션 편집</translation>
    </message>
    <message>
        <source>红</source>
        <translation>빨강</translation>
    </message>
    <message>
        <source>橙</source>
        <translation>주황</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>노랑</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>초록</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>파랑</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>보라</translation>
    </message>
    <message>
        <source>粉</source>
        <translation>분홍</translation>
    </message>
    <message>
        <source>灰</source>
        <translation>회색</translation>
    </message>
    <message>
        <source>添加选项</source>
        <translation>옵션 추가</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>选项名称</source>
        <translation>옵션 이름</translation>
    </message>
    <message>
        <source>删除选项（用到它的格子会变成空）</source>
        <translation>옵션 삭제(사용 중인 칸은 비게 됩니다)</translation>
    </message>
    <message>
        <source>搜索或新建选项</source>
        <translation>옵션 검색 또는 새로 만들기</translation>
    </message>
    <message>
        <source>搜索选项</source>
        <translation>옵션 검색</translation>
    </message>
    <message>
        <source>编辑选项…</source>
        <translation>옵션 편집…</translation>
    </message>
    <message>
        <source>新建「%@」</source>
        <translation>‘%@’ 만들기</translation>
    </message>
    <message>
        <source>没有匹配的选项</source>
        <translation>일치하는 옵션이 없습니다</translation>
    </message>
    <message>
        <source>输入名称新建第一个选项</source>
        <translation>이름을 입력해 첫 옵션을 만드세요</translation>
    </message>
    <message>
        <source>还没有选项</source>
        <translation>아직 옵션이 없습니다</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>自定义列没有保存</source>
        <translation>사용자 지정 열이 저장되지 않았습니다</translation>
    </message>
    <message>
        <source>没有编辑权限</source>
        <translation>편집 권한이 없습니다</translation>
    </message>
    <message>
        <source>镜头内容</source>
        <translation>샷 내용</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>删除这一列？</source>
        <translation>이 열을 삭제할까요?</translation>
    </message>
    <message>
        <source>「%@」会从全队的表格里移除。已填写的内容会保留，之后重新添加同名列不会恢复它们。</source>
        <translation>‘%@’이(가) 팀 전체의 표에서 제거됩니다. 입력된 내용은 보존되지만, 나중에 같은 이름의 열을 추가해도 복원되지 않습니다.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>샷 삭제</translation>
    </message>
    <message>
        <source>在上方插入镜头</source>
        <translation>위에 샷 삽입</translation>
    </message>
    <message>
        <source>在下方插入镜头</source>
        <translation>아래에 샷 삽입</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>샷 복제</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>상태 변경</translation>
    </message>
    <message>
        <source>添加评论</source>
        <translation>댓글 추가</translation>
    </message>
    <message>
        <source>下载镜头卡片</source>
        <translation>샷 카드 다운로드</translation>
    </message>
    <message>
        <source>填入台词</source>
        <translation>대사 채우기</translation>
    </message>
    <message>
        <source>没有导入</source>
        <translation>가져오지 못했습니다</translation>
    </message>
    <message>
        <source>本机保存失败，镜头没有导入：%@</source>
        <translation>이 기기에 저장하지 못해 샷을 가져오지 않았습니다: %@</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>샷 목록 가져오기</translation>
    </message>
    <message>
        <source>已生成 %lld 个镜头</source>
        <translation>샷 %lld개를 만들었습니다</translation>
    </message>
    <message>
        <source>撤销这次批量生成（⌘Z）</source>
        <translation>이번 일괄 생성 실행 취소(⌘Z)</translation>
    </message>
    <message>
        <source>分镜表稍后可用</source>
        <translation>샷 표는 곧 사용할 수 있습니다</translation>
    </message>
    <message>
        <source>这个视图稍后可用</source>
        <translation>이 보기는 곧 사용할 수 있습니다</translation>
    </message>
    <message>
        <source>还没有镜头</source>
        <translation>아직 샷이 없습니다</translation>
    </message>
    <message>
        <source>添加第一个镜头</source>
        <translation>첫 샷 추가</translation>
    </message>
    <message>
        <source>从脚本拆镜</source>
        <translation>스크립트에서 샷 나누기</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>无法粘贴参考图</source>
        <translation>참고 이미지를 붙여 넣을 수 없습니다</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>대본</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>샷 리스트</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>보드</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>촬영 일정</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>콜시트</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>아이디어 보드</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>샷 추가</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>필터</translation>
    </message>
    <message>
        <source>列</source>
        <translation>열</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>선택</translation>
    </message>
    <message>
        <source>在分镜表旁查看脚本</source>
        <translation>샷 목록 옆에서 스크립트 보기</translation>
    </message>
    <message>
        <source>筛选 / 排序镜头</source>
        <translation>샷 필터 / 정렬</translation>
    </message>
    <message>
        <source>选择显示的列 / 字段</source>
        <translation>표시할 열 / 필드 선택</translation>
    </message>
    <message>
        <source>选择：勾选镜头后改状态、加标签、移动、复制或删除</source>
        <translation>선택: 샷을 선택해 상태 변경, 태그 추가, 이동, 복사 또는 삭제</translation>
    </message>
    <message>
        <source>完成选择</source>
        <translation>선택 완료</translation>
    </message>
    <message>
        <source>已选 %lld 项</source>
        <translation>%lld개 선택됨</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>태그</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>이동</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>批量设状态</source>
        <translation>일괄 상태 설정</translation>
    </message>
    <message>
        <source>已复制 %lld 个镜头</source>
        <translation>샷 %lld개를 복사했습니다</translation>
    </message>
    <message>
        <source>已复制 %lld 个镜头到「%@」</source>
        <translation>샷 %lld개를 ‘%@’에 복사했습니다</translation>
    </message>
    <message>
        <source>移到最前</source>
        <translation>맨 앞으로 이동</translation>
    </message>
    <message>
        <source>移到最后</source>
        <translation>맨 뒤로 이동</translation>
    </message>
    <message>
        <source>移到指定镜号之前…</source>
        <translation>지정한 샷 번호 앞으로 이동…</translation>
    </message>
    <message>
        <source>复制到本项目</source>
        <translation>이 프로젝트에 복사</translation>
    </message>
    <message>
        <source>没有可复制到的其他项目</source>
        <translation>복사할 다른 프로젝트가 없습니다</translation>
    </message>
    <message>
        <source>未命名项目</source>
        <translation>제목 없는 프로젝트</translation>
    </message>
    <message>
        <source>复制到其他项目</source>
        <translation>다른 프로젝트에 복사</translation>
    </message>
    <message>
        <source>移到指定镜号之前</source>
        <translation>지정한 샷 번호 앞으로 이동</translation>
    </message>
    <message>
        <source>镜号，如 5</source>
        <translation>샷 번호, 예: 5</translation>
    </message>
    <message>
        <source>没有这个镜号</source>
        <translation>해당 샷 번호가 없습니다</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>샷 크기</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>카메라 무빙</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>초점 거리</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>시간대</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>촬영 장소</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>대사</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>촬영 메모</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>촬영 기록</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>샷 번호</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>참고 이미지</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>화면 내용</translation>
    </message>
    <message>
        <source>始终显示</source>
        <translation>항상 표시</translation>
    </message>
    <message>
        <source>镜号始终固定在最左</source>
        <translation>샷 번호는 항상 맨 왼쪽에 고정됩니다</translation>
    </message>
    <message>
        <source>取消固定</source>
        <translation>고정 해제</translation>
    </message>
    <message>
        <source>固定到左侧</source>
        <translation>왼쪽에 고정</translation>
    </message>
    <message>
        <source>拖动调整列顺序</source>
        <translation>드래그해 열 순서 변경</translation>
    </message>
    <message>
        <source>固定在左侧</source>
        <translation>왼쪽에 고정됨</translation>
    </message>
    <message>
        <source>其他列</source>
        <translation>기타 열</translation>
    </message>
    <message>
        <source>添加列 · 已满 10 个</source>
        <translation>열 추가 · 10개 모두 사용</translation>
    </message>
    <message>
        <source>最多 10 个自定义列</source>
        <translation>사용자 지정 열은 최대 10개</translation>
    </message>
    <message>
        <source>给这个项目加一列，全队可见</source>
        <translation>이 프로젝트에 열을 추가합니다. 팀 전체에 표시됩니다</translation>
    </message>
    <message>
        <source>文本列</source>
        <translation>텍스트 열</translation>
    </message>
    <message>
        <source>单选列</source>
        <translation>단일 선택 열</translation>
    </message>
    <message>
        <source>最近更新</source>
        <translation>최근 업데이트</translation>
    </message>
    <message>
        <source>搜索镜头（画面/台词/景别…）</source>
        <translation>샷 검색(화면/대사/샷 크기…)</translation>
    </message>
    <message>
        <source>清除搜索</source>
        <translation>검색 지우기</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>정렬</translation>
    </message>
    <message>
        <source>清除筛选</source>
        <translation>필터 지우기</translation>
    </message>
    <message>
        <source>导出筛选结果（%lld 个镜头）</source>
        <translation>필터 결과 내보내기(샷 %lld개)</translation>
    </message>
    <message>
        <source>导出筛选结果（先筛选）</source>
        <translation>필터 결과 내보내기(먼저 필터링)</translation>
    </message>
    <message>
        <source>拍摄进度</source>
        <translation>촬영 진행률</translation>
    </message>
    <message>
        <source>正在更改状态：%lld / %lld</source>
        <translation>상태 변경 중: %lld / %lld</translation>
    </message>
    <message>
        <source>已更改 %lld 个镜头的状态</source>
        <translation>샷 %lld개의 상태를 변경했습니다</translation>
    </message>
    <message>
        <source>正在更改标签：%lld / %lld</source>
        <translation>태그 변경 중: %lld / %lld</translation>
    </message>
    <message>
        <source>已更改 %lld 个镜头的标签</source>
        <translation>샷 %lld개의 태그를 변경했습니다</translation>
    </message>
    <message>
        <source>正在调整顺序：%lld / %lld</source>
        <translation>순서 변경 중: %lld / %lld</translation>
    </message>
    <message>
        <source>已调整 %lld 个镜头的顺序</source>
        <translation>샷 %lld개의 순서를 변경했습니다</translation>
    </message>
    <message>
        <source>显示 %lld / %lld 个镜头</source>
        <translation>샷 %lld / %lld개 표시</translation>
    </message>
    <message>
        <source>%@，升序</source>
        <translation>%@, 오름차순</translation>
    </message>
    <message>
        <source>%@，降序</source>
        <translation>%@, 내림차순</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>오름차순</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>내림차순</translation>
    </message>
    <message>
        <source>选择模式已开启</source>
        <translation>선택 모드를 켰습니다</translation>
    </message>
    <message>
        <source>选择模式已关闭</source>
        <translation>선택 모드를 껐습니다</translation>
    </message>
</context>
</TS>
