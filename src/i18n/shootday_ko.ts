<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@（%@）</source>
        <translation>%@ (%@)</translation>
    </message>
    <message>
        <source>第 %lld 天</source>
        <translation>%lld일 차</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>콜시트</translation>
    </message>
    <message>
        <source>天气获取失败</source>
        <translation>날씨를 가져오지 못했습니다</translation>
    </message>
    <message>
        <source>好</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>没有编辑权限</source>
        <translation>편집 권한이 없습니다</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>重新生成当天流程？</source>
        <translation>당일 진행표를 다시 만들까요?</translation>
    </message>
    <message>
        <source>会按今日场次和拍摄计划里的预计用时重新排一遍，替换现在的流程表。</source>
        <translation>오늘의 씬과 촬영 계획의 예상 시간으로 다시 짜서 현재 진행표를 대체합니다.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>重新生成</source>
        <translation>다시 만들기</translation>
    </message>
    <message>
        <source>删除这个拍摄日？</source>
        <translation>이 촬영일을 삭제할까요?</translation>
    </message>
    <message>
        <source>当天的场次、人员到场和备注会一起删除，镜头本身不受影响。</source>
        <translation>당일의 씬, 인원 소집, 메모가 함께 삭제됩니다. 컷 자체는 영향을 받지 않습니다.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>还没有拍摄日</source>
        <translation>아직 촬영일이 없습니다</translation>
    </message>
    <message>
        <source>新建一个拍摄日，安排当天的场次、人员到场与备注。</source>
        <translation>촬영일을 만들어 당일의 씬, 인원 소집, 메모를 계획하세요.</translation>
    </message>
    <message>
        <source>新建拍摄日</source>
        <translation>새 촬영일</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>长图</source>
        <translation>긴 이미지</translation>
    </message>
    <message>
        <source>一整张图，适合发微信 / 群聊</source>
        <translation>한 장의 이미지, 채팅과 단체방에 적합</translation>
    </message>
    <message>
        <source>A4 分页，适合打印 / 发客户</source>
        <translation>A4 페이지, 인쇄와 고객용에 적합</translation>
    </message>
    <message>
        <source>删除当天</source>
        <translation>이 날 삭제</translation>
    </message>
    <message>
        <source>M月d日</source>
        <translation>M월 d일</translation>
    </message>
    <message>
        <source>第 %lld 拍摄日</source>
        <translation>촬영 %lld일 차</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>날짜</translation>
    </message>
    <message>
        <source>集合时间</source>
        <translation>집합 시간</translation>
    </message>
    <message>
        <source>现场开机</source>
        <translation>촬영 시작</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>날씨</translation>
    </message>
    <message>
        <source>按场地 + 日期刷新天气（和风天气，7 天内）</source>
        <translation>장소와 날짜로 날씨 새로고침(QWeather, 7일 이내)</translation>
    </message>
    <message>
        <source>刷新天气</source>
        <translation>날씨 새로고침</translation>
    </message>
    <message>
        <source>点刷新 / 手填</source>
        <translation>새로고침 / 직접 입력</translation>
    </message>
    <message>
        <source>手填（选场地后可自动）</source>
        <translation>직접 입력(장소 선택 후 자동)</translation>
    </message>
    <message>
        <source>日出 · 日落</source>
        <translation>일출 · 일몰</translation>
    </message>
    <message>
        <source>全员到场</source>
        <translation>전원 집합</translation>
    </message>
    <message>
        <source>正式拍摄</source>
        <translation>본 촬영</translation>
    </message>
    <message>
        <source>点击选择 / 修改场地位置</source>
        <translation>장소 선택 / 변경</translation>
    </message>
    <message>
        <source>拍摄场地</source>
        <translation>촬영 장소</translation>
    </message>
    <message>
        <source>场地名（如 Velmora影棚 A）</source>
        <translation>장소 이름(예: Velmora 스튜디오 A)</translation>
    </message>
    <message>
        <source>详细地址（选位置后自动反查）</source>
        <translation>주소(위치 선택 후 자동 입력)</translation>
    </message>
    <message>
        <source>修改位置</source>
        <translation>위치 변경</translation>
    </message>
    <message>
        <source>选择位置</source>
        <translation>위치 선택</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>씬 미입력</translation>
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
        <source>预计收工 %@</source>
        <translation>종료 예정 %@</translation>
    </message>
    <message>
        <source>按今日场次生成</source>
        <translation>오늘 씬으로 만들기</translation>
    </message>
    <message>
        <source>添加一行</source>
        <translation>행 추가</translation>
    </message>
    <message>
        <source>自定义事项</source>
        <translation>사용자 항목</translation>
    </message>
    <message>
        <source>今日场次</source>
        <translation>오늘의 씬</translation>
    </message>
    <message>
        <source>当天流程</source>
        <translation>당일 진행</translation>
    </message>
    <message>
        <source>还没有流程 —— 点「按今日场次生成」自动排一份草稿</source>
        <translation>아직 진행표가 없습니다 — ‘오늘 씬으로 만들기’로 초안을 만드세요</translation>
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
        <source>开始时间</source>
        <translation>시작 시간</translation>
    </message>
    <message>
        <source>已固定时间，不随前面顺延（点一下解除）</source>
        <translation>시간 고정됨, 앞 행을 따라 밀리지 않음(클릭해 해제)</translation>
    </message>
    <message>
        <source>固定这一行的开始时间</source>
        <translation>이 행의 시작 시간 고정</translation>
    </message>
    <message>
        <source>%lld 镜</source>
        <translation>%lld컷</translation>
    </message>
    <message>
        <source>不在今日场次</source>
        <translation>오늘 씬에 없음</translation>
    </message>
    <message>
        <source>事项</source>
        <translation>항목</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>분</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>메모</translation>
    </message>
    <message>
        <source>删除这一行</source>
        <translation>이 행 삭제</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>(화면 내용 없음)</translation>
    </message>
    <message>
        <source>项目里还没有镜头</source>
        <translation>프로젝트에 아직 컷이 없습니다</translation>
    </message>
    <message>
        <source>选择镜头</source>
        <translation>컷 선택</translation>
    </message>
    <message>
        <source>选择场次</source>
        <translation>씬 선택</translation>
    </message>
    <message>
        <source>今日场次 / %lld 个镜头</source>
        <translation>오늘의 씬 / 컷 %lld개</translation>
    </message>
    <message>
        <source>当天还没选场次 —— 点右上「选择场次」</source>
        <translation>아직 선택한 씬이 없습니다 — 오른쪽 위 ‘씬 선택’을 누르세요</translation>
    </message>
    <message>
        <source>已到 %lld/%lld</source>
        <translation>도착 %lld/%lld</translation>
    </message>
    <message>
        <source>从其他拍摄日复制</source>
        <translation>다른 촬영일에서 복사</translation>
    </message>
    <message>
        <source>复制哪一天的器材</source>
        <translation>어느 날의 장비를 복사</translation>
    </message>
    <message>
        <source>%lld 项</source>
        <translation>%lld개</translation>
    </message>
    <message>
        <source>常用器材</source>
        <translation>자주 쓰는 장비</translation>
    </message>
    <message>
        <source>添加器材</source>
        <translation>장비 추가</translation>
    </message>
    <message>
        <source>添加到分类</source>
        <translation>분류에 추가</translation>
    </message>
    <message>
        <source>器材清单</source>
        <translation>장비 목록</translation>
    </message>
    <message>
        <source>还没有器材 —— 点右上「+」按分类添加</source>
        <translation>아직 장비가 없습니다 — 오른쪽 위 ‘+’로 분류별 추가</translation>
    </message>
    <message>
        <source>移到「%@」</source>
        <translation>‘%@’(으)로 이동</translation>
    </message>
    <message>
        <source>已装车 / 到场</source>
        <translation>적재 / 도착</translation>
    </message>
    <message>
        <source>器材名称</source>
        <translation>장비 이름</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>수량</translation>
    </message>
    <message>
        <source>负责人</source>
        <translation>담당자</translation>
    </message>
    <message>
        <source>删除器材</source>
        <translation>장비 삭제</translation>
    </message>
    <message>
        <source>项目成员</source>
        <translation>프로젝트 구성원</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>구성원</translation>
    </message>
    <message>
        <source>手动添加（不在成员里的人）</source>
        <translation>직접 추가(멤버 아님)</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>촬영 메모</translation>
    </message>
    <message>
        <source>当天的拍摄重点、注意事项、到场安排…</source>
        <translation>당일 촬영 포인트, 주의 사항, 도착 안내…</translation>
    </message>
    <message>
        <source>添加人员</source>
        <translation>인원 추가</translation>
    </message>
    <message>
        <source>人员到场</source>
        <translation>인원 소집</translation>
    </message>
    <message>
        <source>还没有人员</source>
        <translation>아직 인원이 없습니다</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>角色</source>
        <translation>역할</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>전화</translation>
    </message>
    <message>
        <source>到场时间</source>
        <translation>도착 시간</translation>
    </message>
    <message>
        <source>删除人员</source>
        <translation>인원 삭제</translation>
    </message>
    <message>
        <source>现场信息</source>
        <translation>현장 정보</translation>
    </message>
    <message>
        <source>停车</source>
        <translation>주차</translation>
    </message>
    <message>
        <source>如：B2 停车场，凭通告免费</source>
        <translation>예: B2 주차장, 콜시트 제시 시 무료</translation>
    </message>
    <message>
        <source>用餐</source>
        <translation>식사</translation>
    </message>
    <message>
        <source>如：12:00 盒饭，现场领取</source>
        <translation>예: 12:00 도시락, 현장 수령</translation>
    </message>
    <message>
        <source>最近医院</source>
        <translation>가까운 병원</translation>
    </message>
    <message>
        <source>名称和地址</source>
        <translation>이름과 주소</translation>
    </message>
    <message>
        <source>紧急联系人</source>
        <translation>비상 연락처</translation>
    </message>
    <message>
        <source>姓名和电话</source>
        <translation>이름과 전화</translation>
    </message>
    <message>
        <source>午饭</source>
        <translation>점심</translation>
    </message>
    <message>
        <source>转场</source>
        <translation>장소 이동</translation>
    </message>
    <message>
        <source>化妆 / 换装</source>
        <translation>분장 / 의상 교체</translation>
    </message>
    <message>
        <source>收工</source>
        <translation>촬영 종료</translation>
    </message>
    <message>
        <source>已存为「%@」</source>
        <translation>‘%@’(으)로 저장했습니다</translation>
    </message>
    <message>
        <source>保存失败：%@</source>
        <translation>저장하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>我的常用器材</source>
        <translation>내 장비 세트</translation>
    </message>
    <message>
        <source>还没有常用器材。把当天清单存成一套，以后在任何项目的通告单里都能一键导入。</source>
        <translation>아직 장비 세트가 없습니다. 당일 목록을 세트로 저장하면 어느 프로젝트의 콜시트에서든 바로 가져올 수 있습니다.</translation>
    </message>
    <message>
        <source>套装名称</source>
        <translation>세트 이름</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>删除「%@」？</source>
        <translation>‘%@’을(를) 삭제할까요?</translation>
    </message>
    <message>
        <source>导入到当天（已有的同名器材跳过）</source>
        <translation>이 날로 가져오기(같은 이름의 장비는 건너뜀)</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>이름 변경</translation>
    </message>
    <message>
        <source>把当天清单存为常用器材…</source>
        <translation>당일 목록을 세트로 저장…</translation>
    </message>
    <message>
        <source>只存名称、数量、分类和备注，不存负责人和勾选</source>
        <translation>이름, 수량, 분류, 메모만 저장하고 담당자와 체크는 저장하지 않습니다</translation>
    </message>
    <message>
        <source>当天还没有器材</source>
        <translation>이 날에는 아직 장비가 없습니다</translation>
    </message>
    <message>
        <source>套装名称，如：FX3 外景套装</source>
        <translation>세트 이름, 예: FX3 야외 세트</translation>
    </message>
    <message>
        <source>会覆盖已有的「%@」</source>
        <translation>기존 ‘%@’을(를) 덮어씁니다</translation>
    </message>
    <message>
        <source>存 %lld 项：名称、数量、分类和备注</source>
        <translation>%lld개 저장: 이름, 수량, 분류, 메모</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>덮어쓰기</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>账号已切换，这套器材没有存到云端</source>
        <translation>계정이 바뀌어 이 세트는 클라우드에 저장되지 않았습니다</translation>
    </message>
    <message>
        <source>选择场地</source>
        <translation>장소 선택</translation>
    </message>
    <message>
        <source>地图</source>
        <translation>지도</translation>
    </message>
    <message>
        <source>搜索地点 / 地址</source>
        <translation>장소 / 주소 검색</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>위도</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>경도</translation>
    </message>
    <message>
        <source>定位到此坐标</source>
        <translation>이 좌표로 이동</translation>
    </message>
    <message>
        <source>坐标格式不对</source>
        <translation>좌표 형식이 올바르지 않습니다</translation>
    </message>
    <message>
        <source>用此位置</source>
        <translation>이 위치 사용</translation>
    </message>
    <message>
        <source>没有找到相关地点</source>
        <translation>일치하는 장소가 없습니다</translation>
    </message>
    <message>
        <source>暂时无法搜索地点，请稍后再试</source>
        <translation>지금은 장소를 검색할 수 없습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>当地</source>
        <translation>현지</translation>
    </message>
    <message>
        <source>天气服务返回异常（%@）。</source>
        <translation>날씨 서비스가 오류를 반환했습니다(%@).</translation>
    </message>
    <message>
        <source>尚未配置天气服务，请手动填写天气。</source>
        <translation>날씨 서비스가 설정되지 않았습니다. 날씨를 직접 입력하세요.</translation>
    </message>
    <message>
        <source>该日期超出 7 天预报范围，请手填天气。</source>
        <translation>이 날짜는 7일 예보 범위를 벗어났습니다. 날씨를 직접 입력하세요.</translation>
    </message>
    <message>
        <source>天气请求超时，请检查网络后重试或手填天气。</source>
        <translation>날씨 요청 시간이 초과되었습니다. 네트워크를 확인하고 다시 시도하거나 직접 입력하세요.</translation>
    </message>
    <message>
        <source>网络连接异常，暂时无法获取天气，请稍后重试或手填。</source>
        <translation>네트워크 문제로 날씨를 가져올 수 없습니다. 나중에 다시 시도하거나 직접 입력하세요.</translation>
    </message>
    <message>
        <source>定位到当前位置</source>
        <translation>현재 위치로 이동</translation>
    </message>
    <message>
        <source>已在当前位置</source>
        <translation>현재 위치 표시 중</translation>
    </message>
    <message>
        <source>去设置</source>
        <translation>설정으로 이동</translation>
    </message>
    <message>
        <source>定位权限未开启，无法定位到当前位置</source>
        <translation>위치 권한이 꺼져 있어 현재 위치를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>暂时无法获取当前位置，请稍后再试</source>
        <translation>지금은 현재 위치를 가져올 수 없습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>请在系统设置中打开定位服务，并允许本应用使用你的位置</source>
        <translation>시스템 설정에서 위치 서비스를 켜고 이 앱이 위치를 사용하도록 허용하세요.</translation>
    </message>
</context>
<context>
    <name>qv/person</name>
    <message>
        <source>成员</source>
        <translation>멤버</translation>
    </message>
</context>
</TS>
