<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hant" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ · %lld 个镜头</source>
        <translation>%@ · %lld 個鏡頭</translation>
    </message>
    <message>
        <source>%lld 个</source>
        <translation>%lld 個</translation>
    </message>
    <message>
        <source>%lld 个成员 · %lld 个项目</source>
        <translation>%lld 位成員 · %lld 個項目</translation>
    </message>
    <message>
        <source>%lld 个成员 · 默认%@</source>
        <translation>%lld 位成員 · 預設%@</translation>
    </message>
    <message>
        <source>%lld 个镜头</source>
        <translation>%lld 個鏡頭</translation>
    </message>
    <message>
        <source>%lld 个项目 · 只有你自己</source>
        <translation>%lld 個項目 · 只有你自己</translation>
    </message>
    <message>
        <source>yyyy 年 M 月 d 日</source>
        <translation>yyyy 年 M 月 d 日</translation>
    </message>
    <message>
        <source>个人空间</source>
        <translation>個人空間</translation>
    </message>
    <message>
        <source>从模板或空白开始</source>
        <translation>從範本或空白開始</translation>
    </message>
    <message>
        <source>你还没有加入任何团队</source>
        <translation>你還沒有加入任何團隊</translation>
    </message>
    <message>
        <source>例：品牌 TVC · Velmora咖啡</source>
        <translation>例：品牌 TVC · Velmora咖啡</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>先创建团队，之后就能把这个项目转进去。</source>
        <translation>先建立團隊，之後就能把這個項目轉進去。</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>分享 / 交付</translation>
    </message>
    <message>
        <source>创建团队</source>
        <translation>建立團隊</translation>
    </message>
    <message>
        <source>创建项目</source>
        <translation>建立項目</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>刪除專案</translation>
    </message>
    <message>
        <source>加入项目</source>
        <translation>加入項目</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>載入中…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>只有你自己 · %lld 个项目</source>
        <translation>只有你自己 · %lld 個項目</translation>
    </message>
    <message>
        <source>团队设置</source>
        <translation>團隊設定</translation>
    </message>
    <message>
        <source>复制客户链接</source>
        <translation>複製客戶連結</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>完成项目…</source>
        <translation>完成項目…</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>客戶</translation>
    </message>
    <message>
        <source>客户 / 品牌（选填）</source>
        <translation>客戶 / 品牌（選填）</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>匯入分鏡表</translation>
    </message>
    <message>
        <source>导入的分镜项目</source>
        <translation>匯入的分鏡項目</translation>
    </message>
    <message>
        <source>将「%@」转入团队</source>
        <translation>將「%@」轉入團隊</translation>
    </message>
    <message>
        <source>将创建 %lld 个镜头并添加 %lld 张参考图，创建后可继续编辑。</source>
        <translation>將建立 %lld 個鏡頭並加入 %lld 張參考圖，建立後可繼續編輯。</translation>
    </message>
    <message>
        <source>将创建 %lld 个镜头，创建后可继续编辑。</source>
        <translation>將建立 %lld 個鏡頭，建立後可繼續編輯。</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>已选择</source>
        <translation>已選擇</translation>
    </message>
    <message>
        <source>打开项目</source>
        <translation>開啟項目</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>拍攝日期</translation>
    </message>
    <message>
        <source>拍摄进度</source>
        <translation>拍攝進度</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>新增專案</translation>
    </message>
    <message>
        <source>无法保存</source>
        <translation>無法儲存</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>未設定</translation>
    </message>
    <message>
        <source>未选择</source>
        <translation>未選擇</translation>
    </message>
    <message>
        <source>本机保存失败，请重试：%@</source>
        <translation>本機儲存失敗，請重試：%@</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>權限</translation>
    </message>
    <message>
        <source>正在转入…</source>
        <translation>正在轉入…</translation>
    </message>
    <message>
        <source>点右上角「新建项目」开始。</source>
        <translation>點右上角「新增項目」開始。</translation>
    </message>
    <message>
        <source>画幅</source>
        <translation>畫幅</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>移出团队</source>
        <translation>移出團隊</translation>
    </message>
    <message>
        <source>管理成员</source>
        <translation>管理成員</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>编辑项目</source>
        <translation>編輯項目</translation>
    </message>
    <message>
        <source>设为团队可见</source>
        <translation>設為團隊可見</translation>
    </message>
    <message>
        <source>设为私密</source>
        <translation>設為私密</translation>
    </message>
    <message>
        <source>试用示例</source>
        <translation>試用範例</translation>
    </message>
    <message>
        <source>请先登录后再创建项目，当前填写的内容会保留。</source>
        <translation>請先登入後再建立項目，目前填寫的內容會保留。</translation>
    </message>
    <message>
        <source>账号已切换，请返回后重新创建。当前填写的内容会保留。</source>
        <translation>帳號已切換，請返回後重新建立。目前填寫的內容會保留。</translation>
    </message>
    <message>
        <source>转为团队项目</source>
        <translation>轉為團隊項目</translation>
    </message>
    <message>
        <source>转入「%@」</source>
        <translation>轉入「%@」</translation>
    </message>
    <message>
        <source>转入团队</source>
        <translation>轉入團隊</translation>
    </message>
    <message>
        <source>还没有项目</source>
        <translation>還沒有項目</translation>
    </message>
    <message>
        <source>退出项目</source>
        <translation>退出專案</translation>
    </message>
    <message>
        <source>重置拍摄进度…</source>
        <translation>重設拍攝進度…</translation>
    </message>
    <message>
        <source>镜头数</source>
        <translation>鏡頭數</translation>
    </message>
    <message>
        <source>项目信息</source>
        <translation>項目資訊</translation>
    </message>
    <message>
        <source>项目内容和创建者不会改变。转入后，团队成员按团队默认权限访问。</source>
        <translation>項目內容和建立者不會改變。轉入後，團隊成員按團隊預設權限存取。</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>項目名稱</translation>
    </message>
    <message>
        <source>项目权限</source>
        <translation>項目權限</translation>
    </message>
    <message>
        <source>从飞书导入</source>
        <translation>從飛書匯入</translation>
    </message>
</context>
</TS>
