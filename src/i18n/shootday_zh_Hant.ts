<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>第 %lld 天</source>
        <translation>第 %lld 天</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>通告單</translation>
    </message>
    <message>
        <source>天气获取失败</source>
        <translation>天氣取得失敗</translation>
    </message>
    <message>
        <source>好</source>
        <translation>好</translation>
    </message>
    <message>
        <source>没有编辑权限</source>
        <translation>沒有編輯權限</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>重新生成当天流程？</source>
        <translation>重新產生當天流程？</translation>
    </message>
    <message>
        <source>会按今日场次和拍摄计划里的预计用时重新排一遍，替换现在的流程表。</source>
        <translation>會依今日場次和拍攝計畫裡的預計用時重新排一遍，取代現在的流程表。</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>重新生成</source>
        <translation>重新產生</translation>
    </message>
    <message>
        <source>删除这个拍摄日？</source>
        <translation>刪除這個拍攝日？</translation>
    </message>
    <message>
        <source>当天的场次、人员到场和备注会一起删除，镜头本身不受影响。</source>
        <translation>當天的場次、人員到場和備註會一起刪除，鏡頭本身不受影響。</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>还没有拍摄日</source>
        <translation>還沒有拍攝日</translation>
    </message>
    <message>
        <source>新建一个拍摄日，安排当天的场次、人员到场与备注。</source>
        <translation>新增一個拍攝日，安排當天的場次、人員到場與備註。</translation>
    </message>
    <message>
        <source>新建拍摄日</source>
        <translation>新增拍攝日</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>长图</source>
        <translation>長圖</translation>
    </message>
    <message>
        <source>一整张图，适合发微信 / 群聊</source>
        <translation>一整張圖，適合傳訊息 / 群組</translation>
    </message>
    <message>
        <source>A4 分页，适合打印 / 发客户</source>
        <translation>A4 分頁，適合列印 / 給客戶</translation>
    </message>
    <message>
        <source>删除当天</source>
        <translation>刪除當天</translation>
    </message>
    <message>
        <source>M月d日</source>
        <translation>M月d日</translation>
    </message>
    <message>
        <source>第 %lld 拍摄日</source>
        <translation>第 %lld 拍攝日</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>集合时间</source>
        <translation>集合時間</translation>
    </message>
    <message>
        <source>现场开机</source>
        <translation>現場開機</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>天氣</translation>
    </message>
    <message>
        <source>按场地 + 日期刷新天气（和风天气，7 天内）</source>
        <translation>依場地 + 日期更新天氣（和風天氣，7 天內）</translation>
    </message>
    <message>
        <source>刷新天气</source>
        <translation>更新天氣</translation>
    </message>
    <message>
        <source>点刷新 / 手填</source>
        <translation>點更新 / 手填</translation>
    </message>
    <message>
        <source>手填（选场地后可自动）</source>
        <translation>手填（選場地後可自動）</translation>
    </message>
    <message>
        <source>日出 · 日落</source>
        <translation>日出 · 日落</translation>
    </message>
    <message>
        <source>全员到场</source>
        <translation>全員到場</translation>
    </message>
    <message>
        <source>正式拍摄</source>
        <translation>正式拍攝</translation>
    </message>
    <message>
        <source>点击选择 / 修改场地位置</source>
        <translation>點擊選擇 / 修改場地位置</translation>
    </message>
    <message>
        <source>拍摄场地</source>
        <translation>拍攝場地</translation>
    </message>
    <message>
        <source>场地名（如 Velmora影棚 A）</source>
        <translation>場地名（如 Velmora影棚 A）</translation>
    </message>
    <message>
        <source>详细地址（选位置后自动反查）</source>
        <translation>詳細地址（選位置後自動反查）</translation>
    </message>
    <message>
        <source>修改位置</source>
        <translation>修改位置</translation>
    </message>
    <message>
        <source>选择位置</source>
        <translation>選擇位置</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>未填寫場景</translation>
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
        <source>预计收工 %@</source>
        <translation>預計收工 %@</translation>
    </message>
    <message>
        <source>按今日场次生成</source>
        <translation>依今日場次產生</translation>
    </message>
    <message>
        <source>添加一行</source>
        <translation>新增一列</translation>
    </message>
    <message>
        <source>自定义事项</source>
        <translation>自訂事項</translation>
    </message>
    <message>
        <source>今日场次</source>
        <translation>今日場次</translation>
    </message>
    <message>
        <source>当天流程</source>
        <translation>當天流程</translation>
    </message>
    <message>
        <source>还没有流程 —— 点「按今日场次生成」自动排一份草稿</source>
        <translation>還沒有流程 —— 點「依今日場次產生」自動排一份草稿</translation>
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
        <source>开始时间</source>
        <translation>開始時間</translation>
    </message>
    <message>
        <source>已固定时间，不随前面顺延（点一下解除）</source>
        <translation>已固定時間，不隨前面順延（點一下解除）</translation>
    </message>
    <message>
        <source>固定这一行的开始时间</source>
        <translation>固定這一列的開始時間</translation>
    </message>
    <message>
        <source>%lld 镜</source>
        <translation>%lld 鏡</translation>
    </message>
    <message>
        <source>不在今日场次</source>
        <translation>不在今日場次</translation>
    </message>
    <message>
        <source>事项</source>
        <translation>事項</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>分鐘</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>删除这一行</source>
        <translation>刪除這一列</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>（未填寫畫面內容）</translation>
    </message>
    <message>
        <source>项目里还没有镜头</source>
        <translation>專案裡還沒有鏡頭</translation>
    </message>
    <message>
        <source>选择镜头</source>
        <translation>選擇鏡頭</translation>
    </message>
    <message>
        <source>选择场次</source>
        <translation>選擇場次</translation>
    </message>
    <message>
        <source>今日场次 / %lld 个镜头</source>
        <translation>今日場次 / %lld 個鏡頭</translation>
    </message>
    <message>
        <source>当天还没选场次 —— 点右上「选择场次」</source>
        <translation>當天還沒選場次 —— 點右上「選擇場次」</translation>
    </message>
    <message>
        <source>已到 %lld/%lld</source>
        <translation>已到 %lld/%lld</translation>
    </message>
    <message>
        <source>从其他拍摄日复制</source>
        <translation>從其他拍攝日複製</translation>
    </message>
    <message>
        <source>复制哪一天的器材</source>
        <translation>複製哪一天的器材</translation>
    </message>
    <message>
        <source>%lld 项</source>
        <translation>%lld 項</translation>
    </message>
    <message>
        <source>常用器材</source>
        <translation>常用器材</translation>
    </message>
    <message>
        <source>添加器材</source>
        <translation>新增器材</translation>
    </message>
    <message>
        <source>添加到分类</source>
        <translation>新增到分類</translation>
    </message>
    <message>
        <source>器材清单</source>
        <translation>器材清單</translation>
    </message>
    <message>
        <source>还没有器材 —— 点右上「+」按分类添加</source>
        <translation>還沒有器材 —— 點右上「+」依分類新增</translation>
    </message>
    <message>
        <source>移到「%@」</source>
        <translation>移到「%@」</translation>
    </message>
    <message>
        <source>已装车 / 到场</source>
        <translation>已裝車 / 到場</translation>
    </message>
    <message>
        <source>器材名称</source>
        <translation>器材名稱</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>數量</translation>
    </message>
    <message>
        <source>负责人</source>
        <translation>負責人</translation>
    </message>
    <message>
        <source>删除器材</source>
        <translation>刪除器材</translation>
    </message>
    <message>
        <source>项目成员</source>
        <translation>專案成員</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>成員</translation>
    </message>
    <message>
        <source>手动添加（不在成员里的人）</source>
        <translation>手動新增（不在成員裡的人）</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>拍攝備註</translation>
    </message>
    <message>
        <source>当天的拍摄重点、注意事项、到场安排…</source>
        <translation>當天的拍攝重點、注意事項、到場安排…</translation>
    </message>
    <message>
        <source>添加人员</source>
        <translation>新增人員</translation>
    </message>
    <message>
        <source>人员到场</source>
        <translation>人員到場</translation>
    </message>
    <message>
        <source>还没有人员</source>
        <translation>還沒有人員</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>角色</source>
        <translation>角色</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>電話</translation>
    </message>
    <message>
        <source>到场时间</source>
        <translation>到場時間</translation>
    </message>
    <message>
        <source>删除人员</source>
        <translation>刪除人員</translation>
    </message>
    <message>
        <source>现场信息</source>
        <translation>現場資訊</translation>
    </message>
    <message>
        <source>停车</source>
        <translation>停車</translation>
    </message>
    <message>
        <source>如：B2 停车场，凭通告免费</source>
        <translation>如：B2 停車場，憑通告免費</translation>
    </message>
    <message>
        <source>用餐</source>
        <translation>用餐</translation>
    </message>
    <message>
        <source>如：12:00 盒饭，现场领取</source>
        <translation>如：12:00 便當，現場領取</translation>
    </message>
    <message>
        <source>最近医院</source>
        <translation>最近醫院</translation>
    </message>
    <message>
        <source>名称和地址</source>
        <translation>名稱和地址</translation>
    </message>
    <message>
        <source>紧急联系人</source>
        <translation>緊急聯絡人</translation>
    </message>
    <message>
        <source>姓名和电话</source>
        <translation>姓名和電話</translation>
    </message>
    <message>
        <source>午饭</source>
        <translation>午餐</translation>
    </message>
    <message>
        <source>转场</source>
        <translation>轉場</translation>
    </message>
    <message>
        <source>化妆 / 换装</source>
        <translation>化妝 / 換裝</translation>
    </message>
    <message>
        <source>收工</source>
        <translation>收工</translation>
    </message>
    <message>
        <source>已存为「%@」</source>
        <translation>已存為「%@」</translation>
    </message>
    <message>
        <source>保存失败：%@</source>
        <translation>儲存失敗：%@</translation>
    </message>
    <message>
        <source>我的常用器材</source>
        <translation>我的常用器材</translation>
    </message>
    <message>
        <source>还没有常用器材。把当天清单存成一套，以后在任何项目的通告单里都能一键导入。</source>
        <translation>還沒有常用器材。把當天清單存成一套，以後在任何專案的通告單裡都能一鍵匯入。</translation>
    </message>
    <message>
        <source>套装名称</source>
        <translation>套裝名稱</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>删除「%@」？</source>
        <translation>刪除「%@」？</translation>
    </message>
    <message>
        <source>导入到当天（已有的同名器材跳过）</source>
        <translation>匯入到當天（已有的同名器材略過）</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>把当天清单存为常用器材…</source>
        <translation>把當天清單存為常用器材…</translation>
    </message>
    <message>
        <source>只存名称、数量、分类和备注，不存负责人和勾选</source>
        <translation>只存名稱、數量、分類和備註，不存負責人和勾選</translation>
    </message>
    <message>
        <source>当天还没有器材</source>
        <translation>當天還沒有器材</translation>
    </message>
    <message>
        <source>套装名称，如：FX3 外景套装</source>
        <translation>套裝名稱，如：FX3 外景套裝</translation>
    </message>
    <message>
        <source>会覆盖已有的「%@」</source>
        <translation>會覆蓋已有的「%@」</translation>
    </message>
    <message>
        <source>存 %lld 项：名称、数量、分类和备注</source>
        <translation>存 %lld 項：名稱、數量、分類和備註</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>覆蓋</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>账号已切换，这套器材没有存到云端</source>
        <translation>帳號已切換，這套器材沒有存到雲端</translation>
    </message>
    <message>
        <source>选择场地</source>
        <translation>選擇場地</translation>
    </message>
    <message>
        <source>地图</source>
        <translation>地圖</translation>
    </message>
    <message>
        <source>搜索地点 / 地址</source>
        <translation>搜尋地點 / 地址</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>緯度</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>經度</translation>
    </message>
    <message>
        <source>定位到此坐标</source>
        <translation>定位到此座標</translation>
    </message>
    <message>
        <source>坐标格式不对</source>
        <translation>座標格式不對</translation>
    </message>
    <message>
        <source>用此位置</source>
        <translation>用此位置</translation>
    </message>
    <message>
        <source>没有找到相关地点</source>
        <translation>沒有找到相關地點</translation>
    </message>
    <message>
        <source>暂时无法搜索地点，请稍后再试</source>
        <translation>暫時無法搜尋地點，請稍後再試</translation>
    </message>
    <message>
        <source>当地</source>
        <translation>當地</translation>
    </message>
    <message>
        <source>天气服务返回异常（%@）。</source>
        <translation>天氣服務回傳異常（%@）。</translation>
    </message>
    <message>
        <source>尚未配置天气服务，请手动填写天气。</source>
        <translation>尚未設定天氣服務，請手動填寫天氣。</translation>
    </message>
    <message>
        <source>该日期超出 7 天预报范围，请手填天气。</source>
        <translation>該日期超出 7 天預報範圍，請手填天氣。</translation>
    </message>
    <message>
        <source>天气请求超时，请检查网络后重试或手填天气。</source>
        <translation>天氣請求逾時，請檢查網路後重試或手填天氣。</translation>
    </message>
    <message>
        <source>网络连接异常，暂时无法获取天气，请稍后重试或手填。</source>
        <translation>網路連線異常，暫時無法取得天氣，請稍後重試或手填。</translation>
    </message>
</context>
</TS>
