<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>添加协作者</source>
        <translation>협업자 추가</translation>
    </message>
    <message>
        <source>对方的注册邮箱或昵称</source>
        <translation>상대방의 가입 이메일 또는 닉네임</translation>
    </message>
    <message>
        <source>邮箱或昵称</source>
        <translation>이메일 또는 닉네임</translation>
    </message>
    <message>
        <source>如 摄影</source>
        <translation>예: 촬영</translation>
    </message>
    <message>
        <source>职位（可选）</source>
        <translation>직책(선택)</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>권한</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>添加中…</source>
        <translation>추가 중…</translation>
    </message>
    <message>
        <source>添加失败</source>
        <translation>추가하지 못했습니다</translation>
    </message>
    <message>
        <source>添加失败：%@</source>
        <translation>추가하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>创建团队</source>
        <translation>팀 만들기</translation>
    </message>
    <message>
        <source>团队名称</source>
        <translation>팀 이름</translation>
    </message>
    <message>
        <source>例如：Velmora创作组</source>
        <translation>예: Velmora 제작팀</translation>
    </message>
    <message>
        <source>之后可在单个项目里单独调整某人的权限。</source>
        <translation>나중에 개별 프로젝트에서 구성원의 권한을 따로 조정할 수 있습니다.</translation>
    </message>
    <message>
        <source>团队头像（选填）</source>
        <translation>팀 아바타(선택)</translation>
    </message>
    <message>
        <source>创建中…</source>
        <translation>만드는 중…</translation>
    </message>
    <message>
        <source>无法读取所选图片。</source>
        <translation>선택한 이미지를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>创建团队失败：%@</source>
        <translation>팀을 만들지 못했습니다: %@</translation>
    </message>
    <message>
        <source>1 天</source>
        <translation>1일</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7일</translation>
    </message>
    <message>
        <source>永久</source>
        <translation>무기한</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>만료됨</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>유효</translation>
    </message>
    <message>
        <source>你</source>
        <translation>나</translation>
    </message>
    <message>
        <source>项目成员</source>
        <translation>프로젝트 구성원</translation>
    </message>
    <message>
        <source>永久有效</source>
        <translation>무기한 유효</translation>
    </message>
    <message>
        <source>有效至 %@</source>
        <translation>%@까지 유효</translation>
    </message>
    <message>
        <source>加入项目 / 团队</source>
        <translation>프로젝트 / 팀 참여</translation>
    </message>
    <message>
        <source>粘贴他人分享的邀请链接，自动识别并加入对方的项目或团队。</source>
        <translation>다른 사람이 공유한 초대 링크를 붙여 넣으면 자동으로 인식해 상대의 프로젝트나 팀에 참여합니다.</translation>
    </message>
    <message>
        <source>在此粘贴分享链接</source>
        <translation>공유 링크를 여기에 붙여 넣기</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>加入</source>
        <translation>참여</translation>
    </message>
    <message>
        <source>加入中…</source>
        <translation>참여 중…</translation>
    </message>
    <message>
        <source>没有识别到有效的分享链接</source>
        <translation>유효한 공유 링크를 찾지 못했습니다</translation>
    </message>
    <message>
        <source>项目已加入</source>
        <translation>프로젝트에 참여했습니다</translation>
    </message>
    <message>
        <source>加入失败：链接无效或已过期</source>
        <translation>참여하지 못했습니다: 링크가 잘못되었거나 만료되었습니다</translation>
    </message>
    <message>
        <source>已加入团队</source>
        <translation>팀에 참여했습니다</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>设职位</source>
        <translation>직책 설정</translation>
    </message>
    <message>
        <source>创建者</source>
        <translation>만든 사람</translation>
    </message>
    <message>
        <source>团队默认</source>
        <translation>팀 기본값</translation>
    </message>
    <message>
        <source>单独设置</source>
        <translation>개별 설정</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>더 보기</translation>
    </message>
    <message>
        <source>恢复团队默认</source>
        <translation>팀 기본값으로 되돌리기</translation>
    </message>
    <message>
        <source>移除成员</source>
        <translation>구성원 제거</translation>
    </message>
    <message>
        <source>操作失败</source>
        <translation>작업 실패</translation>
    </message>
    <message>
        <source>好</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>可见性修改失败</source>
        <translation>공개 범위를 변경하지 못했습니다</translation>
    </message>
    <message>
        <source>撤销邀请失败：%@</source>
        <translation>초대를 취소하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>更新权限失败：%@</source>
        <translation>권한을 업데이트하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>更新职位失败：%@</source>
        <translation>직책을 업데이트하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>移除成员失败：%@</source>
        <translation>구성원을 제거하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>仅项目所有者、项目管理员或团队管理者可切换可见性</source>
        <translation>프로젝트 소유자, 프로젝트 관리자 또는 팀 관리자만 공개 범위를 바꿀 수 있습니다</translation>
    </message>
    <message>
        <source>属于团队「%@」</source>
        <translation>팀 ‘%@’ 소속</translation>
    </message>
    <message>
        <source>团队可见</source>
        <translation>팀에 공개</translation>
    </message>
    <message>
        <source>全体团队成员按默认权限自动可进。</source>
        <translation>모든 팀 구성원이 기본 권한으로 자동 참여합니다.</translation>
    </message>
    <message>
        <source>私密</source>
        <translation>비공개</translation>
    </message>
    <message>
        <source>仅你单独添加的成员可见。</source>
        <translation>직접 추가한 구성원만 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>可见范围</source>
        <translation>공개 범위</translation>
    </message>
    <message>
        <source>仅单独邀请的成员</source>
        <translation>개별 초대한 구성원만</translation>
    </message>
    <message>
        <source>包含团队成员与单独邀请成员</source>
        <translation>팀 구성원과 개별 초대 구성원 포함</translation>
    </message>
    <message>
        <source>还没有成员</source>
        <translation>아직 구성원이 없습니다</translation>
    </message>
    <message>
        <source>成员</source>
        <translation>구성원</translation>
    </message>
    <message>
        <source>加入后</source>
        <translation>참여 후</translation>
    </message>
    <message>
        <source>有效期</source>
        <translation>유효 기간</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>복사됨</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>링크 복사</translation>
    </message>
    <message>
        <source>可修改和删除项目内容，但不能管理成员、公开链接或删除整个项目。</source>
        <translation>프로젝트 내용을 수정하고 삭제할 수 있지만, 구성원·공개 링크 관리나 프로젝트 전체 삭제는 할 수 없습니다.</translation>
    </message>
    <message>
        <source>邀请链接</source>
        <translation>초대 링크</translation>
    </message>
    <message>
        <source>持有链接的人可直接加入此项目</source>
        <translation>링크가 있는 사람은 이 프로젝트에 바로 참여할 수 있습니다</translation>
    </message>
    <message>
        <source>已生成的邀请链接</source>
        <translation>생성된 초대 링크</translation>
    </message>
    <message>
        <source>可查看创建者并随时撤销，最多显示最近 20 条。</source>
        <translation>만든 사람을 확인하고 언제든 취소할 수 있습니다. 최근 20개까지 표시됩니다.</translation>
    </message>
    <message>
        <source>%@ 创建 · %@</source>
        <translation>%@ 생성 · %@</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>이미지 선택</translation>
    </message>
    <message>
        <source>点击头像或拖入图片，选图后可拖动缩放裁剪</source>
        <translation>아바타를 클릭하거나 이미지를 끌어 놓은 뒤 드래그와 확대로 자르세요</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>上传中…</source>
        <translation>업로드 중…</translation>
    </message>
    <message>
        <source>更换头像</source>
        <translation>아바타 변경</translation>
    </message>
    <message>
        <source>团队成员</source>
        <translation>팀 구성원</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>添加失败：找不到该用户或无权限</source>
        <translation>추가하지 못했습니다: 사용자를 찾을 수 없거나 권한이 없습니다</translation>
    </message>
    <message>
        <source>移除成员？</source>
        <translation>구성원을 제거할까요?</translation>
    </message>
    <message>
        <source>将把 %@ 移出本团队，其对团队项目的访问一并收回。</source>
        <translation>%@님을 이 팀에서 제거하고 팀 프로젝트 접근 권한도 회수합니다.</translation>
    </message>
    <message>
        <source>移除「%@」</source>
        <translation>‘%@’ 제거</translation>
    </message>
    <message>
        <source>转让团队所有权？</source>
        <translation>팀 소유권을 이전할까요?</translation>
    </message>
    <message>
        <source>%@ 将成为团队的唯一所有者；你会自动变为管理员，仍可管理团队。</source>
        <translation>%@님이 팀의 유일한 소유자가 됩니다. 나는 관리자가 되며 계속 팀을 관리할 수 있습니다.</translation>
    </message>
    <message>
        <source>转让给「%@」</source>
        <translation>‘%@’에게 이전</translation>
    </message>
    <message>
        <source>共 %lld 人</source>
        <translation>총 %lld명</translation>
    </message>
    <message>
        <source>所有者</source>
        <translation>소유자</translation>
    </message>
    <message>
        <source>管一切</source>
        <translation>모든 것을 관리</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>관리자</translation>
    </message>
    <message>
        <source>可拉人 / 建项目 / 改设置</source>
        <translation>구성원 추가 / 프로젝트 생성 / 설정 변경</translation>
    </message>
    <message>
        <source>看库 / 参与项目</source>
        <translation>라이브러리 보기 / 프로젝트 참여</translation>
    </message>
    <message>
        <source>任何拿到链接的人可加入本团队</source>
        <translation>링크가 있는 누구나 이 팀에 참여할 수 있습니다</translation>
    </message>
    <message>
        <source>生成中…</source>
        <translation>생성 중…</translation>
    </message>
    <message>
        <source>添加成员</source>
        <translation>구성원 추가</translation>
    </message>
    <message>
        <source>输入对方的邮箱或昵称</source>
        <translation>상대방의 이메일 또는 닉네임 입력</translation>
    </message>
    <message>
        <source>对方需已注册Velmora分镜；添加后立即加入本团队</source>
        <translation>상대방은 Velmora에 가입되어 있어야 하며, 추가하면 즉시 이 팀에 참여합니다</translation>
    </message>
    <message>
        <source>团队角色</source>
        <translation>팀 역할</translation>
    </message>
    <message>
        <source>转让所有权</source>
        <translation>소유권 이전</translation>
    </message>
    <message>
        <source>团队设置</source>
        <translation>팀 설정</translation>
    </message>
    <message>
        <source>解散团队</source>
        <translation>팀 해산</translation>
    </message>
    <message>
        <source>退出团队</source>
        <translation>팀 나가기</translation>
    </message>
    <message>
        <source>保存修改</source>
        <translation>변경 사항 저장</translation>
    </message>
    <message>
        <source>保存中…</source>
        <translation>저장 중…</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>저장됨</translation>
    </message>
    <message>
        <source>团队头像</source>
        <translation>팀 아바타</translation>
    </message>
    <message>
        <source>作用于团队可见项目；改动对全部成员即时生效。</source>
        <translation>팀에 공개된 프로젝트에 적용되며, 변경 사항은 모든 구성원에게 즉시 반영됩니다.</translation>
    </message>
    <message>
        <source>%lld 位成员</source>
        <translation>구성원 %lld명</translation>
    </message>
    <message>
        <source>只有团队所有者或管理员可以修改团队设置。</source>
        <translation>팀 소유자 또는 관리자만 팀 설정을 변경할 수 있습니다.</translation>
    </message>
    <message>
        <source>保存失败：%@</source>
        <translation>저장하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>头像上传失败：%@</source>
        <translation>아바타를 업로드하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>头像删除失败：%@</source>
        <translation>아바타를 삭제하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>解散团队？</source>
        <translation>팀을 해산할까요?</translation>
    </message>
    <message>
        <source>团队项目不会被删除，将回落为各自创建者的个人项目。此操作无法撤销。</source>
        <translation>팀 프로젝트는 삭제되지 않고 각 작성자의 개인 프로젝트로 돌아갑니다. 이 작업은 되돌릴 수 없습니다.</translation>
    </message>
    <message>
        <source>解散</source>
        <translation>해산</translation>
    </message>
    <message>
        <source>退出团队？</source>
        <translation>팀에서 나갈까요?</translation>
    </message>
    <message>
        <source>退出后你将无法访问该团队及其项目，需重新受邀才能加入。</source>
        <translation>나가면 이 팀과 프로젝트에 접근할 수 없으며, 다시 참여하려면 새로 초대받아야 합니다.</translation>
    </message>
    <message>
        <source>解散失败：%@</source>
        <translation>해산하지 못했습니다: %@</translation>
    </message>
    <message>
        <source>退出失败：%@</source>
        <translation>나가지 못했습니다: %@</translation>
    </message>
    <message>
        <source>只能查看，不可修改</source>
        <translation>보기만 가능, 수정 불가</translation>
    </message>
    <message>
        <source>可更改镜头拍摄状态</source>
        <translation>샷 촬영 상태 변경 가능</translation>
    </message>
    <message>
        <source>可添加、修改所有内容</source>
        <translation>모든 내용 추가 및 수정 가능</translation>
    </message>
    <message>
        <source>可管理成员、邀请、分享与可见性</source>
        <translation>구성원, 초대, 공유, 공개 범위 관리 가능</translation>
    </message>
    <message>
        <source>成员默认权限</source>
        <translation>구성원 기본 권한</translation>
    </message>
    <message>
        <source>可编辑</source>
        <translation>편집 가능</translation>
    </message>
    <message>
        <source>成员默认能编辑团队项目的镜头内容和状态。</source>
        <translation>구성원은 기본적으로 팀 프로젝트의 샷 내용과 상태를 편집할 수 있습니다.</translation>
    </message>
    <message>
        <source>可改状态</source>
        <translation>상태 변경 가능</translation>
    </message>
    <message>
        <source>成员只能标记镜头状态，不能改内容。</source>
        <translation>구성원은 샷 상태만 표시할 수 있고 내용은 바꿀 수 없습니다.</translation>
    </message>
    <message>
        <source>仅查看（推荐）</source>
        <translation>보기 전용(권장)</translation>
    </message>
    <message>
        <source>成员只能查看，不能改动。</source>
        <translation>구성원은 보기만 할 수 있고 변경할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>qv/revoke</name>
    <message>
        <source>已撤销</source>
        <translation>취소됨</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>qv/leave</name>
    <message>
        <source>退出</source>
        <translation>나가기</translation>
    </message>
    <message>
        <source>邀请链接已复制</source>
        <translation>초대 링크를 복사했습니다</translation>
    </message>
</context>
</TS>
