<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ 小时</source>
        <translation>%@ h</translation>
    </message>
    <message numerus="yes">
        <source>%lld 个拍摄日</source>
        <translation>
            <numerusform>%lld shoot day</numerusform>
            <numerusform>%lld shoot days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld 个镜头需重拍</source>
        <translation>
            <numerusform>%lld shot to reshoot</numerusform>
            <numerusform>%lld shots to reshoot</numerusform>
        </translation>
    </message>
    <message>
        <source>%lld 分</source>
        <translation>%lld min</translation>
    </message>
    <message>
        <source>%lld 分 %lld 秒</source>
        <translation>%lld min %lld s</translation>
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
        <source>%lld 秒</source>
        <translation>%lld s</translation>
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
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>全部完成</source>
        <translation>All Done</translation>
    </message>
    <message>
        <source>减少 15 分钟</source>
        <translation>15 minutes less</translation>
    </message>
    <message>
        <source>到「表格」里加镜头并填写拍摄场景，这里会自动按场景生成计划。</source>
        <translation>Add shots in the Table and fill in their scenes; the plan is built here by scene.</translation>
    </message>
    <message>
        <source>在分镜板定位这个镜头</source>
        <translation>Show this shot on the board</translation>
    </message>
    <message>
        <source>场景</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>场景列表 · %lld 个场景</source>
        <translation>Scenes · %lld</translation>
    </message>
    <message>
        <source>增加 15 分钟</source>
        <translation>15 minutes more</translation>
    </message>
    <message>
        <source>安排到</source>
        <translation>Schedule On</translation>
    </message>
    <message>
        <source>安排到其他拍摄日</source>
        <translation>Move to another shoot day</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>完成项目</source>
        <translation>Complete Project</translation>
    </message>
    <message>
        <source>把剩下的待拍 / 需重拍镜头全部标为已拍</source>
        <translation>Mark all remaining To Shoot / Reshoot shots as Shot</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>已拍 %lld/%lld</source>
        <translation>Shot %lld/%lld</translation>
    </message>
    <message>
        <source>成片时长</source>
        <translation>Running Time</translation>
    </message>
    <message>
        <source>打开这天的通告单</source>
        <translation>Open this day's call sheet</translation>
    </message>
    <message>
        <source>把场景拖到这里，或在场景的「…」菜单里选「安排到」</source>
        <translation>Drag scenes here, or choose Schedule On in a scene's … menu</translation>
    </message>
    <message>
        <source>按各场景预计拍摄用时合计；没填的按每镜 10 分钟估算</source>
        <translation>Sum of each scene's planned time; scenes without one count 10 minutes per shot</translation>
    </message>
    <message>
        <source>按场景</source>
        <translation>By Scene</translation>
    </message>
    <message>
        <source>按拍摄日</source>
        <translation>By Day</translation>
    </message>
    <message>
        <source>按镜头数估算（每镜 10 分钟，约 %@）</source>
        <translation>Estimate from shots (10 min each, about %@)</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>排期视图</source>
        <translation>Schedule view</translation>
    </message>
    <message>
        <source>新建拍摄日</source>
        <translation>New Shoot Day</translation>
    </message>
    <message>
        <source>未填写场景</source>
        <translation>No Scene</translation>
    </message>
    <message numerus="yes">
        <source>未排期 · %lld 个场景</source>
        <translation>
            <numerusform>Unscheduled · %lld scene</numerusform>
            <numerusform>Unscheduled · %lld scenes</numerusform>
        </translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>移出排期</source>
        <translation>Remove from Schedule</translation>
    </message>
    <message>
        <source>第 %lld 天</source>
        <translation>Day %lld</translation>
    </message>
    <message>
        <source>补拍清单</source>
        <translation>Reshoot List</translation>
    </message>
    <message>
        <source>超过 10 小时，考虑分到别的拍摄日</source>
        <translation>Over 10 hours; consider moving scenes to another day</translation>
    </message>
    <message>
        <source>还有 %lld/%lld 镜未排</source>
        <translation>%lld/%lld shots unscheduled</translation>
    </message>
    <message>
        <source>还没有镜头</source>
        <translation>No shots yet</translation>
    </message>
    <message>
        <source>这个场景只排了部分镜头（在通告单里单独勾选），整场移动时会改成整场</source>
        <translation>Only some shots of this scene are planned (ticked singly in the call sheet); moving it moves the whole scene</translation>
    </message>
    <message>
        <source>这天还没有安排场景</source>
        <translation>No scenes planned for this day</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>Call Sheet</translation>
    </message>
    <message>
        <source>部分 %lld/%lld</source>
        <translation>Partial %lld/%lld</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>预计 %@</source>
        <translation>Planned %@</translation>
    </message>
    <message>
        <source>预计 %@ / 10 小时</source>
        <translation>Planned %@ / 10 h</translation>
    </message>
    <message numerus="yes">
        <source>预计拍摄 · 约 %lld 天</source>
        <translation>
            <numerusform>Planned shooting · about %lld day</numerusform>
            <numerusform>Planned shooting · about %lld days</numerusform>
        </translation>
    </message>
    <message>
        <source>预计拍摄用时</source>
        <translation>Planned shooting time</translation>
    </message>
    <message>
        <source>预计用时</source>
        <translation>Planned time</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>(No picture content)</translation>
    </message>
    <message>
        <source>%@s</source>
        <translation>%@s</translation>
    </message>
</context>
</TS>
