<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message numerus="yes">
        <source>%@ · %lld 个镜头</source>
        <translation>
            <numerusform>%@ · %lld shot</numerusform>
            <numerusform>%@ · %lld shots</numerusform>
        </translation>
    </message>
    <message>
        <source>%lld 个</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>%lld 个成员 · %lld 个项目</source>
        <translation>%lld members · %lld projects</translation>
    </message>
    <message numerus="yes">
        <source>%lld 个成员 · 默认%@</source>
        <translation>
            <numerusform>%lld member · default %@</numerusform>
            <numerusform>%lld members · default %@</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld 个镜头</source>
        <translation>
            <numerusform>%lld shot</numerusform>
            <numerusform>%lld shots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld 个项目 · 只有你自己</source>
        <translation>
            <numerusform>%lld project · just you</numerusform>
            <numerusform>%lld projects · just you</numerusform>
        </translation>
    </message>
    <message>
        <source>yyyy 年 M 月 d 日</source>
        <translation>MMM d, yyyy</translation>
    </message>
    <message>
        <source>个人空间</source>
        <translation>Personal space</translation>
    </message>
    <message>
        <source>从模板或空白开始</source>
        <translation>Start from a template or blank</translation>
    </message>
    <message>
        <source>你还没有加入任何团队</source>
        <translation>You haven't joined any team yet</translation>
    </message>
    <message>
        <source>例：品牌 TVC · Velmora咖啡</source>
        <translation>e.g. Brand TVC · Velmora Coffee</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>先创建团队，之后就能把这个项目转进去。</source>
        <translation>Create a team first, then you can move this project into it.</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>Share / deliver</translation>
    </message>
    <message>
        <source>创建团队</source>
        <translation>Create Team</translation>
    </message>
    <message>
        <source>创建项目</source>
        <translation>Create project</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>Delete Project</translation>
    </message>
    <message>
        <source>加入项目</source>
        <translation>Join project</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>只有你自己 · %lld 个项目</source>
        <translation>
            <numerusform>Just you · %lld project</numerusform>
            <numerusform>Just you · %lld projects</numerusform>
        </translation>
    </message>
    <message>
        <source>团队设置</source>
        <translation>Team Settings</translation>
    </message>
    <message>
        <source>复制客户链接</source>
        <translation>Copy client link</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>完成项目…</source>
        <translation>Complete project…</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>客户 / 品牌（选填）</source>
        <translation>Client / brand (optional)</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>Import shot list</translation>
    </message>
    <message>
        <source>导入的分镜项目</source>
        <translation>Imported storyboard</translation>
    </message>
    <message>
        <source>将「%@」转入团队</source>
        <translation>Move "%@" into a team</translation>
    </message>
    <message>
        <source>将创建 %lld 个镜头并添加 %lld 张参考图，创建后可继续编辑。</source>
        <translation>%lld shots and %lld reference images will be created; you can keep editing afterwards.</translation>
    </message>
    <message numerus="yes">
        <source>将创建 %lld 个镜头，创建后可继续编辑。</source>
        <translation>
            <numerusform>%lld shot will be created; you can keep editing afterwards.</numerusform>
            <numerusform>%lld shots will be created; you can keep editing afterwards.</numerusform>
        </translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>已选择</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>打开项目</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>Shoot date</translation>
    </message>
    <message>
        <source>拍摄进度</source>
        <translation>Shooting progress</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>无法保存</source>
        <translation>Couldn't save</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>未选择</source>
        <translation>Not selected</translation>
    </message>
    <message>
        <source>本机保存失败，请重试：%@</source>
        <translation>Saving on this device failed, please try again: %@</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>正在转入…</source>
        <translation>Moving…</translation>
    </message>
    <message>
        <source>点右上角「新建项目」开始。</source>
        <translation>Click "New project" at the top right to begin.</translation>
    </message>
    <message>
        <source>画幅</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>移出团队</source>
        <translation>Remove from team</translation>
    </message>
    <message>
        <source>管理成员</source>
        <translation>Manage members</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>编辑项目</source>
        <translation>Edit project</translation>
    </message>
    <message>
        <source>设为团队可见</source>
        <translation>Make visible to team</translation>
    </message>
    <message>
        <source>设为私密</source>
        <translation>Make private</translation>
    </message>
    <message>
        <source>试用示例</source>
        <translation>Try the example</translation>
    </message>
    <message>
        <source>请先登录后再创建项目，当前填写的内容会保留。</source>
        <translation>Please sign in before creating a project; what you entered is kept.</translation>
    </message>
    <message>
        <source>账号已切换，请返回后重新创建。当前填写的内容会保留。</source>
        <translation>The account changed; please go back and create it again. What you entered is kept.</translation>
    </message>
    <message>
        <source>转为团队项目</source>
        <translation>Move to team</translation>
    </message>
    <message>
        <source>转入「%@」</source>
        <translation>Move into "%@"</translation>
    </message>
    <message>
        <source>转入团队</source>
        <translation>Move into team</translation>
    </message>
    <message>
        <source>还没有项目</source>
        <translation>No projects yet</translation>
    </message>
    <message>
        <source>退出项目</source>
        <translation>Leave Project</translation>
    </message>
    <message>
        <source>重置拍摄进度…</source>
        <translation>Reset progress…</translation>
    </message>
    <message>
        <source>镜头数</source>
        <translation>Shots</translation>
    </message>
    <message>
        <source>项目信息</source>
        <translation>Project info</translation>
    </message>
    <message>
        <source>项目内容和创建者不会改变。转入后，团队成员按团队默认权限访问。</source>
        <translation>The project's content and creator stay the same. Afterwards, team members get the team's default permission.</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>项目权限</source>
        <translation>Project permissions</translation>
    </message>
    <message>
        <source>从飞书导入</source>
        <translation>Import from Feishu</translation>
    </message>
</context>
</TS>
