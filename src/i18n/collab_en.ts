<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source> @了你</source>
        <translation> mentioned you</translation>
    </message>
    <message>
        <source> · 角色：</source>
        <translation> · Role: </translation>
    </message>
    <message>
        <source> 修改了 </source>
        <translation> changed </translation>
    </message>
    <message>
        <source> 创建了项目 </source>
        <translation> created the project </translation>
    </message>
    <message>
        <source> 删除了 </source>
        <translation> deleted </translation>
    </message>
    <message>
        <source> 加入了项目</source>
        <translation> joined the project</translation>
    </message>
    <message>
        <source> 在 </source>
        <translation> in </translation>
    </message>
    <message>
        <source> 把 </source>
        <translation> set </translation>
    </message>
    <message>
        <source> 把你排入 </source>
        <translation> scheduled you in </translation>
    </message>
    <message>
        <source> 改为 </source>
        <translation> to </translation>
    </message>
    <message>
        <source> 更新了成员权限</source>
        <translation> updated a member's access</translation>
    </message>
    <message>
        <source> 更新了项目信息</source>
        <translation> updated the project details</translation>
    </message>
    <message>
        <source> 有新动态</source>
        <translation> has new activity</translation>
    </message>
    <message>
        <source> 添加了 </source>
        <translation> added </translation>
    </message>
    <message>
        <source> 的</source>
        <translation>'s </translation>
    </message>
    <message>
        <source> 的 %@%@</source>
        <translation>: %@%@</translation>
    </message>
    <message>
        <source> 的状态改为 </source>
        <translation> status to </translation>
    </message>
    <message>
        <source> 移除了成员</source>
        <translation> removed a member</translation>
    </message>
    <message>
        <source> 等%lld项</source>
        <translation> and more (%lld)</translation>
    </message>
    <message>
        <source> 编辑了 </source>
        <translation> edited </translation>
    </message>
    <message>
        <source> 评论了 </source>
        <translation> commented on </translation>
    </message>
    <message>
        <source> 退出了项目</source>
        <translation> left the project</translation>
    </message>
    <message>
        <source> 邀请你加入 </source>
        <translation> invited you to </translation>
    </message>
    <message>
        <source>%@ · %@</source>
        <translation>%@ · %@</translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@ s</translation>
    </message>
    <message>
        <source>%@填为 </source>
        <translation>%@ set to </translation>
    </message>
    <message>
        <source>%@改为 </source>
        <translation>%@ to </translation>
    </message>
    <message>
        <source>%@由 </source>
        <translation>%@ from </translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld min ago</translation>
    </message>
    <message numerus="yes">
        <source>%lld 天前</source>
        <translation>
            <numerusform>%lld day ago</numerusform>
            <numerusform>%lld days ago</numerusform>
        </translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld h ago</translation>
    </message>
    <message>
        <source>%lld 条待处理 · %lld 次确认</source>
        <translation>%lld open · %lld approvals</translation>
    </message>
    <message>
        <source>V%lld %@</source>
        <translation>V%lld %@</translation>
    </message>
    <message>
        <source>V%lld · 审阅反馈</source>
        <translation>V%lld · Review feedback</translation>
    </message>
    <message>
        <source>「%@」</source>
        <translation>"%@"</translation>
    </message>
    <message>
        <source>举报失败：%@</source>
        <translation>Report failed: %@</translation>
    </message>
    <message>
        <source>举报将通知项目所有者处理；明显违规的内容会在 24 小时内被移除。</source>
        <translation>The project owner will be notified; clearly violating content is removed within 24 hours.</translation>
    </message>
    <message>
        <source>举报评论</source>
        <translation>Report Comment</translation>
    </message>
    <message>
        <source>举报这条评论</source>
        <translation>Report this comment</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>全部已读</source>
        <translation>Mark All Read</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>关闭链接</source>
        <translation>Close Link</translation>
    </message>
    <message>
        <source>其他不当内容</source>
        <translation>Other inappropriate content</translation>
    </message>
    <message>
        <source>写评论…，输入 @ 提及成员</source>
        <translation>Write a comment… type @ to mention a member</translation>
    </message>
    <message>
        <source>分享链接</source>
        <translation>Share links</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>just now</translation>
    </message>
    <message>
        <source>创建者</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除 V%lld</source>
        <translation>Delete V%lld</translation>
    </message>
    <message numerus="yes">
        <source>删除了 %lld 张参考图</source>
        <translation>
            <numerusform>removed %lld reference image</numerusform>
            <numerusform>removed %lld reference images</numerusform>
        </translation>
    </message>
    <message>
        <source>删除审阅版本</source>
        <translation>Delete Review Version</translation>
    </message>
    <message>
        <source>删除审阅版本？</source>
        <translation>Delete the review version?</translation>
    </message>
    <message>
        <source>删除评论</source>
        <translation>Delete Comment</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>动态</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>发布新审阅版本</source>
        <translation>Publish New Review Version</translation>
    </message>
    <message>
        <source>发布此版本？</source>
        <translation>Publish this version?</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>取消屏蔽 · %@</source>
        <translation>Unblock · %@</translation>
    </message>
    <message>
        <source>取消屏蔽失败：%@</source>
        <translation>Unblock failed: %@</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>回复并标记已处理</source>
        <translation>Reply and Mark Handled</translation>
    </message>
    <message numerus="yes">
        <source>图册已满，%lld 张图片未恢复</source>
        <translation>
            <numerusform>The gallery is full; %lld image was not restored</numerusform>
            <numerusform>The gallery is full; %lld images were not restored</numerusform>
        </translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>Time of day</translation>
    </message>
    <message>
        <source>垃圾信息</source>
        <translation>Spam</translation>
    </message>
    <message>
        <source>处理说明（客户可见）</source>
        <translation>Handling note (visible to the client)</translation>
    </message>
    <message>
        <source>备注/机位</source>
        <translation>Notes / camera</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy Link</translation>
    </message>
    <message>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>Take Notes</translation>
    </message>
    <message>
        <source>审阅 V%lld 已发布，可分享链接给客户。</source>
        <translation>Review V%lld is published; share the link with your client.</translation>
    </message>
    <message>
        <source>审阅版本</source>
        <translation>Review Versions</translation>
    </message>
    <message>
        <source>客户姓名由对方自行填写，不代表实名认证或电子签名。</source>
        <translation>Client names are typed in by the clients and are neither verified identities nor electronic signatures.</translation>
    </message>
    <message>
        <source>客户审阅</source>
        <translation>Client Review</translation>
    </message>
    <message>
        <source>客户审阅服务尚未就绪，请稍后再试。</source>
        <translation>Client review is not available yet. Please try again later.</translation>
    </message>
    <message>
        <source>将公开当前已同步的画面内容、台词、备注与全部参考图快照。不包含实拍记录。后续修改项目不会改变此版本。</source>
        <translation>A snapshot of the synced picture content, dialogue, notes and all reference images will be published. Take notes are not included. Later changes to the project do not change this version.</translation>
    </message>
    <message>
        <source>将永久删除 V%lld 的审阅内容、图片副本、全部反馈和确认记录，无法恢复。链接立即失效，已发出的图片链接最多仍有效 5 分钟。项目原图不受影响；如果只想停止访问，请选择关闭链接。</source>
        <translation>The review content, image copies, all feedback and approvals of V%lld will be deleted for good. The link stops working at once; image links already handed out may work for up to 5 minutes. The project's own images are not affected. To stop access only, close the link instead.</translation>
    </message>
    <message>
        <source>尚未完成，未公开。重试会继续本版本，不会重复发布。</source>
        <translation>Not finished and not public. Retrying continues this version and will not publish it twice.</translation>
    </message>
    <message>
        <source>屏蔽失败：%@</source>
        <translation>Block failed: %@</translation>
    </message>
    <message>
        <source>屏蔽此人</source>
        <translation>Block This Person</translation>
    </message>
    <message>
        <source>已取消屏蔽。</source>
        <translation>Unblocked.</translation>
    </message>
    <message>
        <source>已处理</source>
        <translation>Handled</translation>
    </message>
    <message>
        <source>已屏蔽 %lld</source>
        <translation>Blocked %lld</translation>
    </message>
    <message>
        <source>已屏蔽用户</source>
        <translation>Blocked user</translation>
    </message>
    <message>
        <source>已屏蔽该用户，其评论将不再对你显示。</source>
        <translation>User blocked. Their comments will no longer be shown to you.</translation>
    </message>
    <message>
        <source>已恢复</source>
        <translation>Restored</translation>
    </message>
    <message>
        <source>已收到举报。我们会在 24 小时内处理明显违规的内容，感谢你的反馈。</source>
        <translation>Report received. Clearly violating content is dealt with within 24 hours. Thank you for your feedback.</translation>
    </message>
    <message>
        <source>已确认此版本</source>
        <translation>approved this version</translation>
    </message>
    <message>
        <source>待处理</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>Members</translation>
    </message>
    <message>
        <source>我</source>
        <translation>Me</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>拍摄通告</source>
        <translation>the call sheet</translation>
    </message>
    <message>
        <source>提及 %@</source>
        <translation>Mention %@</translation>
    </message>
    <message>
        <source>提及成员</source>
        <translation>Mention a member</translation>
    </message>
    <message>
        <source>整体反馈</source>
        <translation>Overall feedback</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>昨天 %@</source>
        <translation>Yesterday %@</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>Shot size</translation>
    </message>
    <message>
        <source>暂无动态</source>
        <translation>No activity yet</translation>
    </message>
    <message>
        <source>暂时没有新通知</source>
        <translation>No new notifications</translation>
    </message>
    <message>
        <source>更换了参考图</source>
        <translation>replaced the reference images</translation>
    </message>
    <message>
        <source>更换了封面</source>
        <translation>changed the cover</translation>
    </message>
    <message>
        <source>更早</source>
        <translation>Earlier</translation>
    </message>
    <message>
        <source>有新动态时会在这里提醒你</source>
        <translation>You'll be notified here when something happens</translation>
    </message>
    <message>
        <source>本周</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>某成员</source>
        <translation>A member</translation>
    </message>
    <message>
        <source>查看反馈</source>
        <translation>View Feedback</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>正在同步并保存审阅版本…</source>
        <translation>Syncing and saving the review version…</translation>
    </message>
    <message numerus="yes">
        <source>添加了 %lld 张参考图</source>
        <translation>
            <numerusform>added %lld reference image</numerusform>
            <numerusform>added %lld reference images</numerusform>
        </translation>
    </message>
    <message>
        <source>清空了 %@</source>
        <translation>cleared %@</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>版本已删除，图片副本将由后台清理。</source>
        <translation>The version is deleted; its image copies are cleaned up by the server.</translation>
    </message>
    <message>
        <source>版本说明（选填，例如：调整开场）</source>
        <translation>Version note (optional, e.g. new opening)</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>独立版本链接，有效期 30 天，可随时关闭。拿到链接的人可查看与反馈，但不能编辑项目。</source>
        <translation>Each version has its own link, valid for 30 days and closable at any time. Anyone with the link can view and give feedback but cannot edit the project.</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>Picture Content</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>管理已屏蔽用户</source>
        <translation>Manage blocked users</translation>
    </message>
    <message>
        <source>继续发布</source>
        <translation>Continue Publishing</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>评论未发送，请重试。</source>
        <translation>The comment was not sent. Please try again.</translation>
    </message>
    <message>
        <source>调整了参考图顺序</source>
        <translation>reordered the reference images</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>Camera move</translation>
    </message>
    <message>
        <source>还没有反馈，客户提交后点击刷新查看。 </source>
        <translation>No feedback yet. Once the client submits, press Refresh to see it. </translation>
    </message>
    <message>
        <source>还没有审阅版本。发布后在这里查看客户反馈。</source>
        <translation>No review versions yet. After publishing, client feedback appears here.</translation>
    </message>
    <message>
        <source>还没有评论，开始批注吧</source>
        <translation>No comments yet. Start annotating</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>重新启用</source>
        <translation>Enable Again</translation>
    </message>
    <message>
        <source>重新打开反馈</source>
        <translation>Reopen Feedback</translation>
    </message>
    <message>
        <source>链接已关闭</source>
        <translation>Link closed</translation>
    </message>
    <message>
        <source>链接已启用，有效至 %@</source>
        <translation>Link active until %@</translation>
    </message>
    <message>
        <source>链接已过期</source>
        <translation>Link expired</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>Shot %@</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>项目仍有待同步更改，请先联网完成同步，再发布审阅版本。</source>
        <translation>The project still has changes waiting to sync. Go online and finish syncing, then publish the review version.</translation>
    </message>
    <message>
        <source>骚扰或辱骂</source>
        <translation>Harassment or abuse</translation>
    </message>
    <message>
        <source>，权限：</source>
        <translation>, access: </translation>
    </message>
    <message>
        <source>在浏览器中打开</source>
        <translation>Open in Browser</translation>
    </message>
</context>
<context>
    <name>qv/revert</name>
    <message>
        <source>已撤销</source>
        <translation>Reverted</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Revert</translation>
    </message>
</context>
<context>
    <name>qv/person</name>
    <message>
        <source>成员</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>（%@ 在删除之后的修改随之删除：%@）</source>
        <translation> (%@'s edits made after the delete went with it: %@)</translation>
    </message>
    <message>
        <source>，你在删除之后的修改（%@）随之删除，可在动态中恢复</source>
        <translation>; your edits made after the delete (%@) went with it. Restore it from Activity</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source> 几乎同时修改了 </source>
        <translation> edited at almost the same time: </translation>
    </message>
    <message>
        <source>，你的修改（%@）已被覆盖，可在动态中恢复</source>
        <translation>; your edit (%@) was overwritten. Restore it from Activity</translation>
    </message>
</context>
</TS>
