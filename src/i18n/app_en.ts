<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>分镜板</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>Shot List</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>Add Shot</translation>
    </message>
    <message>
        <source>回到项目库</source>
        <translation>Back to the library</translation>
    </message>
    <message>
        <source>完成项目…</source>
        <translation>Complete project…</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>打印分镜板…</source>
        <translation>Print Board…</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>无法打开本地数据</source>
        <translation>Local data cannot be opened</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>Idea Board</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>Call Sheet</translation>
    </message>
    <message>
        <source>重置拍摄进度…</source>
        <translation>Reset progress…</translation>
    </message>
    <message>
        <source>键盘快捷键</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>请更新应用后再打开。文件已原样保留，应用将退出。</source>
        <translation>Update the app, then open it again. The file was left as it is; the app will quit.</translation>
    </message>
    <message>
        <source>请检查这个文件夹能否写入。文件已原样保留，应用将退出。</source>
        <translation>Check that this folder can be written. The file was left as it is; the app will quit.</translation>
    </message>
    <message>
        <source>文件已原样保留，应用将退出。</source>
        <translation>The file was left as it is; the app will quit.</translation>
    </message>
    <message>
        <source>联网时，改动仍会发送到服务器。还没有发送的改动只保留到退出应用为止，请在退出前解决这个问题。</source>
        <translation>While online, changes are still sent to the server. Changes not sent yet are kept only until the app quits: solve this before quitting.</translation>
    </message>
    <message>
        <source>改动无法保存在本机</source>
        <translation>Changes cannot be saved on this computer</translation>
    </message>
    <message>
        <source>有改动未能保存在本机</source>
        <translation>Some changes were not saved on this computer</translation>
    </message>
    <message>
        <source>还没有发送到服务器的改动会在退出后丢失。解决问题后可以再试一次。</source>
        <translation>Changes not yet sent to the server will be lost when the app quits. Once the problem is solved, you can try again.</translation>
    </message>
    <message>
        <source>再试一次</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>仍然退出</source>
        <translation>Quit Anyway</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>联网时，改动仍会发送到服务器。改动都送达服务器后，会从服务器重建本机数据，并找回能读出的未同步改动。</source>
        <translation>While online, changes are still sent to the server. Once they have all reached the server, this computer's data is rebuilt from the server, keeping the unsynced changes that can still be read.</translation>
    </message>
    <message>
        <source>本机的数据文件已损坏，已改名为“%@”留在原来的文件夹里。</source>
        <translation>The data file on this computer was damaged. It was renamed “%@” and left in its folder.</translation>
    </message>
    <message>
        <source>数据正从服务器重新下载。还没有同步的 %lld 处改动已找回，会随后发送。</source>
        <translation>The data is being downloaded again from the server. %lld changes not yet synced were recovered and will be sent.</translation>
    </message>
    <message>
        <source>数据正从服务器重新下载。</source>
        <translation>The data is being downloaded again from the server.</translation>
    </message>
    <message>
        <source>本机数据已重建</source>
        <translation>Data on This Computer Rebuilt</translation>
    </message>
    <message>
        <source>可以只读打开：本机的数据照常显示，改动会发送到服务器，但不会保存在这台电脑上。也可以退出，文件会原样保留。</source>
        <translation>You can open it read-only: the data on this computer shows as usual and changes are sent to the server, but they are not saved on this computer. Or quit, leaving the file as it is.</translation>
    </message>
    <message>
        <source>只读打开</source>
        <translation>Open Read-Only</translation>
    </message>
</context>
</TS>
