<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<!-- shots -->
<context>
    <name>qv</name>
    <message>
        <source>✗ 推送失败：%@</source>
        <translation>✗ Push failed: %@</translation>
    </message>
    <message>
        <source>未能保存本机项目，请重试：%@</source>
        <translation>Could not save the project on this device. Please try again: %@</translation>
    </message>
    <message>
        <source>未能保存本机更改，请重试：%@</source>
        <translation>Could not save your changes on this device. Please try again: %@</translation>
    </message>
    <message>
        <source>未能保存本机状态，请重试：%@</source>
        <translation>Could not save the status on this device. Please try again: %@</translation>
    </message>
    <message>
        <source>镜头 %@ 尚未同步：%@</source>
        <translation>Shot %@ is not synced yet: %@</translation>
    </message>
    <message>
        <source>镜头 %@ 的参考图文件不在本机，已跳过上传：%@</source>
        <translation>A reference image of shot %@ is not on this device and was not uploaded: %@</translation>
    </message>
    <message>
        <source>镜头拉取失败：%@</source>
        <translation>Could not fetch shots: %@</translation>
    </message>
    <message>
        <source>镜头追赶失败：%@</source>
        <translation>Could not catch up on shots: %@</translation>
    </message>
    <message>
        <source>镜头删除失败：%@</source>
        <translation>Could not delete the shot: %@</translation>
    </message>
    <message>
        <source>恢复镜头失败：%@</source>
        <translation>Could not restore the shot: %@</translation>
    </message>
</context>
<!-- projects -->
<context>
    <name>qv</name>
    <message>
        <source>没有找到这个昵称或邮箱对应的注册用户</source>
        <translation>No registered user has this nickname or e-mail address</translation>
    </message>
    <message>
        <source>有多个同名用户，请改用对方的邮箱添加</source>
        <translation>Several users share this name; add the person by e-mail instead</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>User</translation>
    </message>
    <message>
        <source>成员拉取失败：%@</source>
        <translation>Could not load members: %@</translation>
    </message>
    <message>
        <source>请使用编辑脚本时的账号重试。</source>
        <translation>Please retry with the account that edited the script.</translation>
    </message>
    <message>
        <source>脚本保存时间无效，请重试。</source>
        <translation>The script's save time is invalid. Please try again.</translation>
    </message>
    <message>
        <source>没有生成邀请链接，请稍后重试</source>
        <translation>No invite link was created. Please try again later</translation>
    </message>
    <message>
        <source>邀请链接服务还没配置完成。请先在 Supabase 执行 invite_links.sql。</source>
        <translation>The invite link service is not set up yet. Run invite_links.sql in Supabase first.</translation>
    </message>
    <message>
        <source>无法生成邀请链接：需要项目所有者或可编辑权限，且该项目需已同步到云端。</source>
        <translation>Cannot create an invite link: you need to be the project owner or have edit access, and the project must be synced to the cloud.</translation>
    </message>
    <message>
        <source>只有团队所有者可以转让所有权。</source>
        <translation>Only the team owner can transfer ownership.</translation>
    </message>
    <message>
        <source>目标用户已不在团队中，请刷新成员列表后重试。</source>
        <translation>That user is no longer in the team. Refresh the member list and try again.</translation>
    </message>
    <message>
        <source>暂时无法转让所有权，请检查网络后重试。</source>
        <translation>Ownership cannot be transferred right now. Check your network and try again.</translation>
    </message>
    <message>
        <source>团队拉取失败：%@</source>
        <translation>Could not load teams: %@</translation>
    </message>
    <message>
        <source>团队成员拉取失败：%@</source>
        <translation>Could not load team members: %@</translation>
    </message>
    <message>
        <source>这个项目已经在团队里了。</source>
        <translation>This project is already in a team.</translation>
    </message>
    <message>
        <source>项目不存在或已被删除，请刷新项目列表。</source>
        <translation>The project does not exist or was deleted. Refresh the project list.</translation>
    </message>
    <message>
        <source>只有项目所有者可以把个人项目转为团队项目。</source>
        <translation>Only the project owner can turn a personal project into a team project.</translation>
    </message>
    <message>
        <source>你已不在这个团队中，请刷新团队列表后重试。</source>
        <translation>You are no longer in this team. Refresh the team list and try again.</translation>
    </message>
    <message>
        <source>暂时无法转入，请检查网络后重试。</source>
        <translation>The project cannot be moved right now. Check your network and try again.</translation>
    </message>
    <message>
        <source>拉取失败：%@</source>
        <translation>Could not load projects: %@</translation>
    </message>
    <message>
        <source>项目删除失败：%@</source>
        <translation>Could not delete the project: %@</translation>
    </message>
</context>
</TS>
