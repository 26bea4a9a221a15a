<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source> @了你</source>
        <translation>에서 회원님을 언급했습니다</translation>
    </message>
    <message>
        <source> · 角色：</source>
        <translation> · 역할: </translation>
    </message>
    <message>
        <source> 修改了 </source>
        <translation> 수정: </translation>
    </message>
    <message>
        <source> 创建了项目 </source>
        <translation> 프로젝트 생성: </translation>
    </message>
    <message>
        <source> 删除了 </source>
        <translation> 삭제: </translation>
    </message>
    <message>
        <source> 加入了项目</source>
        <translation> 프로젝트에 참여함</translation>
    </message>
    <message>
        <source> 在 </source>
        <translation> 님이 </translation>
    </message>
    <message>
        <source> 把 </source>
        <translation> 님이 </translation>
    </message>
    <message>
        <source> 把你排入 </source>
        <translation> 님이 회원님을 배정: </translation>
    </message>
    <message>
        <source> 改为 </source>
        <translation> → </translation>
    </message>
    <message>
        <source> 更新了成员权限</source>
        <translation> 멤버 권한을 변경함</translation>
    </message>
    <message>
        <source> 更新了项目信息</source>
        <translation> 프로젝트 정보를 변경함</translation>
    </message>
    <message>
        <source> 有新动态</source>
        <translation> 새 활동이 있습니다</translation>
    </message>
    <message>
        <source> 添加了 </source>
        <translation> 추가: </translation>
    </message>
    <message>
        <source> 的</source>
        <translation>의 </translation>
    </message>
    <message>
        <source> 的 %@%@</source>
        <translation>의 %@%@</translation>
    </message>
    <message>
        <source> 的状态改为 </source>
        <translation> 상태 변경: </translation>
    </message>
    <message>
        <source> 移除了成员</source>
        <translation> 멤버를 제거함</translation>
    </message>
    <message>
        <source> 等%lld项</source>
        <translation> 외 (%lld개)</translation>
    </message>
    <message>
        <source> 编辑了 </source>
        <translation> 편집: </translation>
    </message>
    <message>
        <source> 评论了 </source>
        <translation> 댓글: </translation>
    </message>
    <message>
        <source> 退出了项目</source>
        <translation> 프로젝트에서 나감</translation>
    </message>
    <message>
        <source> 邀请你加入 </source>
        <translation> 님이 회원님을 초대: </translation>
    </message>
    <message>
        <source>%@ · %@</source>
        <translation>%@ · %@</translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@초</translation>
    </message>
    <message>
        <source>%@填为 </source>
        <translation>%@ 입력: </translation>
    </message>
    <message>
        <source>%@改为 </source>
        <translation>%@ 변경: </translation>
    </message>
    <message>
        <source>%@由 </source>
        <translation>%@ </translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld분 전</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld일 전</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld시간 전</translation>
    </message>
    <message>
        <source>%lld 条待处理 · %lld 次确认</source>
        <translation>미처리 %lld건 · 확인 %lld회</translation>
    </message>
    <message>
        <source>V%lld %@</source>
        <translation>V%lld %@</translation>
    </message>
    <message>
        <source>V%lld · 审阅反馈</source>
        <translation>V%lld · 리뷰 피드백</translation>
    </message>
    <message>
        <source>「%@」</source>
        <translation>“%@”</translation>
    </message>
    <message>
        <source>举报失败：%@</source>
        <translation>신고 실패: %@</translation>
    </message>
    <message>
        <source>举报将通知项目所有者处理；明显违规的内容会在 24 小时内被移除。</source>
        <translation>프로젝트 소유자에게 알립니다. 명백한 위반 내용은 24시간 이내에 삭제됩니다.</translation>
    </message>
    <message>
        <source>举报评论</source>
        <translation>댓글 신고</translation>
    </message>
    <message>
        <source>举报这条评论</source>
        <translation>이 댓글 신고</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>오늘</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>全部已读</source>
        <translation>모두 읽음</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>关闭链接</source>
        <translation>링크 닫기</translation>
    </message>
    <message>
        <source>其他不当内容</source>
        <translation>기타 부적절한 내용</translation>
    </message>
    <message>
        <source>写评论…，输入 @ 提及成员</source>
        <translation>댓글 작성… @로 멤버 언급</translation>
    </message>
    <message>
        <source>分享链接</source>
        <translation>공유 링크</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>방금</translation>
    </message>
    <message>
        <source>创建者</source>
        <translation>만든 사람</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>删除 V%lld</source>
        <translation>V%lld 삭제</translation>
    </message>
    <message>
        <source>删除了 %lld 张参考图</source>
        <translation>참고 이미지 %lld장 삭제</translation>
    </message>
    <message>
        <source>删除审阅版本</source>
        <translation>리뷰 버전 삭제</translation>
    </message>
    <message>
        <source>删除审阅版本？</source>
        <translation>리뷰 버전을 삭제할까요?</translation>
    </message>
    <message>
        <source>删除评论</source>
        <translation>댓글 삭제</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>动态</source>
        <translation>활동</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>참고 이미지</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>게시</translation>
    </message>
    <message>
        <source>发布新审阅版本</source>
        <translation>새 리뷰 버전 게시</translation>
    </message>
    <message>
        <source>发布此版本？</source>
        <translation>이 버전을 게시할까요?</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>보내기</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>取消屏蔽 · %@</source>
        <translation>차단 해제 · %@</translation>
    </message>
    <message>
        <source>取消屏蔽失败：%@</source>
        <translation>차단 해제 실패: %@</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>대사</translation>
    </message>
    <message>
        <source>回复并标记已处理</source>
        <translation>답장하고 처리됨으로 표시</translation>
    </message>
    <message>
        <source>图册已满，%lld 张图片未恢复</source>
        <translation>갤러리가 가득 차서 이미지 %lld장을 복원하지 못했습니다</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>시간대</translation>
    </message>
    <message>
        <source>垃圾信息</source>
        <translation>스팸</translation>
    </message>
    <message>
        <source>处理说明（客户可见）</source>
        <translation>처리 메모(클라이언트에게 표시)</translation>
    </message>
    <message>
        <source>备注/机位</source>
        <translation>메모/카메라 위치</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>링크 복사</translation>
    </message>
    <message>
        <source>好</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>촬영 기록</translation>
    </message>
    <message>
        <source>审阅 V%lld 已发布，可分享链接给客户。</source>
        <translation>리뷰 V%lld이(가) 게시되었습니다. 클라이언트에게 링크를 공유하세요.</translation>
    </message>
    <message>
        <source>审阅版本</source>
        <translation>리뷰 버전</translation>
    </message>
    <message>
        <source>客户姓名由对方自行填写，不代表实名认证或电子签名。</source>
        <translation>클라이언트 이름은 본인이 입력한 것으로 실명 인증이나 전자 서명이 아닙니다.</translation>
    </message>
    <message>
        <source>客户审阅</source>
        <translation>클라이언트 리뷰</translation>
    </message>
    <message>
        <source>客户审阅服务尚未就绪，请稍后再试。</source>
        <translation>클라이언트 리뷰 서비스가 아직 준비되지 않았습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>将公开当前已同步的画面内容、台词、备注与全部参考图快照。不包含实拍记录。后续修改项目不会改变此版本。</source>
        <translation>동기화된 화면 내용, 대사, 메모와 모든 참고 이미지의 스냅샷을 공개합니다. 촬영 기록은 포함되지 않습니다. 이후 프로젝트를 수정해도 이 버전은 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>将永久删除 V%lld 的审阅内容、图片副本、全部反馈和确认记录，无法恢复。链接立即失效，已发出的图片链接最多仍有效 5 分钟。项目原图不受影响；如果只想停止访问，请选择关闭链接。</source>
        <translation>V%lld의 리뷰 내용, 이미지 사본, 모든 피드백과 확인 기록이 영구 삭제되며 복구할 수 없습니다. 링크는 즉시 무효화되고, 이미 전달된 이미지 링크는 최대 5분간 유효합니다. 프로젝트 원본 이미지는 영향을 받지 않습니다. 접근만 막으려면 링크를 닫으세요.</translation>
    </message>
    <message>
        <source>尚未完成，未公开。重试会继续本版本，不会重复发布。</source>
        <translation>완료되지 않아 공개되지 않았습니다. 다시 시도하면 이 버전을 이어서 게시하며 중복 게시되지 않습니다.</translation>
    </message>
    <message>
        <source>屏蔽失败：%@</source>
        <translation>차단 실패: %@</translation>
    </message>
    <message>
        <source>屏蔽此人</source>
        <translation>이 사람 차단</translation>
    </message>
    <message>
        <source>已取消屏蔽。</source>
        <translation>차단을 해제했습니다.</translation>
    </message>
    <message>
        <source>已处理</source>
        <translation>처리됨</translation>
    </message>
    <message>
        <source>已屏蔽 %lld</source>
        <translation>차단됨 %lld</translation>
    </message>
    <message>
        <source>已屏蔽用户</source>
        <translation>차단된 사용자</translation>
    </message>
    <message>
        <source>已屏蔽该用户，其评论将不再对你显示。</source>
        <translation>사용자를 차단했습니다. 이 사용자의 댓글은 더 이상 표시되지 않습니다.</translation>
    </message>
    <message>
        <source>已恢复</source>
        <translation>복원됨</translation>
    </message>
    <message>
        <source>已收到举报。我们会在 24 小时内处理明显违规的内容，感谢你的反馈。</source>
        <translation>신고가 접수되었습니다. 명백한 위반 내용은 24시간 이내에 처리됩니다. 의견을 보내 주셔서 감사합니다.</translation>
    </message>
    <message>
        <source>已确认此版本</source>
        <translation>이 버전을 확인함</translation>
    </message>
    <message>
        <source>待处理</source>
        <translation>처리 대기</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>복원</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>구성원</translation>
    </message>
    <message>
        <source>我</source>
        <translation>나</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>촬영 장소</translation>
    </message>
    <message>
        <source>拍摄通告</source>
        <translation>촬영 공지</translation>
    </message>
    <message>
        <source>提及 %@</source>
        <translation>%@ 언급</translation>
    </message>
    <message>
        <source>提及成员</source>
        <translation>멤버 언급</translation>
    </message>
    <message>
        <source>整体反馈</source>
        <translation>전체 피드백</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>어제</translation>
    </message>
    <message>
        <source>昨天 %@</source>
        <translation>어제 %@</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>샷 크기</translation>
    </message>
    <message>
        <source>暂无动态</source>
        <translation>활동 없음</translation>
    </message>
    <message>
        <source>暂时没有新通知</source>
        <translation>새 알림이 없습니다</translation>
    </message>
    <message>
        <source>更换了参考图</source>
        <translation>참고 이미지를 교체함</translation>
    </message>
    <message>
        <source>更换了封面</source>
        <translation>커버를 변경함</translation>
    </message>
    <message>
        <source>更早</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>有新动态时会在这里提醒你</source>
        <translation>새 활동이 있으면 여기에서 알려 드립니다</translation>
    </message>
    <message>
        <source>本周</source>
        <translation>이번 주</translation>
    </message>
    <message>
        <source>某成员</source>
        <translation>멤버</translation>
    </message>
    <message>
        <source>查看反馈</source>
        <translation>피드백 보기</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>태그</translation>
    </message>
    <message>
        <source>正在同步并保存审阅版本…</source>
        <translation>동기화하고 리뷰 버전을 저장하는 중…</translation>
    </message>
    <message>
        <source>添加了 %lld 张参考图</source>
        <translation>참고 이미지 %lld장 추가</translation>
    </message>
    <message>
        <source>清空了 %@</source>
        <translation>%@ 비움</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>초점 거리</translation>
    </message>
    <message>
        <source>版本已删除，图片副本将由后台清理。</source>
        <translation>버전을 삭제했습니다. 이미지 사본은 서버에서 정리됩니다.</translation>
    </message>
    <message>
        <source>版本说明（选填，例如：调整开场）</source>
        <translation>버전 메모(선택, 예: 오프닝 조정)</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>独立版本链接，有效期 30 天，可随时关闭。拿到链接的人可查看与反馈，但不能编辑项目。</source>
        <translation>버전마다 별도 링크가 있으며 30일간 유효하고 언제든 닫을 수 있습니다. 링크가 있는 사람은 보고 피드백할 수 있지만 프로젝트를 편집할 수는 없습니다.</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>화면 내용</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>空</source>
        <translation>비어 있음</translation>
    </message>
    <message>
        <source>管理已屏蔽用户</source>
        <translation>차단된 사용자 관리</translation>
    </message>
    <message>
        <source>继续发布</source>
        <translation>게시 계속</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>댓글</translation>
    </message>
    <message>
        <source>评论未发送，请重试。</source>
        <translation>댓글을 보내지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>调整了参考图顺序</source>
        <translation>참고 이미지 순서를 변경함</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>카메라 무빙</translation>
    </message>
    <message>
        <source>还没有反馈，客户提交后点击刷新查看。 </source>
        <translation>아직 피드백이 없습니다. 클라이언트가 제출하면 새로고침을 누르세요. </translation>
    </message>
    <message>
        <source>还没有审阅版本。发布后在这里查看客户反馈。</source>
        <translation>아직 리뷰 버전이 없습니다. 게시 후 여기에서 클라이언트 피드백을 확인하세요.</translation>
    </message>
    <message>
        <source>还没有评论，开始批注吧</source>
        <translation>아직 댓글이 없습니다. 의견을 남겨 보세요</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>重新启用</source>
        <translation>다시 사용</translation>
    </message>
    <message>
        <source>重新打开反馈</source>
        <translation>피드백 다시 열기</translation>
    </message>
    <message>
        <source>链接已关闭</source>
        <translation>링크가 닫혔습니다</translation>
    </message>
    <message>
        <source>链接已启用，有效至 %@</source>
        <translation>링크 사용 중, %@까지 유효</translation>
    </message>
    <message>
        <source>链接已过期</source>
        <translation>링크가 만료되었습니다</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>샷 번호</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>샷 %@</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>샷</translation>
    </message>
    <message>
        <source>项目仍有待同步更改，请先联网完成同步，再发布审阅版本。</source>
        <translation>프로젝트에 아직 동기화되지 않은 변경이 있습니다. 온라인에서 동기화를 마친 후 리뷰 버전을 게시하세요.</translation>
    </message>
    <message>
        <source>骚扰或辱骂</source>
        <translation>괴롭힘 또는 욕설</translation>
    </message>
    <message>
        <source>，权限：</source>
        <translation>, 권한: </translation>
    </message>
    <message>
        <source>在浏览器中打开</source>
        <translation>브라우저에서 열기</translation>
    </message>
</context>
<context>
    <name>qv/revert</name>
    <message>
        <source>已撤销</source>
        <translation>되돌림</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>되돌리기</translation>
    </message>
</context>
<context>
    <name>qv/person</name>
    <message>
        <source>成员</source>
        <translation>멤버</translation>
    </message>
    <message>
        <source>（%@ 在删除之后的修改随之删除：%@）</source>
        <translation> (삭제 후 %@ 님의 수정도 함께 삭제됨: %@)</translation>
    </message>
    <message>
        <source>，你在删除之后的修改（%@）随之删除，可在动态中恢复</source>
        <translation>. 삭제 후 수정한 내용(%@)도 함께 삭제되었습니다. 활동에서 복원할 수 있습니다</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source> 几乎同时修改了 </source>
        <translation> 님이 거의 동시에 수정함: </translation>
    </message>
    <message>
        <source>，你的修改（%@）已被覆盖，可在动态中恢复</source>
        <translation>. 내 수정(%@)이 덮어쓰였습니다. 활동에서 복원할 수 있습니다</translation>
    </message>
</context>
</TS>
