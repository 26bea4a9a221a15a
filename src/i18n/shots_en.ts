<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>已移到第 %lld / %lld 位</source>
        <translation>Moved to %lld of %lld</translation>
    </message>
    <message>
        <source>固定到左侧：%@</source>
        <translation>Pin to Left: %@</translation>
    </message>
    <message>
        <source>取消固定：%@</source>
        <translation>Unpin: %@</translation>
    </message>
    <message>
        <source>每个项目最多 10 个自定义列。</source>
        <translation>Each project can have at most 10 custom columns.</translation>
    </message>
    <message>
        <source>新列</source>
        <translation>New column</translation>
    </message>
    <message>
        <source>本机的自定义列无法读取，没有改动。请刷新项目后重试。</source>
        <translation>The custom columns on this device cannot be read, so nothing was changed. Refresh the project and try again.</translation>
    </message>
    <message>
        <source>添加列</source>
        <translation>Add Column</translation>
    </message>
    <message>
        <source>重命名列</source>
        <translation>Rename column</translation>
    </message>
    <message>
        <source>删除列</source>
        <translation>Delete column</translation>
    </message>
    <message>
        <source>编辑选项</source>
        <translation>Edit options</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>橙</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>粉</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>灰</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>添加选项</source>
        <translation>Add option</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>选项名称</source>
        <translation>Option name</translation>
    </message>
    <message>
        <source>删除选项（用到它的格子会变成空）</source>
        <translation>Delete option (cells using it become empty)</translation>
    </message>
    <message>
        <source>搜索或新建选项</source>
        <translation>Search or create an option</translation>
    </message>
    <message>
        <source>搜索选项</source>
        <translation>Search options</translation>
    </message>
    <message>
        <source>编辑选项…</source>
        <translation>Edit Options…</translation>
    </message>
    <message>
        <source>新建「%@」</source>
        <translation>Create "%@"</translation>
    </message>
    <message>
        <source>没有匹配的选项</source>
        <translation>No matching option</translation>
    </message>
    <message>
        <source>输入名称新建第一个选项</source>
        <translation>Type a name to create the first option</translation>
    </message>
    <message>
        <source>还没有选项</source>
        <translation>No options yet</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>自定义列没有保存</source>
        <translation>Custom columns not saved</translation>
    </message>
    <message>
        <source>没有编辑权限</source>
        <translation>No permission to edit</translation>
    </message>
    <message>
        <source>镜头内容</source>
        <translation>shot content</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>删除这一列？</source>
        <translation>Delete this column?</translation>
    </message>
    <message>
        <source>「%@」会从全队的表格里移除。已填写的内容会保留，之后重新添加同名列不会恢复它们。</source>
        <translation>"%@" will be removed from the whole team's table. Values already entered are kept, but adding a column with the same name later will not bring them back.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>Delete shot</translation>
    </message>
    <message>
        <source>在上方插入镜头</source>
        <translation>Insert shot above</translation>
    </message>
    <message>
        <source>在下方插入镜头</source>
        <translation>Insert shot below</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>Duplicate shot</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>Change status</translation>
    </message>
    <message>
        <source>添加评论</source>
        <translation>Add comment</translation>
    </message>
    <message>
        <source>下载镜头卡片</source>
        <translation>Download shot card</translation>
    </message>
    <message>
        <source>填入台词</source>
        <translation>Fill in dialogue</translation>
    </message>
    <message>
        <source>没有导入</source>
        <translation>Nothing imported</translation>
    </message>
    <message>
        <source>本机保存失败，镜头没有导入：%@</source>
        <translation>Saving on this device failed, no shots were imported: %@</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>Import shot list</translation>
    </message>
    <message numerus="yes">
        <source>已生成 %lld 个镜头</source>
        <translation>
            <numerusform>%lld shot created</numerusform>
            <numerusform>%lld shots created</numerusform>
        </translation>
    </message>
    <message>
        <source>撤销这次批量生成（⌘Z）</source>
        <translation>Undo this batch of shots (⌘Z)</translation>
    </message>
    <message>
        <source>分镜表稍后可用</source>
        <translation>The shot table will be available soon</translation>
    </message>
    <message>
        <source>这个视图稍后可用</source>
        <translation>This view will be available soon</translation>
    </message>
    <message>
        <source>还没有镜头</source>
        <translation>No shots yet</translation>
    </message>
    <message>
        <source>添加第一个镜头</source>
        <translation>Add the first shot</translation>
    </message>
    <message>
        <source>从脚本拆镜</source>
        <translation>Split script into shots</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>无法粘贴参考图</source>
        <translation>Cannot paste the reference image</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>Shot List</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>Call Sheet</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>Idea Board</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>Add Shot</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>在分镜表旁查看脚本</source>
        <translation>View the script beside the shot list</translation>
    </message>
    <message>
        <source>筛选 / 排序镜头</source>
        <translation>Filter / sort shots</translation>
    </message>
    <message>
        <source>选择显示的列 / 字段</source>
        <translation>Choose the columns / fields to show</translation>
    </message>
    <message>
        <source>选择：勾选镜头后改状态、加标签、移动、复制或删除</source>
        <translation>Select: check shots to change status, tag, move, copy or delete them</translation>
    </message>
    <message>
        <source>完成选择</source>
        <translation>Done selecting</translation>
    </message>
    <message>
        <source>已选 %lld 项</source>
        <translation>%lld selected</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>批量设状态</source>
        <translation>Set status for all</translation>
    </message>
    <message numerus="yes">
        <source>已复制 %lld 个镜头</source>
        <translation>
            <numerusform>%lld shot copied</numerusform>
            <numerusform>%lld shots copied</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已复制 %lld 个镜头到「%@」</source>
        <translation>
            <numerusform>%lld shot copied to "%@"</numerusform>
            <numerusform>%lld shots copied to "%@"</numerusform>
        </translation>
    </message>
    <message>
        <source>移到最前</source>
        <translation>Move to the start</translation>
    </message>
    <message>
        <source>移到最后</source>
        <translation>Move to the end</translation>
    </message>
    <message>
        <source>移到指定镜号之前…</source>
        <translation>Move before shot number…</translation>
    </message>
    <message>
        <source>复制到本项目</source>
        <translation>Copy into this project</translation>
    </message>
    <message>
        <source>没有可复制到的其他项目</source>
        <translation>No other project to copy to</translation>
    </message>
    <message>
        <source>未命名项目</source>
        <translation>Untitled project</translation>
    </message>
    <message>
        <source>复制到其他项目</source>
        <translation>Copy to another project</translation>
    </message>
    <message>
        <source>移到指定镜号之前</source>
        <translation>Move before shot number</translation>
    </message>
    <message>
        <source>镜号，如 5</source>
        <translation>Shot number, e.g. 5</translation>
    </message>
    <message>
        <source>没有这个镜号</source>
        <translation>No such shot number</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>Shot size</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>Camera move</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>场景时段</source>
        <translation>Time of day</translation>
    </message>
    <message>
        <source>拍摄场景</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>拍摄备注</source>
        <translation>Shooting notes</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>Take Notes</translation>
    </message>
    <message>
        <source>镜号</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>参考图</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>Picture Content</translation>
    </message>
    <message>
        <source>始终显示</source>
        <translation>Always shown</translation>
    </message>
    <message>
        <source>镜号始终固定在最左</source>
        <translation>The shot number always stays at the far left</translation>
    </message>
    <message>
        <source>取消固定</source>
        <translation>Unpin</translation>
    </message>
    <message>
        <source>固定到左侧</source>
        <translation>Pin to Left</translation>
    </message>
    <message>
        <source>拖动调整列顺序</source>
        <translation>Drag to reorder columns</translation>
    </message>
    <message>
        <source>固定在左侧</source>
        <translation>Pinned on the left</translation>
    </message>
    <message>
        <source>其他列</source>
        <translation>Other columns</translation>
    </message>
    <message>
        <source>添加列 · 已满 10 个</source>
        <translation>Add column · 10 reached</translation>
    </message>
    <message>
        <source>最多 10 个自定义列</source>
        <translation>At most 10 custom columns</translation>
    </message>
    <message>
        <source>给这个项目加一列，全队可见</source>
        <translation>Add a column to this project, visible to the whole team</translation>
    </message>
    <message>
        <source>文本列</source>
        <translation>Text Column</translation>
    </message>
    <message>
        <source>单选列</source>
        <translation>Single-Choice Column</translation>
    </message>
    <message>
        <source>最近更新</source>
        <translation>Recently updated</translation>
    </message>
    <message>
        <source>搜索镜头（画面/台词/景别…）</source>
        <translation>Search shots (picture, dialogue, shot size…)</translation>
    </message>
    <message>
        <source>清除搜索</source>
        <translation>Clear search</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>清除筛选</source>
        <translation>Clear filter</translation>
    </message>
    <message>
        <source>导出筛选结果（%lld 个镜头）</source>
        <translation>Export filtered shots (%lld)</translation>
    </message>
    <message>
        <source>导出筛选结果（先筛选）</source>
        <translation>Export filtered shots (filter first)</translation>
    </message>
    <message>
        <source>拍摄进度</source>
        <translation>Shooting progress</translation>
    </message>
    <message>
        <source>正在更改状态：%lld / %lld</source>
        <translation>Changing status: %lld / %lld</translation>
    </message>
    <message>
        <source>已更改 %lld 个镜头的状态</source>
        <translation>Status changed for %lld shots</translation>
    </message>
    <message>
        <source>正在更改标签：%lld / %lld</source>
        <translation>Changing tags: %lld / %lld</translation>
    </message>
    <message>
        <source>已更改 %lld 个镜头的标签</source>
        <translation>Tags changed for %lld shots</translation>
    </message>
    <message>
        <source>正在调整顺序：%lld / %lld</source>
        <translation>Reordering: %lld / %lld</translation>
    </message>
    <message>
        <source>已调整 %lld 个镜头的顺序</source>
        <translation>Reordered %lld shots</translation>
    </message>
    <message>
        <source>显示 %lld / %lld 个镜头</source>
        <translation>Showing %lld of %lld shots</translation>
    </message>
    <message>
        <source>%@，升序</source>
        <translation>%@, ascending</translation>
    </message>
    <message>
        <source>%@，降序</source>
        <translation>%@, descending</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>选择模式已开启</source>
        <translation>Select mode on</translation>
    </message>
    <message>
        <source>选择模式已关闭</source>
        <translation>Select mode off</translation>
    </message>
</context>
</TS>
