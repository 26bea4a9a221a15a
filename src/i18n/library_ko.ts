<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ · %lld 个镜头</source>
        <translation>%@ · 샷 %lld개</translation>
    </message>
    <message>
        <source>%lld 个</source>
        <translation>%lld개</translation>
    </message>
    <message>
        <source>%lld 个成员 · %lld 个项目</source>
        <translation>멤버 %lld명 · 프로젝트 %lld개</translation>
    </message>
    <message>
        <source>%lld 个成员 · 默认%@</source>
        <translation>멤버 %lld명 · 기본 %@</translation>
    </message>
    <message>
        <source>%lld 个镜头</source>
        <translation>샷 %lld개</translation>
    </message>
    <message>
        <source>%lld 个项目 · 只有你自己</source>
        <translation>프로젝트 %lld개 · 나만</translation>
    </message>
    <message>
        <source>yyyy 年 M 月 d 日</source>
        <translation>yyyy년 M월 d일</translation>
    </message>
    <message>
        <source>个人空间</source>
        <translation>개인 공간</translation>
    </message>
    <message>
        <source>从模板或空白开始</source>
        <translation>템플릿 또는 빈 프로젝트로 시작</translation>
    </message>
    <message>
        <source>你还没有加入任何团队</source>
        <translation>아직 참여한 팀이 없습니다</translation>
    </message>
    <message>
        <source>例：品牌 TVC · Velmora咖啡</source>
        <translation>예: 브랜드 TVC · Velmora 커피</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>先创建团队，之后就能把这个项目转进去。</source>
        <translation>먼저 팀을 만들면 이 프로젝트를 옮길 수 있습니다.</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>공유 / 전달</translation>
    </message>
    <message>
        <source>创建团队</source>
        <translation>팀 만들기</translation>
    </message>
    <message>
        <source>创建项目</source>
        <translation>프로젝트 만들기</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>프로젝트 삭제</translation>
    </message>
    <message>
        <source>加入项目</source>
        <translation>프로젝트 참여</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>불러오는 중…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>只有你自己 · %lld 个项目</source>
        <translation>나만 · 프로젝트 %lld개</translation>
    </message>
    <message>
        <source>团队设置</source>
        <translation>팀 설정</translation>
    </message>
    <message>
        <source>复制客户链接</source>
        <translation>클라이언트 링크 복사</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>完成项目…</source>
        <translation>프로젝트 완료…</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>클라이언트</translation>
    </message>
    <message>
        <source>客户 / 品牌（选填）</source>
        <translation>클라이언트 / 브랜드(선택)</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>샷 목록 가져오기</translation>
    </message>
    <message>
        <source>导入的分镜项目</source>
        <translation>가져온 콘티 프로젝트</translation>
    </message>
    <message>
        <source>将「%@」转入团队</source>
        <translation>“%@”을(를) 팀으로 이동</translation>
    </message>
    <message>
        <source>将创建 %lld 个镜头并添加 %lld 张参考图，创建后可继续编辑。</source>
        <translation>샷 %lld개와 참고 이미지 %lld장이 만들어집니다. 만든 후에도 편집할 수 있습니다.</translation>
    </message>
    <message>
        <source>将创建 %lld 个镜头，创建后可继续编辑。</source>
        <translation>샷 %lld개가 만들어집니다. 만든 후에도 편집할 수 있습니다.</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>완료됨</translation>
    </message>
    <message>
        <source>已选择</source>
        <translation>선택됨</translation>
    </message>
    <message>
        <source>打开项目</source>
        <translation>프로젝트 열기</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>촬영일</translation>
    </message>
    <message>
        <source>拍摄进度</source>
        <translation>촬영 진행률</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>새 프로젝트</translation>
    </message>
    <message>
        <source>无法保存</source>
        <translation>저장할 수 없음</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>설정 안 됨</translation>
    </message>
    <message>
        <source>未选择</source>
        <translation>선택 안 됨</translation>
    </message>
    <message>
        <source>本机保存失败，请重试：%@</source>
        <translation>이 기기에 저장하지 못했습니다. 다시 시도하세요: %@</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>正在转入…</source>
        <translation>이동 중…</translation>
    </message>
    <message>
        <source>点右上角「新建项目」开始。</source>
        <translation>오른쪽 위의 “새 프로젝트”로 시작하세요.</translation>
    </message>
    <message>
        <source>画幅</source>
        <translation>화면 비율</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>移出团队</source>
        <translation>팀에서 제거</translation>
    </message>
    <message>
        <source>管理成员</source>
        <translation>멤버 관리</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>编辑项目</source>
        <translation>프로젝트 편집</translation>
    </message>
    <message>
        <source>设为团队可见</source>
        <translation>팀에 공개</translation>
    </message>
    <message>
        <source>设为私密</source>
        <translation>비공개로 설정</translation>
    </message>
    <message>
        <source>试用示例</source>
        <translation>예시 사용해 보기</translation>
    </message>
    <message>
        <source>请先登录后再创建项目，当前填写的内容会保留。</source>
        <translation>프로젝트를 만들려면 먼저 로그인하세요. 입력한 내용은 유지됩니다.</translation>
    </message>
    <message>
        <source>账号已切换，请返回后重新创建。当前填写的内容会保留。</source>
        <translation>계정이 바뀌었습니다. 돌아가서 다시 만드세요. 입력한 내용은 유지됩니다.</translation>
    </message>
    <message>
        <source>转为团队项目</source>
        <translation>팀 프로젝트로 전환</translation>
    </message>
    <message>
        <source>转入「%@」</source>
        <translation>“%@”(으)로 이동</translation>
    </message>
    <message>
        <source>转入团队</source>
        <translation>팀으로 이동</translation>
    </message>
    <message>
        <source>还没有项目</source>
        <translation>아직 프로젝트가 없습니다</translation>
    </message>
    <message>
        <source>退出项目</source>
        <translation>프로젝트 나가기</translation>
    </message>
    <message>
        <source>重置拍摄进度…</source>
        <translation>촬영 진행률 초기화…</translation>
    </message>
    <message>
        <source>镜头数</source>
        <translation>샷 수</translation>
    </message>
    <message>
        <source>项目信息</source>
        <translation>프로젝트 정보</translation>
    </message>
    <message>
        <source>项目内容和创建者不会改变。转入后，团队成员按团队默认权限访问。</source>
        <translation>프로젝트 내용과 만든 사람은 바뀌지 않습니다. 이동 후 팀원은 팀 기본 권한으로 접근합니다.</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>프로젝트 이름</translation>
    </message>
    <message>
        <source>项目权限</source>
        <translation>프로젝트 권한</translation>
    </message>
    <message>
        <source>从飞书导入</source>
        <translation>Feishu에서 가져오기</translation>
    </message>
</context>
</TS>
