<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>参考图</source>
        <translation>참고 이미지</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>请先复制一张图片，或在访达中复制图片文件。</source>
        <translation>먼저 이미지를 복사하거나 파일 관리자에서 이미지 파일을 복사하세요.</translation>
    </message>
    <message>
        <source>每个镜头最多可以添加 9 张参考图。</source>
        <translation>각 샷에는 참고 이미지를 최대 9장까지 추가할 수 있습니다.</translation>
    </message>
    <message>
        <source>图片没有成功上传，请检查网络后重试。</source>
        <translation>이미지를 업로드하지 못했습니다. 네트워크를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>选择参考图</source>
        <translation>참고 이미지 선택</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>선택</translation>
    </message>
    <message>
        <source>%@ 秒</source>
        <translation>%@초</translation>
    </message>
    <message>
        <source>%lld 分钟前</source>
        <translation>%lld분 전</translation>
    </message>
    <message>
        <source>%lld 天前</source>
        <translation>%lld일 전</translation>
    </message>
    <message>
        <source>%lld 小时前</source>
        <translation>%lld시간 전</translation>
    </message>
    <message>
        <source>上一镜</source>
        <translation>이전 샷</translation>
    </message>
    <message>
        <source>下一镜</source>
        <translation>다음 샷</translation>
    </message>
    <message>
        <source>信息栏</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>关闭（Esc）</source>
        <translation>닫기 (Esc)</translation>
    </message>
    <message>
        <source>写评论…</source>
        <translation>댓글 작성…</translation>
    </message>
    <message>
        <source>切图</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>切镜</source>
        <translation>샷</translation>
    </message>
    <message>
        <source>刚刚</source>
        <translation>방금</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>불러오는 중…</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>보내기</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>대사</translation>
    </message>
    <message>
        <source>场地</source>
        <translation>장소</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>메모</translation>
    </message>
    <message>
        <source>实拍记录</source>
        <translation>촬영 기록</translation>
    </message>
    <message>
        <source>展开信息栏（I）</source>
        <translation>정보 표시(I)</translation>
    </message>
    <message>
        <source>快速预览</source>
        <translation>빠른 검토</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>구성원</translation>
    </message>
    <message>
        <source>收起信息栏（I）</source>
        <translation>정보 숨기기(I)</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>时段</source>
        <translation>시간대</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>景别</source>
        <translation>샷 크기</translation>
    </message>
    <message>
        <source>没有修改状态的权限</source>
        <translation>상태를 변경할 권한이 없습니다</translation>
    </message>
    <message>
        <source>焦段</source>
        <translation>초점 거리</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>화면 내용</translation>
    </message>
    <message>
        <source>第 %lld / %lld 张</source>
        <translation>%lld / %lld 번째 이미지</translation>
    </message>
    <message>
        <source>第 %lld / %lld 镜</source>
        <translation>%lld / %lld 샷</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>댓글</translation>
    </message>
    <message>
        <source>评论未发送，请重试。</source>
        <translation>댓글을 보내지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>运镜</source>
        <translation>카메라 무빙</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>원래 크기</translation>
    </message>
    <message>
        <source>还没有评论</source>
        <translation>아직 댓글이 없습니다</translation>
    </message>
    <message>
        <source>这个镜头还没有参考图</source>
        <translation>이 샷에는 아직 참고 이미지가 없습니다</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>샷 %@</translation>
    </message>
</context>
<context>
    <name>qv/person</name>
    <message>
        <source>成员</source>
        <translation>멤버</translation>
    </message>
    <message>
        <source>这台电脑的磁盘已满：参考图已上传，但没能保存在这台电脑上。</source>
        <translation>이 컴퓨터의 디스크가 가득 찼습니다. 참고 이미지는 업로드되었지만 이 컴퓨터에 저장하지 못했습니다.</translation>
    </message>
    <message>
        <source>参考图已上传，但没能保存在这台电脑上。</source>
        <translation>참고 이미지는 업로드되었지만 이 컴퓨터에 저장하지 못했습니다.</translation>
    </message>
</context>
</TS>
