<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ 小时</source>
        <translation>%@시간</translation>
    </message>
    <message>
        <source>%lld 个拍摄日</source>
        <translation>촬영일 %lld일</translation>
    </message>
    <message>
        <source>%lld 个镜头需重拍</source>
        <translation>재촬영 %lld컷</translation>
    </message>
    <message>
        <source>%lld 分</source>
        <translation>%lld분</translation>
    </message>
    <message>
        <source>%lld 分 %lld 秒</source>
        <translation>%lld분 %lld초</translation>
    </message>
    <message>
        <source>%lld 分钟</source>
        <translation>%lld분</translation>
    </message>
    <message>
        <source>%lld 小时</source>
        <translation>%lld시간</translation>
    </message>
    <message>
        <source>%lld 小时 %lld 分</source>
        <translation>%lld시간 %lld분</translation>
    </message>
    <message>
        <source>%lld 秒</source>
        <translation>%lld초</translation>
    </message>
    <message>
        <source>%lld 镜</source>
        <translation>%lld컷</translation>
    </message>
    <message>
        <source>%lld 镜 · %@</source>
        <translation>%lld컷 · %@</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>위로 이동</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>아래로 이동</translation>
    </message>
    <message>
        <source>全部完成</source>
        <translation>모두 완료</translation>
    </message>
    <message>
        <source>减少 15 分钟</source>
        <translation>15분 줄이기</translation>
    </message>
    <message>
        <source>到「表格」里加镜头并填写拍摄场景，这里会自动按场景生成计划。</source>
        <translation>‘표’에서 컷을 추가하고 촬영 장면을 입력하면 여기에 장면별 계획이 만들어집니다.</translation>
    </message>
    <message>
        <source>在分镜板定位这个镜头</source>
        <translation>스토리보드에서 이 컷 보기</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>장면</translation>
    </message>
    <message>
        <source>场景列表 · %lld 个场景</source>
        <translation>장면 목록 · %lld개</translation>
    </message>
    <message>
        <source>增加 15 分钟</source>
        <translation>15분 늘리기</translation>
    </message>
    <message>
        <source>安排到</source>
        <translation>배정</translation>
    </message>
    <message>
        <source>安排到其他拍摄日</source>
        <translation>다른 촬영일로</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>完成项目</source>
        <translation>프로젝트 완료</translation>
    </message>
    <message>
        <source>把剩下的待拍 / 需重拍镜头全部标为已拍</source>
        <translation>남은 촬영 예정 / 재촬영 샷을 모두 촬영 완료로 표시</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>완료됨</translation>
    </message>
    <message>
        <source>已拍 %lld/%lld</source>
        <translation>촬영 완료 %lld/%lld</translation>
    </message>
    <message>
        <source>成片时长</source>
        <translation>러닝타임</translation>
    </message>
    <message>
        <source>打开这天的通告单</source>
        <translation>이날의 콜시트 열기</translation>
    </message>
    <message>
        <source>把场景拖到这里，或在场景的「…」菜单里选「安排到」</source>
        <translation>장면을 여기로 끌어오거나 장면의 ‘…’ 메뉴에서 ‘배정’을 선택하세요</translation>
    </message>
    <message>
        <source>按各场景预计拍摄用时合计；没填的按每镜 10 分钟估算</source>
        <translation>장면별 예상 촬영 시간의 합계. 미입력 장면은 컷당 10분으로 추정</translation>
    </message>
    <message>
        <source>按场景</source>
        <translation>장면별</translation>
    </message>
    <message>
        <source>按拍摄日</source>
        <translation>촬영일별</translation>
    </message>
    <message>
        <source>按镜头数估算（每镜 10 分钟，约 %@）</source>
        <translation>컷 수로 추정 (컷당 10분, 약 %@)</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>정렬</translation>
    </message>
    <message>
        <source>排期视图</source>
        <translation>일정 보기</translation>
    </message>
    <message>
        <source>新建拍摄日</source>
        <translation>새 촬영일</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>씬 미입력</translation>
    </message>
    <message>
        <source>未排期 · %lld 个场景</source>
        <translation>미배정 · %lld개 장면</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>移出排期</source>
        <translation>일정에서 빼기</translation>
    </message>
    <message>
        <source>第 %lld 天</source>
        <translation>%lld일 차</translation>
    </message>
    <message>
        <source>补拍清单</source>
        <translation>재촬영 목록</translation>
    </message>
    <message>
        <source>超过 10 小时，考虑分到别的拍摄日</source>
        <translation>10시간을 넘습니다. 다른 촬영일로 나누는 것을 고려하세요</translation>
    </message>
    <message>
        <source>还有 %lld/%lld 镜未排</source>
        <translation>미배정 %lld/%lld컷</translation>
    </message>
    <message>
        <source>还没有镜头</source>
        <translation>아직 샷이 없습니다</translation>
    </message>
    <message>
        <source>这个场景只排了部分镜头（在通告单里单独勾选），整场移动时会改成整场</source>
        <translation>이 장면은 일부 컷만 배정되었습니다 (콜시트에서 개별 선택). 옮기면 장면 전체가 됩니다</translation>
    </message>
    <message>
        <source>这天还没有安排场景</source>
        <translation>이날에는 아직 장면이 없습니다</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>콜시트</translation>
    </message>
    <message>
        <source>部分 %lld/%lld</source>
        <translation>일부 %lld/%lld</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>샷</translation>
    </message>
    <message>
        <source>预计 %@</source>
        <translation>예상 %@</translation>
    </message>
    <message>
        <source>预计 %@ / 10 小时</source>
        <translation>예상 %@ / 10시간</translation>
    </message>
    <message>
        <source>预计拍摄 · 约 %lld 天</source>
        <translation>예상 촬영 · 약 %lld일</translation>
    </message>
    <message>
        <source>预计拍摄用时</source>
        <translation>예상 촬영 시간</translation>
    </message>
    <message>
        <source>预计用时</source>
        <translation>예상 시간</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>(화면 내용 없음)</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@초</translation>
    </message>
</context>
</TS>
