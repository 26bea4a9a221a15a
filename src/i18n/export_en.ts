<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@（%@）</source>
        <translation>%@ (%@)</translation>
    </message>
    <message numerus="yes">
        <source>%@ %lld 个镜头</source>
        <translation>
            <numerusform>%@ %lld shot</numerusform>
            <numerusform>%@ %lld shots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ · %@ · %lld 个镜头</source>
        <translation>
            <numerusform>%@ · %@ · %lld shot</numerusform>
            <numerusform>%@ · %@ · %lld shots</numerusform>
        </translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@ s</translation>
    </message>
    <message>
        <source>%@-拍摄计划.pdf</source>
        <translation>%@-shooting-schedule.pdf</translation>
    </message>
    <message numerus="yes">
        <source>%lld 个场景</source>
        <translation>
            <numerusform>%lld scene</numerusform>
            <numerusform>%lld scenes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld 个镜头</source>
        <translation>
            <numerusform>%lld shot</numerusform>
            <numerusform>%lld shots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld 镜</source>
        <translation>
            <numerusform>%lld shot</numerusform>
            <numerusform>%lld shots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld 镜 · %@</source>
        <translation>
            <numerusform>%lld shot · %@</numerusform>
            <numerusform>%lld shots · %@</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld 镜 · 时长未填</source>
        <translation>
            <numerusform>%lld shot · no duration</numerusform>
            <numerusform>%lld shots · no duration</numerusform>
        </translation>
    </message>
    <message>
        <source>%@-分镜.png</source>
        <translation>%@-storyboard.png</translation>
    </message>
    <message>
        <source>%@-分镜板.pdf</source>
        <translation>%@-board.pdf</translation>
    </message>
    <message>
        <source>%@-分镜表.csv</source>
        <translation>%@-shot-list.csv</translation>
    </message>
    <message>
        <source>%@-分镜表.pdf</source>
        <translation>%@-shot-list.pdf</translation>
    </message>
    <message numerus="yes">
        <source>A4 %@ · 共 %lld 页</source>
        <translation>
            <numerusform>A4 %@ · %lld page</numerusform>
            <numerusform>A4 %@ · %lld pages</numerusform>
        </translation>
    </message>
    <message>
        <source>A4 分页，分镜板 / 分镜表</source>
        <translation>A4 pages, board or shot list</translation>
    </message>
    <message>
        <source>CSV 表格</source>
        <translation>CSV table</translation>
    </message>
    <message>
        <source>PDF 分镜</source>
        <translation>PDF storyboard</translation>
    </message>
    <message>
        <source>PDF 生成失败，请重试</source>
        <translation>Couldn't create the PDF. Please try again.</translation>
    </message>
    <message>
        <source>Velmora分镜</source>
        <translation>Velmora Storyboard</translation>
    </message>
    <message>
        <source>Velmora分镜 · Quorvane</source>
        <translation>Velmora Storyboard · Quorvane</translation>
    </message>
    <message>
        <source>· 参考图 %lld/%lld</source>
        <translation>· Reference %lld/%lld</translation>
    </message>
    <message>
        <source>一整张图，发微信 / 群聊</source>
        <translation>One tall image for chats</translation>
    </message>
    <message>
        <source>人员</source>
        <translation>Crew</translation>
    </message>
    <message>
        <source>今日场次</source>
        <translation>Today's Scenes</translation>
    </message>
    <message>
        <source>今日场次 / 镜头</source>
        <translation>Scenes / Shots today</translation>
    </message>
    <message>
        <source>停车</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>全部参考图</source>
        <translation>All reference images</translation>
    </message>
    <message>
        <source>全部镜头</source>
        <translation>All shots</translation>
    </message>
    <message>
        <source>其余参考图按续卡跟排印出，关闭仅导封面</source>
        <translation>Further reference images follow on extra cards; off exports the cover only</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>Share / deliver</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>分镜板 PDF 已导出</source>
        <translation>Board PDF exported</translation>
    </message>
    <message>
        <source>分镜板生成失败，请重试</source>
        <translation>Couldn't create the board. Please try again.</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>Shot List</translation>
    </message>
    <message>
        <source>包含项目进度</source>
        <translation>Include project progress</translation>
    </message>
    <message>
        <source>去掉括号动作提示</source>
        <translation>Remove bracketed cues</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>台词：</source>
        <translation>Dialogue: </translation>
    </message>
    <message>
        <source>器材清单 · 已到 %lld/%lld</source>
        <translation>Gear · %lld/%lld arrived</translation>
    </message>
    <message>
        <source>场景数</source>
        <translation>Scenes</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>备注/机位：</source>
        <translation>Notes/Camera: </translation>
    </message>
    <message>
        <source>复制纯口播文本</source>
        <translation>Copy Voiceover Text</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>Take Notes</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>导出 CSV 表格</source>
        <translation>Export CSV table</translation>
    </message>
    <message>
        <source>导出 PDF 分镜表</source>
        <translation>Export PDF shot list</translation>
    </message>
    <message>
        <source>导出 TXT</source>
        <translation>Export TXT</translation>
    </message>
    <message>
        <source>导出全部镜头字段与自定义列，可直接用 Excel / Numbers 打开。</source>
        <translation>Exports every shot field and custom column; opens in Excel or Numbers.</translation>
    </message>
    <message>
        <source>导出分镜板 PDF</source>
        <translation>Export board PDF</translation>
    </message>
    <message>
        <source>导出拍摄计划 PDF</source>
        <translation>Export shooting schedule PDF</translation>
    </message>
    <message>
        <source>导出提词纯文本</source>
        <translation>Export teleprompter text</translation>
    </message>
    <message>
        <source>导出时间</source>
        <translation>Exported</translation>
    </message>
    <message>
        <source>导出纯文本 Word</source>
        <translation>Export plain Word</translation>
    </message>
    <message>
        <source>导出范围</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>导出设置</source>
        <translation>Export settings</translation>
    </message>
    <message>
        <source>导出长图</source>
        <translation>Export long image</translation>
    </message>
    <message>
        <source>已去除 Markdown 与字色，可直接导入其他提词器</source>
        <translation>Markdown and text colours removed; ready for other teleprompters</translation>
    </message>
    <message>
        <source>已去除 Markdown、字色与镜号，可直接导入其他提词器</source>
        <translation>Markdown, text colours and shot numbers removed; ready for other teleprompters</translation>
    </message>
    <message>
        <source>已取消 %lld</source>
        <translation>Cancelled %lld</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>已导出</source>
        <translation>Exported</translation>
    </message>
    <message>
        <source>已拍 %lld/%lld</source>
        <translation>Shot %lld/%lld</translation>
    </message>
    <message>
        <source>已按 %@ 推荐</source>
        <translation>Recommended for %@</translation>
    </message>
    <message>
        <source>带上所有参考图，关闭仅导封面</source>
        <translation>Include every reference image; off exports the cover only</translation>
    </message>
    <message>
        <source>当前没有可导出的正文</source>
        <translation>There's no text to export</translation>
    </message>
    <message>
        <source>当天流程</source>
        <translation>Day Flow</translation>
    </message>
    <message>
        <source>当天流程 · 预计收工 %@</source>
        <translation>Day flow · wrap about %@</translation>
    </message>
    <message>
        <source>待拍 %lld</source>
        <translation>To Shoot %lld</translation>
    </message>
    <message>
        <source>成片时长</source>
        <translation>Running Time</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>拍摄地点</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>拍摄备注 / 机位</source>
        <translation>Notes / Camera</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>Shoot date</translation>
    </message>
    <message>
        <source>拍摄计划 PDF</source>
        <translation>Shooting schedule PDF</translation>
    </message>
    <message>
        <source>拍摄计划 PDF 生成失败，请重试</source>
        <translation>Couldn't create the schedule PDF. Please try again.</translation>
    </message>
    <message>
        <source>拍摄顺序</source>
        <translation>Shooting order</translation>
    </message>
    <message>
        <source>按场景分组并合计预估时长，A4 分页适合现场通告与制片统筹。</source>
        <translation>Grouped by scene with estimated running time; A4 pages for call sheets and production planning.</translation>
    </message>
    <message>
        <source>按场景分组，给现场 / 制片</source>
        <translation>Grouped by scene, for set and production</translation>
    </message>
    <message>
        <source>提词纯文本</source>
        <translation>Teleprompter text</translation>
    </message>
    <message>
        <source>文件没有写入，请换个位置重试。</source>
        <translation>The file was not written. Try another location.</translation>
    </message>
    <message>
        <source>无参考图</source>
        <translation>No reference</translation>
    </message>
    <message>
        <source>日出 · 日落</source>
        <translation>Sunrise · Sunset</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>时长未填</source>
        <translation>no duration</translation>
    </message>
    <message>
        <source>暂无镜头</source>
        <translation>No shots yet</translation>
    </message>
    <message>
        <source>最近医院</source>
        <translation>Nearest Hospital</translation>
    </message>
    <message>
        <source>未分场</source>
        <translation>No scene</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>标签：%@</source>
        <translation>Tags: %@</translation>
    </message>
    <message>
        <source>横向</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>版式</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>现场开机</source>
        <translation>Camera Rolls</translation>
    </message>
    <message>
        <source>用 Excel / Numbers 打开</source>
        <translation>Opens in Excel / Numbers</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>移除 (停一拍)、（微笑）、【停顿】 等括号内提示词</source>
        <translation>Removes cues such as (beat), （微笑） and 【停顿】</translation>
    </message>
    <message>
        <source>第 %lld 拍摄日</source>
        <translation>Shoot Day %lld</translation>
    </message>
    <message>
        <source>第 %lld 页</source>
        <translation>Page %lld</translation>
    </message>
    <message>
        <source>第 %lld 页 / 共 %lld 页</source>
        <translation>Page %lld of %lld</translation>
    </message>
    <message>
        <source>筛选结果</source>
        <translation>Filtered</translation>
    </message>
    <message>
        <source>类型 / 画幅</source>
        <translation>Type / Frame</translation>
    </message>
    <message>
        <source>紧急联系</source>
        <translation>Emergency contact</translation>
    </message>
    <message>
        <source>约 </source>
        <translation>about </translation>
    </message>
    <message>
        <source>纯文本预览</source>
        <translation>Plain text preview</translation>
    </message>
    <message>
        <source>纵向</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>纸张方向</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>网格卡片 · A4 共 %lld 页</source>
        <translation>Grid of cards · %lld A4 pages</translation>
    </message>
    <message>
        <source>网格密度</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>表格清单 · 适合发客户审阅</source>
        <translation>Table list · for client review</translation>
    </message>
    <message>
        <source>逐图续排所有参考图，关闭仅导封面</source>
        <translation>Every reference image follows in turn; off exports the cover only</translation>
    </message>
    <message>
        <source>通告单-%@-%@</source>
        <translation>Call sheet-%@-%@</translation>
    </message>
    <message>
        <source>镜号,景别,运镜,焦段,场景时段,拍摄场景,时长(秒),状态,画面内容,台词,拍摄备注,实拍记录,标签</source>
        <translation>Shot,Size,Movement,Focal length,Time of day,Location,Duration (s),Status,Picture,Dialogue,Notes,Take notes,Tags</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>Shot %@</translation>
    </message>
    <message>
        <source>镜头 %@ · 参考图（续）</source>
        <translation>Shot %@ · References (cont.)</translation>
    </message>
    <message>
        <source>镜头数</source>
        <translation>Shots</translation>
    </message>
    <message>
        <source>镜头清单</source>
        <translation>Shot list</translation>
    </message>
    <message>
        <source>长图</source>
        <translation>Long Image</translation>
    </message>
    <message>
        <source>长图生成失败，请重试</source>
        <translation>Couldn't create the long image. Please try again.</translation>
    </message>
    <message>
        <source>集合时间</source>
        <translation>Call Time</translation>
    </message>
    <message>
        <source>需重拍 %lld</source>
        <translation>Reshoot %lld</translation>
    </message>
    <message>
        <source>项目画幅 %@，推荐横向</source>
        <translation>Project frame %@, landscape recommended</translation>
    </message>
    <message>
        <source>项目画幅 %@，推荐纵向</source>
        <translation>Project frame %@, portrait recommended</translation>
    </message>
    <message>
        <source>餐食</source>
        <translation>Meals</translation>
    </message>
    <message>
        <source>首页显示拍摄进度，发给客户时可关闭</source>
        <translation>Shows shooting progress on page 1; turn off for clients</translation>
    </message>
    <message>
        <source>（续）</source>
        <translation> (cont.)</translation>
    </message>
    <message>
        <source>客户审阅</source>
        <translation>Client Review</translation>
    </message>
    <message numerus="yes">
        <source>%lld 项</source>
        <translation>
            <numerusform>%lld item</numerusform>
            <numerusform>%lld items</numerusform>
        </translation>
    </message>
    <message>
        <source>人员到场</source>
        <translation>Crew Call</translation>
    </message>
    <message>
        <source>以「仅查看」身份加入 · 7 天有效</source>
        <translation>Joins as view only · valid for 7 days</translation>
    </message>
    <message>
        <source>免登录 · 只读分镜板、表格和参考图</source>
        <translation>No sign-in · read-only board, table and references</translation>
    </message>
    <message>
        <source>公开查看链接</source>
        <translation>Public view link</translation>
    </message>
    <message>
        <source>公开链接已复制</source>
        <translation>Public link copied</translation>
    </message>
    <message>
        <source>公开链接已开启并复制</source>
        <translation>Public link turned on and copied</translation>
    </message>
    <message>
        <source>分享链接</source>
        <translation>Share links</translation>
    </message>
    <message>
        <source>到场</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>发布版本给客户逐镜反馈，在这里看意见</source>
        <translation>Publish a version for shot-by-shot client feedback and read it here</translation>
    </message>
    <message>
        <source>只有项目所有者或项目管理员可以管理公开链接。</source>
        <translation>Only the project owner or a project admin can manage the public link.</translation>
    </message>
    <message>
        <source>场次 %lld · %@</source>
        <translation>Scene %lld · %@</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy Link</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>导出文件</source>
        <translation>Export files</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>拍摄场地</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>Shooting notes</translation>
    </message>
    <message>
        <source>拿到链接的人都能看；关闭后立即失效</source>
        <translation>Anyone with the link can view; turning it off ends access at once</translation>
    </message>
    <message>
        <source>操作失败：%@</source>
        <translation>Failed: %@</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>No Scene</translation>
    </message>
    <message>
        <source>点击「复制链接」生成项目邀请链接</source>
        <translation>Click "Copy link" to create a project invite link</translation>
    </message>
    <message>
        <source>用餐</source>
        <translation>Meals</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>紧急联系人</source>
        <translation>Emergency Contact</translation>
    </message>
    <message>
        <source>给客户看</source>
        <translation>For clients</translation>
    </message>
    <message>
        <source>职位</source>
        <translation>Role</translation>
    </message>
    <message>
        <source>邀请协作者</source>
        <translation>Invite collaborators</translation>
    </message>
    <message>
        <source>邀请链接</source>
        <translation>Invite Link</translation>
    </message>
    <message>
        <source>邀请链接已复制</source>
        <translation>Invite link copied</translation>
    </message>
    <message>
        <source>邀请链接生成失败</source>
        <translation>Couldn't create the invite link</translation>
    </message>
    <message>
        <source>需登录 · 加入项目后在 App 里查看，可再调整权限</source>
        <translation>Sign-in required · view in the app after joining; access can be changed later</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>(No picture content)</translation>
    </message>
    <message>
        <source>PDF 分镜表</source>
        <translation>shot list PDF</translation>
    </message>
    <message>
        <source>分镜板 PDF</source>
        <translation>board PDF</translation>
    </message>
    <message>
        <source>正在生成%@…请勿关闭窗口</source>
        <translation>Creating %@… Please keep this window open</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export Failed</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>长图太高</source>
        <translation>Long image too tall</translation>
    </message>
    <message>
        <source>这张长图高 %lld 像素，很多看图软件只能打开不超过 %lld 像素高的图片。可以先筛选一部分镜头，分几次导出。</source>
        <translation>This long image is %lld pixels tall; many picture viewers open images only up to %lld pixels tall. You can filter a part of the shots and export in several goes.</translation>
    </message>
    <message>
        <source>仍然导出</source>
        <translation>Export Anyway</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <translation>Exported: %@</translation>
    </message>
    <message>
        <source>这个文件夹不能写入，请换个位置导出。</source>
        <translation>This folder cannot be written: export to another place.</translation>
    </message>
    <message>
        <source>导出位置所在的磁盘已满，请腾出空间或换个位置导出。</source>
        <translation>The disk of the export location is full: free some space or export to another place.</translation>
    </message>
</context>
</TS>
