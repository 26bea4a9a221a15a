<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ 小时</source>
        <translation>%@ 小時</translation>
    </message>
    <message>
        <source>%lld 个拍摄日</source>
        <translation>%lld 個拍攝日</translation>
    </message>
    <message>
        <source>%lld 个镜头需重拍</source>
        <translation>%lld 個鏡頭需重拍</translation>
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
        <translation>%lld 分鐘</translation>
    </message>
    <message>
        <source>%lld 小时</source>
        <translation>%lld 小時</translation>
    </message>
    <message>
        <source>%lld 小时 %lld 分</source>
        <translation>%lld 小時 %lld 分</translation>
    </message>
    <message>
        <source>%lld 秒</source>
        <translation>%lld 秒</translation>
    </message>
    <message>
        <source>%lld 镜</source>
        <translation>%lld 鏡</translation>
    </message>
    <message>
        <source>%lld 镜 · %@</source>
        <translation>%lld 鏡 · %@</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>全部完成</source>
        <translation>全部完成</translation>
    </message>
    <message>
        <source>减少 15 分钟</source>
        <translation>減少 15 分鐘</translation>
    </message>
    <message>
        <source>到「表格」里加镜头并填写拍摄场景，这里会自动按场景生成计划。</source>
        <translation>到「表格」裡加鏡頭並填寫拍攝場景，這裡會自動按場景生成計劃。</translation>
    </message>
    <message>
        <source>在分镜板定位这个镜头</source>
        <translation>在分鏡板定位這個鏡頭</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>場景</translation>
    </message>
    <message>
        <source>场景列表 · %lld 个场景</source>
        <translation>場景列表 · %lld 個場景</translation>
    </message>
    <message>
        <source>增加 15 分钟</source>
        <translation>增加 15 分鐘</translation>
    </message>
    <message>
        <source>安排到</source>
        <translation>安排到</translation>
    </message>
    <message>
        <source>安排到其他拍摄日</source>
        <translation>安排到其他拍攝日</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>完成项目</source>
        <translation>完成專案</translation>
    </message>
    <message>
        <source>把剩下的待拍 / 需重拍镜头全部标为已拍</source>
        <translation>把剩下的待拍 / 需重拍鏡頭全部標為已拍</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>已拍 %lld/%lld</source>
        <translation>已拍 %lld/%lld</translation>
    </message>
    <message>
        <source>成片时长</source>
        <translation>成片時長</translation>
    </message>
    <message>
        <source>打开这天的通告单</source>
        <translation>打開這天的通告單</translation>
    </message>
    <message>
        <source>把场景拖到这里，或在场景的「…」菜单里选「安排到」</source>
        <translation>把場景拖到這裡，或在場景的「…」選單裡選「安排到」</translation>
    </message>
    <message>
        <source>按各场景预计拍摄用时合计；没填的按每镜 10 分钟估算</source>
        <translation>按各場景預計拍攝用時合計；沒填的按每鏡 10 分鐘估算</translation>
    </message>
    <message>
        <source>按场景</source>
        <translation>按場景</translation>
    </message>
    <message>
        <source>按拍摄日</source>
        <translation>按拍攝日</translation>
    </message>
    <message>
        <source>按镜头数估算（每镜 10 分钟，约 %@）</source>
        <translation>按鏡頭數估算（每鏡 10 分鐘，約 %@）</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>排期视图</source>
        <translation>排期視圖</translation>
    </message>
    <message>
        <source>新建拍摄日</source>
        <translation>新增拍攝日</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>未填寫場景</translation>
    </message>
    <message>
        <source>未排期 · %lld 个场景</source>
        <translation>未排期 · %lld 個場景</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>移出排期</source>
        <translation>移出排期</translation>
    </message>
    <message>
        <source>第 %lld 天</source>
        <translation>第 %lld 天</translation>
    </message>
    <message>
        <source>补拍清单</source>
        <translation>補拍清單</translation>
    </message>
    <message>
        <source>超过 10 小时，考虑分到别的拍摄日</source>
        <translation>超過 10 小時，考慮分到別的拍攝日</translation>
    </message>
    <message>
        <source>还有 %lld/%lld 镜未排</source>
        <translation>還有 %lld/%lld 鏡未排</translation>
    </message>
    <message>
        <source>还没有镜头</source>
        <translation>還沒有鏡頭</translation>
    </message>
    <message>
        <source>这个场景只排了部分镜头（在通告单里单独勾选），整场移动时会改成整场</source>
        <translation>這個場景只排了部分鏡頭（在通告單裡單獨勾選），整場移動時會改成整場</translation>
    </message>
    <message>
        <source>这天还没有安排场景</source>
        <translation>這天還沒有安排場景</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>通告單</translation>
    </message>
    <message>
        <source>部分 %lld/%lld</source>
        <translation>部分 %lld/%lld</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>鏡頭</translation>
    </message>
    <message>
        <source>预计 %@</source>
        <translation>預計 %@</translation>
    </message>
    <message>
        <source>预计 %@ / 10 小时</source>
        <translation>預計 %@ / 10 小時</translation>
    </message>
    <message>
        <source>预计拍摄 · 约 %lld 天</source>
        <translation>預計拍攝 · 約 %lld 天</translation>
    </message>
    <message>
        <source>预计拍摄用时</source>
        <translation>預計拍攝用時</translation>
    </message>
    <message>
        <source>预计用时</source>
        <translation>預計用時</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>（未填寫畫面內容）</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@s</translation>
    </message>
</context>
</TS>
