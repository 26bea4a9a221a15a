<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora Storyboard</translation>
    </message>
    <message>
        <source>%@ 到期</source>
        <translation>Expires %@</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 days</translation>
    </message>
    <message>
        <source>AI 与接口</source>
        <translation>AI &amp; API</translation>
    </message>
    <message>
        <source>Grok Build（原 Cursor）</source>
        <translation>Grok Build (formerly Cursor)</translation>
    </message>
    <message>
        <source>MCP 连接（推荐）</source>
        <translation>MCP connection (recommended)</translation>
    </message>
    <message>
        <source>、Claude Code、Codex、Grok Build（原 Cursor）、Orca、Antigravity 等支持 MCP 的工具都可以。</source>
        <translation>, Claude Code, Codex, Grok Build (formerly Cursor), Orca, Antigravity and other MCP tools all work.</translation>
    </message>
    <message>
        <source>两次输入不一致</source>
        <translation>The two entries differ</translation>
    </message>
    <message>
        <source>个人资料</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>令牌列表暂时无法加载。</source>
        <translation>The token list could not be loaded right now.</translation>
    </message>
    <message>
        <source>令牌名称</source>
        <translation>Token name</translation>
    </message>
    <message>
        <source>令牌和授权等同于你的账号写权限：令牌不要发到群聊、截图或公开仓库。不再使用或怀疑泄露时立即吊销，马上失效。接口只能操作你个人空间的项目，不能删除项目或镜头。</source>
        <translation>Tokens and authorisations can write with your account: never post a token in group chats, screenshots or public repositories. Revoke it as soon as you stop using it or suspect a leak; it stops working at once. The API only works on projects in your personal space and cannot delete projects or shots.</translation>
    </message>
    <message>
        <source>令牌已创建</source>
        <translation>Token created</translation>
    </message>
    <message>
        <source>令牌数量已达上限，请先吊销不用的令牌。</source>
        <translation>You have reached the token limit. Revoke a token you no longer use first.</translation>
    </message>
    <message>
        <source>体验改进</source>
        <translation>Experience</translation>
    </message>
    <message>
        <source>你希望如何改进？它会帮助你完成什么？</source>
        <translation>How should it improve? What would it help you do?</translation>
    </message>
    <message>
        <source>你的昵称</source>
        <translation>Your nickname</translation>
    </message>
    <message>
        <source>使用这个令牌的 AI 助手和脚本会立即失去访问权限，且不能恢复。</source>
        <translation>AI assistants and scripts using this token lose access at once. This cannot be undone.</translation>
    </message>
    <message>
        <source>例如：Claude Desktop</source>
        <translation>e.g. Claude Desktop</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>修改邮箱</source>
        <translation>Change e-mail</translation>
    </message>
    <message>
        <source>先绑定并验证邮箱后，才可更换或解除手机号。</source>
        <translation>Add and verify an e-mail address before changing or removing the phone number.</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>再写一条</source>
        <translation>Write another</translation>
    </message>
    <message>
        <source>创建于 %@</source>
        <translation>Created %@</translation>
    </message>
    <message>
        <source>创建失败，请重试。</source>
        <translation>Could not create the token. Please try again.</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>Feature idea</translation>
    </message>
    <message>
        <source>危险区</source>
        <translation>Danger zone</translation>
    </message>
    <message>
        <source>反馈已收到</source>
        <translation>Feedback received</translation>
    </message>
    <message>
        <source>反馈类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>发送确认邮件</source>
        <translation>Send confirmation mail</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Send code</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>只读</source>
        <translation>Read only</translation>
    </message>
    <message>
        <source>可写入</source>
        <translation>Can write</translation>
    </message>
    <message>
        <source>可用于邮箱 + 密码跨端登录</source>
        <translation>Lets you sign in with e-mail and password on any device</translation>
    </message>
    <message>
        <source>吊销</source>
        <translation>Revoke</translation>
    </message>
    <message>
        <source>吊销「%@」？</source>
        <translation>Revoke "%@"?</translation>
    </message>
    <message>
        <source>吊销失败，请重试。</source>
        <translation>Could not revoke. Please try again.</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>Could not read the image</translation>
    </message>
    <message>
        <source>在你的 AI 工具里找到「MCP」或「连接器」设置，添加这个地址</source>
        <translation>In your AI tool, open the "MCP" or "Connectors" settings and add this address</translation>
    </message>
    <message>
        <source>在哪个页面、进行了什么操作？预期结果和实际情况分别是什么？</source>
        <translation>On which page, doing what? What did you expect, and what happened instead?</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制连接地址</source>
        <translation>Copy the connection address</translation>
    </message>
    <message>
        <source>复制配置</source>
        <translation>Copy settings</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>多数工具登录授权就行，用不到令牌；Grok Build 桌面版、脚本等才需要。</source>
        <translation>Most tools only need you to sign in and allow access; tokens are for the Grok Build desktop app, scripts and the like.</translation>
    </message>
    <message>
        <source>头像</source>
        <translation>Avatar</translation>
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
        <source>安全提示</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>密码与安全</source>
        <translation>Password &amp; security</translation>
    </message>
    <message>
        <source>密码已更新</source>
        <translation>Password updated</translation>
    </message>
    <message>
        <source>密码已设置</source>
        <translation>Password set</translation>
    </message>
    <message>
        <source>密码更新失败</source>
        <translation>Could not update the password</translation>
    </message>
    <message>
        <source>密码设置失败，请稍后再试。</source>
        <translation>Could not set the password. Please try again later.</translation>
    </message>
    <message>
        <source>尚未使用</source>
        <translation>Never used</translation>
    </message>
    <message>
        <source>已使用 %lld / %lld 个。</source>
        <translation>%lld of %lld in use.</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>已授权应用暂时无法加载。</source>
        <translation>Authorised apps could not be loaded right now.</translation>
    </message>
    <message>
        <source>已授权的 AI 应用</source>
        <translation>Authorised AI apps</translation>
    </message>
    <message>
        <source>已经用 MCP 连接的可以跳过这一步。</source>
        <translation>Skip this if you already connected through MCP.</translation>
    </message>
    <message>
        <source>已设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>带令牌的接入配置</source>
        <translation>Connection settings with the token</translation>
    </message>
    <message>
        <source>帮我安装Velmora分镜的 Skill：下载 %@ ，保存到你会自动加载 Skill 的目录（比如 Claude Code 是 ~/.claude/skills，Codex 是 ~/.codex/skills），文件夹名 quorvane-storyboard。装好后告诉我还需要做什么。</source>
        <translation>Please install the Velmora storyboard Skill: download %@ and save it in the folder you load Skills from (for example ~/.claude/skills for Claude Code, ~/.codex/skills for Codex), in a folder named quorvane-storyboard. Tell me what else is needed once it is installed.</translation>
    </message>
    <message>
        <source>开发者：REST 接口</source>
        <translation>Developers: REST API</translation>
    </message>
    <message>
        <source>弹出Velmora登录页时，点「允许」</source>
        <translation>When the Velmora sign-in page appears, click "Allow"</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>Current password</translation>
    </message>
    <message>
        <source>当前账号尚未设置密码，设置后即可使用邮箱 + 密码登录</source>
        <translation>This account has no password yet. Set one to sign in with e-mail and password</translation>
    </message>
    <message>
        <source>当前通过手机号验证码登录，设置密码并绑定邮箱后即可密码登录</source>
        <translation>You sign in with a phone code. Set a password and add an e-mail address to sign in with a password</translation>
    </message>
    <message>
        <source>当前邮箱</source>
        <translation>Current address</translation>
    </message>
    <message>
        <source>我已保存</source>
        <translation>I have saved it</translation>
    </message>
    <message>
        <source>我的访问令牌</source>
        <translation>My access tokens</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>手机号已更换。</source>
        <translation>Phone number changed.</translation>
    </message>
    <message>
        <source>手机号已绑定。</source>
        <translation>Phone number added.</translation>
    </message>
    <message>
        <source>手机号已解除绑定。</source>
        <translation>Phone number removed.</translation>
    </message>
    <message>
        <source>把这段话发给你的 Agent</source>
        <translation>Send this to your agent</translation>
    </message>
    <message>
        <source>按 Agent 的提示新建令牌，设为环境变量 QV_PAT</source>
        <translation>Create a token as the agent asks and set it as the environment variable QV_PAT</translation>
    </message>
    <message>
        <source>授权于 %@</source>
        <translation>Authorised %@</translation>
    </message>
    <message>
        <source>接入你的 AI 助手</source>
        <translation>Connect your AI assistant</translation>
    </message>
    <message>
        <source>提交反馈</source>
        <translation>Send feedback</translation>
    </message>
    <message>
        <source>提交较频繁，请一小时后再试。</source>
        <translation>Too many submissions. Please try again in an hour.</translation>
    </message>
    <message>
        <source>撤销「%@」的授权？</source>
        <translation>Remove the authorisation of "%@"?</translation>
    </message>
    <message>
        <source>撤销失败，请重试。</source>
        <translation>Could not remove it. Please try again.</translation>
    </message>
    <message>
        <source>撤销授权</source>
        <translation>Remove access</translation>
    </message>
    <message>
        <source>新密码至少 6 位</source>
        <translation>The new password needs at least 6 characters</translation>
    </message>
    <message>
        <source>新密码（至少 6 位）</source>
        <translation>New password (at least 6 characters)</translation>
    </message>
    <message>
        <source>新建令牌</source>
        <translation>New token</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>新邮箱</source>
        <translation>New address</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>昵称保存失败：%@</source>
        <translation>Could not save the nickname: %@</translation>
    </message>
    <message>
        <source>暂时未能确认提交，请重试。你的内容仍保留在这里。</source>
        <translation>We could not confirm the submission. Please try again; your text is still here.</translation>
    </message>
    <message>
        <source>更换头像</source>
        <translation>Change Avatar</translation>
    </message>
    <message>
        <source>更新密码</source>
        <translation>Update password</translation>
    </message>
    <message>
        <source>最近使用 %@</source>
        <translation>Last used %@</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>Valid for</translation>
    </message>
    <message>
        <source>未绑定手机号</source>
        <translation>No phone number</translation>
    </message>
    <message>
        <source>未绑定邮箱</source>
        <translation>No e-mail address</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>正在提交…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>此操作不可恢复，将删除你的账号和全部由你创建的数据。</source>
        <translation>This cannot be undone. Your account and all data you created will be deleted.</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>Never expires</translation>
    </message>
    <message>
        <source>永久删除你的账号及你创建的全部项目（镜头、参考图、评论、通告单等），且无法恢复。</source>
        <translation>Permanently deletes your account and every project you created (shots, reference images, comments, call sheets and more). This cannot be undone.</translation>
    </message>
    <message>
        <source>永久注销</source>
        <translation>Delete permanently</translation>
    </message>
    <message>
        <source>没有弹出（比如 Grok Build 桌面版）：新建一个令牌，按工具要求填到请求头 Authorization: Bearer 令牌。新建令牌时会给出常用工具的配置。</source>
        <translation>No page (for example the Grok Build desktop app)? Create a token and put it in the request header Authorization: Bearer &lt;token&gt; as the tool asks. Creating a token shows the settings for common tools.</translation>
    </message>
    <message>
        <source>注销失败</source>
        <translation>Could not delete the account</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>Delete account</translation>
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
        <source>点击选择或把图片拖到头像上，将上传并在评论 / 成员处显示。</source>
        <translation>Click to choose a picture, or drop one on the avatar. It is uploaded and shown beside comments and in member lists.</translation>
    </message>
    <message>
        <source>用一句话描述</source>
        <translation>Describe it in one sentence</translation>
    </message>
    <message>
        <source>用户反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>界面语言立即生效。</source>
        <translation>The interface language changes at once.</translation>
    </message>
    <message>
        <source>登录密码</source>
        <translation>Sign-in password</translation>
    </message>
    <message>
        <source>登录方式</source>
        <translation>Sign-in methods</translation>
    </message>
    <message>
        <source>确认完成前仍可使用当前邮箱登录</source>
        <translation>Until you confirm, you can still sign in with the current address</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>Confirm new password</translation>
    </message>
    <message>
        <source>确认注销账号？</source>
        <translation>Delete your account?</translation>
    </message>
    <message>
        <source>确认解除</source>
        <translation>Remove number</translation>
    </message>
    <message>
        <source>确认邮件发送服务暂时异常，请稍后重试。</source>
        <translation>The confirmation mail could not be sent. Please try again later.</translation>
    </message>
    <message>
        <source>确认邮件已发送</source>
        <translation>Confirmation mail sent</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>Manage</translation>
    </message>
    <message>
        <source>管理手机号</source>
        <translation>Manage phone number</translation>
    </message>
    <message>
        <source>绑定</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>绑定手机号</source>
        <translation>Add phone number</translation>
    </message>
    <message>
        <source>绑定邮箱</source>
        <translation>Add e-mail</translation>
    </message>
    <message>
        <source>给脚本和自动化工具用：请求头带 Authorization: Bearer 你的令牌，可以列项目、导出 CSV、新建项目、追加和修改镜头。说明见 Skill 里的 SKILL.md。</source>
        <translation>For scripts and automation: send the header Authorization: Bearer &lt;your token&gt; to list projects, export CSV, create projects and add or change shots. See SKILL.md in the Skill.</translation>
    </message>
    <message>
        <source>让 AI 直接帮你新建项目、写分镜、改镜头，三端自动同步。两种方式选一种：</source>
        <translation>Let AI create projects, write storyboards and edit shots for you, synced everywhere. Pick one of two ways:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Set password</translation>
    </message>
    <message>
        <source>详细描述</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>请前往 %@ 完成确认。确认后即可使用该邮箱登录。</source>
        <translation>Go to %@ to confirm. After that you can sign in with this address.</translation>
    </message>
    <message>
        <source>请勿填写密码或敏感项目资料。反馈将关联当前Velmora账号，并附带 %@ %@ 版本信息，仅供管理员跟进。</source>
        <translation>Do not include passwords or sensitive project material. Feedback is linked to your current Velmora account and includes the %@ %@ version, for the administrators only.</translation>
    </message>
    <message>
        <source>请现在复制保存。关闭后无法再次查看，只能吊销后重新创建。</source>
        <translation>Copy and save it now. You cannot see it again after closing; you can only revoke it and create a new one.</translation>
    </message>
    <message>
        <source>读取项目与分镜</source>
        <translation>Read projects and storyboards</translation>
    </message>
    <message>
        <source>谢谢你帮助Velmora变得更好。我们会在后台查看并跟进。</source>
        <translation>Thank you for helping make Velmora better. We will review it and follow up.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>输入新邮箱</source>
        <translation>Enter the new address</translation>
    </message>
    <message>
        <source>还没有令牌。</source>
        <translation>No tokens yet.</translation>
    </message>
    <message>
        <source>还没有授权任何应用。通过 %@ 等一键登录接入后会出现在这里，30 天不用自动失效。</source>
        <translation>No apps authorised yet. Apps you connect by signing in, such as %@, appear here and expire after 30 days without use.</translation>
    </message>
    <message>
        <source>这个应用会立即失去访问权限。以后要用需要重新登录授权。</source>
        <translation>This app loses access at once. To use it again, sign in and allow it again.</translation>
    </message>
    <message>
        <source>追加与修改镜头</source>
        <translation>Add and change shots</translation>
    </message>
    <message>
        <source>适合能装 Skill 的 Agent，比如 Claude Code、Codex。装上后 AI 还会按Velmora的规范写分镜。</source>
        <translation>For agents that can install Skills, such as Claude Code and Codex. With it, the AI also writes storyboards the Velmora way.</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>遇到问题，或有让创作更顺手的想法，都可以告诉我们。</source>
        <translation>Tell us about a problem, or an idea that would make your work smoother.</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>问题反馈</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>验证并绑定</source>
        <translation>Verify and add</translation>
    </message>
    <message>
        <source>验证手机号</source>
        <translation>Verification code</translation>
    </message>
    <message>
        <source>验证码将发送到新的中国大陆手机号</source>
        <translation>A code will be sent to the new mainland China number</translation>
    </message>
    <message>
        <source>验证码已发送至 %@</source>
        <translation>Code sent to %@</translation>
    </message>
    <message>
        <source>%lld 秒后可重新发送</source>
        <translation>Resend in %lld s</translation>
    </message>
    <message>
        <source>+86  未绑定手机号</source>
        <translation>+86  No phone number linked</translation>
    </message>
    <message>
        <source>先绑定并验证邮箱后可管理</source>
        <translation>Link and verify an email first to manage</translation>
    </message>
    <message>
        <source>可管理</source>
        <translation>Can be managed</translation>
    </message>
    <message>
        <source>可绑定</source>
        <translation>Can be linked</translation>
    </message>
    <message>
        <source>已验证</source>
        <translation>Verified</translation>
    </message>
    <message>
        <source>新手机号不能与当前手机号相同。</source>
        <translation>The new number must differ from the current one.</translation>
    </message>
    <message>
        <source>暂不绑定</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>更换</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>更换手机号</source>
        <translation>Change phone number</translation>
    </message>
    <message>
        <source>短信验证码</source>
        <translation>SMS code</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>Unlink</translation>
    </message>
    <message>
        <source>解除后将不能再用该手机号登录，但仍可使用邮箱登录。</source>
        <translation>After unlinking you can no longer sign in with this number, but you can still sign in with your email.</translation>
    </message>
    <message>
        <source>解除手机号绑定？</source>
        <translation>Unlink phone number?</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Unlink</translation>
    </message>
    <message>
        <source>请输入 11 位手机号</source>
        <translation>Enter an 11-digit number</translation>
    </message>
    <message>
        <source>请输入 6 位验证码</source>
        <translation>Enter the 6-digit code</translation>
    </message>
    <message>
        <source>重新发送验证码</source>
        <translation>Resend code</translation>
    </message>
    <message>
        <source>验证码已重新发送。</source>
        <translation>Code sent again.</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>偏好</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>在个人资料中管理</source>
        <translation>Manage in Profile</translation>
    </message>
    <message>
        <source>官网</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>支持</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Not linked</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>没有匹配的设置</source>
        <translation>No matching settings</translation>
    </message>
    <message>
        <source>浅色 / 深色立即生效；跟随系统会随系统外观自动切换。</source>
        <translation>Light and Dark apply at once; System follows the system appearance.</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>Terms of Service</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>账户与安全</source>
        <translation>Account &amp; Security</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>App 语言</source>
        <translation>App language</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>注销</source>
        <translation>Delete account</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>标签库</source>
        <translation>Tag library</translation>
    </message>
    <message>
        <source>已隐藏的标签</source>
        <translation>Hidden tags</translation>
    </message>
    <message>
        <source>恢复推荐</source>
        <translation>Restore suggestion</translation>
    </message>
    <message>
        <source>令牌</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Hide password</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>Forgot password?</translation>
    </message>
    <message>
        <source>已发送重置密码邮件，请前往 %@ 查收。</source>
        <translation>A password reset email was sent. Check %@.</translation>
    </message>
    <message>
        <source>验证后可使用邮箱登录</source>
        <translation>After verification you can sign in with this email</translation>
    </message>
    <message>
        <source>请检查新邮箱；如果当前邮箱也收到安全确认邮件，请一并完成。确认前账号仍使用原邮箱。</source>
        <translation>Check your new inbox; if your current address also receives a security confirmation, complete it too. Until then the account keeps its current email.</translation>
    </message>
    <message>
        <source>确认邮件已发送。</source>
        <translation>Confirmation email sent.</translation>
    </message>
    <message>
        <source>不改变项目内容。</source>
        <translation>Project content is not changed.</translation>
    </message>
</context>
</TS>
