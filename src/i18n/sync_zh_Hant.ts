<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<!-- shots -->
<context>
    <name>qv</name>
    <message>
        <source>✗ 推送失败：%@</source>
        <translation>✗ 推送失敗：%@</translation>
    </message>
    <message>
        <source>未能保存本机项目，请重试：%@</source>
        <translation>未能儲存本機專案，請重試：%@</translation>
    </message>
    <message>
        <source>未能保存本机更改，请重试：%@</source>
        <translation>未能儲存本機變更，請重試：%@</translation>
    </message>
    <message>
        <source>未能保存本机状态，请重试：%@</source>
        <translation>未能儲存本機狀態，請重試：%@</translation>
    </message>
    <message>
        <source>镜头 %@ 尚未同步：%@</source>
        <translation>鏡頭 %@ 尚未同步：%@</translation>
    </message>
    <message>
        <source>镜头 %@ 的参考图文件不在本机，已跳过上传：%@</source>
        <translation>鏡頭 %@ 的參考圖檔案不在本機，已略過上傳：%@</translation>
    </message>
    <message>
        <source>镜头拉取失败：%@</source>
        <translation>鏡頭拉取失敗：%@</translation>
    </message>
    <message>
        <source>镜头追赶失败：%@</source>
        <translation>鏡頭追趕失敗：%@</translation>
    </message>
    <message>
        <source>镜头删除失败：%@</source>
        <translation>鏡頭刪除失敗：%@</translation>
    </message>
    <message>
        <source>恢复镜头失败：%@</source>
        <translation>恢復鏡頭失敗：%@</translation>
    </message>
</context>
<!-- projects -->
<context>
    <name>qv</name>
    <message>
        <source>没有找到这个昵称或邮箱对应的注册用户</source>
        <translation>沒有找到這個暱稱或郵箱對應的註冊用戶</translation>
    </message>
    <message>
        <source>有多个同名用户，请改用对方的邮箱添加</source>
        <translation>有多個同名用戶，請改用對方的郵箱添加</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>使用者</translation>
    </message>
    <message>
        <source>成员拉取失败：%@</source>
        <translation>成員拉取失敗：%@</translation>
    </message>
    <message>
        <source>请使用编辑脚本时的账号重试。</source>
        <translation>請使用編輯腳本時的帳號重試。</translation>
    </message>
    <message>
        <source>脚本保存时间无效，请重试。</source>
        <translation>腳本保存時間無效，請重試。</translation>
    </message>
    <message>
        <source>没有生成邀请链接，请稍后重试</source>
        <translation>沒有生成邀請連結，請稍後重試</translation>
    </message>
    <message>
        <source>邀请链接服务还没配置完成。请先在 Supabase 执行 invite_links.sql。</source>
        <translation>邀請連結服務還沒配置完成。請先在 Supabase 執行 invite_links.sql。</translation>
    </message>
    <message>
        <source>无法生成邀请链接：需要项目所有者或可编辑权限，且该项目需已同步到云端。</source>
        <translation>無法生成邀請連結：需要專案所有者或可編輯權限，且該專案需已同步到雲端。</translation>
    </message>
    <message>
        <source>只有团队所有者可以转让所有权。</source>
        <translation>只有團隊所有者可以轉讓所有權。</translation>
    </message>
    <message>
        <source>目标用户已不在团队中，请刷新成员列表后重试。</source>
        <translation>目標用戶已不在團隊中，請重新整理成員列表後重試。</translation>
    </message>
    <message>
        <source>暂时无法转让所有权，请检查网络后重试。</source>
        <translation>暫時無法轉讓所有權，請檢查網路後重試。</translation>
    </message>
    <message>
        <source>团队拉取失败：%@</source>
        <translation>團隊拉取失敗：%@</translation>
    </message>
    <message>
        <source>团队成员拉取失败：%@</source>
        <translation>團隊成員拉取失敗：%@</translation>
    </message>
    <message>
        <source>这个项目已经在团队里了。</source>
        <translation>這個專案已經在團隊裡了。</translation>
    </message>
    <message>
        <source>项目不存在或已被删除，请刷新项目列表。</source>
        <translation>專案不存在或已被刪除，請重新整理專案列表。</translation>
    </message>
    <message>
        <source>只有项目所有者可以把个人项目转为团队项目。</source>
        <translation>只有專案所有者可以把個人專案轉為團隊專案。</translation>
    </message>
    <message>
        <source>你已不在这个团队中，请刷新团队列表后重试。</source>
        <translation>你已不在這個團隊中，請重新整理團隊列表後重試。</translation>
    </message>
    <message>
        <source>暂时无法转入，请检查网络后重试。</source>
        <translation>暫時無法轉入，請檢查網路後重試。</translation>
    </message>
    <message>
        <source>拉取失败：%@</source>
        <translation>拉取失敗：%@</translation>
    </message>
    <message>
        <source>项目删除失败：%@</source>
        <translation>專案刪除失敗：%@</translation>
    </message>
</context>
</TS>
