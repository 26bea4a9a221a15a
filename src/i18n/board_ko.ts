<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>筛选或排序时不能移动镜头</source>
        <translation>필터나 정렬을 쓰는 동안에는 샷을 옮길 수 없습니다</translation>
    </message>
    <message>
        <source>已移到第 %lld / %lld 位</source>
        <translation>%lld / %lld번째로 이동했습니다</translation>
    </message>
    <message>
        <source>镜头卡片</source>
        <translation>샷 카드</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>下载镜头卡片</source>
        <translation>샷 카드 다운로드</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>删除镜头</source>
        <translation>샷 삭제</translation>
    </message>
    <message>
        <source>复制镜头</source>
        <translation>샷 복제</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>已选 %lld 项</source>
        <translation>%lld개 선택됨</translation>
    </message>
    <message>
        <source>批量设状态</source>
        <translation>일괄 상태 설정</translation>
    </message>
    <message>
        <source>拍摄计划定位</source>
        <translation>촬영 일정에서</translation>
    </message>
    <message>
        <source>改状态</source>
        <translation>상태 변경</translation>
    </message>
    <message>
        <source>故事板</source>
        <translation>스토리보드</translation>
    </message>
    <message>
        <source>查看 %lld 条评论</source>
        <translation>댓글 %lld개 보기</translation>
    </message>
    <message>
        <source>查看镜头卡片</source>
        <translation>샷 카드 보기</translation>
    </message>
    <message>
        <source>添加评论</source>
        <translation>댓글 추가</translation>
    </message>
    <message>
        <source>评论</source>
        <translation>댓글</translation>
    </message>
    <message>
        <source>返回拍摄计划</source>
        <translation>촬영 일정으로 돌아가기</translation>
    </message>
    <message>
        <source>镜号 %@</source>
        <translation>샷 %@</translation>
    </message>
    <message>
        <source>镜头 %@</source>
        <translation>샷 %@</translation>
    </message>
    <message>
        <source>（未填写画面内容）</source>
        <translation>(화면 내용 없음)</translation>
    </message>
    <message>
        <source>台词</source>
        <translation>대사</translation>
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
        <source> 秒</source>
        <translation> 초</translation>
    </message>
    <message>
        <source>空格关闭</source>
        <translation>스페이스로 닫기</translation>
    </message>
    <message>
        <source>↑↓ 切换镜头</source>
        <translation>↑↓ 샷 전환</translation>
    </message>
    <message>
        <source>←→ 切换参考图</source>
        <translation>←→ 참고 이미지 전환</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>샷</translation>
    </message>
    <message>
        <source>%@-镜头%@.png</source>
        <translation>%@-샷%@.png</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>拍摄备注 / 机位</source>
        <translation>촬영 메모 / 카메라 위치</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>태그</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%@ · Velmora分镜</source>
        <translation>%@ · Velmora 스토리보드</translation>
    </message>
    <message>
        <source>无参考图</source>
        <translation>참고 이미지 없음</translation>
    </message>
    <message>
        <source>无法生成镜头卡片图片。</source>
        <translation>샷 카드 이미지를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>下载卡片</source>
        <translation>카드 다운로드</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>未填写</source>
        <translation>미입력</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>画面内容</source>
        <translation>화면 내용</translation>
    </message>
    <message>
        <source>＋%lld</source>
        <translation>＋%lld</translation>
    </message>
    <message>
        <source>台词：</source>
        <translation>대사: </translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>메모: </translation>
    </message>
    <message>
        <source>实拍记录：</source>
        <translation>촬영 기록: </translation>
    </message>
</context>
</TS>
