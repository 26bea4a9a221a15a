<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>待拍</source>
        <translation>촬영 예정</translation>
    </message>
    <message>
        <source>已拍</source>
        <translation>촬영 완료</translation>
    </message>
    <message>
        <source>需重拍</source>
        <translation>재촬영</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>취소됨</translation>
    </message>
    <message>
        <source>广告</source>
        <translation>광고</translation>
    </message>
    <message>
        <source>短视频</source>
        <translation>숏폼 영상</translation>
    </message>
    <message>
        <source>纪录片</source>
        <translation>다큐멘터리</translation>
    </message>
    <message>
        <source>电影</source>
        <translation>영화</translation>
    </message>
    <message>
        <source>仅查看</source>
        <translation>보기만</translation>
    </message>
    <message>
        <source>可改状态</source>
        <translation>상태 변경 가능</translation>
    </message>
    <message>
        <source>可编辑</source>
        <translation>편집 가능</translation>
    </message>
    <message>
        <source>项目管理员</source>
        <translation>프로젝트 관리자</translation>
    </message>
    <message>
        <source>导演</source>
        <translation>감독</translation>
    </message>
    <message>
        <source>场记</source>
        <translation>스크립터</translation>
    </message>
    <message>
        <source>摄影</source>
        <translation>촬영감독</translation>
    </message>
    <message>
        <source>制片</source>
        <translation>프로듀서</translation>
    </message>
    <message>
        <source>监制</source>
        <translation>총괄 프로듀서</translation>
    </message>
    <message>
        <source>执行制片</source>
        <translation>라인 프로듀서</translation>
    </message>
    <message>
        <source>制片主任</source>
        <translation>제작 실장</translation>
    </message>
    <message>
        <source>副导演</source>
        <translation>조감독</translation>
    </message>
    <message>
        <source>创意总监</source>
        <translation>크리에이티브 디렉터</translation>
    </message>
    <message>
        <source>广告制片</source>
        <translation>광고 프로듀서</translation>
    </message>
    <message>
        <source>客户执行</source>
        <translation>어카운트 매니저</translation>
    </message>
    <message>
        <source>文案</source>
        <translation>카피라이터</translation>
    </message>
    <message>
        <source>美术指导</source>
        <translation>미술감독</translation>
    </message>
    <message>
        <source>造型</source>
        <translation>스타일리스트</translation>
    </message>
    <message>
        <source>机位摄影</source>
        <translation>카메라 오퍼레이터</translation>
    </message>
    <message>
        <source>灯光</source>
        <translation>조명</translation>
    </message>
    <message>
        <source>录音</source>
        <translation>녹음</translation>
    </message>
    <message>
        <source>剪辑</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>调色</source>
        <translation>컬러리스트</translation>
    </message>
    <message>
        <source>包装/动效</source>
        <translation>모션 디자이너</translation>
    </message>
    <message>
        <source>内容策划</source>
        <translation>콘텐츠 기획</translation>
    </message>
    <message>
        <source>自媒体编导</source>
        <translation>SNS 연출</translation>
    </message>
    <message>
        <source>出镜</source>
        <translation>출연</translation>
    </message>
    <message>
        <source>运营</source>
        <translation>운영</translation>
    </message>
    <message>
        <source>导播</source>
        <translation>중계 감독</translation>
    </message>
    <message>
        <source>所有者</source>
        <translation>소유자</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>관리자</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>구성원</translation>
    </message>
    <message>
        <source>器材分类·摄影</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>器材分类·镜头</source>
        <translation>렌즈</translation>
    </message>
    <message>
        <source>器材分类·灯光</source>
        <translation>조명</translation>
    </message>
    <message>
        <source>器材分类·收音</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>器材分类·美术</source>
        <translation>미술</translation>
    </message>
    <message>
        <source>器材分类·其他</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>远景</source>
        <translation>원경</translation>
    </message>
    <message>
        <source>全景</source>
        <translation>풀 숏</translation>
    </message>
    <message>
        <source>中景</source>
        <translation>미디엄 숏</translation>
    </message>
    <message>
        <source>近景</source>
        <translation>바스트 숏</translation>
    </message>
    <message>
        <source>特写</source>
        <translation>클로즈업</translation>
    </message>
    <message>
        <source>大特写</source>
        <translation>익스트림 클로즈업</translation>
    </message>
    <message>
        <source>推</source>
        <translation>푸시 인</translation>
    </message>
    <message>
        <source>拉</source>
        <translation>풀 아웃</translation>
    </message>
    <message>
        <source>摇</source>
        <translation>팬</translation>
    </message>
    <message>
        <source>移</source>
        <translation>트럭</translation>
    </message>
    <message>
        <source>跟</source>
        <translation>팔로우</translation>
    </message>
    <message>
        <source>升降</source>
        <translation>크레인</translation>
    </message>
    <message>
        <source>环绕</source>
        <translation>오빗</translation>
    </message>
    <message>
        <source>手持</source>
        <translation>핸드헬드</translation>
    </message>
    <message>
        <source>固定</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>日出</source>
        <translation>일출</translation>
    </message>
    <message>
        <source>日景</source>
        <translation>낮</translation>
    </message>
    <message>
        <source>黄昏</source>
        <translation>황혼</translation>
    </message>
    <message>
        <source>夜景</source>
        <translation>밤</translation>
    </message>
    <message>
        <source>集合</source>
        <translation>집합</translation>
    </message>
    <message>
        <source>午饭</source>
        <translation>점심</translation>
    </message>
    <message>
        <source>收工</source>
        <translation>촬영 종료</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>씬 미입력</translation>
    </message>
    <message>
        <source>这台电脑的磁盘已满，改动无法保存在本机。</source>
        <translation>이 컴퓨터의 디스크가 가득 차서 변경 사항을 이 컴퓨터에 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>本机的数据文件已损坏。</source>
        <translation>이 컴퓨터의 데이터 파일이 손상되었습니다.</translation>
    </message>
    <message>
        <source>本机数据所在的文件夹不能写入。</source>
        <translation>이 컴퓨터의 데이터가 있는 폴더에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>本机数据由更新版本的应用创建，请更新应用。</source>
        <translation>이 컴퓨터의 데이터는 더 새로운 버전의 앱으로 만들어졌습니다. 앱을 업데이트하세요.</translation>
    </message>
    <message>
        <source>本机数据文件属于其他程序。</source>
        <translation>이 컴퓨터의 데이터 파일은 다른 프로그램의 것입니다.</translation>
    </message>
    <message>
        <source>本机数据暂时无法保存。</source>
        <translation>이 컴퓨터의 데이터를 지금은 저장할 수 없습니다.</translation>
    </message>
</context>
</TS>
