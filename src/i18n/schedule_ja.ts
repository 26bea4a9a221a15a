<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ 小时</source>
        <translation>%@ 時間</translation>
    </message>
    <message>
        <source>%lld 个拍摄日</source>
        <translation>撮影日 %lld 日</translation>
    </message>
    <message>
        <source>%lld 个镜头需重拍</source>
        <translation>撮り直し %lld カット</translation>
    </message>
    <message>
        <source>%lld 分</source>
        <translation>%lld 分</translation>
    </message>
    <message>
        <source>%lld 分 %lld 秒</source>
        <translation>%lld 分 %lld 秒</translation>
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
        <source>%lld 秒</source>
        <translation>%lld 秒</translation>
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
        <source>上移</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>全部完成</source>
        <translation>すべて完了</translation>
    </message>
    <message>
        <source>减少 15 分钟</source>
        <translation>15 分減らす</translation>
    </message>
    <message>
        <source>到「表格」里加镜头并填写拍摄场景，这里会自动按场景生成计划。</source>
        <translation>「表」でカットを追加して撮影シーンを入力すると、ここにシーンごとの計画ができます。</translation>
    </message>
    <message>
        <source>在分镜板定位这个镜头</source>
        <translation>絵コンテボードでこのカットを表示</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>シーン</translation>
    </message>
    <message>
        <source>场景列表 · %lld 个场景</source>
        <translation>シーン一覧 · %lld シーン</translation>
    </message>
    <message>
        <source>增加 15 分钟</source>
        <translation>15 分増やす</translation>
    </message>
    <message>
        <source>安排到</source>
        <translation>割り当て先</translation>
    </message>
    <message>
        <source>安排到其他拍摄日</source>
        <translation>別の撮影日へ</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>完成项目</source>
        <translation>プロジェクトを完了</translation>
    </message>
    <message>
        <source>把剩下的待拍 / 需重拍镜头全部标为已拍</source>
        <translation>残りの未撮影 / 撮り直しのショットをすべて撮影済みにする</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>完了済み</translation>
    </message>
    <message>
        <source>已拍 %lld/%lld</source>
        <translation>撮影済み %lld/%lld</translation>
    </message>
    <message>
        <source>成片时长</source>
        <translation>本編尺</translation>
    </message>
    <message>
        <source>打开这天的通告单</source>
        <translation>この日のコールシートを開く</translation>
    </message>
    <message>
        <source>把场景拖到这里，或在场景的「…」菜单里选「安排到」</source>
        <translation>シーンをここへドラッグするか、シーンの「…」メニューで「割り当て先」を選びます</translation>
    </message>
    <message>
        <source>按各场景预计拍摄用时合计；没填的按每镜 10 分钟估算</source>
        <translation>各シーンの予定撮影時間の合計。未入力はカットごとに 10 分で見積もり</translation>
    </message>
    <message>
        <source>按场景</source>
        <translation>シーン別</translation>
    </message>
    <message>
        <source>按拍摄日</source>
        <translation>撮影日別</translation>
    </message>
    <message>
        <source>按镜头数估算（每镜 10 分钟，约 %@）</source>
        <translation>カット数で見積もる（1 カット 10 分、約 %@）</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>並べ替え</translation>
    </message>
    <message>
        <source>排期视图</source>
        <translation>スケジュール表示</translation>
    </message>
    <message>
        <source>新建拍摄日</source>
        <translation>新しい撮影日</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>シーン未入力</translation>
    </message>
    <message>
        <source>未排期 · %lld 个场景</source>
        <translation>未割り当て · %lld シーン</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>移出排期</source>
        <translation>スケジュールから外す</translation>
    </message>
    <message>
        <source>第 %lld 天</source>
        <translation>%lld 日目</translation>
    </message>
    <message>
        <source>补拍清单</source>
        <translation>撮り直しリスト</translation>
    </message>
    <message>
        <source>超过 10 小时，考虑分到别的拍摄日</source>
        <translation>10 時間を超えています。別の撮影日に分けることを検討してください</translation>
    </message>
    <message>
        <source>还有 %lld/%lld 镜未排</source>
        <translation>未割り当て %lld/%lld カット</translation>
    </message>
    <message>
        <source>还没有镜头</source>
        <translation>まだショットがありません</translation>
    </message>
    <message>
        <source>这个场景只排了部分镜头（在通告单里单独勾选），整场移动时会改成整场</source>
        <translation>このシーンは一部のカットだけが予定されています（コールシートで個別に選択）。移動するとシーン全体になります</translation>
    </message>
    <message>
        <source>这天还没有安排场景</source>
        <translation>この日にはまだシーンがありません</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>コールシート</translation>
    </message>
    <message>
        <source>部分 %lld/%lld</source>
        <translation>一部 %lld/%lld</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>カット</translation>
    </message>
    <message>
        <source>预计 %@</source>
        <translation>予定 %@</translation>
    </message>
    <message>
        <source>预计 %@ / 10 小时</source>
        <translation>予定 %@ / 10 時間</translation>
    </message>
    <message>
        <source>预计拍摄 · 约 %lld 天</source>
        <translation>撮影予定 · 約 %lld 日</translation>
    </message>
    <message>
        <source>预计拍摄用时</source>
        <translation>予定撮影時間</translation>
    </message>
    <message>
        <source>预计用时</source>
        <translation>予定時間</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>（画面内容なし）</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@秒</translation>
    </message>
</context>
</TS>
