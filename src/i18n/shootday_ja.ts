<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>第 %lld 天</source>
        <translation>%lld 日目</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>コールシート</translation>
    </message>
    <message>
        <source>天气获取失败</source>
        <translation>天気を取得できませんでした</translation>
    </message>
    <message>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>没有编辑权限</source>
        <translation>編集権限がありません</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>了解</translation>
    </message>
    <message>
        <source>重新生成当天流程？</source>
        <translation>当日の進行を作り直しますか？</translation>
    </message>
    <message>
        <source>会按今日场次和拍摄计划里的预计用时重新排一遍，替换现在的流程表。</source>
        <translation>今日のシーンと撮影計画の予定時間で組み直し、今の進行表を置き換えます。</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>重新生成</source>
        <translation>作り直す</translation>
    </message>
    <message>
        <source>删除这个拍摄日？</source>
        <translation>この撮影日を削除しますか？</translation>
    </message>
    <message>
        <source>当天的场次、人员到场和备注会一起删除，镜头本身不受影响。</source>
        <translation>当日のシーン、スタッフ集合、メモも削除されます。カット自体は影響を受けません。</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>还没有拍摄日</source>
        <translation>撮影日はまだありません</translation>
    </message>
    <message>
        <source>新建一个拍摄日，安排当天的场次、人员到场与备注。</source>
        <translation>撮影日を作成して、当日のシーン、スタッフ集合、メモを計画しましょう。</translation>
    </message>
    <message>
        <source>新建拍摄日</source>
        <translation>新しい撮影日</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>書き出す</translation>
    </message>
    <message>
        <source>长图</source>
        <translation>縦長画像</translation>
    </message>
    <message>
        <source>一整张图，适合发微信 / 群聊</source>
        <translation>1 枚の画像。チャットやグループ向け</translation>
    </message>
    <message>
        <source>A4 分页，适合打印 / 发客户</source>
        <translation>A4 ページ。印刷やクライアント向け</translation>
    </message>
    <message>
        <source>删除当天</source>
        <translation>この日を削除</translation>
    </message>
    <message>
        <source>M月d日</source>
        <translation>M月d日</translation>
    </message>
    <message>
        <source>第 %lld 拍摄日</source>
        <translation>撮影 %lld 日目</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>集合时间</source>
        <translation>集合時間</translation>
    </message>
    <message>
        <source>现场开机</source>
        <translation>撮影開始</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>天気</translation>
    </message>
    <message>
        <source>按场地 + 日期刷新天气（和风天气，7 天内）</source>
        <translation>場所と日付で天気を更新（QWeather、7 日以内）</translation>
    </message>
    <message>
        <source>刷新天气</source>
        <translation>天気を更新</translation>
    </message>
    <message>
        <source>点刷新 / 手填</source>
        <translation>更新 / 手入力</translation>
    </message>
    <message>
        <source>手填（选场地后可自动）</source>
        <translation>手入力（場所を選ぶと自動）</translation>
    </message>
    <message>
        <source>日出 · 日落</source>
        <translation>日の出 · 日の入り</translation>
    </message>
    <message>
        <source>全员到场</source>
        <translation>全員集合</translation>
    </message>
    <message>
        <source>正式拍摄</source>
        <translation>本番開始</translation>
    </message>
    <message>
        <source>点击选择 / 修改场地位置</source>
        <translation>場所を選ぶ / 変更する</translation>
    </message>
    <message>
        <source>拍摄场地</source>
        <translation>撮影場所</translation>
    </message>
    <message>
        <source>场地名（如 Velmora影棚 A）</source>
        <translation>場所名（例：Velmora スタジオ A）</translation>
    </message>
    <message>
        <source>详细地址（选位置后自动反查）</source>
        <translation>住所（場所を選ぶと自動入力）</translation>
    </message>
    <message>
        <source>修改位置</source>
        <translation>場所を変更</translation>
    </message>
    <message>
        <source>选择位置</source>
        <translation>場所を選ぶ</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>シーン未入力</translation>
    </message>
    <message>
        <source>%lld 分钟</source>
        <translation>%lld 分</translation>
    </message>
    <message>
        <source>%lld 小时</source>
        <translation>%lld 時間</translation>
    </message>
    <message>
        <source>%lld 小时 %lld 分</source>
        <translation>%lld 時間 %lld 分</translation>
    </message>
    <message>
        <source>预计收工 %@</source>
        <translation>終了予定 %@</translation>
    </message>
    <message>
        <source>按今日场次生成</source>
        <translation>今日のシーンから作成</translation>
    </message>
    <message>
        <source>添加一行</source>
        <translation>行を追加</translation>
    </message>
    <message>
        <source>自定义事项</source>
        <translation>カスタム項目</translation>
    </message>
    <message>
        <source>今日场次</source>
        <translation>今日のシーン</translation>
    </message>
    <message>
        <source>当天流程</source>
        <translation>当日の進行</translation>
    </message>
    <message>
        <source>还没有流程 —— 点「按今日场次生成」自动排一份草稿</source>
        <translation>進行はまだありません —「今日のシーンから作成」で下書きを作れます</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>開始時刻</translation>
    </message>
    <message>
        <source>已固定时间，不随前面顺延（点一下解除）</source>
        <translation>時刻は固定され前の行に合わせて動きません（クリックで解除）</translation>
    </message>
    <message>
        <source>固定这一行的开始时间</source>
        <translation>この行の開始時刻を固定</translation>
    </message>
    <message>
        <source>%lld 镜</source>
        <translation>%lld カット</translation>
    </message>
    <message>
        <source>不在今日场次</source>
        <translation>今日のシーンにありません</translation>
    </message>
    <message>
        <source>事项</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>分</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>删除这一行</source>
        <translation>この行を削除</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>（画面内容なし）</translation>
    </message>
    <message>
        <source>项目里还没有镜头</source>
        <translation>プロジェクトにカットはまだありません</translation>
    </message>
    <message>
        <source>选择镜头</source>
        <translation>カットを選ぶ</translation>
    </message>
    <message>
        <source>选择场次</source>
        <translation>シーンを選ぶ</translation>
    </message>
    <message>
        <source>今日场次 / %lld 个镜头</source>
        <translation>今日のシーン / %lld カット</translation>
    </message>
    <message>
        <source>当天还没选场次 —— 点右上「选择场次」</source>
        <translation>まだシーンが選ばれていません — 右上の「シーンを選ぶ」から</translation>
    </message>
    <message>
        <source>已到 %lld/%lld</source>
        <translation>積込済 %lld/%lld</translation>
    </message>
    <message>
        <source>从其他拍摄日复制</source>
        <translation>他の撮影日からコピー</translation>
    </message>
    <message>
        <source>复制哪一天的器材</source>
        <translation>どの日の機材をコピー</translation>
    </message>
    <message>
        <source>%lld 项</source>
        <translation>%lld 件</translation>
    </message>
    <message>
        <source>常用器材</source>
        <translation>よく使う機材</translation>
    </message>
    <message>
        <source>添加器材</source>
        <translation>機材を追加</translation>
    </message>
    <message>
        <source>添加到分类</source>
        <translation>カテゴリに追加</translation>
    </message>
    <message>
        <source>器材清单</source>
        <translation>機材リスト</translation>
    </message>
    <message>
        <source>还没有器材 —— 点右上「+」按分类添加</source>
        <translation>機材はまだありません — 右上の「+」からカテゴリ別に追加</translation>
    </message>
    <message>
        <source>移到「%@」</source>
        <translation>「%@」へ移動</translation>
    </message>
    <message>
        <source>已装车 / 到场</source>
        <translation>積込済 / 到着</translation>
    </message>
    <message>
        <source>器材名称</source>
        <translation>機材名</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>负责人</source>
        <translation>担当</translation>
    </message>
    <message>
        <source>删除器材</source>
        <translation>機材を削除</translation>
    </message>
    <message>
        <source>项目成员</source>
        <translation>プロジェクトメンバー</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>メンバー</translation>
    </message>
    <message>
        <source>手动添加（不在成员里的人）</source>
        <translation>手動で追加（メンバー以外）</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>撮影メモ</translation>
    </message>
    <message>
        <source>当天的拍摄重点、注意事项、到场安排…</source>
        <translation>当日の撮影ポイント、注意事項、集合の段取り…</translation>
    </message>
    <message>
        <source>添加人员</source>
        <translation>スタッフを追加</translation>
    </message>
    <message>
        <source>人员到场</source>
        <translation>スタッフ集合</translation>
    </message>
    <message>
        <source>还没有人员</source>
        <translation>スタッフはまだいません</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>氏名</translation>
    </message>
    <message>
        <source>角色</source>
        <translation>役割</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>電話</translation>
    </message>
    <message>
        <source>到场时间</source>
        <translation>集合時間</translation>
    </message>
    <message>
        <source>删除人员</source>
        <translation>スタッフを削除</translation>
    </message>
    <message>
        <source>现场信息</source>
        <translation>現場情報</translation>
    </message>
    <message>
        <source>停车</source>
        <translation>駐車</translation>
    </message>
    <message>
        <source>如：B2 停车场，凭通告免费</source>
        <translation>例：B2 駐車場、コールシート提示で無料</translation>
    </message>
    <message>
        <source>用餐</source>
        <translation>食事</translation>
    </message>
    <message>
        <source>如：12:00 盒饭，现场领取</source>
        <translation>例：12:00 弁当、現場で受け取り</translation>
    </message>
    <message>
        <source>最近医院</source>
        <translation>最寄りの病院</translation>
    </message>
    <message>
        <source>名称和地址</source>
        <translation>名称と住所</translation>
    </message>
    <message>
        <source>紧急联系人</source>
        <translation>緊急連絡先</translation>
    </message>
    <message>
        <source>姓名和电话</source>
        <translation>氏名と電話</translation>
    </message>
    <message>
        <source>午饭</source>
        <translation>昼食</translation>
    </message>
    <message>
        <source>转场</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>化妆 / 换装</source>
        <translation>メイク / 衣装替え</translation>
    </message>
    <message>
        <source>收工</source>
        <translation>撮影終了</translation>
    </message>
    <message>
        <source>已存为「%@」</source>
        <translation>「%@」として保存しました</translation>
    </message>
    <message>
        <source>保存失败：%@</source>
        <translation>保存できませんでした：%@</translation>
    </message>
    <message>
        <source>我的常用器材</source>
        <translation>よく使う機材</translation>
    </message>
    <message>
        <source>还没有常用器材。把当天清单存成一套，以后在任何项目的通告单里都能一键导入。</source>
        <translation>よく使う機材はまだありません。当日のリストをセットとして保存すると、どのプロジェクトのコールシートにもすぐ取り込めます。</translation>
    </message>
    <message>
        <source>套装名称</source>
        <translation>セット名</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>删除「%@」？</source>
        <translation>「%@」を削除しますか？</translation>
    </message>
    <message>
        <source>导入到当天（已有的同名器材跳过）</source>
        <translation>この日に取り込む（同名の機材はスキップ）</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>把当天清单存为常用器材…</source>
        <translation>当日のリストをセットとして保存…</translation>
    </message>
    <message>
        <source>只存名称、数量、分类和备注，不存负责人和勾选</source>
        <translation>名称、数量、カテゴリ、メモのみ保存し、担当とチェックは保存しません</translation>
    </message>
    <message>
        <source>当天还没有器材</source>
        <translation>この日にはまだ機材がありません</translation>
    </message>
    <message>
        <source>套装名称，如：FX3 外景套装</source>
        <translation>セット名（例：FX3 ロケセット）</translation>
    </message>
    <message>
        <source>会覆盖已有的「%@」</source>
        <translation>既存の「%@」を上書きします</translation>
    </message>
    <message>
        <source>存 %lld 项：名称、数量、分类和备注</source>
        <translation>%lld 件を保存：名称、数量、カテゴリ、メモ</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>账号已切换，这套器材没有存到云端</source>
        <translation>アカウントが切り替わったため、このセットはクラウドに保存されていません</translation>
    </message>
    <message>
        <source>选择场地</source>
        <translation>場所を選ぶ</translation>
    </message>
    <message>
        <source>地图</source>
        <translation>地図</translation>
    </message>
    <message>
        <source>搜索地点 / 地址</source>
        <translation>場所 / 住所を検索</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>緯度</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>経度</translation>
    </message>
    <message>
        <source>定位到此坐标</source>
        <translation>この座標へ移動</translation>
    </message>
    <message>
        <source>坐标格式不对</source>
        <translation>座標の形式が正しくありません</translation>
    </message>
    <message>
        <source>用此位置</source>
        <translation>この場所を使う</translation>
    </message>
    <message>
        <source>没有找到相关地点</source>
        <translation>該当する場所が見つかりません</translation>
    </message>
    <message>
        <source>暂时无法搜索地点，请稍后再试</source>
        <translation>現在場所を検索できません。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>当地</source>
        <translation>現地</translation>
    </message>
    <message>
        <source>天气服务返回异常（%@）。</source>
        <translation>天気サービスがエラーを返しました（%@）。</translation>
    </message>
    <message>
        <source>尚未配置天气服务，请手动填写天气。</source>
        <translation>天気サービスが設定されていません。天気を手入力してください。</translation>
    </message>
    <message>
        <source>该日期超出 7 天预报范围，请手填天气。</source>
        <translation>この日付は 7 日間予報の範囲外です。天気を手入力してください。</translation>
    </message>
    <message>
        <source>天气请求超时，请检查网络后重试或手填天气。</source>
        <translation>天気の取得がタイムアウトしました。ネットワークを確認して再試行するか、手入力してください。</translation>
    </message>
    <message>
        <source>网络连接异常，暂时无法获取天气，请稍后重试或手填。</source>
        <translation>ネットワークに問題があり、天気を取得できません。後で再試行するか手入力してください。</translation>
    </message>
</context>
</TS>
