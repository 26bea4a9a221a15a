<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@（%@）</source>
        <translation>%@（%@）</translation>
    </message>
    <message>
        <source>%@ %lld 个镜头</source>
        <translation>%@ %lld 個鏡頭</translation>
    </message>
    <message>
        <source>%@ · %@ · %lld 个镜头</source>
        <translation>%@ · %@ · %lld 個鏡頭</translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@ 秒</translation>
    </message>
    <message>
        <source>%@-拍摄计划.pdf</source>
        <translation>%@-拍攝計劃.pdf</translation>
    </message>
    <message>
        <source>%lld 个场景</source>
        <translation>%lld 個場景</translation>
    </message>
    <message>
        <source>%lld 个镜头</source>
        <translation>%lld 個鏡頭</translation>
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
        <source>%lld 镜 · 时长未填</source>
        <translation>%lld 鏡 · 時長未填</translation>
    </message>
    <message>
        <source>%@-分镜.png</source>
        <translation>%@-分鏡.png</translation>
    </message>
    <message>
        <source>%@-分镜板.pdf</source>
        <translation>%@-分鏡板.pdf</translation>
    </message>
    <message>
        <source>%@-分镜表.csv</source>
        <translation>%@-分鏡表.csv</translation>
    </message>
    <message>
        <source>%@-分镜表.pdf</source>
        <translation>%@-分鏡表.pdf</translation>
    </message>
    <message>
        <source>A4 %@ · 共 %lld 页</source>
        <translation>A4 %@ · 共 %lld 頁</translation>
    </message>
    <message>
        <source>A4 分页，分镜板 / 分镜表</source>
        <translation>A4 分頁，分鏡板 / 分鏡表</translation>
    </message>
    <message>
        <source>CSV 表格</source>
        <translation>CSV 表格</translation>
    </message>
    <message>
        <source>PDF 分镜</source>
        <translation>PDF 分鏡</translation>
    </message>
    <message>
        <source>PDF 生成失败，请重试</source>
        <translation>PDF 產生失敗，請重試</translation>
    </message>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora分鏡</translation>
    </message>
    <message>
        <source>Velmora分镜 · Quorvane</source>
        <translation>Velmora分鏡 · Quorvane</translation>
    </message>
    <message>
        <source>· 参考图 %lld/%lld</source>
        <translation>· 參考圖 %lld/%lld</translation>
    </message>
    <message>
        <source>一整张图，发微信 / 群聊</source>
        <translation>一整張圖，發微信 / 群聊</translation>
    </message>
    <message>
        <source>人员</source>
        <translation>人員</translation>
    </message>
    <message>
        <source>今日场次</source>
        <translation>今日場次</translation>
    </message>
    <message>
        <source>今日场次 / 镜头</source>
        <translation>今日場次 / 鏡頭</translation>
    </message>
    <message>
        <source>停车</source>
        <translation>停車</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>全部参考图</source>
        <translation>全部參考圖</translation>
    </message>
    <message>
        <source>全部镜头</source>
        <translation>全部鏡頭</translation>
    </message>
    <message>
        <source>其余参考图按续卡跟排印出，关闭仅导封面</source>
        <translation>其餘參考圖按續卡跟排印出，關閉僅導封面</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>分享 / 交付</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>分鏡板</translation>
    </message>
    <message>
        <source>分镜板 PDF 已导出</source>
        <translation>分鏡板 PDF 已匯出</translation>
    </message>
    <message>
        <source>分镜板生成失败，请重试</source>
        <translation>分鏡板產生失敗，請重試</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>分鏡表</translation>
    </message>
    <message>
        <source>包含项目进度</source>
        <translation>包含專案進度</translation>
    </message>
    <message>
        <source>去掉括号动作提示</source>
        <translation>去掉括號動作提示</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>參考圖</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>台詞</translation>
    </message>
    <message>
        <source>台词：</source>
        <translation>台詞：</translation>
    </message>
    <message>
        <source>器材清单 · 已到 %lld/%lld</source>
        <translation>器材清單 · 已到 %lld/%lld</translation>
    </message>
    <message>
        <source>场景数</source>
        <translation>場景數</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>备注/机位：</source>
        <translation>備註/機位：</translation>
    </message>
    <message>
        <source>复制纯口播文本</source>
        <translation>複製純口播文字</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>天氣</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>實拍記錄</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>客戶</translation>
    </message>
    <message>
        <source>导出 CSV 表格</source>
        <translation>匯出 CSV 表格</translation>
    </message>
    <message>
        <source>导出 PDF 分镜表</source>
        <translation>匯出 PDF 分鏡表</translation>
    </message>
    <message>
        <source>导出 TXT</source>
        <translation>匯出 TXT</translation>
    </message>
    <message>
        <source>导出全部镜头字段与自定义列，可直接用 Excel / Numbers 打开。</source>
        <translation>匯出全部鏡頭欄位與自訂欄，可直接用 Excel / Numbers 開啟。</translation>
    </message>
    <message>
        <source>导出分镜板 PDF</source>
        <translation>匯出分鏡板 PDF</translation>
    </message>
    <message>
        <source>导出拍摄计划 PDF</source>
        <translation>匯出拍攝計劃 PDF</translation>
    </message>
    <message>
        <source>导出提词纯文本</source>
        <translation>匯出提詞純文字</translation>
    </message>
    <message>
        <source>导出时间</source>
        <translation>匯出時間</translation>
    </message>
    <message>
        <source>导出纯文本 Word</source>
        <translation>匯出純文字 Word</translation>
    </message>
    <message>
        <source>导出范围</source>
        <translation>匯出範圍</translation>
    </message>
    <message>
        <source>导出设置</source>
        <translation>匯出設定</translation>
    </message>
    <message>
        <source>导出长图</source>
        <translation>匯出長圖</translation>
    </message>
    <message>
        <source>已去除 Markdown 与字色，可直接导入其他提词器</source>
        <translation>已去除 Markdown 與字色，可直接匯入其他提詞器</translation>
    </message>
    <message>
        <source>已去除 Markdown、字色与镜号，可直接导入其他提词器</source>
        <translation>已去除 Markdown、字色與鏡號，可直接匯入其他提詞器</translation>
    </message>
    <message>
        <source>已取消 %lld</source>
        <translation>已取消 %lld</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>已複製</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>已匯出</translation>
    </message>
    <message>
        <source>已拍 %lld/%lld</source>
        <translation>已拍 %lld/%lld</translation>
    </message>
    <message>
        <source>已按 %@ 推荐</source>
        <translation>已按 %@ 推薦</translation>
    </message>
    <message>
        <source>带上所有参考图，关闭仅导封面</source>
        <translation>帶上所有參考圖，關閉僅導封面</translation>
    </message>
    <message>
        <source>当前没有可导出的正文</source>
        <translation>目前沒有可匯出的正文</translation>
    </message>
    <message>
        <source>当天流程</source>
        <translation>當天流程</translation>
    </message>
    <message>
        <source>当天流程 · 预计收工 %@</source>
        <translation>當天流程 · 預計收工 %@</translation>
    </message>
    <message>
        <source>待拍 %lld</source>
        <translation>待拍 %lld</translation>
    </message>
    <message>
        <source>成片时长</source>
        <translation>成片時長</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>列印</translation>
    </message>
    <message>
        <source>拍摄地点</source>
        <translation>拍攝地點</translation>
    </message>
    <message>
        <source>拍摄备注 / 机位</source>
        <translation>拍攝備註 / 機位</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>拍攝日期</translation>
    </message>
    <message>
        <source>拍摄计划 PDF</source>
        <translation>拍攝計劃 PDF</translation>
    </message>
    <message>
        <source>拍摄计划 PDF 生成失败，请重试</source>
        <translation>拍攝計劃 PDF 產生失敗，請重試</translation>
    </message>
    <message>
        <source>拍摄顺序</source>
        <translation>拍攝順序</translation>
    </message>
    <message>
        <source>按场景分组并合计预估时长，A4 分页适合现场通告与制片统筹。</source>
        <translation>按場景分組並合計預估時長，A4 分頁適合現場通告與製片統籌。</translation>
    </message>
    <message>
        <source>按场景分组，给现场 / 制片</source>
        <translation>按場景分組，給現場 / 製片</translation>
    </message>
    <message>
        <source>提词纯文本</source>
        <translation>提詞純文字</translation>
    </message>
    <message>
        <source>文件没有写入，请换个位置重试。</source>
        <translation>檔案沒有寫入，請換個位置重試。</translation>
    </message>
    <message>
        <source>无参考图</source>
        <translation>無參考圖</translation>
    </message>
    <message>
        <source>日出 · 日落</source>
        <translation>日出 · 日落</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>时长未填</source>
        <translation>時長未填</translation>
    </message>
    <message>
        <source>暂无镜头</source>
        <translation>暫無鏡頭</translation>
    </message>
    <message>
        <source>最近医院</source>
        <translation>最近醫院</translation>
    </message>
    <message>
        <source>未分场</source>
        <translation>未分場</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>标签：%@</source>
        <translation>標籤：%@</translation>
    </message>
    <message>
        <source>横向</source>
        <translation>橫向</translation>
    </message>
    <message>
        <source>版式</source>
        <translation>版式</translation>
    </message>
    <message>
        <source>现场开机</source>
        <translation>現場開機</translation>
    </message>
    <message>
        <source>用 Excel / Numbers 打开</source>
        <translation>用 Excel / Numbers 開啟</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>畫面</translation>
    </message>
    <message>
        <source>移除 (停一拍)、（微笑）、【停顿】 等括号内提示词</source>
        <translation>移除 (停一拍)、（微笑）、【停頓】 等括號內提示詞</translation>
    </message>
    <message>
        <source>第 %lld 拍摄日</source>
        <translation>第 %lld 拍攝日</translation>
    </message>
    <message>
        <source>第 %lld 页</source>
        <translation>第 %lld 頁</translation>
    </message>
    <message>
        <source>第 %lld 页 / 共 %lld 页</source>
        <translation>第 %lld 頁 / 共 %lld 頁</translation>
    </message>
    <message>
        <source>筛选结果</source>
        <translation>篩選結果</translation>
    </message>
    <message>
        <source>类型 / 画幅</source>
        <translation>類型 / 畫幅</translation>
    </message>
    <message>
        <source>紧急联系</source>
        <translation>緊急聯絡</translation>
    </message>
    <message>
        <source>约 </source>
        <translation>約 </translation>
    </message>
    <message>
        <source>纯文本预览</source>
        <translation>純文字預覽</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>縱向</translation>
    </message>
    <message>
        <source>纸张方向</source>
        <translation>紙張方向</translation>
    </message>
    <message>
        <source>网格卡片 · A4 共 %lld 页</source>
        <translation>網格卡片 · A4 共 %lld 頁</translation>
    </message>
    <message>
        <source>网格密度</source>
        <translation>網格密度</translation>
    </message>
    <message>
        <source>表格清单 · 适合发客户审阅</source>
        <translation>表格清單 · 適合發客戶審閱</translation>
    </message>
    <message>
        <source>逐图续排所有参考图，关闭仅导封面</source>
        <translation>逐圖續排所有參考圖，關閉僅導封面</translation>
    </message>
    <message>
        <source>通告单-%@-%@</source>
        <translation>通告單-%@-%@</translation>
    </message>
    <message>
        <source>镜号,景别,运镜,焦段,场景时段,拍摄场景,时长(秒),状态,画面内容,台词,拍摄备注,实拍记录,标签</source>
        <translation>鏡號,景別,運鏡,焦段,場景時段,拍攝場景,時長(秒),狀態,畫面內容,台詞,拍攝備註,實拍記錄,標籤</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>鏡頭 %@</translation>
    </message>
    <message>
        <source>镜头 %@ · 参考图（续）</source>
        <translation>鏡頭 %@ · 參考圖（續）</translation>
    </message>
    <message>
        <source>镜头数</source>
        <translation>鏡頭數</translation>
    </message>
    <message>
        <source>镜头清单</source>
        <translation>鏡頭清單</translation>
    </message>
    <message>
        <source>长图</source>
        <translation>長圖</translation>
    </message>
    <message>
        <source>长图生成失败，请重试</source>
        <translation>長圖產生失敗，請重試</translation>
    </message>
    <message>
        <source>集合时间</source>
        <translation>集合時間</translation>
    </message>
    <message>
        <source>需重拍 %lld</source>
        <translation>需重拍 %lld</translation>
    </message>
    <message>
        <source>项目画幅 %@，推荐横向</source>
        <translation>專案畫幅 %@，推薦橫向</translation>
    </message>
    <message>
        <source>项目画幅 %@，推荐纵向</source>
        <translation>專案畫幅 %@，推薦縱向</translation>
    </message>
    <message>
        <source>餐食</source>
        <translation>餐食</translation>
    </message>
    <message>
        <source>首页显示拍摄进度，发给客户时可关闭</source>
        <translation>首頁顯示拍攝進度，發給客戶時可關閉</translation>
    </message>
    <message>
        <source>（续）</source>
        <translation>（續）</translation>
    </message>
    <message>
        <source>客户审阅</source>
        <translation>客戶審閱</translation>
    </message>
    <message>
        <source>%lld 项</source>
        <translation>%lld 項</translation>
    </message>
    <message>
        <source>人员到场</source>
        <translation>人員到場</translation>
    </message>
    <message>
        <source>以「仅查看」身份加入 · 7 天有效</source>
        <translation>以「僅檢視」身分加入 · 7 天有效</translation>
    </message>
    <message>
        <source>免登录 · 只读分镜板、表格和参考图</source>
        <translation>免登入 · 唯讀分鏡板、表格和參考圖</translation>
    </message>
    <message>
        <source>公开查看链接</source>
        <translation>公開檢視連結</translation>
    </message>
    <message>
        <source>公开链接已复制</source>
        <translation>公開連結已複製</translation>
    </message>
    <message>
        <source>公开链接已开启并复制</source>
        <translation>公開連結已開啟並複製</translation>
    </message>
    <message>
        <source>分享链接</source>
        <translation>分享連結</translation>
    </message>
    <message>
        <source>到场</source>
        <translation>到場</translation>
    </message>
    <message>
        <source>发布版本给客户逐镜反馈，在这里看意见</source>
        <translation>發布版本給客戶逐鏡回饋，在這裡看意見</translation>
    </message>
    <message>
        <source>只有项目所有者或项目管理员可以管理公开链接。</source>
        <translation>只有專案擁有者或專案管理員可以管理公開連結。</translation>
    </message>
    <message>
        <source>场次 %lld · %@</source>
        <translation>場次 %lld · %@</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>複製連結</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>导出文件</source>
        <translation>匯出檔案</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>打開</translation>
    </message>
    <message>
        <source>拍摄场地</source>
        <translation>拍攝場地</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>拍攝備註</translation>
    </message>
    <message>
        <source>拿到链接的人都能看；关闭后立即失效</source>
        <translation>拿到連結的人都能看；關閉後立即失效</translation>
    </message>
    <message>
        <source>操作失败：%@</source>
        <translation>操作失敗：%@</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>未填寫場景</translation>
    </message>
    <message>
        <source>点击「复制链接」生成项目邀请链接</source>
        <translation>點擊「複製連結」產生專案邀請連結</translation>
    </message>
    <message>
        <source>用餐</source>
        <translation>用餐</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>電話</translation>
    </message>
    <message>
        <source>紧急联系人</source>
        <translation>緊急聯絡人</translation>
    </message>
    <message>
        <source>给客户看</source>
        <translation>給客戶看</translation>
    </message>
    <message>
        <source>职位</source>
        <translation>職位</translation>
    </message>
    <message>
        <source>邀请协作者</source>
        <translation>邀請協作者</translation>
    </message>
    <message>
        <source>邀请链接</source>
        <translation>邀請連結</translation>
    </message>
    <message>
        <source>邀请链接已复制</source>
        <translation>邀請連結已複製</translation>
    </message>
    <message>
        <source>邀请链接生成失败</source>
        <translation>邀請連結產生失敗</translation>
    </message>
    <message>
        <source>需登录 · 加入项目后在 App 里查看，可再调整权限</source>
        <translation>需登入 · 加入專案後在 App 裡檢視，可再調整權限</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>（未填寫畫面內容）</translation>
    </message>
    <message>
        <source>PDF 分镜表</source>
        <translation>PDF 分鏡表</translation>
    </message>
    <message>
        <source>分镜板 PDF</source>
        <translation>分鏡板 PDF</translation>
    </message>
    <message>
        <source>正在生成%@…请勿关闭窗口</source>
        <translation>正在生成%@…請勿關閉視窗</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>匯出失敗</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>长图太高</source>
        <translation>長圖太高</translation>
    </message>
    <message>
        <source>这张长图高 %lld 像素，很多看图软件只能打开不超过 %lld 像素高的图片。可以先筛选一部分镜头，分几次导出。</source>
        <translation>這張長圖高 %lld 像素，很多看圖軟體只能打開不超過 %lld 像素高的圖片。可以先篩選一部分鏡頭，分幾次匯出。</translation>
    </message>
    <message>
        <source>仍然导出</source>
        <translation>仍然匯出</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>STORYBOARD</source>
        <translation>STORYBOARD</translation>
    </message>
    <message>
        <source>SHOT LIST</source>
        <translation>SHOT LIST</translation>
    </message>
    <message>
        <source>SHOOTING SCHEDULE</source>
        <translation>SHOOTING SCHEDULE</translation>
    </message>
    <message>
        <source>CALL SHEET</source>
        <translation>CALL SHEET</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@s</translation>
    </message>
    <message>
        <source>已导出：%@</source>
        <translation>已匯出：%@</translation>
    </message>
    <message>
        <source>这个文件夹不能写入，请换个位置导出。</source>
        <translation>這個資料夾無法寫入，請換個位置匯出。</translation>
    </message>
    <message>
        <source>导出位置所在的磁盘已满，请腾出空间或换个位置导出。</source>
        <translation>匯出位置所在的磁碟已滿，請騰出空間或換個位置匯出。</translation>
    </message>
</context>
</TS>
