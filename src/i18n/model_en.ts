<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>待拍</source>
        <translation>To Shoot</translation>
    </message>
    <message>
        <source>已拍</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>需重拍</source>
        <translation>Reshoot</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>广告</source>
        <translation>Commercial</translation>
    </message>
    <message>
        <source>短视频</source>
        <translation>Short Video</translation>
    </message>
    <message>
        <source>纪录片</source>
        <translation>Documentary</translation>
    </message>
    <message>
        <source>电影</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>仅查看</source>
        <translation>View Only</translation>
    </message>
    <message>
        <source>可改状态</source>
        <translation>Can Change Status</translation>
    </message>
    <message>
        <source>可编辑</source>
        <translation>Can Edit</translation>
    </message>
    <message>
        <source>项目管理员</source>
        <translation>Project Admin</translation>
    </message>
    <message>
        <source>导演</source>
        <translation>Director</translation>
    </message>
    <message>
        <source>场记</source>
        <translation>Script Supervisor</translation>
    </message>
    <message>
        <source>摄影</source>
        <translation>Cinematographer</translation>
    </message>
    <message>
        <source>制片</source>
        <translation>Producer</translation>
    </message>
    <message>
        <source>监制</source>
        <translation>Executive Producer</translation>
    </message>
    <message>
        <source>执行制片</source>
        <translation>Line Producer</translation>
    </message>
    <message>
        <source>制片主任</source>
        <translation>Production Manager</translation>
    </message>
    <message>
        <source>副导演</source>
        <translation>Assistant Director</translation>
    </message>
    <message>
        <source>创意总监</source>
        <translation>Creative Director</translation>
    </message>
    <message>
        <source>广告制片</source>
        <translation>Agency Producer</translation>
    </message>
    <message>
        <source>客户执行</source>
        <translation>Account Manager</translation>
    </message>
    <message>
        <source>文案</source>
        <translation>Copywriter</translation>
    </message>
    <message>
        <source>美术指导</source>
        <translation>Art Director</translation>
    </message>
    <message>
        <source>造型</source>
        <translation>Stylist</translation>
    </message>
    <message>
        <source>机位摄影</source>
        <translation>Camera Operator</translation>
    </message>
    <message>
        <source>灯光</source>
        <translation>Gaffer</translation>
    </message>
    <message>
        <source>录音</source>
        <translation>Sound Recordist</translation>
    </message>
    <message>
        <source>剪辑</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>调色</source>
        <translation>Colorist</translation>
    </message>
    <message>
        <source>包装/动效</source>
        <translation>Motion Designer</translation>
    </message>
    <message>
        <source>内容策划</source>
        <translation>Content Planner</translation>
    </message>
    <message>
        <source>自媒体编导</source>
        <translation>Social Media Director</translation>
    </message>
    <message>
        <source>出镜</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>运营</source>
        <translation>Operations</translation>
    </message>
    <message>
        <source>导播</source>
        <translation>Live Director</translation>
    </message>
    <message>
        <source>所有者</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>Admin</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>Members</translation>
    </message>
    <message>
        <source>器材分类·摄影</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>器材分类·镜头</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>器材分类·灯光</source>
        <translation>Lighting</translation>
    </message>
    <message>
        <source>器材分类·收音</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>器材分类·美术</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>器材分类·其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>远景</source>
        <translation>Extreme Wide Shot</translation>
    </message>
    <message>
        <source>全景</source>
        <translation>Wide Shot</translation>
    </message>
    <message>
        <source>中景</source>
        <translation>Medium Shot</translation>
    </message>
    <message>
        <source>近景</source>
        <translation>Medium Close-up</translation>
    </message>
    <message>
        <source>特写</source>
        <translation>Close-up</translation>
    </message>
    <message>
        <source>大特写</source>
        <translation>Extreme Close-up</translation>
    </message>
    <message>
        <source>推</source>
        <translation>Push In</translation>
    </message>
    <message>
        <source>拉</source>
        <translation>Pull Out</translation>
    </message>
    <message>
        <source>摇</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>移</source>
        <translation>Truck</translation>
    </message>
    <message>
        <source>跟</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>升降</source>
        <translation>Crane</translation>
    </message>
    <message>
        <source>环绕</source>
        <translation>Orbit</translation>
    </message>
    <message>
        <source>手持</source>
        <translation>Handheld</translation>
    </message>
    <message>
        <source>固定</source>
        <translation>Static</translation>
    </message>
    <message>
        <source>日出</source>
        <translation>Sunrise</translation>
    </message>
    <message>
        <source>日景</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>黄昏</source>
        <translation>Dusk</translation>
    </message>
    <message>
        <source>夜景</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>集合</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>午饭</source>
        <translation>Lunch</translation>
    </message>
    <message>
        <source>收工</source>
        <translation>Wrap</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>No Scene</translation>
    </message>
    <message>
        <source>这台电脑的磁盘已满，改动无法保存在本机。</source>
        <translation>This computer's disk is full: changes cannot be saved on this computer.</translation>
    </message>
    <message>
        <source>本机的数据文件已损坏。</source>
        <translation>The data file on this computer is damaged.</translation>
    </message>
    <message>
        <source>本机数据所在的文件夹不能写入。</source>
        <translation>The folder holding this computer's data cannot be written.</translation>
    </message>
    <message>
        <source>本机数据由更新版本的应用创建，请更新应用。</source>
        <translation>The data on this computer was made by a newer version of the app: update the app.</translation>
    </message>
    <message>
        <source>本机数据文件属于其他程序。</source>
        <translation>The data file on this computer belongs to another program.</translation>
    </message>
    <message>
        <source>本机数据暂时无法保存。</source>
        <translation>The data on this computer cannot be saved right now.</translation>
    </message>
</context>
</TS>
