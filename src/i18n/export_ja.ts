<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@（%@）</source>
        <translation>%@（%@）</translation>
    </message>
    <message>
        <source>%@ %lld 个镜头</source>
        <translation>%@ %lld ショット</translation>
    </message>
    <message>
        <source>%@ · %@ · %lld 个镜头</source>
        <translation>%@ · %@ · %lld ショット</translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@ 秒</translation>
    </message>
    <message>
        <source>%@-拍摄计划.pdf</source>
        <translation>%@-撮影スケジュール.pdf</translation>
    </message>
    <message>
        <source>%lld 个场景</source>
        <translation>%lld シーン</translation>
    </message>
    <message>
        <source>%lld 个镜头</source>
        <translation>%lld ショット</translation>
    </message>
    <message>
        <source>%lld 镜</source>
        <translation>%lld カット</translation>
    </message>
    <message>
        <source>%lld 镜 · %@</source>
        <translation>%lld カット · %@</translation>
    </message>
    <message>
        <source>%lld 镜 · 时长未填</source>
        <translation>%lld ショット · 尺未入力</translation>
    </message>
    <message>
        <source>%@-分镜.png</source>
        <translation>%@-絵コンテ.png</translation>
    </message>
    <message>
        <source>%@-分镜板.pdf</source>
        <translation>%@-ボード.pdf</translation>
    </message>
    <message>
        <source>%@-分镜表.csv</source>
        <translation>%@-ショットリスト.csv</translation>
    </message>
    <message>
        <source>%@-分镜表.pdf</source>
        <translation>%@-ショットリスト.pdf</translation>
    </message>
    <message>
        <source>A4 %@ · 共 %lld 页</source>
        <translation>A4 %@ · 全 %lld ページ</translation>
    </message>
    <message>
        <source>A4 分页，分镜板 / 分镜表</source>
        <translation>A4 ページ、ボード / ショットリスト</translation>
    </message>
    <message>
        <source>CSV 表格</source>
        <translation>CSV 表</translation>
    </message>
    <message>
        <source>PDF 分镜</source>
        <translation>PDF 絵コンテ</translation>
    </message>
    <message>
        <source>PDF 生成失败，请重试</source>
        <translation>PDF を作成できませんでした。もう一度お試しください</translation>
    </message>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora絵コンテ</translation>
    </message>
    <message>
        <source>Velmora分镜 · Quorvane</source>
        <translation>Velmora絵コンテ · Quorvane</translation>
    </message>
    <message>
        <source>· 参考图 %lld/%lld</source>
        <translation>· 参考画像 %lld/%lld</translation>
    </message>
    <message>
        <source>一整张图，发微信 / 群聊</source>
        <translation>1 枚の長い画像、チャット向け</translation>
    </message>
    <message>
        <source>人员</source>
        <translation>スタッフ</translation>
    </message>
    <message>
        <source>今日场次</source>
        <translation>今日のシーン</translation>
    </message>
    <message>
        <source>今日场次 / 镜头</source>
        <translation>本日のシーン / ショット</translation>
    </message>
    <message>
        <source>停车</source>
        <translation>駐車</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>全部参考图</source>
        <translation>すべての参考画像</translation>
    </message>
    <message>
        <source>全部镜头</source>
        <translation>すべてのショット</translation>
    </message>
    <message>
        <source>其余参考图按续卡跟排印出，关闭仅导封面</source>
        <translation>残りの参考画像は続きカードに印刷。オフで表紙のみ</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>共有 / 納品</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>ボード</translation>
    </message>
    <message>
        <source>分镜板 PDF 已导出</source>
        <translation>ボード PDF を書き出しました</translation>
    </message>
    <message>
        <source>分镜板生成失败，请重试</source>
        <translation>ボードを作成できませんでした。もう一度お試しください</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>ショットリスト</translation>
    </message>
    <message>
        <source>包含项目进度</source>
        <translation>プロジェクトの進捗を含める</translation>
    </message>
    <message>
        <source>去掉括号动作提示</source>
        <translation>括弧内の動作指示を除く</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>参考画像</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>セリフ</translation>
    </message>
    <message>
        <source>台词：</source>
        <translation>セリフ：</translation>
    </message>
    <message>
        <source>器材清单 · 已到 %lld/%lld</source>
        <translation>機材リスト · 到着 %lld/%lld</translation>
    </message>
    <message>
        <source>场景数</source>
        <translation>シーン数</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>备注/机位：</source>
        <translation>メモ/カメラ位置：</translation>
    </message>
    <message>
        <source>复制纯口播文本</source>
        <translation>読み上げ原稿をコピー</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>天気</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>撮影記録</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>クライアント</translation>
    </message>
    <message>
        <source>导出 CSV 表格</source>
        <translation>CSV 表を書き出す</translation>
    </message>
    <message>
        <source>导出 PDF 分镜表</source>
        <translation>PDF ショットリストを書き出す</translation>
    </message>
    <message>
        <source>导出 TXT</source>
        <translation>TXT を書き出す</translation>
    </message>
    <message>
        <source>导出全部镜头字段与自定义列，可直接用 Excel / Numbers 打开。</source>
        <translation>すべてのショット項目とカスタム列を書き出し、Excel / Numbers でそのまま開けます。</translation>
    </message>
    <message>
        <source>导出分镜板 PDF</source>
        <translation>ボード PDF を書き出す</translation>
    </message>
    <message>
        <source>导出拍摄计划 PDF</source>
        <translation>撮影スケジュール PDF を書き出す</translation>
    </message>
    <message>
        <source>导出提词纯文本</source>
        <translation>プロンプター用テキストを書き出す</translation>
    </message>
    <message>
        <source>导出时间</source>
        <translation>書き出し日時</translation>
    </message>
    <message>
        <source>导出纯文本 Word</source>
        <translation>テキストの Word を書き出す</translation>
    </message>
    <message>
        <source>导出范围</source>
        <translation>書き出し範囲</translation>
    </message>
    <message>
        <source>导出设置</source>
        <translation>書き出し設定</translation>
    </message>
    <message>
        <source>导出长图</source>
        <translation>長い画像を書き出す</translation>
    </message>
    <message>
        <source>已去除 Markdown 与字色，可直接导入其他提词器</source>
        <translation>Markdown と文字色を除去しました。他のプロンプターにそのまま読み込めます</translation>
    </message>
    <message>
        <source>已去除 Markdown、字色与镜号，可直接导入其他提词器</source>
        <translation>Markdown、文字色、ショット番号を除去しました。他のプロンプターにそのまま読み込めます</translation>
    </message>
    <message>
        <source>已取消 %lld</source>
        <translation>キャンセル %lld</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>書き出しました</translation>
    </message>
    <message>
        <source>已拍 %lld/%lld</source>
        <translation>撮影済み %lld/%lld</translation>
    </message>
    <message>
        <source>已按 %@ 推荐</source>
        <translation>%@ に合わせた推奨</translation>
    </message>
    <message>
        <source>带上所有参考图，关闭仅导封面</source>
        <translation>すべての参考画像を含める。オフで表紙のみ</translation>
    </message>
    <message>
        <source>当前没有可导出的正文</source>
        <translation>書き出せる本文がありません</translation>
    </message>
    <message>
        <source>当天流程</source>
        <translation>当日の進行</translation>
    </message>
    <message>
        <source>当天流程 · 预计收工 %@</source>
        <translation>当日の流れ · 撤収予定 %@</translation>
    </message>
    <message>
        <source>待拍 %lld</source>
        <translation>未撮影 %lld</translation>
    </message>
    <message>
        <source>成片时长</source>
        <translation>本編尺</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>拍摄地点</source>
        <translation>撮影場所</translation>
    </message>
    <message>
        <source>拍摄备注 / 机位</source>
        <translation>撮影メモ / カメラ位置</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>撮影日</translation>
    </message>
    <message>
        <source>拍摄计划 PDF</source>
        <translation>撮影スケジュール PDF</translation>
    </message>
    <message>
        <source>拍摄计划 PDF 生成失败，请重试</source>
        <translation>撮影スケジュール PDF を作成できませんでした。もう一度お試しください</translation>
    </message>
    <message>
        <source>拍摄顺序</source>
        <translation>撮影順</translation>
    </message>
    <message>
        <source>按场景分组并合计预估时长，A4 分页适合现场通告与制片统筹。</source>
        <translation>シーンごとにまとめて予想尺を合計。A4 ページで現場連絡と制作管理に。</translation>
    </message>
    <message>
        <source>按场景分组，给现场 / 制片</source>
        <translation>シーン別、現場 / 制作向け</translation>
    </message>
    <message>
        <source>提词纯文本</source>
        <translation>プロンプター用テキスト</translation>
    </message>
    <message>
        <source>文件没有写入，请换个位置重试。</source>
        <translation>ファイルを書き込めませんでした。別の場所で再試行してください。</translation>
    </message>
    <message>
        <source>无参考图</source>
        <translation>参考画像なし</translation>
    </message>
    <message>
        <source>日出 · 日落</source>
        <translation>日の出 · 日の入り</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>时长未填</source>
        <translation>尺未入力</translation>
    </message>
    <message>
        <source>暂无镜头</source>
        <translation>ショットはまだありません</translation>
    </message>
    <message>
        <source>最近医院</source>
        <translation>最寄りの病院</translation>
    </message>
    <message>
        <source>未分场</source>
        <translation>シーン未設定</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>标签：%@</source>
        <translation>タグ：%@</translation>
    </message>
    <message>
        <source>横向</source>
        <translation>横向き</translation>
    </message>
    <message>
        <source>版式</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>现场开机</source>
        <translation>撮影開始</translation>
    </message>
    <message>
        <source>用 Excel / Numbers 打开</source>
        <translation>Excel / Numbers で開く</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>移除 (停一拍)、（微笑）、【停顿】 等括号内提示词</source>
        <translation>(間)、（微笑）、【停顿】 などの括弧内の指示を削除します</translation>
    </message>
    <message>
        <source>第 %lld 拍摄日</source>
        <translation>撮影 %lld 日目</translation>
    </message>
    <message>
        <source>第 %lld 页</source>
        <translation>%lld ページ</translation>
    </message>
    <message>
        <source>第 %lld 页 / 共 %lld 页</source>
        <translation>%lld / %lld ページ</translation>
    </message>
    <message>
        <source>筛选结果</source>
        <translation>絞り込み結果</translation>
    </message>
    <message>
        <source>类型 / 画幅</source>
        <translation>種類 / 画角</translation>
    </message>
    <message>
        <source>紧急联系</source>
        <translation>緊急連絡先</translation>
    </message>
    <message>
        <source>约 </source>
        <translation>約 </translation>
    </message>
    <message>
        <source>纯文本预览</source>
        <translation>テキストのプレビュー</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>縦向き</translation>
    </message>
    <message>
        <source>纸张方向</source>
        <translation>用紙の向き</translation>
    </message>
    <message>
        <source>网格卡片 · A4 共 %lld 页</source>
        <translation>グリッドカード · A4 全 %lld ページ</translation>
    </message>
    <message>
        <source>网格密度</source>
        <translation>グリッド密度</translation>
    </message>
    <message>
        <source>表格清单 · 适合发客户审阅</source>
        <translation>表形式のリスト · クライアント確認向け</translation>
    </message>
    <message>
        <source>逐图续排所有参考图，关闭仅导封面</source>
        <translation>すべての参考画像を順に続けて配置。オフで表紙のみ</translation>
    </message>
    <message>
        <source>通告单-%@-%@</source>
        <translation>コールシート-%@-%@</translation>
    </message>
    <message>
        <source>镜号,景别,运镜,焦段,场景时段,拍摄场景,时长(秒),状态,画面内容,台词,拍摄备注,实拍记录,标签</source>
        <translation>ショット番号,サイズ,カメラワーク,焦点距離,時間帯,撮影場所,尺(秒),ステータス,画面内容,セリフ,撮影メモ,撮影記録,タグ</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>ショット %@</translation>
    </message>
    <message>
        <source>镜头 %@ · 参考图（续）</source>
        <translation>ショット %@ · 参考画像（続き）</translation>
    </message>
    <message>
        <source>镜头数</source>
        <translation>カット数</translation>
    </message>
    <message>
        <source>镜头清单</source>
        <translation>ショットリスト</translation>
    </message>
    <message>
        <source>长图</source>
        <translation>縦長画像</translation>
    </message>
    <message>
        <source>长图生成失败，请重试</source>
        <translation>長い画像を作成できませんでした。もう一度お試しください</translation>
    </message>
    <message>
        <source>集合时间</source>
        <translation>集合時間</translation>
    </message>
    <message>
        <source>需重拍 %lld</source>
        <translation>撮り直し %lld</translation>
    </message>
    <message>
        <source>项目画幅 %@，推荐横向</source>
        <translation>プロジェクトの画角 %@、横向き推奨</translation>
    </message>
    <message>
        <source>项目画幅 %@，推荐纵向</source>
        <translation>プロジェクトの画角 %@、縦向き推奨</translation>
    </message>
    <message>
        <source>餐食</source>
        <translation>食事</translation>
    </message>
    <message>
        <source>首页显示拍摄进度，发给客户时可关闭</source>
        <translation>1 ページ目に撮影の進捗を表示。クライアント向けにはオフに</translation>
    </message>
    <message>
        <source>（续）</source>
        <translation>（続き）</translation>
    </message>
    <message>
        <source>客户审阅</source>
        <translation>クライアントレビュー</translation>
    </message>
    <message>
        <source>%lld 项</source>
        <translation>%lld 件</translation>
    </message>
    <message>
        <source>人员到场</source>
        <translation>スタッフ集合</translation>
    </message>
    <message>
        <source>以「仅查看」身份加入 · 7 天有效</source>
        <translation>「閲覧のみ」で参加 · 7 日間有効</translation>
    </message>
    <message>
        <source>免登录 · 只读分镜板、表格和参考图</source>
        <translation>ログイン不要 · 絵コンテボード、表、参考画像を閲覧のみ</translation>
    </message>
    <message>
        <source>公开查看链接</source>
        <translation>公開閲覧リンク</translation>
    </message>
    <message>
        <source>公开链接已复制</source>
        <translation>公開リンクをコピーしました</translation>
    </message>
    <message>
        <source>公开链接已开启并复制</source>
        <translation>公開リンクをオンにしてコピーしました</translation>
    </message>
    <message>
        <source>分享链接</source>
        <translation>共有リンク</translation>
    </message>
    <message>
        <source>到场</source>
        <translation>集合</translation>
    </message>
    <message>
        <source>发布版本给客户逐镜反馈，在这里看意见</source>
        <translation>バージョンを公開してクライアントにカットごとのフィードバックをもらい、ここで確認</translation>
    </message>
    <message>
        <source>只有项目所有者或项目管理员可以管理公开链接。</source>
        <translation>公開リンクを管理できるのはプロジェクトのオーナーまたは管理者だけです。</translation>
    </message>
    <message>
        <source>场次 %lld · %@</source>
        <translation>シーン %lld · %@</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>リンクをコピー</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>氏名</translation>
    </message>
    <message>
        <source>导出文件</source>
        <translation>ファイルを書き出す</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>拍摄场地</source>
        <translation>撮影場所</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>撮影メモ</translation>
    </message>
    <message>
        <source>拿到链接的人都能看；关闭后立即失效</source>
        <translation>リンクを知っている人は誰でも閲覧可。オフにすると即座に無効</translation>
    </message>
    <message>
        <source>操作失败：%@</source>
        <translation>操作に失敗しました：%@</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>名称未設定</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>シーン未入力</translation>
    </message>
    <message>
        <source>点击「复制链接」生成项目邀请链接</source>
        <translation>「リンクをコピー」をクリックして招待リンクを作成</translation>
    </message>
    <message>
        <source>用餐</source>
        <translation>食事</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>電話</translation>
    </message>
    <message>
        <source>紧急联系人</source>
        <translation>緊急連絡先</translation>
    </message>
    <message>
        <source>给客户看</source>
        <translation>クライアント向け</translation>
    </message>
    <message>
        <source>职位</source>
        <translation>役職</translation>
    </message>
    <message>
        <source>邀请协作者</source>
        <translation>共同作業者を招待</translation>
    </message>
    <message>
        <source>邀请链接</source>
        <translation>招待リンク</translation>
    </message>
    <message>
        <source>邀请链接已复制</source>
        <translation>招待リンクをコピーしました</translation>
    </message>
    <message>
        <source>邀请链接生成失败</source>
        <translation>招待リンクを作成できませんでした</translation>
    </message>
    <message>
        <source>需登录 · 加入项目后在 App 里查看，可再调整权限</source>
        <translation>ログインが必要 · 参加後アプリで閲覧、権限は後から変更可</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>（画面内容なし）</translation>
    </message>
    <message>
        <source>PDF 分镜表</source>
        <translation>PDF ショットリスト</translation>
    </message>
    <message>
        <source>分镜板 PDF</source>
        <translation>ボード PDF</translation>
    </message>
    <message>
        <source>正在生成%@…请勿关闭窗口</source>
        <translation>%@を作成中…ウインドウを閉じないでください</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>書き出しに失敗しました</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>长图太高</source>
        <translation>長い画像が高すぎます</translation>
    </message>
    <message>
        <source>这张长图高 %lld 像素，很多看图软件只能打开不超过 %lld 像素高的图片。可以先筛选一部分镜头，分几次导出。</source>
        <translation>この長い画像は高さ %lld ピクセルです。多くの画像ビューアは高さ %lld ピクセルまでの画像しか開けません。カットを絞り込んで、何回かに分けて書き出せます。</translation>
    </message>
    <message>
        <source>仍然导出</source>
        <translation>このまま書き出す</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>STORYBOARD</source>
        <translation>絵コンテ</translation>
    </message>
    <message>
        <source>SHOT LIST</source>
        <translation>ショットリスト</translation>
    </message>
    <message>
        <source>SHOOTING SCHEDULE</source>
        <translation>撮影スケジュール</translation>
    </message>
    <message>
        <source>CALL SHEET</source>
        <translation>コールシート</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@秒</translation>
    </message>
    <message>
        <source>已导出：%@</source>
        <translation>書き出しました：%@</translation>
    </message>
    <message>
        <source>这个文件夹不能写入，请换个位置导出。</source>
        <translation>このフォルダには書き込めません。別の場所に書き出してください。</translation>
    </message>
    <message>
        <source>导出位置所在的磁盘已满，请腾出空间或换个位置导出。</source>
        <translation>書き出し先のディスクがいっぱいです。空き容量を増やすか、別の場所に書き出してください。</translation>
    </message>
</context>
</TS>
