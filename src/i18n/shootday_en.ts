<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@（%@）</source>
        <translation>%@ (%@)</translation>
    </message>
    <message>
        <source>第 %lld 天</source>
        <translation>Day %lld</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>Call Sheet</translation>
    </message>
    <message>
        <source>天气获取失败</source>
        <translation>Couldn't Get Weather</translation>
    </message>
    <message>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>没有编辑权限</source>
        <translation>No permission to edit</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>重新生成当天流程？</source>
        <translation>Regenerate the Day Flow?</translation>
    </message>
    <message>
        <source>会按今日场次和拍摄计划里的预计用时重新排一遍，替换现在的流程表。</source>
        <translation>It will be rebuilt from today's scenes and the planned times in the shooting schedule, replacing the current flow.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>重新生成</source>
        <translation>Regenerate</translation>
    </message>
    <message>
        <source>删除这个拍摄日？</source>
        <translation>Delete This Shoot Day?</translation>
    </message>
    <message>
        <source>当天的场次、人员到场和备注会一起删除，镜头本身不受影响。</source>
        <translation>The day's scenes, crew call and notes are deleted with it. The shots themselves are not affected.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>还没有拍摄日</source>
        <translation>No Shoot Days Yet</translation>
    </message>
    <message>
        <source>新建一个拍摄日，安排当天的场次、人员到场与备注。</source>
        <translation>Create a shoot day to plan its scenes, crew call and notes.</translation>
    </message>
    <message>
        <source>新建拍摄日</source>
        <translation>New Shoot Day</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>长图</source>
        <translation>Long Image</translation>
    </message>
    <message>
        <source>一整张图，适合发微信 / 群聊</source>
        <translation>One image, good for chats and groups</translation>
    </message>
    <message>
        <source>A4 分页，适合打印 / 发客户</source>
        <translation>A4 pages, good for printing and clients</translation>
    </message>
    <message>
        <source>删除当天</source>
        <translation>Delete This Day</translation>
    </message>
    <message>
        <source>M月d日</source>
        <translation>MMM d</translation>
    </message>
    <message>
        <source>第 %lld 拍摄日</source>
        <translation>Shoot Day %lld</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>集合时间</source>
        <translation>Call Time</translation>
    </message>
    <message>
        <source>现场开机</source>
        <translation>Camera Rolls</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>按场地 + 日期刷新天气（和风天气，7 天内）</source>
        <translation>Refresh the weather for the place and date (QWeather, within 7 days)</translation>
    </message>
    <message>
        <source>刷新天气</source>
        <translation>Refresh Weather</translation>
    </message>
    <message>
        <source>点刷新 / 手填</source>
        <translation>Refresh or type</translation>
    </message>
    <message>
        <source>手填（选场地后可自动）</source>
        <translation>Type it (automatic once a place is set)</translation>
    </message>
    <message>
        <source>日出 · 日落</source>
        <translation>Sunrise · Sunset</translation>
    </message>
    <message>
        <source>全员到场</source>
        <translation>Everyone on set</translation>
    </message>
    <message>
        <source>正式拍摄</source>
        <translation>Shooting starts</translation>
    </message>
    <message>
        <source>点击选择 / 修改场地位置</source>
        <translation>Choose or change the place</translation>
    </message>
    <message>
        <source>拍摄场地</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>场地名（如 Velmora影棚 A）</source>
        <translation>Place name (e.g. Velmora Stage A)</translation>
    </message>
    <message>
        <source>详细地址（选位置后自动反查）</source>
        <translation>Address (filled in once a place is chosen)</translation>
    </message>
    <message>
        <source>修改位置</source>
        <translation>Change Place</translation>
    </message>
    <message>
        <source>选择位置</source>
        <translation>Choose Place</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>No Scene</translation>
    </message>
    <message>
        <source>%lld 分钟</source>
        <translation>%lld min</translation>
    </message>
    <message>
        <source>%lld 小时</source>
        <translation>%lld h</translation>
    </message>
    <message>
        <source>%lld 小时 %lld 分</source>
        <translation>%lld h %lld min</translation>
    </message>
    <message>
        <source>预计收工 %@</source>
        <translation>Wrap at %@</translation>
    </message>
    <message>
        <source>按今日场次生成</source>
        <translation>Build from Today's Scenes</translation>
    </message>
    <message>
        <source>添加一行</source>
        <translation>Add a Row</translation>
    </message>
    <message>
        <source>自定义事项</source>
        <translation>Custom Item</translation>
    </message>
    <message>
        <source>今日场次</source>
        <translation>Today's Scenes</translation>
    </message>
    <message>
        <source>当天流程</source>
        <translation>Day Flow</translation>
    </message>
    <message>
        <source>还没有流程 —— 点「按今日场次生成」自动排一份草稿</source>
        <translation>No flow yet — press "Build from Today's Scenes" for a first draft</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>已固定时间，不随前面顺延（点一下解除）</source>
        <translation>Time fixed, not moved by earlier rows (click to release)</translation>
    </message>
    <message>
        <source>固定这一行的开始时间</source>
        <translation>Fix this row's start time</translation>
    </message>
    <message numerus="yes">
        <source>%lld 镜</source>
        <translation>
            <numerusform>%lld shot</numerusform>
            <numerusform>%lld shots</numerusform>
        </translation>
    </message>
    <message>
        <source>不在今日场次</source>
        <translation>Not in today's scenes</translation>
    </message>
    <message>
        <source>事项</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>删除这一行</source>
        <translation>Delete This Row</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>(No picture content)</translation>
    </message>
    <message>
        <source>项目里还没有镜头</source>
        <translation>The project has no shots yet</translation>
    </message>
    <message>
        <source>选择镜头</source>
        <translation>Choose Shots</translation>
    </message>
    <message>
        <source>选择场次</source>
        <translation>Choose Scenes</translation>
    </message>
    <message numerus="yes">
        <source>今日场次 / %lld 个镜头</source>
        <translation>
            <numerusform>Today's Scenes / %lld shot</numerusform>
            <numerusform>Today's Scenes / %lld shots</numerusform>
        </translation>
    </message>
    <message>
        <source>当天还没选场次 —— 点右上「选择场次」</source>
        <translation>No scenes chosen yet — use "Choose Scenes" at the top right</translation>
    </message>
    <message>
        <source>已到 %lld/%lld</source>
        <translation>Loaded %lld/%lld</translation>
    </message>
    <message>
        <source>从其他拍摄日复制</source>
        <translation>Copy from Another Day</translation>
    </message>
    <message>
        <source>复制哪一天的器材</source>
        <translation>Copy gear of which day</translation>
    </message>
    <message numerus="yes">
        <source>%lld 项</source>
        <translation>
            <numerusform>%lld item</numerusform>
            <numerusform>%lld items</numerusform>
        </translation>
    </message>
    <message>
        <source>常用器材</source>
        <translation>Gear Kits</translation>
    </message>
    <message>
        <source>添加器材</source>
        <translation>Add Gear</translation>
    </message>
    <message>
        <source>添加到分类</source>
        <translation>Add to Category</translation>
    </message>
    <message>
        <source>器材清单</source>
        <translation>Gear List</translation>
    </message>
    <message>
        <source>还没有器材 —— 点右上「+」按分类添加</source>
        <translation>No gear yet — use "+" at the top right to add by category</translation>
    </message>
    <message>
        <source>移到「%@」</source>
        <translation>Move to "%@"</translation>
    </message>
    <message>
        <source>已装车 / 到场</source>
        <translation>Loaded / on set</translation>
    </message>
    <message>
        <source>器材名称</source>
        <translation>Gear name</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>负责人</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>删除器材</source>
        <translation>Delete Gear</translation>
    </message>
    <message>
        <source>项目成员</source>
        <translation>Project member</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>Members</translation>
    </message>
    <message>
        <source>手动添加（不在成员里的人）</source>
        <translation>Add by hand (not a member)</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>Shooting notes</translation>
    </message>
    <message>
        <source>当天的拍摄重点、注意事项、到场安排…</source>
        <translation>Focus of the day, things to watch, arrivals…</translation>
    </message>
    <message>
        <source>添加人员</source>
        <translation>Add Crew</translation>
    </message>
    <message>
        <source>人员到场</source>
        <translation>Crew Call</translation>
    </message>
    <message>
        <source>还没有人员</source>
        <translation>No crew yet</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>角色</source>
        <translation>Role</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>到场时间</source>
        <translation>Call Time</translation>
    </message>
    <message>
        <source>删除人员</source>
        <translation>Remove Crew</translation>
    </message>
    <message>
        <source>现场信息</source>
        <translation>Site Information</translation>
    </message>
    <message>
        <source>停车</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>如：B2 停车场，凭通告免费</source>
        <translation>e.g. B2 car park, free with the call sheet</translation>
    </message>
    <message>
        <source>用餐</source>
        <translation>Meals</translation>
    </message>
    <message>
        <source>如：12:00 盒饭，现场领取</source>
        <translation>e.g. 12:00 boxed lunch on set</translation>
    </message>
    <message>
        <source>最近医院</source>
        <translation>Nearest Hospital</translation>
    </message>
    <message>
        <source>名称和地址</source>
        <translation>Name and address</translation>
    </message>
    <message>
        <source>紧急联系人</source>
        <translation>Emergency Contact</translation>
    </message>
    <message>
        <source>姓名和电话</source>
        <translation>Name and phone</translation>
    </message>
    <message>
        <source>午饭</source>
        <translation>Lunch</translation>
    </message>
    <message>
        <source>转场</source>
        <translation>Company Move</translation>
    </message>
    <message>
        <source>化妆 / 换装</source>
        <translation>Makeup / Wardrobe</translation>
    </message>
    <message>
        <source>收工</source>
        <translation>Wrap</translation>
    </message>
    <message>
        <source>已存为「%@」</source>
        <translation>Saved as "%@"</translation>
    </message>
    <message>
        <source>保存失败：%@</source>
        <translation>Could not save: %@</translation>
    </message>
    <message>
        <source>我的常用器材</source>
        <translation>My Gear Kits</translation>
    </message>
    <message>
        <source>还没有常用器材。把当天清单存成一套，以后在任何项目的通告单里都能一键导入。</source>
        <translation>No gear kits yet. Save the day's list as a kit and import it into any project's call sheet later.</translation>
    </message>
    <message>
        <source>套装名称</source>
        <translation>Kit name</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>删除「%@」？</source>
        <translation>Delete "%@"?</translation>
    </message>
    <message>
        <source>导入到当天（已有的同名器材跳过）</source>
        <translation>Import into this day (gear it already has is skipped)</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>把当天清单存为常用器材…</source>
        <translation>Save the Day's List as a Kit…</translation>
    </message>
    <message>
        <source>只存名称、数量、分类和备注，不存负责人和勾选</source>
        <translation>Saves names, quantities, categories and notes, not owners or ticks</translation>
    </message>
    <message>
        <source>当天还没有器材</source>
        <translation>This day has no gear yet</translation>
    </message>
    <message>
        <source>套装名称，如：FX3 外景套装</source>
        <translation>Kit name, e.g. FX3 exterior kit</translation>
    </message>
    <message>
        <source>会覆盖已有的「%@」</source>
        <translation>Replaces the existing "%@"</translation>
    </message>
    <message numerus="yes">
        <source>存 %lld 项：名称、数量、分类和备注</source>
        <translation>
            <numerusform>Saves %lld item: names, quantities, categories and notes</numerusform>
            <numerusform>Saves %lld items: names, quantities, categories and notes</numerusform>
        </translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>账号已切换，这套器材没有存到云端</source>
        <translation>The account changed; this kit was not saved online</translation>
    </message>
    <message>
        <source>选择场地</source>
        <translation>Choose Location</translation>
    </message>
    <message>
        <source>地图</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>搜索地点 / 地址</source>
        <translation>Search places or addresses</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>定位到此坐标</source>
        <translation>Go to These Coordinates</translation>
    </message>
    <message>
        <source>坐标格式不对</source>
        <translation>Not a valid coordinate</translation>
    </message>
    <message>
        <source>用此位置</source>
        <translation>Use This Location</translation>
    </message>
    <message>
        <source>没有找到相关地点</source>
        <translation>No matching places</translation>
    </message>
    <message>
        <source>暂时无法搜索地点，请稍后再试</source>
        <translation>Can't search places right now. Please try again later.</translation>
    </message>
    <message>
        <source>当地</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>天气服务返回异常（%@）。</source>
        <translation>The weather service answered with an error (%@).</translation>
    </message>
    <message>
        <source>尚未配置天气服务，请手动填写天气。</source>
        <translation>No weather service is set up. Please type the weather.</translation>
    </message>
    <message>
        <source>该日期超出 7 天预报范围，请手填天气。</source>
        <translation>This date is beyond the 7-day forecast. Please type the weather.</translation>
    </message>
    <message>
        <source>天气请求超时，请检查网络后重试或手填天气。</source>
        <translation>The weather request timed out. Check the network and retry, or type the weather.</translation>
    </message>
    <message>
        <source>网络连接异常，暂时无法获取天气，请稍后重试或手填。</source>
        <translation>Network problem: can't get the weather now. Retry later or type it.</translation>
    </message>
    <message>
        <source>定位到当前位置</source>
        <translation>Go to Current Location</translation>
    </message>
    <message>
        <source>已在当前位置</source>
        <translation>At Current Location</translation>
    </message>
    <message>
        <source>去设置</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>定位权限未开启，无法定位到当前位置</source>
        <translation>Location access is off, so your current location can't be found.</translation>
    </message>
    <message>
        <source>暂时无法获取当前位置，请稍后再试</source>
        <translation>Your current location isn't available right now. Try again later.</translation>
    </message>
    <message>
        <source>请在系统设置中打开定位服务，并允许本应用使用你的位置</source>
        <translation>Turn on location services in your system settings and allow this app to use your location.</translation>
    </message>
</context>
<context>
    <name>qv/person</name>
    <message>
        <source>成员</source>
        <translation>Member</translation>
    </message>
</context>
</TS>
