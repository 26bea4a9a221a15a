<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>镜头移到最前 / 最后（分镜板里同样可用）</source>
        <translation>ショットを先頭 / 末尾へ移動（ボードでも使えます）</translation>
    </message>
    <message>
        <source>镜头上移 / 下移一位（分镜板里同样可用，还有 ← →）</source>
        <translation>ショットを 1 つ上 / 下へ移動（ボードでも使えます。← → も可）</translation>
    </message>
    <message>
        <source>上一个 / 下一个镜头</source>
        <translation>前 / 次のショット</translation>
    </message>
    <message>
        <source>上一张 / 下一张</source>
        <translation>前 / 次の画像</translation>
    </message>
    <message>
        <source>全屏看图</source>
        <translation>全画面表示</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>閉じる</translation>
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
        <source>分镜表</source>
        <translation>ショットリスト</translation>
    </message>
    <message>
        <source>切换浅色 / 深色外观</source>
        <translation>ライト / ダークを切り替え</translation>
    </message>
    <message>
        <source>切换视图（表格、分镜板等）</source>
        <translation>表示を切り替え（表、ボードなど）</translation>
    </message>
    <message>
        <source>切换这个镜头的参考图</source>
        <translation>このショットの参考画像を切り替え</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>前往下载</source>
        <translation>ダウンロードページへ</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>ショットを追加</translation>
    </message>
    <message>
        <source>发现新版本 %@。</source>
        <translation>新しいバージョン %@ があります。</translation>
    </message>
    <message>
        <source>启动及运行期间至多每小时自动查找一次新版本</source>
        <translation>起動時と実行中は最大 1 時間に 1 回、新しいバージョンを探します</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>コマンド</translation>
    </message>
    <message>
        <source>回到项目库</source>
        <translation>ライブラリに戻る</translation>
    </message>
    <message>
        <source>已是最新版本。</source>
        <translation>最新バージョンです。</translation>
    </message>
    <message>
        <source>打开 / 关闭选中镜头的卡片</source>
        <translation>選択したショットのカードを開く / 閉じる</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>撮影スケジュール</translation>
    </message>
    <message>
        <source>接收测试版更新</source>
        <translation>ベータ版のアップデートを受け取る</translation>
    </message>
    <message>
        <source>提前用上还在测试的新功能，可能不够稳定；关闭后会在下一个正式版更新回正式版</source>
        <translation>テスト中の新機能を先に使えますが、不安定な場合があります。オフにすると次の正式版で正式版に戻ります</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>搜镜头 / 项目，或输入 &gt; 执行命令…</source>
        <translation>ショット / プロジェクトを検索、&gt; でコマンド…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>取り消す</translation>
    </message>
    <message>
        <source>新建镜头</source>
        <translation>新規ショット</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>新規プロジェクト</translation>
    </message>
    <message>
        <source>显示 / 隐藏侧边栏</source>
        <translation>サイドバーの表示 / 非表示</translation>
    </message>
    <message>
        <source>暂时无法检查更新，请稍后再试。</source>
        <translation>アップデートを確認できませんでした。後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>没有匹配的结果</source>
        <translation>一致する結果はありません</translation>
    </message>
    <message>
        <source>测试版</source>
        <translation>ベータ版</translation>
    </message>
    <message>
        <source>结束编辑</source>
        <translation>編集を終了</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>脚本</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>自動でアップデートを確認</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>表</translation>
    </message>
    <message>
        <source>跳到下一格（⇧Tab 上一格）</source>
        <translation>次のセルへ（⇧Tab で前へ）</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>コールシート</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>键盘快捷键</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>カット</translation>
    </message>
    <message>
        <source>镜头卡片</source>
        <translation>ショットカード</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>プロジェクト</translation>
    </message>
    <message>
        <source>搜索项目、镜头…</source>
        <translation>プロジェクト・カットを検索…</translation>
    </message>
    <message>
        <source>当前项目快捷动作</source>
        <translation>現在のプロジェクトの操作</translation>
    </message>
    <message>
        <source>全局动作</source>
        <translation>全体の操作</translation>
    </message>
    <message>
        <source>最近项目</source>
        <translation>最近のプロジェクト</translation>
    </message>
    <message>
        <source>输入关键词搜命令、项目或镜头</source>
        <translation>キーワードでコマンド・プロジェクト・カットを検索</translation>
    </message>
    <message>
        <source>便签里：加粗 / 斜体 / 下划线</source>
        <translation>メモ内：太字 / 斜体 / 下線</translation>
    </message>
    <message>
        <source>全选卡片</source>
        <translation>すべてのカードを選択</translation>
    </message>
    <message>
        <source>关闭（Esc 也可以）</source>
        <translation>閉じる（Esc でも可）</translation>
    </message>
    <message>
        <source>再制选中的卡片</source>
        <translation>選択したカードを複製</translation>
    </message>
    <message>
        <source>删除选中的卡片</source>
        <translation>選択したカードを削除</translation>
    </message>
    <message>
        <source>剪切卡片</source>
        <translation>カードをカット</translation>
    </message>
    <message>
        <source>复制 / 粘贴卡片（分组、列、子板连同里面的内容）</source>
        <translation>カードをコピー / ペースト（グループ・列・サブボードは中身ごと）</translation>
    </message>
    <message>
        <source>微调位置（按住 ⇧ 每次 10 点）</source>
        <translation>位置を微調整（⇧ を押すと 10 ポイントずつ）</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>アイデアボード</translation>
    </message>
    <message>
        <source>点过参考图格后，粘贴图片为参考图</source>
        <translation>参考画像セルをクリックしてから、画像を参考画像として貼り付け</translation>
    </message>
    <message>
        <source>画面内容里：在下面新建一镜；镜号、时长里：下一镜同一格</source>
        <translation>画面内容では下に新しいカットを追加、カット番号・尺では次のカットの同じセルへ</translation>
    </message>
    <message>
        <source>置于顶层 / 底层</source>
        <translation>最前面へ / 最背面へ</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>关闭（Esc）</source>
        <translation>閉じる（Esc）</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>終了</translation>
    </message>
</context>
</TS>
