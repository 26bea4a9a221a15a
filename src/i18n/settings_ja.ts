<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora絵コンテ</translation>
    </message>
    <message>
        <source>%@ 到期</source>
        <translation>%@ に期限切れ</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 日</translation>
    </message>
    <message>
        <source>90 天</source>
        <translation>90 日</translation>
    </message>
    <message>
        <source>AI 与接口</source>
        <translation>AI と API</translation>
    </message>
    <message>
        <source>Grok Build（原 Cursor）</source>
        <translation>Grok Build（旧 Cursor）</translation>
    </message>
    <message>
        <source>MCP 连接（推荐）</source>
        <translation>MCP 接続（おすすめ）</translation>
    </message>
    <message>
        <source>、Claude Code、Codex、Grok Build（原 Cursor）、Orca、Antigravity 等支持 MCP 的工具都可以。</source>
        <translation>、Claude Code、Codex、Grok Build（旧 Cursor）、Orca、Antigravity など MCP 対応ツールならどれでも使えます。</translation>
    </message>
    <message>
        <source>两次输入不一致</source>
        <translation>2 回の入力が一致しません</translation>
    </message>
    <message>
        <source>个人资料</source>
        <translation>プロフィール</translation>
    </message>
    <message>
        <source>令牌列表暂时无法加载。</source>
        <translation>トークン一覧を読み込めませんでした。</translation>
    </message>
    <message>
        <source>令牌名称</source>
        <translation>トークン名</translation>
    </message>
    <message>
        <source>令牌和授权等同于你的账号写权限：令牌不要发到群聊、截图或公开仓库。不再使用或怀疑泄露时立即吊销，马上失效。接口只能操作你个人空间的项目，不能删除项目或镜头。</source>
        <translation>トークンと認可はあなたのアカウントの書き込み権限と同じです。グループチャット、スクリーンショット、公開リポジトリにトークンを載せないでください。使わなくなったときや漏えいが疑われるときはすぐに失効させてください。API は個人スペースのプロジェクトだけを操作でき、プロジェクトやショットは削除できません。</translation>
    </message>
    <message>
        <source>令牌已创建</source>
        <translation>トークンを作成しました</translation>
    </message>
    <message>
        <source>令牌数量已达上限，请先吊销不用的令牌。</source>
        <translation>トークン数が上限に達しました。使っていないトークンを先に失効させてください。</translation>
    </message>
    <message>
        <source>体验改进</source>
        <translation>使い勝手の改善</translation>
    </message>
    <message>
        <source>你希望如何改进？它会帮助你完成什么？</source>
        <translation>どう改善してほしいですか？それで何ができるようになりますか？</translation>
    </message>
    <message>
        <source>你的昵称</source>
        <translation>ニックネーム</translation>
    </message>
    <message>
        <source>使用这个令牌的 AI 助手和脚本会立即失去访问权限，且不能恢复。</source>
        <translation>このトークンを使う AI アシスタントとスクリプトはすぐにアクセスできなくなります。元に戻せません。</translation>
    </message>
    <message>
        <source>例如：Claude Desktop</source>
        <translation>例：Claude Desktop</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>パスワードを変更</translation>
    </message>
    <message>
        <source>修改邮箱</source>
        <translation>メールアドレスを変更</translation>
    </message>
    <message>
        <source>先绑定并验证邮箱后，才可更换或解除手机号。</source>
        <translation>電話番号を変更・解除するには、先にメールを連携して認証してください。</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>再写一条</source>
        <translation>もう一件書く</translation>
    </message>
    <message>
        <source>创建于 %@</source>
        <translation>%@ に作成</translation>
    </message>
    <message>
        <source>创建失败，请重试。</source>
        <translation>作成できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>功能建议</source>
        <translation>機能の提案</translation>
    </message>
    <message>
        <source>危险区</source>
        <translation>危険な操作</translation>
    </message>
    <message>
        <source>反馈已收到</source>
        <translation>フィードバックを受け付けました</translation>
    </message>
    <message>
        <source>反馈类型</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>发送确认邮件</source>
        <translation>確認メールを送信</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>認証コードを送信</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>只读</source>
        <translation>閲覧のみ</translation>
    </message>
    <message>
        <source>可写入</source>
        <translation>書き込み可</translation>
    </message>
    <message>
        <source>可用于邮箱 + 密码跨端登录</source>
        <translation>メールとパスワードでどの端末からもログインできます</translation>
    </message>
    <message>
        <source>吊销</source>
        <translation>失効</translation>
    </message>
    <message>
        <source>吊销「%@」？</source>
        <translation>「%@」を失効させますか？</translation>
    </message>
    <message>
        <source>吊销失败，请重试。</source>
        <translation>失効できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>画像を読み込めませんでした</translation>
    </message>
    <message>
        <source>在你的 AI 工具里找到「MCP」或「连接器」设置，添加这个地址</source>
        <translation>AI ツールの「MCP」または「コネクタ」設定でこのアドレスを追加</translation>
    </message>
    <message>
        <source>在哪个页面、进行了什么操作？预期结果和实际情况分别是什么？</source>
        <translation>どの画面で何をしましたか？期待した結果と実際の結果は？</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>复制连接地址</source>
        <translation>接続アドレスをコピー</translation>
    </message>
    <message>
        <source>复制配置</source>
        <translation>設定をコピー</translation>
    </message>
    <message>
        <source>外观</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>多数工具登录授权就行，用不到令牌；Grok Build 桌面版、脚本等才需要。</source>
        <translation>ほとんどのツールはログインして許可するだけで使え、トークンは不要です。Grok Build デスクトップ版やスクリプトなどで必要です。</translation>
    </message>
    <message>
        <source>头像</source>
        <translation>アバター</translation>
    </message>
    <message>
        <source>头像上传失败：%@</source>
        <translation>アバターをアップロードできませんでした：%@</translation>
    </message>
    <message>
        <source>头像删除失败：%@</source>
        <translation>アバターを削除できませんでした：%@</translation>
    </message>
    <message>
        <source>安全提示</source>
        <translation>セキュリティ</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>密码与安全</source>
        <translation>パスワードとセキュリティ</translation>
    </message>
    <message>
        <source>密码已更新</source>
        <translation>パスワードを更新しました</translation>
    </message>
    <message>
        <source>密码已设置</source>
        <translation>パスワードを設定しました</translation>
    </message>
    <message>
        <source>密码更新失败</source>
        <translation>パスワードを更新できませんでした</translation>
    </message>
    <message>
        <source>密码设置失败，请稍后再试。</source>
        <translation>パスワードを設定できませんでした。後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>尚未使用</source>
        <translation>未使用</translation>
    </message>
    <message>
        <source>已使用 %lld / %lld 个。</source>
        <translation>%lld / %lld 個使用中。</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>保存しました</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>已授权应用暂时无法加载。</source>
        <translation>認可済みアプリを読み込めませんでした。</translation>
    </message>
    <message>
        <source>已授权的 AI 应用</source>
        <translation>認可済みの AI アプリ</translation>
    </message>
    <message>
        <source>已经用 MCP 连接的可以跳过这一步。</source>
        <translation>MCP で接続済みなら、この手順は不要です。</translation>
    </message>
    <message>
        <source>已设置</source>
        <translation>設定済み</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>带令牌的接入配置</source>
        <translation>トークン入りの接続設定</translation>
    </message>
    <message>
        <source>帮我安装Velmora分镜的 Skill：下载 %@ ，保存到你会自动加载 Skill 的目录（比如 Claude Code 是 ~/.claude/skills，Codex 是 ~/.codex/skills），文件夹名 quorvane-storyboard。装好后告诉我还需要做什么。</source>
        <translation>Velmora 絵コンテの Skill をインストールしてください：%@ をダウンロードし、Skill を自動で読み込むフォルダ（例：Claude Code は ~/.claude/skills、Codex は ~/.codex/skills）に quorvane-storyboard というフォルダ名で保存してください。終わったら、ほかに必要なことを教えてください。</translation>
    </message>
    <message>
        <source>开发者：REST 接口</source>
        <translation>開発者向け：REST API</translation>
    </message>
    <message>
        <source>弹出Velmora登录页时，点「允许」</source>
        <translation>Velmora のログイン画面が出たら「許可」をクリック</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>現在のパスワード</translation>
    </message>
    <message>
        <source>当前账号尚未设置密码，设置后即可使用邮箱 + 密码登录</source>
        <translation>このアカウントにはまだパスワードがありません。設定するとメールとパスワードでログインできます</translation>
    </message>
    <message>
        <source>当前通过手机号验证码登录，设置密码并绑定邮箱后即可密码登录</source>
        <translation>現在は電話番号の認証コードでログインしています。パスワードを設定しメールを連携するとパスワードでログインできます</translation>
    </message>
    <message>
        <source>当前邮箱</source>
        <translation>現在のメールアドレス</translation>
    </message>
    <message>
        <source>我已保存</source>
        <translation>保存しました</translation>
    </message>
    <message>
        <source>我的访问令牌</source>
        <translation>アクセストークン</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>電話番号</translation>
    </message>
    <message>
        <source>手机号已更换。</source>
        <translation>電話番号を変更しました。</translation>
    </message>
    <message>
        <source>手机号已绑定。</source>
        <translation>電話番号を連携しました。</translation>
    </message>
    <message>
        <source>手机号已解除绑定。</source>
        <translation>電話番号の連携を解除しました。</translation>
    </message>
    <message>
        <source>把这段话发给你的 Agent</source>
        <translation>この文をエージェントに送る</translation>
    </message>
    <message>
        <source>按 Agent 的提示新建令牌，设为环境变量 QV_PAT</source>
        <translation>エージェントの案内に従ってトークンを作り、環境変数 QV_PAT に設定</translation>
    </message>
    <message>
        <source>授权于 %@</source>
        <translation>%@ に認可</translation>
    </message>
    <message>
        <source>接入你的 AI 助手</source>
        <translation>AI アシスタントを接続</translation>
    </message>
    <message>
        <source>提交反馈</source>
        <translation>フィードバックを送信</translation>
    </message>
    <message>
        <source>提交较频繁，请一小时后再试。</source>
        <translation>送信が多すぎます。1 時間後にもう一度お試しください。</translation>
    </message>
    <message>
        <source>撤销「%@」的授权？</source>
        <translation>「%@」の認可を取り消しますか？</translation>
    </message>
    <message>
        <source>撤销失败，请重试。</source>
        <translation>取り消せませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>撤销授权</source>
        <translation>認可を取り消す</translation>
    </message>
    <message>
        <source>新密码至少 6 位</source>
        <translation>新しいパスワードは 6 文字以上にしてください</translation>
    </message>
    <message>
        <source>新密码（至少 6 位）</source>
        <translation>新しいパスワード（6 文字以上）</translation>
    </message>
    <message>
        <source>新建令牌</source>
        <translation>新しいトークン</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>新規プロジェクト</translation>
    </message>
    <message>
        <source>新邮箱</source>
        <translation>新しいメールアドレス</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>ニックネーム</translation>
    </message>
    <message>
        <source>昵称保存失败：%@</source>
        <translation>ニックネームを保存できませんでした：%@</translation>
    </message>
    <message>
        <source>暂时未能确认提交，请重试。你的内容仍保留在这里。</source>
        <translation>送信を確認できませんでした。もう一度お試しください。内容はここに残っています。</translation>
    </message>
    <message>
        <source>更换头像</source>
        <translation>アバターを変更</translation>
    </message>
    <message>
        <source>更新密码</source>
        <translation>パスワードを更新</translation>
    </message>
    <message>
        <source>最近使用 %@</source>
        <translation>最終使用 %@</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>有効期間</translation>
    </message>
    <message>
        <source>未绑定手机号</source>
        <translation>電話番号は未連携</translation>
    </message>
    <message>
        <source>未绑定邮箱</source>
        <translation>メールは未連携</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>未設定</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>権限</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>正在提交…</source>
        <translation>送信中…</translation>
    </message>
    <message>
        <source>此操作不可恢复，将删除你的账号和全部由你创建的数据。</source>
        <translation>この操作は元に戻せません。アカウントと作成したすべてのデータが削除されます。</translation>
    </message>
    <message>
        <source>永不过期</source>
        <translation>無期限</translation>
    </message>
    <message>
        <source>永久删除你的账号及你创建的全部项目（镜头、参考图、评论、通告单等），且无法恢复。</source>
        <translation>アカウントと作成したすべてのプロジェクト（ショット、参考画像、コメント、コールシートなど）を完全に削除します。元に戻せません。</translation>
    </message>
    <message>
        <source>永久注销</source>
        <translation>完全に削除</translation>
    </message>
    <message>
        <source>没有弹出（比如 Grok Build 桌面版）：新建一个令牌，按工具要求填到请求头 Authorization: Bearer 令牌。新建令牌时会给出常用工具的配置。</source>
        <translation>表示されない場合（Grok Build デスクトップ版など）：トークンを作り、ツールの指示どおりリクエストヘッダー Authorization: Bearer &lt;トークン&gt; に入れてください。作成時に主なツールの設定が表示されます。</translation>
    </message>
    <message>
        <source>注销失败</source>
        <translation>アカウントを削除できませんでした</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>アカウントを削除</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>点击选择或把图片拖到头像上，将上传并在评论 / 成员处显示。</source>
        <translation>クリックして選ぶか、画像をアバターにドロップしてください。アップロードされ、コメントやメンバー一覧に表示されます。</translation>
    </message>
    <message>
        <source>用一句话描述</source>
        <translation>一文で説明</translation>
    </message>
    <message>
        <source>用户反馈</source>
        <translation>フィードバック</translation>
    </message>
    <message>
        <source>界面语言立即生效。</source>
        <translation>表示言語はすぐに切り替わります。</translation>
    </message>
    <message>
        <source>登录密码</source>
        <translation>ログインパスワード</translation>
    </message>
    <message>
        <source>登录方式</source>
        <translation>ログイン方法</translation>
    </message>
    <message>
        <source>确认完成前仍可使用当前邮箱登录</source>
        <translation>確認が済むまでは現在のメールでログインできます</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>新しいパスワード（確認）</translation>
    </message>
    <message>
        <source>确认注销账号？</source>
        <translation>アカウントを削除しますか？</translation>
    </message>
    <message>
        <source>确认解除</source>
        <translation>連携を解除</translation>
    </message>
    <message>
        <source>确认邮件发送服务暂时异常，请稍后重试。</source>
        <translation>確認メールを送信できませんでした。後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>确认邮件已发送</source>
        <translation>確認メールを送信しました</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>管理手机号</source>
        <translation>電話番号を管理</translation>
    </message>
    <message>
        <source>绑定</source>
        <translation>連携</translation>
    </message>
    <message>
        <source>绑定手机号</source>
        <translation>電話番号を連携</translation>
    </message>
    <message>
        <source>绑定邮箱</source>
        <translation>メールを連携</translation>
    </message>
    <message>
        <source>给脚本和自动化工具用：请求头带 Authorization: Bearer 你的令牌，可以列项目、导出 CSV、新建项目、追加和修改镜头。说明见 Skill 里的 SKILL.md。</source>
        <translation>スクリプトや自動化ツール向け：リクエストヘッダーに Authorization: Bearer &lt;トークン&gt; を付けると、プロジェクト一覧、CSV 書き出し、プロジェクト作成、ショットの追加と変更ができます。説明は Skill の SKILL.md をご覧ください。</translation>
    </message>
    <message>
        <source>让 AI 直接帮你新建项目、写分镜、改镜头，三端自动同步。两种方式选一种：</source>
        <translation>AI にプロジェクト作成、絵コンテ作り、ショット修正を任せられ、各端末に自動で同期されます。方法を 1 つ選んでください：</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>パスワードを設定</translation>
    </message>
    <message>
        <source>详细描述</source>
        <translation>詳しい説明</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>请前往 %@ 完成确认。确认后即可使用该邮箱登录。</source>
        <translation>%@ で確認を完了してください。確認後はこのメールでログインできます。</translation>
    </message>
    <message>
        <source>请勿填写密码或敏感项目资料。反馈将关联当前Velmora账号，并附带 %@ %@ 版本信息，仅供管理员跟进。</source>
        <translation>パスワードや機密のプロジェクト情報は書かないでください。フィードバックは現在の Velmora アカウントに関連付けられ、%@ %@ のバージョン情報とともに管理者だけが確認します。</translation>
    </message>
    <message>
        <source>请现在复制保存。关闭后无法再次查看，只能吊销后重新创建。</source>
        <translation>今すぐコピーして保存してください。閉じると二度と表示できず、失効させて作り直すしかありません。</translation>
    </message>
    <message>
        <source>读取项目与分镜</source>
        <translation>プロジェクトと絵コンテの読み取り</translation>
    </message>
    <message>
        <source>谢谢你帮助Velmora变得更好。我们会在后台查看并跟进。</source>
        <translation>Velmora の改善にご協力いただきありがとうございます。確認して対応します。</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>システムに合わせる</translation>
    </message>
    <message>
        <source>输入新邮箱</source>
        <translation>新しいメールアドレスを入力</translation>
    </message>
    <message>
        <source>还没有令牌。</source>
        <translation>まだトークンはありません。</translation>
    </message>
    <message>
        <source>还没有授权任何应用。通过 %@ 等一键登录接入后会出现在这里，30 天不用自动失效。</source>
        <translation>まだ認可したアプリはありません。%@ などからログインして接続するとここに表示され、30 日使わないと自動で失効します。</translation>
    </message>
    <message>
        <source>这个应用会立即失去访问权限。以后要用需要重新登录授权。</source>
        <translation>このアプリはすぐにアクセスできなくなります。再び使うにはログインして認可し直してください。</translation>
    </message>
    <message>
        <source>追加与修改镜头</source>
        <translation>ショットの追加と変更</translation>
    </message>
    <message>
        <source>适合能装 Skill 的 Agent，比如 Claude Code、Codex。装上后 AI 还会按Velmora的规范写分镜。</source>
        <translation>Skill を入れられるエージェント（Claude Code、Codex など）向け。入れると AI が Velmora の決まりに沿って絵コンテを書きます。</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>遇到问题，或有让创作更顺手的想法，都可以告诉我们。</source>
        <translation>問題や、制作がもっと楽になるアイデアをお聞かせください。</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>问题反馈</source>
        <translation>不具合の報告</translation>
    </message>
    <message>
        <source>验证并绑定</source>
        <translation>認証して連携</translation>
    </message>
    <message>
        <source>验证手机号</source>
        <translation>認証コード</translation>
    </message>
    <message>
        <source>验证码将发送到新的中国大陆手机号</source>
        <translation>新しい中国本土の電話番号に認証コードを送ります</translation>
    </message>
    <message>
        <source>验证码已发送至 %@</source>
        <translation>%@ に認証コードを送信しました</translation>
    </message>
    <message>
        <source>%lld 秒后可重新发送</source>
        <translation>%lld 秒後に再送信できます</translation>
    </message>
    <message>
        <source>+86  未绑定手机号</source>
        <translation>+86  電話番号は未登録</translation>
    </message>
    <message>
        <source>先绑定并验证邮箱后可管理</source>
        <translation>メールを登録して確認すると管理できます</translation>
    </message>
    <message>
        <source>可管理</source>
        <translation>管理できます</translation>
    </message>
    <message>
        <source>可绑定</source>
        <translation>登録できます</translation>
    </message>
    <message>
        <source>已验证</source>
        <translation>確認済み</translation>
    </message>
    <message>
        <source>新手机号不能与当前手机号相同。</source>
        <translation>新しい電話番号は現在の番号と異なる必要があります。</translation>
    </message>
    <message>
        <source>暂不绑定</source>
        <translation>今はしない</translation>
    </message>
    <message>
        <source>更换</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>更换手机号</source>
        <translation>電話番号を変更</translation>
    </message>
    <message>
        <source>短信验证码</source>
        <translation>SMS 認証コード</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>解除</translation>
    </message>
    <message>
        <source>解除后将不能再用该手机号登录，但仍可使用邮箱登录。</source>
        <translation>解除するとこの電話番号ではログインできなくなりますが、メールでは引き続きログインできます。</translation>
    </message>
    <message>
        <source>解除手机号绑定？</source>
        <translation>電話番号の登録を解除しますか？</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>登録を解除</translation>
    </message>
    <message>
        <source>请输入 11 位手机号</source>
        <translation>11 桁の電話番号を入力</translation>
    </message>
    <message>
        <source>请输入 6 位验证码</source>
        <translation>6 桁の認証コードを入力</translation>
    </message>
    <message>
        <source>重新发送验证码</source>
        <translation>認証コードを再送信</translation>
    </message>
    <message>
        <source>验证码已重新发送。</source>
        <translation>認証コードを再送信しました。</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>テーマ</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>偏好</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>在个人资料中管理</source>
        <translation>プロフィールで管理</translation>
    </message>
    <message>
        <source>官网</source>
        <translation>公式サイト</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>支持</source>
        <translation>サポート</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>未登録</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>没有匹配的设置</source>
        <translation>一致する設定はありません</translation>
    </message>
    <message>
        <source>浅色 / 深色立即生效；跟随系统会随系统外观自动切换。</source>
        <translation>ライト / ダークはすぐに反映されます。システムに合わせるとシステムの外観に従って切り替わります。</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>利用規約</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>账户与安全</source>
        <translation>アカウントとセキュリティ</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>プライバシーポリシー</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>表示言語</translation>
    </message>
    <message>
        <source>App 语言</source>
        <translation>アプリの言語</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>注销</source>
        <translation>アカウント削除</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>标签库</source>
        <translation>タグライブラリ</translation>
    </message>
    <message>
        <source>已隐藏的标签</source>
        <translation>非表示のタグ</translation>
    </message>
    <message>
        <source>恢复推荐</source>
        <translation>候補に戻す</translation>
    </message>
    <message>
        <source>令牌</source>
        <translation>トークン</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>パスワードを表示</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>パスワードを隠す</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>パスワードをお忘れですか？</translation>
    </message>
    <message>
        <source>已发送重置密码邮件，请前往 %@ 查收。</source>
        <translation>パスワード再設定メールを送信しました。%@ をご確認ください。</translation>
    </message>
    <message>
        <source>验证后可使用邮箱登录</source>
        <translation>確認後はこのメールでログインできます</translation>
    </message>
    <message>
        <source>请检查新邮箱；如果当前邮箱也收到安全确认邮件，请一并完成。确认前账号仍使用原邮箱。</source>
        <translation>新しいメールを確認してください。現在のメールにもセキュリティ確認が届いた場合は、そちらも完了してください。確認が終わるまでアカウントは元のメールを使います。</translation>
    </message>
    <message>
        <source>确认邮件已发送。</source>
        <translation>確認メールを送信しました。</translation>
    </message>
    <message>
        <source>不改变项目内容。</source>
        <translation>プロジェクトの内容は変わりません。</translation>
    </message>
</context>
</TS>
