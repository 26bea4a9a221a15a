<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source> @了你</source>
        <translation> @了你</translation>
    </message>
    <message>
        <source> · 角色：</source>
        <translation> · 角色：</translation>
    </message>
    <message>
        <source> 修改了 </source>
        <translation> 修改了 </translation>
    </message>
    <message>
        <source> 创建了项目 </source>
        <translation> 建立了專案 </translation>
    </message>
    <message>
        <source> 删除了 </source>
        <translation> 刪除了 </translation>
    </message>
    <message>
        <source> 加入了项目</source>
        <translation> 加入了專案</translation>
    </message>
    <message>
        <source> 在 </source>
        <translation> 在 </translation>
    </message>
    <message>
        <source> 把 </source>
        <translation> 把 </translation>
    </message>
    <message>
        <source> 把你排入 </source>
        <translation> 把你排入 </translation>
    </message>
    <message>
        <source> 改为 </source>
        <translation> 改為 </translation>
    </message>
    <message>
        <source> 更新了成员权限</source>
        <translation> 更新了成員權限</translation>
    </message>
    <message>
        <source> 更新了项目信息</source>
        <translation> 更新了專案資訊</translation>
    </message>
    <message>
        <source> 有新动态</source>
        <translation> 有新動態</translation>
    </message>
    <message>
        <source> 添加了 </source>
        <translation> 新增了 </translation>
    </message>
    <message>
        <source> 的</source>
        <translation> 的</translation>
    </message>
    <message>
        <source> 的 %@%@</source>
        <translation> 的 %@%@</translation>
    </message>
    <message>
        <source> 的状态改为 </source>
        <translation> 的狀態改為 </translation>
    </message>
    <message>
        <source> 移除了成员</source>
        <translation> 移除了成員</translation>
    </message>
    <message>
        <source> 等%lld项</source>
        <translation> 等%lld項</translation>
    </message>
    <message>
        <source> 编辑了 </source>
        <translation> 編輯了 </translation>
    </message>
    <message>
        <source> 评论了 </source>
        <translation> 評論了 </translation>
    </message>
    <message>
        <source> 退出了项目</source>
        <translation> 退出了專案</translation>
    </message>
    <message>
        <source> 邀请你加入 </source>
        <translation> 邀請你加入 </translation>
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
        <translation>%@填為 </translation>
    </message>
    <message>
        <source>%@改为 </source>
        <translation>%@改為 </translation>
    </message>
    <message>
        <source>%@由 </source>
        <translation>%@由 </translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld 分鐘前</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld 天前</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld 小時前</translation>
    </message>
    <message>
        <source>%lld 条待处理 · %lld 次确认</source>
        <translation>%lld 條待處理 · %lld 次確認</translation>
    </message>
    <message>
        <source>V%lld %@</source>
        <translation>V%lld %@</translation>
    </message>
    <message>
        <source>V%lld · 审阅反馈</source>
        <translation>V%lld · 審閱回饋</translation>
    </message>
    <message>
        <source>「%@」</source>
        <translation>「%@」</translation>
    </message>
    <message>
        <source>举报失败：%@</source>
        <translation>檢舉失敗：%@</translation>
    </message>
    <message>
        <source>举报将通知项目所有者处理；明显违规的内容会在 24 小时内被移除。</source>
        <translation>檢舉將通知專案擁有者處理；明顯違規的內容會在 24 小時內被移除。</translation>
    </message>
    <message>
        <source>举报评论</source>
        <translation>檢舉評論</translation>
    </message>
    <message>
        <source>举报这条评论</source>
        <translation>檢舉這則評論</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>全部已读</source>
        <translation>全部已讀</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>关闭链接</source>
        <translation>關閉連結</translation>
    </message>
    <message>
        <source>其他不当内容</source>
        <translation>其他不當內容</translation>
    </message>
    <message>
        <source>写评论…，输入 @ 提及成员</source>
        <translation>寫評論…，輸入 @ 提及成員</translation>
    </message>
    <message>
        <source>分享链接</source>
        <translation>分享連結</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>剛剛</translation>
    </message>
    <message>
        <source>创建者</source>
        <translation>建立者</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>删除 V%lld</source>
        <translation>刪除 V%lld</translation>
    </message>
    <message>
        <source>删除了 %lld 张参考图</source>
        <translation>刪除了 %lld 張參考圖</translation>
    </message>
    <message>
        <source>删除审阅版本</source>
        <translation>刪除審閱版本</translation>
    </message>
    <message>
        <source>删除审阅版本？</source>
        <translation>刪除審閱版本？</translation>
    </message>
    <message>
        <source>删除评论</source>
        <translation>刪除評論</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>动态</source>
        <translation>動態</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>參考圖</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>發佈</translation>
    </message>
    <message>
        <source>发布新审阅版本</source>
        <translation>發佈新審閱版本</translation>
    </message>
    <message>
        <source>发布此版本？</source>
        <translation>發佈此版本？</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>取消屏蔽 · %@</source>
        <translation>取消封鎖 · %@</translation>
    </message>
    <message>
        <source>取消屏蔽失败：%@</source>
        <translation>取消封鎖失敗：%@</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>台詞</translation>
    </message>
    <message>
        <source>回复并标记已处理</source>
        <translation>回覆並標記已處理</translation>
    </message>
    <message>
        <source>图册已满，%lld 张图片未恢复</source>
        <translation>圖冊已滿，%lld 張圖片未恢復</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>場景時段</translation>
    </message>
    <message>
        <source>垃圾信息</source>
        <translation>垃圾訊息</translation>
    </message>
    <message>
        <source>处理说明（客户可见）</source>
        <translation>處理說明（客戶可見）</translation>
    </message>
    <message>
        <source>备注/机位</source>
        <translation>備註/機位</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>複製連結</translation>
    </message>
    <message>
        <source>好</source>
        <translation>好</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>實拍記錄</translation>
    </message>
    <message>
        <source>审阅 V%lld 已发布，可分享链接给客户。</source>
        <translation>審閱 V%lld 已發佈，可分享連結給客戶。</translation>
    </message>
    <message>
        <source>审阅版本</source>
        <translation>審閱版本</translation>
    </message>
    <message>
        <source>客户姓名由对方自行填写，不代表实名认证或电子签名。</source>
        <translation>客戶姓名由對方自行填寫，不代表實名認證或電子簽名。</translation>
    </message>
    <message>
        <source>客户审阅</source>
        <translation>客戶審閱</translation>
    </message>
    <message>
        <source>客户审阅服务尚未就绪，请稍后再试。</source>
        <translation>客戶審閱服務尚未就緒，請稍後再試。</translation>
    </message>
    <message>
        <source>将公开当前已同步的画面内容、台词、备注与全部参考图快照。不包含实拍记录。后续修改项目不会改变此版本。</source>
        <translation>將公開目前已同步的畫面內容、台詞、備註與全部參考圖快照。不包含實拍紀錄。後續修改專案不會改變此版本。</translation>
    </message>
    <message>
        <source>将永久删除 V%lld 的审阅内容、图片副本、全部反馈和确认记录，无法恢复。链接立即失效，已发出的图片链接最多仍有效 5 分钟。项目原图不受影响；如果只想停止访问，请选择关闭链接。</source>
        <translation>將永久刪除 V%lld 的審閱內容、圖片副本、全部回饋和確認紀錄，無法復原。連結立即失效，已發出的圖片連結最多仍有效 5 分鐘。專案原圖不受影響；如果只想停止存取，請選擇關閉連結。</translation>
    </message>
    <message>
        <source>尚未完成，未公开。重试会继续本版本，不会重复发布。</source>
        <translation>尚未完成，未公開。重試會繼續本版本，不會重複發佈。</translation>
    </message>
    <message>
        <source>屏蔽失败：%@</source>
        <translation>封鎖失敗：%@</translation>
    </message>
    <message>
        <source>屏蔽此人</source>
        <translation>封鎖此人</translation>
    </message>
    <message>
        <source>已取消屏蔽。</source>
        <translation>已取消封鎖。</translation>
    </message>
    <message>
        <source>已处理</source>
        <translation>已處理</translation>
    </message>
    <message>
        <source>已屏蔽 %lld</source>
        <translation>已封鎖 %lld</translation>
    </message>
    <message>
        <source>已屏蔽用户</source>
        <translation>已封鎖使用者</translation>
    </message>
    <message>
        <source>已屏蔽该用户，其评论将不再对你显示。</source>
        <translation>已封鎖該使用者，其評論將不再對你顯示。</translation>
    </message>
    <message>
        <source>已恢复</source>
        <translation>已恢復</translation>
    </message>
    <message>
        <source>已收到举报。我们会在 24 小时内处理明显违规的内容，感谢你的反馈。</source>
        <translation>已收到檢舉。我們會在 24 小時內處理明顯違規的內容，感謝你的回饋。</translation>
    </message>
    <message>
        <source>已确认此版本</source>
        <translation>已確認此版本</translation>
    </message>
    <message>
        <source>待处理</source>
        <translation>待處理</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>恢復</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>成員</translation>
    </message>
    <message>
        <source>我</source>
        <translation>我</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>拍攝場景</translation>
    </message>
    <message>
        <source>拍摄通告</source>
        <translation>拍攝通告</translation>
    </message>
    <message>
        <source>提及 %@</source>
        <translation>提及 %@</translation>
    </message>
    <message>
        <source>提及成员</source>
        <translation>提及成員</translation>
    </message>
    <message>
        <source>整体反馈</source>
        <translation>整體回饋</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>時長</translation>
    </message>
    <message>
        <source>昨天</source>
        <translation>昨天</translation>
    </message>
    <message>
        <source>昨天 %@</source>
        <translation>昨天 %@</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>景別</translation>
    </message>
    <message>
        <source>暂无动态</source>
        <translation>暫無動態</translation>
    </message>
    <message>
        <source>暂时没有新通知</source>
        <translation>暫時沒有新通知</translation>
    </message>
    <message>
        <source>更换了参考图</source>
        <translation>更換了參考圖</translation>
    </message>
    <message>
        <source>更换了封面</source>
        <translation>更換了封面</translation>
    </message>
    <message>
        <source>更早</source>
        <translation>更早</translation>
    </message>
    <message>
        <source>有新动态时会在这里提醒你</source>
        <translation>有新動態時會在這裡提醒你</translation>
    </message>
    <message>
        <source>本周</source>
        <translation>本週</translation>
    </message>
    <message>
        <source>某成员</source>
        <translation>某成員</translation>
    </message>
    <message>
        <source>查看反馈</source>
        <translation>查看回饋</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>正在同步并保存审阅版本…</source>
        <translation>正在同步並儲存審閱版本…</translation>
    </message>
    <message>
        <source>添加了 %lld 张参考图</source>
        <translation>新增了 %lld 張參考圖</translation>
    </message>
    <message>
        <source>清空了 %@</source>
        <translation>清空了 %@</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>焦段</translation>
    </message>
    <message>
        <source>版本已删除，图片副本将由后台清理。</source>
        <translation>版本已刪除，圖片副本將由後台清理。</translation>
    </message>
    <message>
        <source>版本说明（选填，例如：调整开场）</source>
        <translation>版本說明（選填，例如：調整開場）</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>独立版本链接，有效期 30 天，可随时关闭。拿到链接的人可查看与反馈，但不能编辑项目。</source>
        <translation>獨立版本連結，有效期 30 天，可隨時關閉。拿到連結的人可查看與回饋，但不能編輯專案。</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>畫面內容</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>空</source>
        <translation>空</translation>
    </message>
    <message>
        <source>管理已屏蔽用户</source>
        <translation>管理已封鎖使用者</translation>
    </message>
    <message>
        <source>继续发布</source>
        <translation>繼續發佈</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>評論</translation>
    </message>
    <message>
        <source>评论未发送，请重试。</source>
        <translation>評論未傳送，請重試。</translation>
    </message>
    <message>
        <source>调整了参考图顺序</source>
        <translation>調整了參考圖順序</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>運鏡</translation>
    </message>
    <message>
        <source>还没有反馈，客户提交后点击刷新查看。 </source>
        <translation>還沒有回饋，客戶提交後點擊重新整理查看。 </translation>
    </message>
    <message>
        <source>还没有审阅版本。发布后在这里查看客户反馈。</source>
        <translation>還沒有審閱版本。發佈後在這裡查看客戶回饋。</translation>
    </message>
    <message>
        <source>还没有评论，开始批注吧</source>
        <translation>還沒有評論，開始批註吧</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>重新启用</source>
        <translation>重新啟用</translation>
    </message>
    <message>
        <source>重新打开反馈</source>
        <translation>重新開啟回饋</translation>
    </message>
    <message>
        <source>链接已关闭</source>
        <translation>連結已關閉</translation>
    </message>
    <message>
        <source>链接已启用，有效至 %@</source>
        <translation>連結已啟用，有效至 %@</translation>
    </message>
    <message>
        <source>链接已过期</source>
        <translation>連結已過期</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>鏡號</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>鏡號 %@</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>鏡頭</translation>
    </message>
    <message>
        <source>项目仍有待同步更改，请先联网完成同步，再发布审阅版本。</source>
        <translation>專案仍有待同步變更，請先連網完成同步，再發佈審閱版本。</translation>
    </message>
    <message>
        <source>骚扰或辱骂</source>
        <translation>騷擾或辱罵</translation>
    </message>
    <message>
        <source>，权限：</source>
        <translation>，權限：</translation>
    </message>
    <message>
        <source>在浏览器中打开</source>
        <translation>在瀏覽器中開啟</translation>
    </message>
</context>
<context>
    <name>qv/revert</name>
    <message>
        <source>已撤销</source>
        <translation>已撤銷</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>撤銷</translation>
    </message>
</context>
<context>
    <name>qv/person</name>
    <message>
        <source>成员</source>
        <translation>成員</translation>
    </message>
    <message>
        <source>（%@ 在删除之后的修改随之删除：%@）</source>
        <translation>（%@ 在刪除之後的修改隨之刪除：%@）</translation>
    </message>
    <message>
        <source>，你在删除之后的修改（%@）随之删除，可在动态中恢复</source>
        <translation>，你在刪除之後的修改（%@）隨之刪除，可在動態中恢復</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>已複製</translation>
    </message>
    <message>
        <source> 几乎同时修改了 </source>
        <translation> 幾乎同時修改了 </translation>
    </message>
    <message>
        <source>，你的修改（%@）已被覆盖，可在动态中恢复</source>
        <translation>，你的修改（%@）已被覆蓋，可在動態中恢復</translation>
    </message>
</context>
</TS>
