<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<!-- shots -->
<context>
    <name>qv</name>
    <message>
        <source>✗ 推送失败：%@</source>
        <translation>✗ 푸시 실패: %@</translation>
    </message>
    <message>
        <source>未能保存本机项目，请重试：%@</source>
        <translation>이 기기에 프로젝트를 저장하지 못했습니다. 다시 시도하세요: %@</translation>
    </message>
    <message>
        <source>未能保存本机更改，请重试：%@</source>
        <translation>이 기기에 변경 사항을 저장하지 못했습니다. 다시 시도하세요: %@</translation>
    </message>
    <message>
        <source>未能保存本机状态，请重试：%@</source>
        <translation>이 기기에 상태를 저장하지 못했습니다. 다시 시도하세요: %@</translation>
    </message>
    <message>
        <source>镜头 %@ 尚未同步：%@</source>
        <translation>샷 %@이(가) 아직 동기화되지 않았습니다: %@</translation>
    </message>
    <message>
        <source>镜头 %@ 的参考图文件不在本机，已跳过上传：%@</source>
        <translation>샷 %@의 참고 이미지 파일이 이 기기에 없어 업로드를 건너뛰었습니다: %@</translation>
    </message>
    <message>
        <source>镜头拉取失败：%@</source>
        <translation>샷을 가져오지 못했습니다: %@</translation>
    </message>
    <message>
        <source>镜头追赶失败：%@</source>
        <translation>샷 따라잡기 동기화에 실패했습니다: %@</translation>
    </message>
    <message>
        <source>镜头删除失败：%@</source>
        <translation>샷을 삭제하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>恢复镜头失败：%@</source>
        <translation>샷을 복원하지 못했습니다: %@</translation>
    </message>
</context>
</TS>
