<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message numerus="yes">
        <source>%lld 个镜头</source>
        <translation>
            <numerusform>%lld shot</numerusform>
            <numerusform>%lld shots</numerusform>
        </translation>
    </message>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora Storyboard</translation>
    </message>
    <message>
        <source>「%@」的内容不会删除，将回到项目创建者的个人空间；现有显式项目成员及权限保持不变。</source>
        <translation>The content of "%@" is kept and returns to the creator's personal space; its explicit members and their permissions stay as they are.</translation>
    </message>
    <message>
        <source>你没有修改镜头状态的权限</source>
        <translation>You don't have permission to change shot statuses</translation>
    </message>
    <message>
        <source>全部标为已拍</source>
        <translation>Mark All as Shot</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>分享 / 交付：导出长图 / PDF / CSV，或生成客户查看链接</source>
        <translation>Share / deliver: export a long image, PDF or CSV, or create a client view link</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>Shot List</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>Delete Project</translation>
    </message>
    <message>
        <source>删除项目？</source>
        <translation>Delete Project?</translation>
    </message>
    <message>
        <source>动态</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>只有项目所有者可以删除整个项目</source>
        <translation>Only the project owner can delete the whole project</translation>
    </message>
    <message>
        <source>可见性修改失败</source>
        <translation>Couldn't change the visibility</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>完成项目</source>
        <translation>Complete Project</translation>
    </message>
    <message>
        <source>完成项目？</source>
        <translation>Complete Project?</translation>
    </message>
    <message>
        <source>将「%@」剩下的 %lld 个待拍 / 需重拍镜头标为已拍。已取消的镜头不变，之后可按 ⌘Z 撤销。</source>
        <translation>Mark the remaining %2$lld pending / reshoot shots of "%1$@" as shot. Cancelled shots stay as they are; you can undo this later.</translation>
    </message>
    <message>
        <source>将「%@」的 %lld 个已拍 / 需重拍镜头改回待拍。已取消的镜头不变，之后可按 ⌘Z 撤销。</source>
        <translation>Set the %2$lld shot / reshoot shots of "%1$@" back to pending. Cancelled shots stay as they are; you can undo this later.</translation>
    </message>
    <message>
        <source>将永久删除「%@」及其全部镜头、参考图、评论、通告单等数据，无法撤销。</source>
        <translation>"%@" and all its shots, reference images, comments, call sheets and other data will be deleted permanently. This can't be undone.</translation>
    </message>
    <message>
        <source>将项目移出团队？</source>
        <translation>Remove Project from Team?</translation>
    </message>
    <message>
        <source>已复制客户链接</source>
        <translation>Client link copied</translation>
    </message>
    <message numerus="yes">
        <source>已完成项目：%lld 个镜头标为已拍</source>
        <translation>
            <numerusform>Project completed: %lld shot marked as shot</numerusform>
            <numerusform>Project completed: %lld shots marked as shot</numerusform>
        </translation>
    </message>
    <message>
        <source>已移出团队</source>
        <translation>Removed from the team</translation>
    </message>
    <message>
        <source>已转为「%@」的团队项目</source>
        <translation>Now a project of the team "%@"</translation>
    </message>
    <message numerus="yes">
        <source>已重置：%lld 个镜头改回待拍</source>
        <translation>
            <numerusform>Reset: %lld shot back to pending</numerusform>
            <numerusform>Reset: %lld shots back to pending</numerusform>
        </translation>
    </message>
    <message>
        <source>当前项目</source>
        <translation>Current Project</translation>
    </message>
    <message>
        <source>打印分镜板（⌘P）</source>
        <translation>Print Storyboard (Ctrl+P)</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>显示侧边栏</source>
        <translation>Show Sidebar</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Not signed in</translation>
    </message>
    <message>
        <source>未能把项目加入团队：%@</source>
        <translation>Couldn't add the project to the team: %@</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>Idea Board</translation>
    </message>
    <message>
        <source>灵感箱</source>
        <translation>Idea Inbox</translation>
    </message>
    <message>
        <source>用户反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>确认移出</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>私密项目 · 点击管理可见范围</source>
        <translation>Private project · click to manage who can see it</translation>
    </message>
    <message>
        <source>移出团队失败：%@</source>
        <translation>Couldn't remove from the team: %@</translation>
    </message>
    <message>
        <source>立即同步</source>
        <translation>Sync Now</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>返回项目库</source>
        <translation>Back to Projects</translation>
    </message>
    <message>
        <source>这个项目已经全部拍完</source>
        <translation>Every shot of this project is already shot</translation>
    </message>
    <message>
        <source>这个项目的镜头都还是待拍</source>
        <translation>Every shot of this project is still pending</translation>
    </message>
    <message>
        <source>退出「%@」后将不再看到该项目，需要对方重新邀请才能加入。</source>
        <translation>After leaving "%@" you will no longer see it; you need a new invitation to join again.</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Sign Out</translation>
    </message>
    <message>
        <source>退出项目</source>
        <translation>Leave Project</translation>
    </message>
    <message>
        <source>退出项目失败：%@</source>
        <translation>Couldn't leave the project: %@</translation>
    </message>
    <message>
        <source>退出项目？</source>
        <translation>Leave Project?</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>Call Sheet</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>重置拍摄进度</source>
        <translation>Reset Shooting Progress</translation>
    </message>
    <message>
        <source>重置拍摄进度？</source>
        <translation>Reset Shooting Progress?</translation>
    </message>
    <message>
        <source>链接生成失败</source>
        <translation>Couldn't create the link</translation>
    </message>
    <message>
        <source>隐藏侧边栏</source>
        <translation>Hide Sidebar</translation>
    </message>
    <message>
        <source>项目库</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export Failed</translation>
    </message>
    <message>
        <source>切换至 %@</source>
        <translation>Switch to %@</translation>
    </message>
    <message>
        <source>关闭停靠脚本</source>
        <translation>Close docked script</translation>
    </message>
    <message>
        <source>打开停靠脚本</source>
        <translation>Open docked script</translation>
    </message>
    <message numerus="yes">
        <source>%@ · %lld 个镜头</source>
        <translation>
            <numerusform>%@ · %lld shot</numerusform>
            <numerusform>%@ · %lld shots</numerusform>
        </translation>
    </message>
    <message>
        <source>未命名项目</source>
        <translation>Untitled project</translation>
    </message>
    <message>
        <source>%@ · 镜 %@</source>
        <translation>%@ · Shot %@</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>场次顺序与其他成员同时的调整冲突，部分调整未被采用，请核对拍摄排期。</source>
        <translation>The scene order clashed with another member's reordering made at the same time; some of your changes were not applied. Please check the shooting schedule.</translation>
    </message>
    <message>
        <source>%@ 拍摄日的部分修改与其他成员同时的修改冲突，未被采用，请核对通告单。</source>
        <translation>Some of your changes to the shoot day of %@ clashed with another member's changes made at the same time and were not applied. Please check the call sheet.</translation>
    </message>
    <message>
        <source>镜头 %@ 的“%@”已被其他成员更新，你的修改未被采用，可在动态中恢复。</source>
        <translation>Shot %@: another member updated “%@” after you, so your change was not applied. You can bring it back from the activity feed.</translation>
    </message>
    <message>
        <source>自定义列</source>
        <translation>Custom columns</translation>
    </message>
    <message>
        <source>镜头顺序</source>
        <translation>Shot order</translation>
    </message>
    <message>
        <source>镜头 %@ 已被其他成员删除，你在删除之后的修改（%@）随之删除，可在动态中恢复。</source>
        <translation>Shot %@ was deleted by another member; your edits made after the delete (%@) went with it. You can restore it from Activity.</translation>
    </message>
    <message>
        <source>你已无法访问项目「%@」，本机未发送的修改仍保留在这里，可复制或导出。</source>
        <translation>You no longer have access to the project “%@”. Your unsent changes stay on this computer, where you can copy or export them.</translation>
    </message>
</context>
</TS>
