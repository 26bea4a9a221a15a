<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>分镜板</source>
        <translation>보드</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>샷 리스트</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>샷 추가</translation>
    </message>
    <message>
        <source>回到项目库</source>
        <translation>라이브러리로 돌아가기</translation>
    </message>
    <message>
        <source>完成项目…</source>
        <translation>프로젝트 완료…</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>打印分镜板…</source>
        <translation>보드 인쇄…</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>촬영 일정</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>새 프로젝트</translation>
    </message>
    <message>
        <source>无法打开本地数据</source>
        <translation>로컬 데이터를 열 수 없습니다</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>检查更新…</source>
        <translation>업데이트 확인…</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>아이디어 보드</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>대본</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>콜시트</translation>
    </message>
    <message>
        <source>重置拍摄进度…</source>
        <translation>촬영 진행률 초기화…</translation>
    </message>
    <message>
        <source>键盘快捷键</source>
        <translation>키보드 단축키</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>프로젝트</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>请更新应用后再打开。文件已原样保留，应用将退出。</source>
        <translation>앱을 업데이트한 뒤 다시 여세요. 파일은 그대로 두었으며 앱을 종료합니다.</translation>
    </message>
    <message>
        <source>请检查这个文件夹能否写入。文件已原样保留，应用将退出。</source>
        <translation>이 폴더에 쓸 수 있는지 확인하세요. 파일은 그대로 두었으며 앱을 종료합니다.</translation>
    </message>
    <message>
        <source>文件已原样保留，应用将退出。</source>
        <translation>파일은 그대로 두었으며 앱을 종료합니다.</translation>
    </message>
    <message>
        <source>联网时，改动仍会发送到服务器。还没有发送的改动只保留到退出应用为止，请在退出前解决这个问题。</source>
        <translation>온라인일 때는 변경 사항이 계속 서버로 전송됩니다. 아직 전송되지 않은 변경 사항은 앱을 종료할 때까지만 유지되므로 종료하기 전에 이 문제를 해결하세요.</translation>
    </message>
    <message>
        <source>改动无法保存在本机</source>
        <translation>변경 사항을 이 컴퓨터에 저장할 수 없음</translation>
    </message>
    <message>
        <source>有改动未能保存在本机</source>
        <translation>이 컴퓨터에 저장되지 않은 변경 사항이 있습니다</translation>
    </message>
    <message>
        <source>还没有发送到服务器的改动会在退出后丢失。解决问题后可以再试一次。</source>
        <translation>아직 서버로 전송되지 않은 변경 사항은 종료하면 사라집니다. 문제를 해결한 뒤 다시 시도할 수 있습니다.</translation>
    </message>
    <message>
        <source>再试一次</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>仍然退出</source>
        <translation>그래도 종료</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>联网时，改动仍会发送到服务器。改动都送达服务器后，会从服务器重建本机数据，并找回能读出的未同步改动。</source>
        <translation>온라인일 때는 변경 사항이 계속 서버로 전송됩니다. 변경 사항이 모두 서버에 전달되면 이 컴퓨터의 데이터를 서버에서 다시 만들고, 읽을 수 있는 동기화되지 않은 변경 사항을 되찾습니다.</translation>
    </message>
    <message>
        <source>本机的数据文件已损坏，已改名为“%@”留在原来的文件夹里。</source>
        <translation>이 컴퓨터의 데이터 파일이 손상되어 “%@”(으)로 이름을 바꿔 원래 폴더에 남겨 두었습니다.</translation>
    </message>
    <message>
        <source>数据正从服务器重新下载。还没有同步的 %lld 处改动已找回，会随后发送。</source>
        <translation>데이터를 서버에서 다시 내려받는 중입니다. 동기화되지 않은 변경 사항 %lld개를 되찾았으며 곧 전송됩니다.</translation>
    </message>
    <message>
        <source>数据正从服务器重新下载。</source>
        <translation>데이터를 서버에서 다시 내려받는 중입니다.</translation>
    </message>
    <message>
        <source>本机数据已重建</source>
        <translation>이 컴퓨터의 데이터를 다시 만들었습니다</translation>
    </message>
    <message>
        <source>可以只读打开：本机的数据照常显示，改动会发送到服务器，但不会保存在这台电脑上。也可以退出，文件会原样保留。</source>
        <translation>읽기 전용으로 열 수 있습니다. 이 컴퓨터의 데이터는 그대로 표시되고 변경 사항은 서버로 전송되지만 이 컴퓨터에는 저장되지 않습니다. 종료할 수도 있으며 파일은 그대로 유지됩니다.</translation>
    </message>
    <message>
        <source>只读打开</source>
        <translation>읽기 전용으로 열기</translation>
    </message>
</context>
</TS>
