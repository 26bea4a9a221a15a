<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<!-- shots -->
<context>
    <name>qv</name>
    <message>
        <source>✗ 推送失败：%@</source>
        <translation>✗ プッシュに失敗しました：%@</translation>
    </message>
    <message>
        <source>未能保存本机项目，请重试：%@</source>
        <translation>このデバイスにプロジェクトを保存できませんでした。もう一度お試しください：%@</translation>
    </message>
    <message>
        <source>未能保存本机更改，请重试：%@</source>
        <translation>このデバイスに変更を保存できませんでした。もう一度お試しください：%@</translation>
    </message>
    <message>
        <source>未能保存本机状态，请重试：%@</source>
        <translation>このデバイスにステータスを保存できませんでした。もう一度お試しください：%@</translation>
    </message>
    <message>
        <source>镜头 %@ 尚未同步：%@</source>
        <translation>ショット %@ はまだ同期されていません：%@</translation>
    </message>
    <message>
        <source>镜头 %@ 的参考图文件不在本机，已跳过上传：%@</source>
        <translation>ショット %@ の参考画像ファイルがこのデバイスにないため、アップロードをスキップしました：%@</translation>
    </message>
    <message>
        <source>镜头拉取失败：%@</source>
        <translation>ショットの取得に失敗しました：%@</translation>
    </message>
    <message>
        <source>镜头追赶失败：%@</source>
        <translation>ショットの追い付き同期に失敗しました：%@</translation>
    </message>
    <message>
        <source>镜头删除失败：%@</source>
        <translation>ショットの削除に失敗しました：%@</translation>
    </message>
    <message>
        <source>恢复镜头失败：%@</source>
        <translation>ショットの復元に失敗しました：%@</translation>
    </message>
</context>
<!-- projects -->
<context>
    <name>qv</name>
    <message>
        <source>没有找到这个昵称或邮箱对应的注册用户</source>
        <translation>このニックネームまたはメールアドレスの登録ユーザーが見つかりません</translation>
    </message>
    <message>
        <source>有多个同名用户，请改用对方的邮箱添加</source>
        <translation>同じ名前のユーザーが複数います。相手のメールアドレスで追加してください</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>ユーザー</translation>
    </message>
    <message>
        <source>成员拉取失败：%@</source>
        <translation>メンバーを取得できませんでした：%@</translation>
    </message>
    <message>
        <source>请使用编辑脚本时的账号重试。</source>
        <translation>スクリプトを編集したアカウントで再試行してください。</translation>
    </message>
    <message>
        <source>脚本保存时间无效，请重试。</source>
        <translation>スクリプトの保存時刻が無効です。再試行してください。</translation>
    </message>
    <message>
        <source>没有生成邀请链接，请稍后重试</source>
        <translation>招待リンクを作成できませんでした。しばらくしてから再試行してください</translation>
    </message>
    <message>
        <source>邀请链接服务还没配置完成。请先在 Supabase 执行 invite_links.sql。</source>
        <translation>招待リンクのサービスはまだ設定されていません。先に Supabase で invite_links.sql を実行してください。</translation>
    </message>
    <message>
        <source>无法生成邀请链接：需要项目所有者或可编辑权限，且该项目需已同步到云端。</source>
        <translation>招待リンクを作成できません：プロジェクトの所有者または編集権限が必要で、プロジェクトがクラウドに同期されている必要があります。</translation>
    </message>
    <message>
        <source>只有团队所有者可以转让所有权。</source>
        <translation>所有権を譲渡できるのはチームの所有者だけです。</translation>
    </message>
    <message>
        <source>目标用户已不在团队中，请刷新成员列表后重试。</source>
        <translation>対象のユーザーはすでにチームにいません。メンバー一覧を更新してから再試行してください。</translation>
    </message>
    <message>
        <source>暂时无法转让所有权，请检查网络后重试。</source>
        <translation>現在所有権を譲渡できません。ネットワークを確認して再試行してください。</translation>
    </message>
    <message>
        <source>团队拉取失败：%@</source>
        <translation>チームを取得できませんでした：%@</translation>
    </message>
    <message>
        <source>团队成员拉取失败：%@</source>
        <translation>チームメンバーを取得できませんでした：%@</translation>
    </message>
    <message>
        <source>这个项目已经在团队里了。</source>
        <translation>このプロジェクトはすでにチームに入っています。</translation>
    </message>
    <message>
        <source>项目不存在或已被删除，请刷新项目列表。</source>
        <translation>プロジェクトが存在しないか削除されました。プロジェクト一覧を更新してください。</translation>
    </message>
    <message>
        <source>只有项目所有者可以把个人项目转为团队项目。</source>
        <translation>個人プロジェクトをチームプロジェクトにできるのはプロジェクトの所有者だけです。</translation>
    </message>
    <message>
        <source>你已不在这个团队中，请刷新团队列表后重试。</source>
        <translation>あなたはすでにこのチームにいません。チーム一覧を更新してから再試行してください。</translation>
    </message>
    <message>
        <source>暂时无法转入，请检查网络后重试。</source>
        <translation>現在移動できません。ネットワークを確認して再試行してください。</translation>
    </message>
    <message>
        <source>拉取失败：%@</source>
        <translation>取得に失敗しました：%@</translation>
    </message>
    <message>
        <source>项目删除失败：%@</source>
        <translation>プロジェクトを削除できませんでした：%@</translation>
    </message>
</context>
</TS>
