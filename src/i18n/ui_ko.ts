<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>yyyy 年</source>
        <translation>yyyy년</translation>
    </message>
    <message>
        <source>yyyy 年 M 月</source>
        <translation>yyyy년 M월</translation>
    </message>
    <message>
        <source>yyyy 年 M 月 d 日</source>
        <translation>yyyy년 M월 d일</translation>
    </message>
    <message>
        <source>上一年</source>
        <translation>이전 연도</translation>
    </message>
    <message>
        <source>上个月</source>
        <translation>이전 달</translation>
    </message>
    <message>
        <source>下一年</source>
        <translation>다음 연도</translation>
    </message>
    <message>
        <source>下个月</source>
        <translation>다음 달</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>오늘</translation>
    </message>
    <message>
        <source>你在这个项目里是「仅查看」权限，可以浏览但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。</source>
        <translation>이 프로젝트에서 회원님의 권한은 '보기 전용'입니다. 둘러볼 수는 있지만 %@을(를) 추가하거나 수정할 수 없습니다. 편집하려면 프로젝트 소유자에게 권한 변경을 요청하세요.</translation>
    </message>
    <message>
        <source>你在这个项目里是「可改状态」权限，可以修改镜头拍摄状态，但不能新增或修改%@。如需编辑，请联系项目所有者调整权限。</source>
        <translation>이 프로젝트에서 회원님의 권한은 '상태 변경 가능'입니다. 샷 촬영 상태는 바꿀 수 있지만 %@을(를) 추가하거나 수정할 수 없습니다. 편집하려면 프로젝트 소유자에게 권한 변경을 요청하세요.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>分</source>
        <translation>분</translation>
    </message>
    <message>
        <source>多种状态</source>
        <translation>여러 상태</translation>
    </message>
    <message>
        <source>当前操作无法完成，请刷新权限后重试。</source>
        <translation>현재 작업을 완료할 수 없습니다. 권한을 새로 고친 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>时</source>
        <translation>시</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>서식</translation>
    </message>
    <message>
        <source>选择年份与月份</source>
        <translation>연도와 월 선택</translation>
    </message>
    <message>
        <source>裁剪头像</source>
        <translation>아바타 자르기</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>확대/축소</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
</context>
</TS>
