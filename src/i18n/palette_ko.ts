<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>镜头移到最前 / 最后（分镜板里同样可用）</source>
        <translation>샷을 맨 앞 / 맨 뒤로 이동 (보드에서도 사용 가능)</translation>
    </message>
    <message>
        <source>镜头上移 / 下移一位（分镜板里同样可用，还有 ← →）</source>
        <translation>샷을 한 칸 위 / 아래로 이동 (보드에서도 사용 가능, ← →도 가능)</translation>
    </message>
    <message>
        <source>上一个 / 下一个镜头</source>
        <translation>이전 / 다음 샷</translation>
    </message>
    <message>
        <source>上一张 / 下一张</source>
        <translation>이전 / 다음 이미지</translation>
    </message>
    <message>
        <source>全屏看图</source>
        <translation>전체 화면 보기</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>공유 / 전달</translation>
    </message>
    <message>
        <source>分镜板</source>
        <translation>보드</translation>
    </message>
    <message>
        <source>分镜表</source>
        <translation>샷 리스트</translation>
    </message>
    <message>
        <source>切换浅色 / 深色外观</source>
        <translation>라이트 / 다크 전환</translation>
    </message>
    <message>
        <source>切换视图（表格、分镜板等）</source>
        <translation>보기 전환(표, 보드 등)</translation>
    </message>
    <message>
        <source>切换这个镜头的参考图</source>
        <translation>이 샷의 참고 이미지 전환</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>前往下载</source>
        <translation>다운로드하러 가기</translation>
    </message>
    <message>
        <source>加镜头</source>
        <translation>샷 추가</translation>
    </message>
    <message>
        <source>发现新版本 %@。</source>
        <translation>새 버전 %@이(가) 있습니다.</translation>
    </message>
    <message>
        <source>启动及运行期间至多每小时自动查找一次新版本</source>
        <translation>시작할 때와 실행 중 최대 1시간에 한 번 새 버전을 찾습니다</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>명령</translation>
    </message>
    <message>
        <source>回到项目库</source>
        <translation>라이브러리로 돌아가기</translation>
    </message>
    <message>
        <source>已是最新版本。</source>
        <translation>최신 버전입니다.</translation>
    </message>
    <message>
        <source>打开 / 关闭选中镜头的卡片</source>
        <translation>선택한 샷 카드 열기 / 닫기</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>설정 열기</translation>
    </message>
    <message>
        <source>拍摄计划</source>
        <translation>촬영 일정</translation>
    </message>
    <message>
        <source>接收测试版更新</source>
        <translation>베타 업데이트 받기</translation>
    </message>
    <message>
        <source>提前用上还在测试的新功能，可能不够稳定；关闭后会在下一个正式版更新回正式版</source>
        <translation>테스트 중인 새 기능을 먼저 쓸 수 있지만 불안정할 수 있습니다. 끄면 다음 정식 버전 업데이트 때 정식 버전으로 돌아갑니다</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>搜镜头 / 项目，或输入 &gt; 执行命令…</source>
        <translation>샷 / 프로젝트 검색, &gt; 입력 시 명령…</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>新建镜头</source>
        <translation>새 샷</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>새 프로젝트</translation>
    </message>
    <message>
        <source>显示 / 隐藏侧边栏</source>
        <translation>사이드바 보기 / 숨기기</translation>
    </message>
    <message>
        <source>暂时无法检查更新，请稍后再试。</source>
        <translation>업데이트를 확인할 수 없습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>没有匹配的结果</source>
        <translation>일치하는 결과 없음</translation>
    </message>
    <message>
        <source>测试版</source>
        <translation>베타</translation>
    </message>
    <message>
        <source>结束编辑</source>
        <translation>편집 끝내기</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>대본</translation>
    </message>
    <message>
        <source>自动检查更新</source>
        <translation>자동으로 업데이트 확인</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>표</translation>
    </message>
    <message>
        <source>跳到下一格（⇧Tab 上一格）</source>
        <translation>다음 칸(⇧Tab: 이전 칸)</translation>
    </message>
    <message>
        <source>通告单</source>
        <translation>콜시트</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>键盘快捷键</source>
        <translation>키보드 단축키</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>샷</translation>
    </message>
    <message>
        <source>镜头卡片</source>
        <translation>샷 카드</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>프로젝트</translation>
    </message>
    <message>
        <source>搜索项目、镜头…</source>
        <translation>프로젝트, 샷 검색…</translation>
    </message>
    <message>
        <source>当前项目快捷动作</source>
        <translation>현재 프로젝트 작업</translation>
    </message>
    <message>
        <source>全局动作</source>
        <translation>전체 작업</translation>
    </message>
    <message>
        <source>最近项目</source>
        <translation>최근 프로젝트</translation>
    </message>
    <message>
        <source>输入关键词搜命令、项目或镜头</source>
        <translation>키워드로 명령, 프로젝트 또는 샷 검색</translation>
    </message>
    <message>
        <source>便签里：加粗 / 斜体 / 下划线</source>
        <translation>메모에서: 굵게 / 기울임 / 밑줄</translation>
    </message>
    <message>
        <source>全选卡片</source>
        <translation>모든 카드 선택</translation>
    </message>
    <message>
        <source>关闭（Esc 也可以）</source>
        <translation>닫기 (Esc도 가능)</translation>
    </message>
    <message>
        <source>再制选中的卡片</source>
        <translation>선택한 카드 복제</translation>
    </message>
    <message>
        <source>删除选中的卡片</source>
        <translation>선택한 카드 삭제</translation>
    </message>
    <message>
        <source>剪切卡片</source>
        <translation>카드 잘라내기</translation>
    </message>
    <message>
        <source>复制 / 粘贴卡片（分组、列、子板连同里面的内容）</source>
        <translation>카드 복사 / 붙여넣기 (그룹, 열, 하위 보드는 내용까지)</translation>
    </message>
    <message>
        <source>微调位置（按住 ⇧ 每次 10 点）</source>
        <translation>위치 미세 조정 (⇧를 누르면 10포인트씩)</translation>
    </message>
    <message>
        <source>灵感板</source>
        <translation>아이디어 보드</translation>
    </message>
    <message>
        <source>点过参考图格后，粘贴图片为参考图</source>
        <translation>참고 이미지 칸을 클릭한 뒤 이미지를 참고 이미지로 붙여넣기</translation>
    </message>
    <message>
        <source>画面内容里：在下面新建一镜；镜号、时长里：下一镜同一格</source>
        <translation>화면 내용에서: 아래에 새 샷 추가, 샷 번호·길이에서: 다음 샷의 같은 칸</translation>
    </message>
    <message>
        <source>置于顶层 / 底层</source>
        <translation>맨 앞으로 / 맨 뒤로</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>关闭（Esc）</source>
        <translation>닫기 (Esc)</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
</context>
</TS>
