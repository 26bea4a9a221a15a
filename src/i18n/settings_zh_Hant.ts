<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora分鏡</translation>
    </message>
    <message>
        <source>%@ 到期</source>
        <translation>%@ 到期</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 天</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 天</translation>
    </message>
    <message>
        <source>AI 与接口</source>
        <translation>AI 與介面</translation>
    </message>
    <message>
        <source>Grok Build（原 Cursor）</source>
        <translation>Grok Build（原 Cursor）</translation>
    </message>
    <message>
        <source>MCP 连接（推荐）</source>
        <translation>MCP 連線（推薦）</translation>
    </message>
    <message>
        <source>、Claude Code、Codex、Grok Build（原 Cursor）、Orca、Antigravity 等支持 MCP 的工具都可以。</source>
        <translation>、Claude Code、Codex、Grok Build（原 Cursor）、Orca、Antigravity 等支援 MCP 的工具都可以。</translation>
    </message>
    <message>
        <source>两次输入不一致</source>
        <translation>兩次輸入不一致</translation>
    </message>
    <message>
        <source>个人资料</source>
        <translation>個人資料</translation>
    </message>
    <message>
        <source>令牌列表暂时无法加载。</source>
        <translation>權杖列表暫時無法載入。</translation>
    </message>
    <message>
        <source>令牌名称</source>
        <translation>權杖名稱</translation>
    </message>
    <message>
        <source>令牌和授权等同于你的账号写权限：令牌不要发到群聊、截图或公开仓库。不再使用或怀疑泄露时立即吊销，马上失效。接口只能操作你个人空间的项目，不能删除项目或镜头。</source>
        <translation>權杖和授權等同於你的帳號寫入權限：權杖不要發到群聊、截圖或公開倉庫。不再使用或懷疑洩露時立即撤銷，馬上失效。介面只能操作你個人空間的專案，不能刪除專案或鏡頭。</translation>
    </message>
    <message>
        <source>令牌已创建</source>
        <translation>權杖已建立</translation>
    </message>
    <message>
        <source>令牌数量已达上限，请先吊销不用的令牌。</source>
        <translation>權杖數量已達上限，請先撤銷不用的權杖。</translation>
    </message>
    <message>
        <source>体验改进</source>
        <translation>體驗改進</translation>
    </message>
    <message>
        <source>你希望如何改进？它会帮助你完成什么？</source>
        <translation>你希望如何改進？它會幫助你完成什麼？</translation>
    </message>
    <message>
        <source>你的昵称</source>
        <translation>你的暱稱</translation>
    </message>
    <message>
        <source>使用这个令牌的 AI 助手和脚本会立即失去访问权限，且不能恢复。</source>
        <translation>使用這個權杖的 AI 助手和腳本會立即失去存取權限，且不能恢復。</translation>
    </message>
    <message>
        <source>例如：Claude Desktop</source>
        <translation>例如：Claude Desktop</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>修改密碼</translation>
    </message>
    <message>
        <source>修改邮箱</source>
        <translation>修改電子郵件</translation>
    </message>
    <message>
        <source>先绑定并验证邮箱后，才可更换或解除手机号。</source>
        <translation>先綁定並驗證電子郵件後，才可更換或解除手機號碼。</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>再写一条</source>
        <translation>再寫一條</translation>
    </message>
    <message>
        <source>创建于 %@</source>
        <translation>建立於 %@</translation>
    </message>
    <message>
        <source>创建失败，请重试。</source>
        <translation>建立失敗，請重試。</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>功能建議</translation>
    </message>
    <message>
        <source>危险区</source>
        <translation>危險區</translation>
    </message>
    <message>
        <source>反馈已收到</source>
        <translation>回饋已收到</translation>
    </message>
    <message>
        <source>反馈类型</source>
        <translation>回饋類型</translation>
    </message>
    <message>
        <source>发送确认邮件</source>
        <translation>發送確認郵件</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>發送驗證碼</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>只读</source>
        <translation>唯讀</translation>
    </message>
    <message>
        <source>可写入</source>
        <translation>可寫入</translation>
    </message>
    <message>
        <source>可用于邮箱 + 密码跨端登录</source>
        <translation>可用於電子郵件 + 密碼跨裝置登入</translation>
    </message>
    <message>
        <source>吊销</source>
        <translation>撤銷</translation>
    </message>
    <message>
        <source>吊销「%@」？</source>
        <translation>撤銷「%@」？</translation>
    </message>
    <message>
        <source>吊销失败，请重试。</source>
        <translation>撤銷失敗，請重試。</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>圖片讀取失敗</translation>
    </message>
    <message>
        <source>在你的 AI 工具里找到「MCP」或「连接器」设置，添加这个地址</source>
        <translation>在你的 AI 工具裡找到「MCP」或「連接器」設定，加入這個位址</translation>
    </message>
    <message>
        <source>在哪个页面、进行了什么操作？预期结果和实际情况分别是什么？</source>
        <translation>在哪個頁面、進行了什麼操作？預期結果和實際情況分別是什麼？</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>复制连接地址</source>
        <translation>複製連線位址</translation>
    </message>
    <message>
        <source>复制配置</source>
        <translation>複製設定</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>多数工具登录授权就行，用不到令牌；Grok Build 桌面版、脚本等才需要。</source>
        <translation>多數工具登入授權即可，用不到權杖；Grok Build 桌面版、腳本等才需要。</translation>
    </message>
    <message>
        <source>头像</source>
        <translation>頭像</translation>
    </message>
    <message>
        <source>头像上传失败：%@</source>
        <translation>頭像上傳失敗：%@</translation>
    </message>
    <message>
        <source>头像删除失败：%@</source>
        <translation>頭像刪除失敗：%@</translation>
    </message>
    <message>
        <source>安全提示</source>
        <translation>安全提示</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>密码与安全</source>
        <translation>密碼與安全</translation>
    </message>
    <message>
        <source>密码已更新</source>
        <translation>密碼已更新</translation>
    </message>
    <message>
        <source>密码已设置</source>
        <translation>密碼已設定</translation>
    </message>
    <message>
        <source>密码更新失败</source>
        <translation>密碼更新失敗</translation>
    </message>
    <message>
        <source>密码设置失败，请稍后再试。</source>
        <translation>密碼設定失敗，請稍後再試。</translation>
    </message>
    <message>
        <source>尚未使用</source>
        <translation>尚未使用</translation>
    </message>
    <message>
        <source>已使用 %lld / %lld 个。</source>
        <translation>已使用 %lld / %lld 個。</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>已儲存</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>已複製</translation>
    </message>
    <message>
        <source>已授权应用暂时无法加载。</source>
        <translation>已授權應用暫時無法載入。</translation>
    </message>
    <message>
        <source>已授权的 AI 应用</source>
        <translation>已授權的 AI 應用</translation>
    </message>
    <message>
        <source>已经用 MCP 连接的可以跳过这一步。</source>
        <translation>已經用 MCP 連線的可以跳過這一步。</translation>
    </message>
    <message>
        <source>已设置</source>
        <translation>已設定</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>已過期</translation>
    </message>
    <message>
        <source>带令牌的接入配置</source>
        <translation>帶權杖的接入設定</translation>
    </message>
    <message>
        <source>帮我安装Velmora分镜的 Skill：下载 %@ ，保存到你会自动加载 Skill 的目录（比如 Claude Code 是 ~/.claude/skills，Codex 是 ~/.codex/skills），文件夹名 quorvane-storyboard。装好后告诉我还需要做什么。</source>
        <translation>幫我安裝Velmora分鏡的 Skill：下載 %@ ，儲存到你會自動載入 Skill 的目錄（比如 Claude Code 是 ~/.claude/skills，Codex 是 ~/.codex/skills），資料夾名 quorvane-storyboard。裝好後告訴我還需要做什麼。</translation>
    </message>
    <message>
        <source>开发者：REST 接口</source>
        <translation>開發者：REST 介面</translation>
    </message>
    <message>
        <source>弹出Velmora登录页时，点「允许」</source>
        <translation>彈出Velmora登入頁時，點「允許」</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>目前密碼</translation>
    </message>
    <message>
        <source>当前账号尚未设置密码，设置后即可使用邮箱 + 密码登录</source>
        <translation>目前帳號尚未設定密碼，設定後即可使用電子郵件 + 密碼登入</translation>
    </message>
    <message>
        <source>当前通过手机号验证码登录，设置密码并绑定邮箱后即可密码登录</source>
        <translation>目前透過手機號碼驗證碼登入，設定密碼並綁定電子郵件後即可密碼登入</translation>
    </message>
    <message>
        <source>当前邮箱</source>
        <translation>目前電子郵件</translation>
    </message>
    <message>
        <source>我已保存</source>
        <translation>我已儲存</translation>
    </message>
    <message>
        <source>我的访问令牌</source>
        <translation>我的存取權杖</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>手機號碼</translation>
    </message>
    <message>
        <source>手机号已更换。</source>
        <translation>手機號碼已更換。</translation>
    </message>
    <message>
        <source>手机号已绑定。</source>
        <translation>手機號碼已綁定。</translation>
    </message>
    <message>
        <source>手机号已解除绑定。</source>
        <translation>手機號碼已解除綁定。</translation>
    </message>
    <message>
        <source>把这段话发给你的 Agent</source>
        <translation>把這段話發給你的 Agent</translation>
    </message>
    <message>
        <source>按 Agent 的提示新建令牌，设为环境变量 QV_PAT</source>
        <translation>按 Agent 的提示新增權杖，設為環境變數 QV_PAT</translation>
    </message>
    <message>
        <source>授权于 %@</source>
        <translation>授權於 %@</translation>
    </message>
    <message>
        <source>接入你的 AI 助手</source>
        <translation>接入你的 AI 助手</translation>
    </message>
    <message>
        <source>提交反馈</source>
        <translation>提交回饋</translation>
    </message>
    <message>
        <source>提交较频繁，请一小时后再试。</source>
        <translation>提交較頻繁，請一小時後再試。</translation>
    </message>
    <message>
        <source>撤销「%@」的授权？</source>
        <translation>撤銷「%@」的授權？</translation>
    </message>
    <message>
        <source>撤销失败，请重试。</source>
        <translation>撤銷失敗，請重試。</translation>
    </message>
    <message>
        <source>撤销授权</source>
        <translation>撤銷授權</translation>
    </message>
    <message>
        <source>新密码至少 6 位</source>
        <translation>新密碼至少 6 位</translation>
    </message>
    <message>
        <source>新密码（至少 6 位）</source>
        <translation>新密碼（至少 6 位）</translation>
    </message>
    <message>
        <source>新建令牌</source>
        <translation>新增權杖</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>新增專案</translation>
    </message>
    <message>
        <source>新邮箱</source>
        <translation>新電子郵件</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>暱稱</translation>
    </message>
    <message>
        <source>昵称保存失败：%@</source>
        <translation>暱稱儲存失敗：%@</translation>
    </message>
    <message>
        <source>暂时未能确认提交，请重试。你的内容仍保留在这里。</source>
        <translation>暫時未能確認提交，請重試。你的內容仍保留在這裡。</translation>
    </message>
    <message>
        <source>更换头像</source>
        <translation>更換頭像</translation>
    </message>
    <message>
        <source>更新密码</source>
        <translation>更新密碼</translation>
    </message>
    <message>
        <source>最近使用 %@</source>
        <translation>最近使用 %@</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>有效期</translation>
    </message>
    <message>
        <source>未绑定手机号</source>
        <translation>未綁定手機號碼</translation>
    </message>
    <message>
        <source>未绑定邮箱</source>
        <translation>未綁定電子郵件</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>未設定</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>權限</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>標題</translation>
    </message>
    <message>
        <source>正在提交…</source>
        <translation>正在提交…</translation>
    </message>
    <message>
        <source>此操作不可恢复，将删除你的账号和全部由你创建的数据。</source>
        <translation>此操作不可恢復，將刪除你的帳號和全部由你建立的資料。</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>永不過期</translation>
    </message>
    <message>
        <source>永久删除你的账号及你创建的全部项目（镜头、参考图、评论、通告单等），且无法恢复。</source>
        <translation>永久刪除你的帳號及你建立的全部專案（鏡頭、參考圖、評論、通告單等），且無法恢復。</translation>
    </message>
    <message>
        <source>永久注销</source>
        <translation>永久註銷</translation>
    </message>
    <message>
        <source>没有弹出（比如 Grok Build 桌面版）：新建一个令牌，按工具要求填到请求头 Authorization: Bearer 令牌。新建令牌时会给出常用工具的配置。</source>
        <translation>沒有彈出（比如 Grok Build 桌面版）：新增一個權杖，按工具要求填到請求標頭 Authorization: Bearer 權杖。新增權杖時會給出常用工具的設定。</translation>
    </message>
    <message>
        <source>注销失败</source>
        <translation>註銷失敗</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>註銷帳號</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>淺色</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>点击选择或把图片拖到头像上，将上传并在评论 / 成员处显示。</source>
        <translation>點擊選擇或把圖片拖到頭像上，將上傳並在評論 / 成員處顯示。</translation>
    </message>
    <message>
        <source>用一句话描述</source>
        <translation>用一句話描述</translation>
    </message>
    <message>
        <source>用户反馈</source>
        <translation>使用者回饋</translation>
    </message>
    <message>
        <source>界面语言立即生效。</source>
        <translation>介面語言立即生效。</translation>
    </message>
    <message>
        <source>登录密码</source>
        <translation>登入密碼</translation>
    </message>
    <message>
        <source>登录方式</source>
        <translation>登入方式</translation>
    </message>
    <message>
        <source>确认完成前仍可使用当前邮箱登录</source>
        <translation>確認完成前仍可使用目前電子郵件登入</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>確認新密碼</translation>
    </message>
    <message>
        <source>确认注销账号？</source>
        <translation>確認註銷帳號？</translation>
    </message>
    <message>
        <source>确认解除</source>
        <translation>確認解除</translation>
    </message>
    <message>
        <source>确认邮件发送服务暂时异常，请稍后重试。</source>
        <translation>確認郵件發送服務暫時異常，請稍後重試。</translation>
    </message>
    <message>
        <source>确认邮件已发送</source>
        <translation>確認郵件已發送</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>管理手机号</source>
        <translation>管理手機號碼</translation>
    </message>
    <message>
        <source>绑定</source>
        <translation>綁定</translation>
    </message>
    <message>
        <source>绑定手机号</source>
        <translation>綁定手機號碼</translation>
    </message>
    <message>
        <source>绑定邮箱</source>
        <translation>綁定電子郵件</translation>
    </message>
    <message>
        <source>给脚本和自动化工具用：请求头带 Authorization: Bearer 你的令牌，可以列项目、导出 CSV、新建项目、追加和修改镜头。说明见 Skill 里的 SKILL.md。</source>
        <translation>給腳本和自動化工具用：請求標頭帶 Authorization: Bearer 你的權杖，可以列出專案、匯出 CSV、新增專案、追加和修改鏡頭。說明見 Skill 裡的 SKILL.md。</translation>
    </message>
    <message>
        <source>让 AI 直接帮你新建项目、写分镜、改镜头，三端自动同步。两种方式选一种：</source>
        <translation>讓 AI 直接幫你新增專案、寫分鏡、改鏡頭，三端自動同步。兩種方式選一種：</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>設定密碼</translation>
    </message>
    <message>
        <source>详细描述</source>
        <translation>詳細描述</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>请前往 %@ 完成确认。确认后即可使用该邮箱登录。</source>
        <translation>請前往 %@ 完成確認。確認後即可使用該電子郵件登入。</translation>
    </message>
    <message>
        <source>请勿填写密码或敏感项目资料。反馈将关联当前Velmora账号，并附带 %@ %@ 版本信息，仅供管理员跟进。</source>
        <translation>請勿填寫密碼或敏感專案資料。回饋將關聯目前Velmora帳號，並附帶 %@ %@ 版本資訊，僅供管理員跟進。</translation>
    </message>
    <message>
        <source>请现在复制保存。关闭后无法再次查看，只能吊销后重新创建。</source>
        <translation>請現在複製儲存。關閉後無法再次查看，只能撤銷後重新建立。</translation>
    </message>
    <message>
        <source>读取项目与分镜</source>
        <translation>讀取專案與分鏡</translation>
    </message>
    <message>
        <source>谢谢你帮助Velmora变得更好。我们会在后台查看并跟进。</source>
        <translation>謝謝你幫助Velmora變得更好。我們會在後台查看並跟進。</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>跟隨系統</translation>
    </message>
    <message>
        <source>输入新邮箱</source>
        <translation>輸入新電子郵件</translation>
    </message>
    <message>
        <source>还没有令牌。</source>
        <translation>還沒有權杖。</translation>
    </message>
    <message>
        <source>还没有授权任何应用。通过 %@ 等一键登录接入后会出现在这里，30 天不用自动失效。</source>
        <translation>還沒有授權任何應用。透過 %@ 等一鍵登入接入後會出現在這裡，30 天不用自動失效。</translation>
    </message>
    <message>
        <source>这个应用会立即失去访问权限。以后要用需要重新登录授权。</source>
        <translation>這個應用會立即失去存取權限。以後要用需要重新登入授權。</translation>
    </message>
    <message>
        <source>追加与修改镜头</source>
        <translation>追加與修改鏡頭</translation>
    </message>
    <message>
        <source>适合能装 Skill 的 Agent，比如 Claude Code、Codex。装上后 AI 还会按Velmora的规范写分镜。</source>
        <translation>適合能裝 Skill 的 Agent，比如 Claude Code、Codex。裝上後 AI 還會按Velmora的規範寫分鏡。</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>遇到问题，或有让创作更顺手的想法，都可以告诉我们。</source>
        <translation>遇到問題，或有讓創作更順手的想法，都可以告訴我們。</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>電子郵件</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>问题反馈</source>
        <translation>問題回饋</translation>
    </message>
    <message>
        <source>验证并绑定</source>
        <translation>驗證並綁定</translation>
    </message>
    <message>
        <source>验证手机号</source>
        <translation>驗證手機號碼</translation>
    </message>
    <message>
        <source>验证码将发送到新的中国大陆手机号</source>
        <translation>驗證碼將發送到新的中國大陸手機號碼</translation>
    </message>
    <message>
        <source>验证码已发送至 %@</source>
        <translation>驗證碼已發送至 %@</translation>
    </message>
    <message>
        <source>%lld 秒后可重新发送</source>
        <translation>%lld 秒後可重新傳送</translation>
    </message>
    <message>
        <source>+86  未绑定手机号</source>
        <translation>+86  未綁定手機號碼</translation>
    </message>
    <message>
        <source>先绑定并验证邮箱后可管理</source>
        <translation>先綁定並驗證電子郵件後可管理</translation>
    </message>
    <message>
        <source>可管理</source>
        <translation>可管理</translation>
    </message>
    <message>
        <source>可绑定</source>
        <translation>可綁定</translation>
    </message>
    <message>
        <source>已验证</source>
        <translation>已驗證</translation>
    </message>
    <message>
        <source>新手机号不能与当前手机号相同。</source>
        <translation>新手機號碼不能與目前手機號碼相同。</translation>
    </message>
    <message>
        <source>暂不绑定</source>
        <translation>暫不綁定</translation>
    </message>
    <message>
        <source>更换</source>
        <translation>更換</translation>
    </message>
    <message>
        <source>更换手机号</source>
        <translation>更換手機號碼</translation>
    </message>
    <message>
        <source>短信验证码</source>
        <translation>簡訊驗證碼</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>解除</translation>
    </message>
    <message>
        <source>解除后将不能再用该手机号登录，但仍可使用邮箱登录。</source>
        <translation>解除後將不能再用該手機號碼登入，但仍可使用電子郵件登入。</translation>
    </message>
    <message>
        <source>解除手机号绑定？</source>
        <translation>解除手機號碼綁定？</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>解除綁定</translation>
    </message>
    <message>
        <source>请输入 11 位手机号</source>
        <translation>請輸入 11 位手機號碼</translation>
    </message>
    <message>
        <source>请输入 6 位验证码</source>
        <translation>請輸入 6 位驗證碼</translation>
    </message>
    <message>
        <source>重新发送验证码</source>
        <translation>重新傳送驗證碼</translation>
    </message>
    <message>
        <source>验证码已重新发送。</source>
        <translation>驗證碼已重新傳送。</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>主題</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>偏好</source>
        <translation>偏好</translation>
    </message>
    <message>
        <source>在个人资料中管理</source>
        <translation>在個人資料中管理</translation>
    </message>
    <message>
        <source>官网</source>
        <translation>官網</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>支持</source>
        <translation>支援</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>未綁定</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>没有匹配的设置</source>
        <translation>沒有相符的設定</translation>
    </message>
    <message>
        <source>浅色 / 深色立即生效；跟随系统会随系统外观自动切换。</source>
        <translation>淺色 / 深色立即生效；跟隨系統會隨系統外觀自動切換。</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>使用者協議</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>帳戶</translation>
    </message>
    <message>
        <source>账户与安全</source>
        <translation>帳戶與安全</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>隱私權政策</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>介面語言</translation>
    </message>
    <message>
        <source>App 语言</source>
        <translation>App 語言</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>注销</source>
        <translation>註銷</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>标签库</source>
        <translation>標籤庫</translation>
    </message>
    <message>
        <source>已隐藏的标签</source>
        <translation>已隱藏的標籤</translation>
    </message>
    <message>
        <source>恢复推荐</source>
        <translation>恢復推薦</translation>
    </message>
    <message>
        <source>令牌</source>
        <translation>權杖</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>顯示密碼</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>隱藏密碼</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>忘記密碼？</translation>
    </message>
    <message>
        <source>已发送重置密码邮件，请前往 %@ 查收。</source>
        <translation>已傳送重設密碼郵件，請前往 %@ 查收。</translation>
    </message>
    <message>
        <source>验证后可使用邮箱登录</source>
        <translation>驗證後可使用電子郵件登入</translation>
    </message>
    <message>
        <source>请检查新邮箱；如果当前邮箱也收到安全确认邮件，请一并完成。确认前账号仍使用原邮箱。</source>
        <translation>請檢查新信箱；如果目前信箱也收到安全確認郵件，請一併完成。確認前帳號仍使用原信箱。</translation>
    </message>
    <message>
        <source>确认邮件已发送。</source>
        <translation>確認郵件已傳送。</translation>
    </message>
    <message>
        <source>不改变项目内容。</source>
        <translation>不改變專案內容。</translation>
    </message>
</context>
</TS>
