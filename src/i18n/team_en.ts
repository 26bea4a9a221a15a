<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>添加协作者</source>
        <translation>Add Collaborator</translation>
    </message>
    <message>
        <source>对方的注册邮箱或昵称</source>
        <translation>Their registered email or nickname</translation>
    </message>
    <message>
        <source>邮箱或昵称</source>
        <translation>Email or Nickname</translation>
    </message>
    <message>
        <source>如 摄影</source>
        <translation>e.g. Cinematographer</translation>
    </message>
    <message>
        <source>职位（可选）</source>
        <translation>Role (optional)</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>添加中…</source>
        <translation>Adding…</translation>
    </message>
    <message>
        <source>添加失败</source>
        <translation>Could not add</translation>
    </message>
    <message>
        <source>添加失败：%@</source>
        <translation>Could not add: %@</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>创建团队</source>
        <translation>Create Team</translation>
    </message>
    <message>
        <source>团队名称</source>
        <translation>Team Name</translation>
    </message>
    <message>
        <source>例如：Velmora创作组</source>
        <translation>e.g. Velmora Studio</translation>
    </message>
    <message>
        <source>之后可在单个项目里单独调整某人的权限。</source>
        <translation>You can adjust a person's permission in a single project later.</translation>
    </message>
    <message>
        <source>团队头像（选填）</source>
        <translation>Team Avatar (optional)</translation>
    </message>
    <message>
        <source>创建中…</source>
        <translation>Creating…</translation>
    </message>
    <message>
        <source>无法读取所选图片。</source>
        <translation>The chosen picture cannot be read.</translation>
    </message>
    <message>
        <source>创建团队失败：%@</source>
        <translation>Could not create the team: %@</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>Never expires</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>你</source>
        <translation>You</translation>
    </message>
    <message>
        <source>项目成员</source>
        <translation>Project member</translation>
    </message>
    <message>
        <source>永久有效</source>
        <translation>Never expires</translation>
    </message>
    <message>
        <source>有效至 %@</source>
        <translation>Valid until %@</translation>
    </message>
    <message>
        <source>加入项目 / 团队</source>
        <translation>Join Project / Team</translation>
    </message>
    <message>
        <source>粘贴他人分享的邀请链接，自动识别并加入对方的项目或团队。</source>
        <translation>Paste an invite link someone shared; it is recognised and you join their project or team.</translation>
    </message>
    <message>
        <source>在此粘贴分享链接</source>
        <translation>Paste the shared link here</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>加入</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>加入中…</source>
        <translation>Joining…</translation>
    </message>
    <message>
        <source>没有识别到有效的分享链接</source>
        <translation>No valid share link found</translation>
    </message>
    <message>
        <source>项目已加入</source>
        <translation>Project joined</translation>
    </message>
    <message>
        <source>加入失败：链接无效或已过期</source>
        <translation>Could not join: the link is invalid or has expired</translation>
    </message>
    <message>
        <source>已加入团队</source>
        <translation>Team joined</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>User</translation>
    </message>
    <message>
        <source>设职位</source>
        <translation>Set role</translation>
    </message>
    <message>
        <source>创建者</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>团队默认</source>
        <translation>Team default</translation>
    </message>
    <message>
        <source>单独设置</source>
        <translation>Set individually</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>恢复团队默认</source>
        <translation>Restore Team Default</translation>
    </message>
    <message>
        <source>移除成员</source>
        <translation>Remove Member</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>Action Failed</translation>
    </message>
    <message>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>可见性修改失败</source>
        <translation>Couldn't change the visibility</translation>
    </message>
    <message>
        <source>撤销邀请失败：%@</source>
        <translation>Could not revoke the invite: %@</translation>
    </message>
    <message>
        <source>更新权限失败：%@</source>
        <translation>Could not update the permission: %@</translation>
    </message>
    <message>
        <source>更新职位失败：%@</source>
        <translation>Could not update the role: %@</translation>
    </message>
    <message>
        <source>移除成员失败：%@</source>
        <translation>Could not remove the member: %@</translation>
    </message>
    <message>
        <source>仅项目所有者、项目管理员或团队管理者可切换可见性</source>
        <translation>Only the project owner, a project admin or a team manager can change the visibility</translation>
    </message>
    <message>
        <source>属于团队「%@」</source>
        <translation>Belongs to team "%@"</translation>
    </message>
    <message>
        <source>团队可见</source>
        <translation>Visible to Team</translation>
    </message>
    <message>
        <source>全体团队成员按默认权限自动可进。</source>
        <translation>Every team member gets in with the default permission.</translation>
    </message>
    <message>
        <source>私密</source>
        <translation>Private</translation>
    </message>
    <message>
        <source>仅你单独添加的成员可见。</source>
        <translation>Only the members you added yourself can see it.</translation>
    </message>
    <message>
        <source>可见范围</source>
        <translation>Visibility</translation>
    </message>
    <message>
        <source>仅单独邀请的成员</source>
        <translation>Individually invited members only</translation>
    </message>
    <message>
        <source>包含团队成员与单独邀请成员</source>
        <translation>Team members and individually invited members</translation>
    </message>
    <message>
        <source>还没有成员</source>
        <translation>No members yet</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>Members</translation>
    </message>
    <message>
        <source>加入后</source>
        <translation>Joins as</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Valid for</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy Link</translation>
    </message>
    <message>
        <source>可修改和删除项目内容，但不能管理成员、公开链接或删除整个项目。</source>
        <translation>Can change and delete project content, but cannot manage members, public links or delete the whole project.</translation>
    </message>
    <message>
        <source>邀请链接</source>
        <translation>Invite Link</translation>
    </message>
    <message>
        <source>持有链接的人可直接加入此项目</source>
        <translation>Anyone with the link can join this project</translation>
    </message>
    <message>
        <source>已生成的邀请链接</source>
        <translation>Invite Links Created</translation>
    </message>
    <message>
        <source>可查看创建者并随时撤销，最多显示最近 20 条。</source>
        <translation>See who created each link and revoke it any time; the latest 20 are shown.</translation>
    </message>
    <message>
        <source>%@ 创建 · %@</source>
        <translation>Created by %@ · %@</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Choose Picture</translation>
    </message>
    <message>
        <source>点击头像或拖入图片，选图后可拖动缩放裁剪</source>
        <translation>Click the avatar or drop a picture, then drag and zoom to crop</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>上传中…</source>
        <translation>Uploading…</translation>
    </message>
    <message>
        <source>更换头像</source>
        <translation>Change Avatar</translation>
    </message>
    <message>
        <source>团队成员</source>
        <translation>Team Members</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>添加失败：找不到该用户或无权限</source>
        <translation>Could not add: user not found or no permission</translation>
    </message>
    <message>
        <source>移除成员？</source>
        <translation>Remove Member?</translation>
    </message>
    <message>
        <source>将把 %@ 移出本团队，其对团队项目的访问一并收回。</source>
        <translation>%@ will be removed from this team and lose access to the team's projects.</translation>
    </message>
    <message>
        <source>移除「%@」</source>
        <translation>Remove "%@"</translation>
    </message>
    <message>
        <source>转让团队所有权？</source>
        <translation>Transfer Team Ownership?</translation>
    </message>
    <message>
        <source>%@ 将成为团队的唯一所有者；你会自动变为管理员，仍可管理团队。</source>
        <translation>%@ will become the team's only owner; you become an admin and can still manage the team.</translation>
    </message>
    <message>
        <source>转让给「%@」</source>
        <translation>Transfer to "%@"</translation>
    </message>
    <message numerus="yes">
        <source>共 %lld 人</source>
        <translation>
            <numerusform>%lld person</numerusform>
            <numerusform>%lld people</numerusform>
        </translation>
    </message>
    <message>
        <source>所有者</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>管一切</source>
        <translation>manages everything</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>Admin</translation>
    </message>
    <message>
        <source>可拉人 / 建项目 / 改设置</source>
        <translation>adds people / creates projects / changes settings</translation>
    </message>
    <message>
        <source>看库 / 参与项目</source>
        <translation>sees the library / joins projects</translation>
    </message>
    <message>
        <source>任何拿到链接的人可加入本团队</source>
        <translation>Anyone with the link can join this team</translation>
    </message>
    <message>
        <source>生成中…</source>
        <translation>Generating…</translation>
    </message>
    <message>
        <source>添加成员</source>
        <translation>Add Member</translation>
    </message>
    <message>
        <source>输入对方的邮箱或昵称</source>
        <translation>Enter their email or nickname</translation>
    </message>
    <message>
        <source>对方需已注册Velmora分镜；添加后立即加入本团队</source>
        <translation>They need a Velmora account; once added they join this team at once</translation>
    </message>
    <message>
        <source>团队角色</source>
        <translation>Team Role</translation>
    </message>
    <message>
        <source>转让所有权</source>
        <translation>Transfer Ownership</translation>
    </message>
    <message>
        <source>团队设置</source>
        <translation>Team Settings</translation>
    </message>
    <message>
        <source>解散团队</source>
        <translation>Dissolve Team</translation>
    </message>
    <message>
        <source>退出团队</source>
        <translation>Leave Team</translation>
    </message>
    <message>
        <source>保存修改</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <source>保存中…</source>
        <translation>Saving…</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>团队头像</source>
        <translation>Team Avatar</translation>
    </message>
    <message>
        <source>作用于团队可见项目；改动对全部成员即时生效。</source>
        <translation>Applies to projects visible to the team; changes take effect for all members at once.</translation>
    </message>
    <message numerus="yes">
        <source>%lld 位成员</source>
        <translation>
            <numerusform>%lld member</numerusform>
            <numerusform>%lld members</numerusform>
        </translation>
    </message>
    <message>
        <source>只有团队所有者或管理员可以修改团队设置。</source>
        <translation>Only the team owner or an admin can change the team settings.</translation>
    </message>
    <message>
        <source>保存失败：%@</source>
        <translation>Could not save: %@</translation>
    </message>
    <message>
        <source>头像上传失败：%@</source>
        <translation>Could not upload the avatar: %@</translation>
    </message>
    <message>
        <source>头像删除失败：%@</source>
        <translation>Could not remove the avatar: %@</translation>
    </message>
    <message>
        <source>解散团队？</source>
        <translation>Dissolve the Team?</translation>
    </message>
    <message>
        <source>团队项目不会被删除，将回落为各自创建者的个人项目。此操作无法撤销。</source>
        <translation>Team projects are not deleted; each becomes a personal project of its creator. This cannot be undone.</translation>
    </message>
    <message>
        <source>解散</source>
        <translation>Dissolve</translation>
    </message>
    <message>
        <source>退出团队？</source>
        <translation>Leave the Team?</translation>
    </message>
    <message>
        <source>退出后你将无法访问该团队及其项目，需重新受邀才能加入。</source>
        <translation>After leaving you can no longer reach the team and its projects; you must be invited again to join.</translation>
    </message>
    <message>
        <source>解散失败：%@</source>
        <translation>Could not dissolve: %@</translation>
    </message>
    <message>
        <source>退出失败：%@</source>
        <translation>Could not leave: %@</translation>
    </message>
    <message>
        <source>只能查看，不可修改</source>
        <translation>Can view only, no changes</translation>
    </message>
    <message>
        <source>可更改镜头拍摄状态</source>
        <translation>Can change shot status</translation>
    </message>
    <message>
        <source>可添加、修改所有内容</source>
        <translation>Can add and change everything</translation>
    </message>
    <message>
        <source>可管理成员、邀请、分享与可见性</source>
        <translation>Can manage members, invites, sharing and visibility</translation>
    </message>
    <message>
        <source>成员默认权限</source>
        <translation>Members' Default Permission</translation>
    </message>
    <message>
        <source>可编辑</source>
        <translation>Can Edit</translation>
    </message>
    <message>
        <source>成员默认能编辑团队项目的镜头内容和状态。</source>
        <translation>Members can edit shot content and status of team projects.</translation>
    </message>
    <message>
        <source>可改状态</source>
        <translation>Can Change Status</translation>
    </message>
    <message>
        <source>成员只能标记镜头状态，不能改内容。</source>
        <translation>Members can only mark shot status, not change content.</translation>
    </message>
    <message>
        <source>仅查看（推荐）</source>
        <translation>View Only (recommended)</translation>
    </message>
    <message>
        <source>成员只能查看，不能改动。</source>
        <translation>Members can only view, not change anything.</translation>
    </message>
</context>
<context>
    <name>qv/revoke</name>
    <message>
        <source>已撤销</source>
        <translation>Revoked</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Revoke</translation>
    </message>
</context>
<context>
    <name>qv/leave</name>
    <message>
        <source>退出</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>邀请链接已复制</source>
        <translation>Invite link copied</translation>
    </message>
</context>
</TS>
