<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>%lld 个镜头</source>
        <translation>샷 %lld개</translation>
    </message>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora 스토리보드</translation>
    </message>
    <message>
        <source>「%@」的内容不会删除，将回到项目创建者的个人空间；现有显式项目成员及权限保持不变。</source>
        <translation>‘%@’의 내용은 삭제되지 않고 프로젝트 생성자의 개인 공간으로 돌아갑니다. 기존 프로젝트 멤버와 권한은 그대로 유지됩니다.</translation>
    </message>
    <message>
        <source>你没有修改镜头状态的权限</source>
        <translation>샷 상태를 변경할 권한이 없습니다</translation>
    </message>
    <message>
        <source>全部标为已拍</source>
        <translation>모두 촬영 완료로 표시</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>分享 / 交付：导出长图 / PDF / CSV，或生成客户查看链接</source>
        <translation>공유 / 전달: 긴 이미지·PDF·CSV 내보내기 또는 클라이언트 보기 링크 만들기</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>보드</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>샷 리스트</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>프로젝트 삭제</translation>
    </message>
    <message>
        <source>删除项目？</source>
        <translation>프로젝트를 삭제할까요?</translation>
    </message>
    <message>
        <source>动态</source>
        <translation>활동</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>只有项目所有者可以删除整个项目</source>
        <translation>프로젝트 소유자만 전체 프로젝트를 삭제할 수 있습니다</translation>
    </message>
    <message>
        <source>可见性修改失败</source>
        <translation>공개 범위를 변경하지 못했습니다</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>화면 모드</translation>
    </message>
    <message>
        <source>完成项目</source>
        <translation>프로젝트 완료</translation>
    </message>
    <message>
        <source>完成项目？</source>
        <translation>프로젝트를 완료할까요?</translation>
    </message>
    <message>
        <source>将「%@」剩下的 %lld 个待拍 / 需重拍镜头标为已拍。已取消的镜头不变，之后可按 ⌘Z 撤销。</source>
        <translation>‘%@’의 남은 촬영 예정 / 재촬영 샷 %lld개를 촬영 완료로 표시합니다. 취소된 샷은 그대로이며 나중에 되돌릴 수 있습니다.</translation>
    </message>
    <message>
        <source>将「%@」的 %lld 个已拍 / 需重拍镜头改回待拍。已取消的镜头不变，之后可按 ⌘Z 撤销。</source>
        <translation>‘%@’의 촬영 완료 / 재촬영 샷 %lld개를 촬영 예정으로 되돌립니다. 취소된 샷은 그대로이며 나중에 되돌릴 수 있습니다.</translation>
    </message>
    <message>
        <source>将永久删除「%@」及其全部镜头、参考图、评论、通告单等数据，无法撤销。</source>
        <translation>‘%@’와 모든 샷, 참고 이미지, 댓글, 콜시트 등의 데이터가 영구히 삭제됩니다. 되돌릴 수 없습니다.</translation>
    </message>
    <message>
        <source>将项目移出团队？</source>
        <translation>프로젝트를 팀에서 뺄까요?</translation>
    </message>
    <message>
        <source>已复制客户链接</source>
        <translation>클라이언트 링크를 복사했습니다</translation>
    </message>
    <message>
        <source>已完成项目：%lld 个镜头标为已拍</source>
        <translation>프로젝트 완료: 샷 %lld개를 촬영 완료로 표시했습니다</translation>
    </message>
    <message>
        <source>已移出团队</source>
        <translation>팀에서 뺐습니다</translation>
    </message>
    <message>
        <source>已转为「%@」的团队项目</source>
        <translation>‘%@’ 팀 프로젝트로 전환했습니다</translation>
    </message>
    <message>
        <source>已重置：%lld 个镜头改回待拍</source>
        <translation>재설정: 샷 %lld개를 촬영 예정으로 되돌렸습니다</translation>
    </message>
    <message>
        <source>当前项目</source>
        <translation>현재 프로젝트</translation>
    </message>
    <message>
        <source>打印分镜板（⌘P）</source>
        <translation>스토리보드 인쇄 (Ctrl+P)</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>촬영 일정</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>显示侧边栏</source>
        <translation>사이드바 보기</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>로그인 안 됨</translation>
    </message>
    <message>
        <source>未能把项目加入团队：%@</source>
        <translation>프로젝트를 팀에 추가하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>라이트</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>다크</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>아이디어 보드</translation>
    </message>
    <message>
        <source>灵感箱</source>
        <translation>아이디어 보관함</translation>
    </message>
    <message>
        <source>用户反馈</source>
        <translation>피드백</translation>
    </message>
    <message>
        <source>确认移出</source>
        <translation>빼기</translation>
    </message>
    <message>
        <source>私密项目 · 点击管理可见范围</source>
        <translation>비공개 프로젝트 · 클릭하여 공개 범위 관리</translation>
    </message>
    <message>
        <source>移出团队失败：%@</source>
        <translation>팀에서 빼지 못했습니다: %@</translation>
    </message>
    <message>
        <source>立即同步</source>
        <translation>지금 동기화</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>대본</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>시스템 설정</translation>
    </message>
    <message>
        <source>返回项目库</source>
        <translation>프로젝트 목록으로</translation>
    </message>
    <message>
        <source>这个项目已经全部拍完</source>
        <translation>이 프로젝트는 모두 촬영되었습니다</translation>
    </message>
    <message>
        <source>这个项目的镜头都还是待拍</source>
        <translation>이 프로젝트의 샷은 모두 아직 촬영 예정입니다</translation>
    </message>
    <message>
        <source>退出「%@」后将不再看到该项目，需要对方重新邀请才能加入。</source>
        <translation>‘%@’에서 나가면 더 이상 프로젝트가 보이지 않으며, 다시 참여하려면 초대가 필요합니다.</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>退出项目</source>
        <translation>프로젝트 나가기</translation>
    </message>
    <message>
        <source>退出项目失败：%@</source>
        <translation>프로젝트에서 나가지 못했습니다: %@</translation>
    </message>
    <message>
        <source>退出项目？</source>
        <translation>프로젝트에서 나갈까요?</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>콜시트</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>재설정</translation>
    </message>
    <message>
        <source>重置拍摄进度</source>
        <translation>촬영 진행 재설정</translation>
    </message>
    <message>
        <source>重置拍摄进度？</source>
        <translation>촬영 진행을 재설정할까요?</translation>
    </message>
    <message>
        <source>链接生成失败</source>
        <translation>링크를 만들지 못했습니다</translation>
    </message>
    <message>
        <source>隐藏侧边栏</source>
        <translation>사이드바 숨기기</translation>
    </message>
    <message>
        <source>项目库</source>
        <translation>프로젝트</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>내보내기 실패</translation>
    </message>
    <message>
        <source>切换至 %@</source>
        <translation>%@(으)로 전환</translation>
    </message>
    <message>
        <source>关闭停靠脚本</source>
        <translation>고정된 스크립트 닫기</translation>
    </message>
    <message>
        <source>打开停靠脚本</source>
        <translation>스크립트 고정해서 열기</translation>
    </message>
    <message>
        <source>%@ · %lld 个镜头</source>
        <translation>%@ · 샷 %lld개</translation>
    </message>
    <message>
        <source>未命名项目</source>
        <translation>제목 없는 프로젝트</translation>
    </message>
    <message>
        <source>%@ · 镜 %@</source>
        <translation>%@ · 샷 %@</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>프로젝트</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>샷</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>현재</translation>
    </message>
    <message>
        <source>场次顺序与其他成员同时的调整冲突，部分调整未被采用，请核对拍摄排期。</source>
        <translation>장면 순서가 다른 멤버가 동시에 한 재정렬과 충돌하여 일부 변경이 적용되지 않았습니다. 촬영 일정을 확인하세요.</translation>
    </message>
    <message>
        <source>%@ 拍摄日的部分修改与其他成员同时的修改冲突，未被采用，请核对通告单。</source>
        <translation>%@ 촬영일에 대한 변경 중 일부가 다른 멤버가 동시에 한 변경과 충돌하여 적용되지 않았습니다. 콜시트를 확인하세요.</translation>
    </message>
    <message>
        <source>镜头 %@ 的“%@”已被其他成员更新，你的修改未被采用，可在动态中恢复。</source>
        <translation>샷 %@의 “%@”을(를) 다른 멤버가 업데이트하여 내 변경이 적용되지 않았습니다. 활동에서 되돌릴 수 있습니다.</translation>
    </message>
    <message>
        <source>自定义列</source>
        <translation>사용자 지정 열</translation>
    </message>
    <message>
        <source>镜头顺序</source>
        <translation>샷 순서</translation>
    </message>
    <message>
        <source>镜头 %@ 已被其他成员删除，你在删除之后的修改（%@）随之删除，可在动态中恢复。</source>
        <translation>샷 %@이(가) 다른 멤버에 의해 삭제되었습니다. 삭제 후 수정한 내용(%@)도 함께 삭제되었습니다. 활동에서 복원할 수 있습니다.</translation>
    </message>
    <message>
        <source>你已无法访问项目「%@」，本机未发送的修改仍保留在这里，可复制或导出。</source>
        <translation>프로젝트 ‘%@’에 더 이상 접근할 수 없습니다. 보내지 않은 변경 사항은 이 컴퓨터에 남아 있어 복사하거나 내보낼 수 있습니다.</translation>
    </message>
</context>
</TS>
