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
        <source>%@ %lld 个镜头</source>
        <translation>%@ 샷 %lld개</translation>
    </message>
    <message>
        <source>%@ · %@ · %lld 个镜头</source>
        <translation>%@ · %@ · 샷 %lld개</translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@초</translation>
    </message>
    <message>
        <source>%@-拍摄计划.pdf</source>
        <translation>%@-촬영계획.pdf</translation>
    </message>
    <message>
        <source>%lld 个场景</source>
        <translation>씬 %lld개</translation>
    </message>
    <message>
        <source>%lld 个镜头</source>
        <translation>샷 %lld개</translation>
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
        <source>%lld 镜 · 时长未填</source>
        <translation>%lld샷 · 길이 미입력</translation>
    </message>
    <message>
        <source>%@-分镜.png</source>
        <translation>%@-스토리보드.png</translation>
    </message>
    <message>
        <source>%@-分镜板.pdf</source>
        <translation>%@-보드.pdf</translation>
    </message>
    <message>
        <source>%@-分镜表.csv</source>
        <translation>%@-샷리스트.csv</translation>
    </message>
    <message>
        <source>%@-分镜表.pdf</source>
        <translation>%@-샷리스트.pdf</translation>
    </message>
    <message>
        <source>A4 %@ · 共 %lld 页</source>
        <translation>A4 %@ · 총 %lld페이지</translation>
    </message>
    <message>
        <source>A4 分页，分镜板 / 分镜表</source>
        <translation>A4 페이지, 보드 / 샷 리스트</translation>
    </message>
    <message>
        <source>CSV 表格</source>
        <translation>CSV 표</translation>
    </message>
    <message>
        <source>PDF 分镜</source>
        <translation>PDF 스토리보드</translation>
    </message>
    <message>
        <source>PDF 生成失败，请重试</source>
        <translation>PDF를 만들지 못했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora 스토리보드</translation>
    </message>
    <message>
        <source>Velmora分镜 · Quorvane</source>
        <translation>Velmora 스토리보드 · Quorvane</translation>
    </message>
    <message>
        <source>· 参考图 %lld/%lld</source>
        <translation>· 참고 이미지 %lld/%lld</translation>
    </message>
    <message>
        <source>一整张图，发微信 / 群聊</source>
        <translation>한 장의 긴 이미지, 채팅용</translation>
    </message>
    <message>
        <source>人员</source>
        <translation>인원</translation>
    </message>
    <message>
        <source>今日场次</source>
        <translation>오늘의 씬</translation>
    </message>
    <message>
        <source>今日场次 / 镜头</source>
        <translation>오늘 씬 / 샷</translation>
    </message>
    <message>
        <source>停车</source>
        <translation>주차</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>全部参考图</source>
        <translation>모든 참고 이미지</translation>
    </message>
    <message>
        <source>全部镜头</source>
        <translation>모든 샷</translation>
    </message>
    <message>
        <source>其余参考图按续卡跟排印出，关闭仅导封面</source>
        <translation>나머지 참고 이미지는 이어지는 카드에 인쇄, 끄면 대표 이미지만</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>공유 / 전달</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>보드</translation>
    </message>
    <message>
        <source>分镜板 PDF 已导出</source>
        <translation>보드 PDF를 내보냈습니다</translation>
    </message>
    <message>
        <source>分镜板生成失败，请重试</source>
        <translation>보드를 만들지 못했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>샷 리스트</translation>
    </message>
    <message>
        <source>包含项目进度</source>
        <translation>프로젝트 진행률 포함</translation>
    </message>
    <message>
        <source>去掉括号动作提示</source>
        <translation>괄호 속 동작 지시 제거</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>참고 이미지</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>대사</translation>
    </message>
    <message>
        <source>台词：</source>
        <translation>대사: </translation>
    </message>
    <message>
        <source>器材清单 · 已到 %lld/%lld</source>
        <translation>장비 목록 · 도착 %lld/%lld</translation>
    </message>
    <message>
        <source>场景数</source>
        <translation>씬 수</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>메모</translation>
    </message>
    <message>
        <source>备注/机位：</source>
        <translation>메모/카메라 위치: </translation>
    </message>
    <message>
        <source>复制纯口播文本</source>
        <translation>내레이션 텍스트 복사</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>날씨</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>촬영 기록</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>클라이언트</translation>
    </message>
    <message>
        <source>导出 CSV 表格</source>
        <translation>CSV 표 내보내기</translation>
    </message>
    <message>
        <source>导出 PDF 分镜表</source>
        <translation>PDF 샷 리스트 내보내기</translation>
    </message>
    <message>
        <source>导出 TXT</source>
        <translation>TXT 내보내기</translation>
    </message>
    <message>
        <source>导出全部镜头字段与自定义列，可直接用 Excel / Numbers 打开。</source>
        <translation>모든 샷 필드와 사용자 열을 내보내며 Excel / Numbers에서 바로 열 수 있습니다.</translation>
    </message>
    <message>
        <source>导出分镜板 PDF</source>
        <translation>보드 PDF 내보내기</translation>
    </message>
    <message>
        <source>导出拍摄计划 PDF</source>
        <translation>촬영 계획 PDF 내보내기</translation>
    </message>
    <message>
        <source>导出提词纯文本</source>
        <translation>프롬프터 텍스트 내보내기</translation>
    </message>
    <message>
        <source>导出时间</source>
        <translation>내보낸 시간</translation>
    </message>
    <message>
        <source>导出纯文本 Word</source>
        <translation>텍스트 Word 내보내기</translation>
    </message>
    <message>
        <source>导出范围</source>
        <translation>내보내기 범위</translation>
    </message>
    <message>
        <source>导出设置</source>
        <translation>내보내기 설정</translation>
    </message>
    <message>
        <source>导出长图</source>
        <translation>긴 이미지 내보내기</translation>
    </message>
    <message>
        <source>已去除 Markdown 与字色，可直接导入其他提词器</source>
        <translation>Markdown과 글자색을 제거했습니다. 다른 프롬프터에 바로 불러올 수 있습니다</translation>
    </message>
    <message>
        <source>已去除 Markdown、字色与镜号，可直接导入其他提词器</source>
        <translation>Markdown, 글자색, 샷 번호를 제거했습니다. 다른 프롬프터에 바로 불러올 수 있습니다</translation>
    </message>
    <message>
        <source>已取消 %lld</source>
        <translation>취소됨 %lld</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>내보냈습니다</translation>
    </message>
    <message>
        <source>已拍 %lld/%lld</source>
        <translation>촬영 완료 %lld/%lld</translation>
    </message>
    <message>
        <source>已按 %@ 推荐</source>
        <translation>%@ 기준 추천</translation>
    </message>
    <message>
        <source>带上所有参考图，关闭仅导封面</source>
        <translation>모든 참고 이미지 포함, 끄면 대표 이미지만</translation>
    </message>
    <message>
        <source>当前没有可导出的正文</source>
        <translation>내보낼 본문이 없습니다</translation>
    </message>
    <message>
        <source>当天流程</source>
        <translation>당일 진행</translation>
    </message>
    <message>
        <source>当天流程 · 预计收工 %@</source>
        <translation>당일 일정 · 예상 종료 %@</translation>
    </message>
    <message>
        <source>待拍 %lld</source>
        <translation>촬영 예정 %lld</translation>
    </message>
    <message>
        <source>成片时长</source>
        <translation>러닝타임</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>인쇄</translation>
    </message>
    <message>
        <source>拍摄地点</source>
        <translation>촬영 장소</translation>
    </message>
    <message>
        <source>拍摄备注 / 机位</source>
        <translation>촬영 메모 / 카메라 위치</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>촬영일</translation>
    </message>
    <message>
        <source>拍摄计划 PDF</source>
        <translation>촬영 계획 PDF</translation>
    </message>
    <message>
        <source>拍摄计划 PDF 生成失败，请重试</source>
        <translation>촬영 계획 PDF를 만들지 못했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>拍摄顺序</source>
        <translation>촬영 순서</translation>
    </message>
    <message>
        <source>按场景分组并合计预估时长，A4 分页适合现场通告与制片统筹。</source>
        <translation>씬별로 묶고 예상 길이를 합산합니다. A4 페이지로 현장 공지와 제작 관리에 적합합니다.</translation>
    </message>
    <message>
        <source>按场景分组，给现场 / 制片</source>
        <translation>씬별 정리, 현장 / 제작용</translation>
    </message>
    <message>
        <source>提词纯文本</source>
        <translation>프롬프터 텍스트</translation>
    </message>
    <message>
        <source>文件没有写入，请换个位置重试。</source>
        <translation>파일을 쓰지 못했습니다. 다른 위치에서 다시 시도하세요.</translation>
    </message>
    <message>
        <source>无参考图</source>
        <translation>참고 이미지 없음</translation>
    </message>
    <message>
        <source>日出 · 日落</source>
        <translation>일출 · 일몰</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>날짜</translation>
    </message>
    <message>
        <source>时长未填</source>
        <translation>길이 미입력</translation>
    </message>
    <message>
        <source>暂无镜头</source>
        <translation>아직 샷이 없습니다</translation>
    </message>
    <message>
        <source>最近医院</source>
        <translation>가까운 병원</translation>
    </message>
    <message>
        <source>未分场</source>
        <translation>씬 미지정</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>标签</source>
        <translation>태그</translation>
    </message>
    <message>
        <source>标签：%@</source>
        <translation>태그: %@</translation>
    </message>
    <message>
        <source>横向</source>
        <translation>가로</translation>
    </message>
    <message>
        <source>版式</source>
        <translation>레이아웃</translation>
    </message>
    <message>
        <source>现场开机</source>
        <translation>촬영 시작</translation>
    </message>
    <message>
        <source>用 Excel / Numbers 打开</source>
        <translation>Excel / Numbers로 열기</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>移除 (停一拍)、（微笑）、【停顿】 等括号内提示词</source>
        <translation>(한 박자), （微笑）, 【停顿】 같은 괄호 속 지시를 지웁니다</translation>
    </message>
    <message>
        <source>第 %lld 拍摄日</source>
        <translation>촬영 %lld일 차</translation>
    </message>
    <message>
        <source>第 %lld 页</source>
        <translation>%lld페이지</translation>
    </message>
    <message>
        <source>第 %lld 页 / 共 %lld 页</source>
        <translation>%lld / %lld페이지</translation>
    </message>
    <message>
        <source>筛选结果</source>
        <translation>필터 결과</translation>
    </message>
    <message>
        <source>类型 / 画幅</source>
        <translation>유형 / 화면비</translation>
    </message>
    <message>
        <source>紧急联系</source>
        <translation>비상 연락처</translation>
    </message>
    <message>
        <source>约 </source>
        <translation>약 </translation>
    </message>
    <message>
        <source>纯文本预览</source>
        <translation>텍스트 미리보기</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>세로</translation>
    </message>
    <message>
        <source>纸张方向</source>
        <translation>용지 방향</translation>
    </message>
    <message>
        <source>网格卡片 · A4 共 %lld 页</source>
        <translation>그리드 카드 · A4 총 %lld페이지</translation>
    </message>
    <message>
        <source>网格密度</source>
        <translation>그리드 밀도</translation>
    </message>
    <message>
        <source>表格清单 · 适合发客户审阅</source>
        <translation>표 목록 · 클라이언트 검토용</translation>
    </message>
    <message>
        <source>逐图续排所有参考图，关闭仅导封面</source>
        <translation>모든 참고 이미지를 차례로 배치, 끄면 대표 이미지만</translation>
    </message>
    <message>
        <source>通告单-%@-%@</source>
        <translation>콜시트-%@-%@</translation>
    </message>
    <message>
        <source>镜号,景别,运镜,焦段,场景时段,拍摄场景,时长(秒),状态,画面内容,台词,拍摄备注,实拍记录,标签</source>
        <translation>샷 번호,샷 크기,카메라 무빙,초점 거리,시간대,촬영 장소,길이(초),상태,화면 내용,대사,촬영 메모,촬영 기록,태그</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>샷 %@</translation>
    </message>
    <message>
        <source>镜头 %@ · 参考图（续）</source>
        <translation>샷 %@ · 참고 이미지(계속)</translation>
    </message>
    <message>
        <source>镜头数</source>
        <translation>샷 수</translation>
    </message>
    <message>
        <source>镜头清单</source>
        <translation>샷 리스트</translation>
    </message>
    <message>
        <source>长图</source>
        <translation>긴 이미지</translation>
    </message>
    <message>
        <source>长图生成失败，请重试</source>
        <translation>긴 이미지를 만들지 못했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>集合时间</source>
        <translation>집합 시간</translation>
    </message>
    <message>
        <source>需重拍 %lld</source>
        <translation>재촬영 %lld</translation>
    </message>
    <message>
        <source>项目画幅 %@，推荐横向</source>
        <translation>프로젝트 화면비 %@, 가로 추천</translation>
    </message>
    <message>
        <source>项目画幅 %@，推荐纵向</source>
        <translation>프로젝트 화면비 %@, 세로 추천</translation>
    </message>
    <message>
        <source>餐食</source>
        <translation>식사</translation>
    </message>
    <message>
        <source>首页显示拍摄进度，发给客户时可关闭</source>
        <translation>첫 페이지에 촬영 진행률 표시, 클라이언트용은 끄기</translation>
    </message>
    <message>
        <source>（续）</source>
        <translation> (계속)</translation>
    </message>
    <message>
        <source>客户审阅</source>
        <translation>클라이언트 리뷰</translation>
    </message>
    <message>
        <source>%lld 项</source>
        <translation>%lld개</translation>
    </message>
    <message>
        <source>人员到场</source>
        <translation>인원 소집</translation>
    </message>
    <message>
        <source>以「仅查看」身份加入 · 7 天有效</source>
        <translation>‘보기 전용’으로 참여 · 7일간 유효</translation>
    </message>
    <message>
        <source>免登录 · 只读分镜板、表格和参考图</source>
        <translation>로그인 없이 · 스토리보드, 표, 참고 이미지 읽기 전용</translation>
    </message>
    <message>
        <source>公开查看链接</source>
        <translation>공개 보기 링크</translation>
    </message>
    <message>
        <source>公开链接已复制</source>
        <translation>공개 링크를 복사했습니다</translation>
    </message>
    <message>
        <source>公开链接已开启并复制</source>
        <translation>공개 링크를 켜고 복사했습니다</translation>
    </message>
    <message>
        <source>分享链接</source>
        <translation>공유 링크</translation>
    </message>
    <message>
        <source>到场</source>
        <translation>집합</translation>
    </message>
    <message>
        <source>发布版本给客户逐镜反馈，在这里看意见</source>
        <translation>버전을 게시해 고객에게 컷별 피드백을 받고 여기서 확인</translation>
    </message>
    <message>
        <source>只有项目所有者或项目管理员可以管理公开链接。</source>
        <translation>프로젝트 소유자 또는 프로젝트 관리자만 공개 링크를 관리할 수 있습니다.</translation>
    </message>
    <message>
        <source>场次 %lld · %@</source>
        <translation>씬 %lld · %@</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>링크 복사</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>导出文件</source>
        <translation>파일 내보내기</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>拍摄场地</source>
        <translation>촬영 장소</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>촬영 메모</translation>
    </message>
    <message>
        <source>拿到链接的人都能看；关闭后立即失效</source>
        <translation>링크가 있는 누구나 볼 수 있으며, 끄면 즉시 무효가 됩니다</translation>
    </message>
    <message>
        <source>操作失败：%@</source>
        <translation>작업 실패: %@</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>이름 없음</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>씬 미입력</translation>
    </message>
    <message>
        <source>点击「复制链接」生成项目邀请链接</source>
        <translation>‘링크 복사’를 눌러 프로젝트 초대 링크 만들기</translation>
    </message>
    <message>
        <source>用餐</source>
        <translation>식사</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>전화</translation>
    </message>
    <message>
        <source>紧急联系人</source>
        <translation>비상 연락처</translation>
    </message>
    <message>
        <source>给客户看</source>
        <translation>고객용</translation>
    </message>
    <message>
        <source>职位</source>
        <translation>직책</translation>
    </message>
    <message>
        <source>邀请协作者</source>
        <translation>협업자 초대</translation>
    </message>
    <message>
        <source>邀请链接</source>
        <translation>초대 링크</translation>
    </message>
    <message>
        <source>邀请链接已复制</source>
        <translation>초대 링크를 복사했습니다</translation>
    </message>
    <message>
        <source>邀请链接生成失败</source>
        <translation>초대 링크를 만들지 못했습니다</translation>
    </message>
    <message>
        <source>需登录 · 加入项目后在 App 里查看，可再调整权限</source>
        <translation>로그인 필요 · 참여 후 앱에서 보기, 권한은 나중에 변경 가능</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>(화면 내용 없음)</translation>
    </message>
    <message>
        <source>PDF 分镜表</source>
        <translation>PDF 샷 리스트</translation>
    </message>
    <message>
        <source>分镜板 PDF</source>
        <translation>보드 PDF</translation>
    </message>
    <message>
        <source>正在生成%@…请勿关闭窗口</source>
        <translation>%@ 생성 중… 창을 닫지 마세요</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>내보내기 실패</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>长图太高</source>
        <translation>긴 이미지가 너무 깁니다</translation>
    </message>
    <message>
        <source>这张长图高 %lld 像素，很多看图软件只能打开不超过 %lld 像素高的图片。可以先筛选一部分镜头，分几次导出。</source>
        <translation>이 긴 이미지는 높이가 %lld픽셀입니다. 많은 이미지 뷰어는 높이 %lld픽셀까지의 이미지만 열 수 있습니다. 샷을 일부 필터링해 여러 번에 나누어 내보낼 수 있습니다.</translation>
    </message>
    <message>
        <source>仍然导出</source>
        <translation>그래도 내보내기</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>STORYBOARD</source>
        <translation>스토리보드</translation>
    </message>
    <message>
        <source>SHOT LIST</source>
        <translation>샷 리스트</translation>
    </message>
    <message>
        <source>SHOOTING SCHEDULE</source>
        <translation>촬영 일정표</translation>
    </message>
    <message>
        <source>CALL SHEET</source>
        <translation>콜시트</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@초</translation>
    </message>
    <message>
        <source>已导出：%@</source>
        <translation>내보냄: %@</translation>
    </message>
    <message>
        <source>这个文件夹不能写入，请换个位置导出。</source>
        <translation>이 폴더에 쓸 수 없습니다. 다른 위치로 내보내세요.</translation>
    </message>
    <message>
        <source>导出位置所在的磁盘已满，请腾出空间或换个位置导出。</source>
        <translation>내보낼 위치의 디스크가 가득 찼습니다. 공간을 확보하거나 다른 위치로 내보내세요.</translation>
    </message>
</context>
</TS>
