<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source> @了你</source>
        <translation> であなたをメンション</translation>
    </message>
    <message>
        <source> · 角色：</source>
        <translation> · 役割：</translation>
    </message>
    <message>
        <source> 修改了 </source>
        <translation> が変更 </translation>
    </message>
    <message>
        <source> 创建了项目 </source>
        <translation> がプロジェクトを作成 </translation>
    </message>
    <message>
        <source> 删除了 </source>
        <translation> が削除 </translation>
    </message>
    <message>
        <source> 加入了项目</source>
        <translation> がプロジェクトに参加</translation>
    </message>
    <message>
        <source> 在 </source>
        <translation> が </translation>
    </message>
    <message>
        <source> 把 </source>
        <translation> が </translation>
    </message>
    <message>
        <source> 把你排入 </source>
        <translation> があなたを割り当て </translation>
    </message>
    <message>
        <source> 改为 </source>
        <translation> → </translation>
    </message>
    <message>
        <source> 更新了成员权限</source>
        <translation> がメンバー権限を更新</translation>
    </message>
    <message>
        <source> 更新了项目信息</source>
        <translation> がプロジェクト情報を更新</translation>
    </message>
    <message>
        <source> 有新动态</source>
        <translation> に新しい動きがあります</translation>
    </message>
    <message>
        <source> 添加了 </source>
        <translation> が追加 </translation>
    </message>
    <message>
        <source> 的</source>
        <translation> の</translation>
    </message>
    <message>
        <source> 的 %@%@</source>
        <translation> の %@%@</translation>
    </message>
    <message>
        <source> 的状态改为 </source>
        <translation> のステータスを変更 </translation>
    </message>
    <message>
        <source> 移除了成员</source>
        <translation> がメンバーを削除</translation>
    </message>
    <message>
        <source> 等%lld项</source>
        <translation> など%lld項目</translation>
    </message>
    <message>
        <source> 编辑了 </source>
        <translation> が編集 </translation>
    </message>
    <message>
        <source> 评论了 </source>
        <translation> がコメント </translation>
    </message>
    <message>
        <source> 退出了项目</source>
        <translation> がプロジェクトを退出</translation>
    </message>
    <message>
        <source> 邀请你加入 </source>
        <translation> があなたを招待 </translation>
    </message>
    <message>
        <source>%@ · %@</source>
        <translation>%@ · %@</translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@ 秒</translation>
    </message>
    <message>
        <source>%@填为 </source>
        <translation>%@を入力 </translation>
    </message>
    <message>
        <source>%@改为 </source>
        <translation>%@を変更 </translation>
    </message>
    <message>
        <source>%@由 </source>
        <translation>%@を </translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld 分前</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld 日前</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld 時間前</translation>
    </message>
    <message>
        <source>%lld 条待处理 · %lld 次确认</source>
        <translation>未対応 %lld 件 · 承認 %lld 回</translation>
    </message>
    <message>
        <source>V%lld %@</source>
        <translation>V%lld %@</translation>
    </message>
    <message>
        <source>V%lld · 审阅反馈</source>
        <translation>V%lld · レビューのフィードバック</translation>
    </message>
    <message>
        <source>「%@」</source>
        <translation>「%@」</translation>
    </message>
    <message>
        <source>举报失败：%@</source>
        <translation>報告に失敗しました：%@</translation>
    </message>
    <message>
        <source>举报将通知项目所有者处理；明显违规的内容会在 24 小时内被移除。</source>
        <translation>プロジェクトの所有者に通知されます。明らかな違反内容は 24 時間以内に削除されます。</translation>
    </message>
    <message>
        <source>举报评论</source>
        <translation>コメントを報告</translation>
    </message>
    <message>
        <source>举报这条评论</source>
        <translation>このコメントを報告</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>全部已读</source>
        <translation>すべて既読</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>关闭链接</source>
        <translation>リンクを無効にする</translation>
    </message>
    <message>
        <source>其他不当内容</source>
        <translation>その他の不適切な内容</translation>
    </message>
    <message>
        <source>写评论…，输入 @ 提及成员</source>
        <translation>コメントを入力…@ でメンバーをメンション</translation>
    </message>
    <message>
        <source>分享链接</source>
        <translation>共有リンク</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>たった今</translation>
    </message>
    <message>
        <source>创建者</source>
        <translation>作成者</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>删除 V%lld</source>
        <translation>V%lld を削除</translation>
    </message>
    <message>
        <source>删除了 %lld 张参考图</source>
        <translation>参考画像を %lld 枚削除</translation>
    </message>
    <message>
        <source>删除审阅版本</source>
        <translation>レビュー版を削除</translation>
    </message>
    <message>
        <source>删除审阅版本？</source>
        <translation>レビュー版を削除しますか？</translation>
    </message>
    <message>
        <source>删除评论</source>
        <translation>コメントを削除</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>动态</source>
        <translation>アクティビティ</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>参考画像</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>公開</translation>
    </message>
    <message>
        <source>发布新审阅版本</source>
        <translation>新しいレビュー版を公開</translation>
    </message>
    <message>
        <source>发布此版本？</source>
        <translation>このバージョンを公開しますか？</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>取消屏蔽 · %@</source>
        <translation>ブロック解除 · %@</translation>
    </message>
    <message>
        <source>取消屏蔽失败：%@</source>
        <translation>ブロック解除に失敗しました：%@</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>セリフ</translation>
    </message>
    <message>
        <source>回复并标记已处理</source>
        <translation>返信して対応済みにする</translation>
    </message>
    <message>
        <source>图册已满，%lld 张图片未恢复</source>
        <translation>ギャラリーがいっぱいです。%lld 枚の画像は復元されませんでした</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>時間帯</translation>
    </message>
    <message>
        <source>垃圾信息</source>
        <translation>スパム</translation>
    </message>
    <message>
        <source>处理说明（客户可见）</source>
        <translation>対応メモ（クライアントに表示）</translation>
    </message>
    <message>
        <source>备注/机位</source>
        <translation>メモ／カメラ位置</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>リンクをコピー</translation>
    </message>
    <message>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>撮影記録</translation>
    </message>
    <message>
        <source>审阅 V%lld 已发布，可分享链接给客户。</source>
        <translation>レビュー V%lld を公開しました。リンクをクライアントに共有できます。</translation>
    </message>
    <message>
        <source>审阅版本</source>
        <translation>レビュー版</translation>
    </message>
    <message>
        <source>客户姓名由对方自行填写，不代表实名认证或电子签名。</source>
        <translation>クライアント名は本人が入力したもので、本人確認や電子署名ではありません。</translation>
    </message>
    <message>
        <source>客户审阅</source>
        <translation>クライアントレビュー</translation>
    </message>
    <message>
        <source>客户审阅服务尚未就绪，请稍后再试。</source>
        <translation>クライアントレビューはまだ利用できません。しばらくしてからお試しください。</translation>
    </message>
    <message>
        <source>将公开当前已同步的画面内容、台词、备注与全部参考图快照。不包含实拍记录。后续修改项目不会改变此版本。</source>
        <translation>同期済みの画面内容・台詞・メモ・すべての参考画像のスナップショットを公開します。撮影記録は含まれません。後でプロジェクトを変更してもこの版は変わりません。</translation>
    </message>
    <message>
        <source>将永久删除 V%lld 的审阅内容、图片副本、全部反馈和确认记录，无法恢复。链接立即失效，已发出的图片链接最多仍有效 5 分钟。项目原图不受影响；如果只想停止访问，请选择关闭链接。</source>
        <translation>V%lld のレビュー内容・画像コピー・すべてのフィードバックと承認記録を完全に削除します。元に戻せません。リンクはすぐに無効になり、配布済みの画像リンクは最大 5 分間有効です。プロジェクトの元画像には影響しません。アクセスを止めるだけならリンクを無効にしてください。</translation>
    </message>
    <message>
        <source>尚未完成，未公开。重试会继续本版本，不会重复发布。</source>
        <translation>未完了のため非公開です。再試行するとこの版を続行し、重複して公開されません。</translation>
    </message>
    <message>
        <source>屏蔽失败：%@</source>
        <translation>ブロックに失敗しました：%@</translation>
    </message>
    <message>
        <source>屏蔽此人</source>
        <translation>この人をブロック</translation>
    </message>
    <message>
        <source>已取消屏蔽。</source>
        <translation>ブロックを解除しました。</translation>
    </message>
    <message>
        <source>已处理</source>
        <translation>対応済み</translation>
    </message>
    <message>
        <source>已屏蔽 %lld</source>
        <translation>ブロック中 %lld</translation>
    </message>
    <message>
        <source>已屏蔽用户</source>
        <translation>ブロック中のユーザー</translation>
    </message>
    <message>
        <source>已屏蔽该用户，其评论将不再对你显示。</source>
        <translation>このユーザーをブロックしました。コメントは今後表示されません。</translation>
    </message>
    <message>
        <source>已恢复</source>
        <translation>復元済み</translation>
    </message>
    <message>
        <source>已收到举报。我们会在 24 小时内处理明显违规的内容，感谢你的反馈。</source>
        <translation>報告を受け付けました。明らかな違反内容は 24 時間以内に対応します。ご協力ありがとうございます。</translation>
    </message>
    <message>
        <source>已确认此版本</source>
        <translation>この版を承認しました</translation>
    </message>
    <message>
        <source>待处理</source>
        <translation>未対応</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>メンバー</translation>
    </message>
    <message>
        <source>我</source>
        <translation>自分</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>撮影場所</translation>
    </message>
    <message>
        <source>拍摄通告</source>
        <translation>撮影スケジュール</translation>
    </message>
    <message>
        <source>提及 %@</source>
        <translation>%@ をメンション</translation>
    </message>
    <message>
        <source>提及成员</source>
        <translation>メンバーをメンション</translation>
    </message>
    <message>
        <source>整体反馈</source>
        <translation>全体へのフィードバック</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>尺</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>昨日</translation>
    </message>
    <message>
        <source>昨天 %@</source>
        <translation>昨日 %@</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>ショットサイズ</translation>
    </message>
    <message>
        <source>暂无动态</source>
        <translation>アクティビティはありません</translation>
    </message>
    <message>
        <source>暂时没有新通知</source>
        <translation>新しい通知はありません</translation>
    </message>
    <message>
        <source>更换了参考图</source>
        <translation>参考画像を差し替え</translation>
    </message>
    <message>
        <source>更换了封面</source>
        <translation>カバーを変更</translation>
    </message>
    <message>
        <source>更早</source>
        <translation>それ以前</translation>
    </message>
    <message>
        <source>有新动态时会在这里提醒你</source>
        <translation>新しい動きがあるとここでお知らせします</translation>
    </message>
    <message>
        <source>本周</source>
        <translation>今週</translation>
    </message>
    <message>
        <source>某成员</source>
        <translation>メンバー</translation>
    </message>
    <message>
        <source>查看反馈</source>
        <translation>フィードバックを見る</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>正在同步并保存审阅版本…</source>
        <translation>同期してレビュー版を保存しています…</translation>
    </message>
    <message>
        <source>添加了 %lld 张参考图</source>
        <translation>参考画像を %lld 枚追加</translation>
    </message>
    <message>
        <source>清空了 %@</source>
        <translation>%@ をクリア</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>焦点距離</translation>
    </message>
    <message>
        <source>版本已删除，图片副本将由后台清理。</source>
        <translation>版を削除しました。画像コピーはサーバーで削除されます。</translation>
    </message>
    <message>
        <source>版本说明（选填，例如：调整开场）</source>
        <translation>版のメモ（任意。例：オープニングを調整）</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>独立版本链接，有效期 30 天，可随时关闭。拿到链接的人可查看与反馈，但不能编辑项目。</source>
        <translation>版ごとのリンクは 30 日間有効で、いつでも無効にできます。リンクを持つ人は閲覧とフィードバックができますが、プロジェクトは編集できません。</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>画面内容</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>空</source>
        <translation>空</translation>
    </message>
    <message>
        <source>管理已屏蔽用户</source>
        <translation>ブロック中のユーザーを管理</translation>
    </message>
    <message>
        <source>继续发布</source>
        <translation>公開を続ける</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>评论未发送，请重试。</source>
        <translation>コメントを送信できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>调整了参考图顺序</source>
        <translation>参考画像の順序を変更</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>カメラワーク</translation>
    </message>
    <message>
        <source>还没有反馈，客户提交后点击刷新查看。 </source>
        <translation>まだフィードバックはありません。クライアントの送信後に「更新」を押してください。 </translation>
    </message>
    <message>
        <source>还没有审阅版本。发布后在这里查看客户反馈。</source>
        <translation>レビュー版はまだありません。公開後、ここでクライアントのフィードバックを確認できます。</translation>
    </message>
    <message>
        <source>还没有评论，开始批注吧</source>
        <translation>まだコメントはありません。書き込んでみましょう</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>重新启用</source>
        <translation>再度有効にする</translation>
    </message>
    <message>
        <source>重新打开反馈</source>
        <translation>フィードバックを再開</translation>
    </message>
    <message>
        <source>链接已关闭</source>
        <translation>リンクは無効です</translation>
    </message>
    <message>
        <source>链接已启用，有效至 %@</source>
        <translation>リンク有効（%@ まで）</translation>
    </message>
    <message>
        <source>链接已过期</source>
        <translation>リンクの有効期限が切れました</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>ショット番号</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>ショット %@</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>カット</translation>
    </message>
    <message>
        <source>项目仍有待同步更改，请先联网完成同步，再发布审阅版本。</source>
        <translation>プロジェクトに未同期の変更があります。オンラインで同期を完了してからレビュー版を公開してください。</translation>
    </message>
    <message>
        <source>骚扰或辱骂</source>
        <translation>嫌がらせや暴言</translation>
    </message>
    <message>
        <source>，权限：</source>
        <translation>、権限：</translation>
    </message>
    <message>
        <source>在浏览器中打开</source>
        <translation>ブラウザで開く</translation>
    </message>
</context>
<context>
    <name>qv/revert</name>
    <message>
        <source>已撤销</source>
        <translation>元に戻しました</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>元に戻す</translation>
    </message>
</context>
<context>
    <name>qv/person</name>
    <message>
        <source>成员</source>
        <translation>メンバー</translation>
    </message>
    <message>
        <source>（%@ 在删除之后的修改随之删除：%@）</source>
        <translation>（削除後の %@ の編集も一緒に削除されました：%@）</translation>
    </message>
    <message>
        <source>，你在删除之后的修改（%@）随之删除，可在动态中恢复</source>
        <translation>。削除後のあなたの編集（%@）も一緒に削除されました。アクティビティから復元できます</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source> 几乎同时修改了 </source>
        <translation> がほぼ同時に編集しました：</translation>
    </message>
    <message>
        <source>，你的修改（%@）已被覆盖，可在动态中恢复</source>
        <translation>。あなたの編集（%@）は上書きされました。アクティビティから復元できます</translation>
    </message>
</context>
</TS>
