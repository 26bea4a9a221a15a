<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%lld 秒后可重发</source>
        <translation>Resend in %lld s</translation>
    </message>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora Storyboard</translation>
    </message>
    <message>
        <source>两次输入的密码不一致。</source>
        <translation>The passwords do not match.</translation>
    </message>
    <message>
        <source>为你的账户设置一个新密码</source>
        <translation>Choose a new password for your account</translation>
    </message>
    <message>
        <source>为导演、摄影和制片准备</source>
        <translation>For directors, cinematographers and producers</translation>
    </message>
    <message>
        <source>仅支持中国大陆手机号（+86），其他地区请使用邮箱登录。</source>
        <translation>Only mainland China mobile numbers (+86) are supported. Elsewhere, please sign in with e-mail.</translation>
    </message>
    <message>
        <source>从一个想法，
到拍摄现场的每一个镜头。</source>
        <translation>From a single idea
to every shot on set.</translation>
    </message>
    <message>
        <source>你的名字</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>使用手机号登录</source>
        <translation>Sign in with phone number</translation>
    </message>
    <message>
        <source>使用手机号登录（仅中国大陆 +86）</source>
        <translation>Sign in with phone (mainland China +86 only)</translation>
    </message>
    <message>
        <source>使用邮箱登录</source>
        <translation>Sign in with e-mail</translation>
    </message>
    <message>
        <source>保存并登录</source>
        <translation>Save and sign in</translation>
    </message>
    <message>
        <source>再输一遍密码</source>
        <translation>Enter the password again</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>和</source>
        <translation>and</translation>
    </message>
    <message>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>完善你的资料</source>
        <translation>Complete your profile</translation>
    </message>
    <message>
        <source>完成并进入</source>
        <translation>Done, let's go</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>密码至少 6 位。</source>
        <translation>The password needs at least 6 characters.</translation>
    </message>
    <message>
        <source>密码（至少6位）</source>
        <translation>Password (at least 6 characters)</translation>
    </message>
    <message>
        <source>已发送到 %@，请查收邮件并按提示重设密码。</source>
        <translation>Sent to %@. Check your mail and follow the steps to reset your password.</translation>
    </message>
    <message>
        <source>当前密码不正确。</source>
        <translation>The current password is wrong.</translation>
    </message>
    <message>
        <source>当前账号没有可解除的手机号身份。</source>
        <translation>This account has no phone number that can be unlinked.</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>Forgot password?</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>操作太频繁了，请稍后再试。</source>
        <translation>Too many attempts. Please try again later.</translation>
    </message>
    <message>
        <source>操作失败，请稍后重试。</source>
        <translation>Something went wrong. Please try again later.</translation>
    </message>
    <message>
        <source>新密码不能与旧密码相同。</source>
        <translation>The new password must differ from the old one.</translation>
    </message>
    <message>
        <source>新密码（至少 6 位）</source>
        <translation>New password (at least 6 characters)</translation>
    </message>
    <message>
        <source>新邮箱不能与当前邮箱相同。</source>
        <translation>The new address must differ from the current one.</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>更换手机号</source>
        <translation>Change phone number</translation>
    </message>
    <message>
        <source>更换邮箱</source>
        <translation>Change e-mail</translation>
    </message>
    <message>
        <source>条款和条件</source>
        <translation>Terms and Conditions</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>登录即可开始使用</source>
        <translation>Sign in to get started</translation>
    </message>
    <message>
        <source>短信发送失败，请稍后重试。</source>
        <translation>The text message could not be sent. Please try again later.</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>Confirm new password</translation>
    </message>
    <message>
        <source>确认邮件发送服务暂时异常，请稍后重试。</source>
        <translation>The confirmation mail could not be sent. Please try again later.</translation>
    </message>
    <message>
        <source>第 %lld 位，共 %lld 位</source>
        <translation>Digit %lld of %lld</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>继续操作即表示你确认已理解并同意</source>
        <translation>By continuing you confirm that you understand and agree to the</translation>
    </message>
    <message>
        <source>网络好像断开了，请检查后重试。</source>
        <translation>You seem to be offline. Check your connection and try again.</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试。</source>
        <translation>Network error. Please try again later.</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Get code</translation>
    </message>
    <message>
        <source>设置新密码</source>
        <translation>Set a new password</translation>
    </message>
    <message>
        <source>该手机号已绑定其他账号，请更换手机号，或退出后用该手机号登录。</source>
        <translation>This number belongs to another account. Use another number, or sign out and sign in with this one.</translation>
    </message>
    <message>
        <source>该邮箱已注册，去登录吧。</source>
        <translation>This e-mail is already registered. Please sign in.</translation>
    </message>
    <message>
        <source>该邮箱已被其他账号使用，请更换邮箱。</source>
        <translation>This e-mail is used by another account. Please choose another.</translation>
    </message>
    <message>
        <source>请先保留一个已验证邮箱，才能解除手机号绑定。</source>
        <translation>Keep a verified e-mail address before unlinking the phone number.</translation>
    </message>
    <message>
        <source>请先在上方输入注册邮箱，再点忘记密码。</source>
        <translation>Enter your registered e-mail above first, then tap Forgot password.</translation>
    </message>
    <message>
        <source>请先登录后再修改密码。</source>
        <translation>Please sign in before changing the password.</translation>
    </message>
    <message>
        <source>请先登录后再修改邮箱。</source>
        <translation>Please sign in before changing the e-mail.</translation>
    </message>
    <message>
        <source>请先登录后再注销账号。</source>
        <translation>Please sign in before deleting the account.</translation>
    </message>
    <message>
        <source>请先登录后再绑定手机号。</source>
        <translation>Please sign in before linking a phone number.</translation>
    </message>
    <message>
        <source>输入密码登录</source>
        <translation>Enter your password</translation>
    </message>
    <message>
        <source>输入短信验证码</source>
        <translation>Enter the SMS code</translation>
    </message>
    <message>
        <source>输入邮箱验证码</source>
        <translation>Enter the e-mail code</translation>
    </message>
    <message>
        <source>连接超时，请稍后重试。</source>
        <translation>The connection timed out. Please try again later.</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Sign Out</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>邮箱尚未验证，请先查收验证邮件。</source>
        <translation>The e-mail is not verified yet. Please check the verification mail.</translation>
    </message>
    <message>
        <source>邮箱或密码不正确。</source>
        <translation>Wrong e-mail or password.</translation>
    </message>
    <message>
        <source>邮箱格式不正确。</source>
        <translation>That is not a valid e-mail address.</translation>
    </message>
    <message>
        <source>重新发送</source>
        <translation>Resend</translation>
    </message>
    <message>
        <source>重置邮件已发送</source>
        <translation>Reset mail sent</translation>
    </message>
    <message>
        <source>重置链接已失效或已被使用，请回到登录页重新发送重置邮件后再试。</source>
        <translation>The reset link has expired or was already used. Go back to sign-in and send a new reset mail.</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>验证并登录</source>
        <translation>Verify and sign in</translation>
    </message>
    <message>
        <source>验证并继续</source>
        <translation>Verify and continue</translation>
    </message>
    <message>
        <source>验证码发送服务暂时异常，请稍后重试。</source>
        <translation>The code service is having trouble. Please try again later.</translation>
    </message>
    <message>
        <source>验证码已发送至 %@，请输入短信里的 6 位验证码。</source>
        <translation>A code was sent to %@. Enter the 6 digits from the text message.</translation>
    </message>
    <message>
        <source>验证码已发送至 %@，请输入邮件里的 6 位验证码。</source>
        <translation>A code was sent to %@. Enter the 6 digits from the mail.</translation>
    </message>
    <message>
        <source>验证码已重新发送。</source>
        <translation>Code sent again.</translation>
    </message>
    <message>
        <source>验证码错误或已过期，请重新获取。</source>
        <translation>The code is wrong or has expired. Please request a new one.</translation>
    </message>
    <message>
        <source>这台电脑没有可用的钥匙串：下次打开应用时需要重新登录。</source>
        <translation>This computer has no keyring: you will sign in again next time you open the app.</translation>
    </message>
    <message>
        <source>现在没有网络，暂时无法登录。你在这台电脑上的改动都保存在本机，联网后登录即可同步。</source>
        <translation>There is no network, so you can't sign in right now. Your changes are kept on this computer and sync once you are online and signed in.</translation>
    </message>
    <message>
        <source>登录已失效，请重新登录。这台电脑上还没有同步的改动都已保留，登录后会继续同步。</source>
        <translation>Your session has ended: please sign in again. Changes on this computer that are not synced yet are kept and will sync after you sign in.</translation>
    </message>
</context>
</TS>
