<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
<context>
    <name>qv</name>
    <message>
        <source>%@ · %lld 个镜头</source>
        <translation>%@ · %lld カット</translation>
    </message>
    <message>
        <source>%lld 个</source>
        <translation>%lld 件</translation>
    </message>
    <message>
        <source>%lld 个成员 · %lld 个项目</source>
        <translation>メンバー %lld 人 · プロジェクト %lld 件</translation>
    </message>
    <message>
        <source>%lld 个成员 · 默认%@</source>
        <translation>メンバー %lld 人 · 既定 %@</translation>
    </message>
    <message>
        <source>%lld 个镜头</source>
        <translation>%lld ショット</translation>
    </message>
    <message>
        <source>%lld 个项目 · 只有你自己</source>
        <translation>プロジェクト %lld 件 · 自分のみ</translation>
    </message>
    <message>
        <source>yyyy 年 M 月 d 日</source>
        <translation>yyyy年M月d日</translation>
    </message>
    <message>
        <source>个人空间</source>
        <translation>個人スペース</translation>
    </message>
    <message>
        <source>从模板或空白开始</source>
        <translation>テンプレートまたは空白から開始</translation>
    </message>
    <message>
        <source>你还没有加入任何团队</source>
        <translation>まだどのチームにも参加していません</translation>
    </message>
    <message>
        <source>例：品牌 TVC · Velmora咖啡</source>
        <translation>例：ブランド TVC · Velmora コーヒー</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>先创建团队，之后就能把这个项目转进去。</source>
        <translation>先にチームを作成すると、このプロジェクトを移動できます。</translation>
    </message>
    <message>
        <source>分享 / 交付</source>
        <translation>共有 / 納品</translation>
    </message>
    <message>
        <source>创建团队</source>
        <translation>チームを作成</translation>
    </message>
    <message>
        <source>创建项目</source>
        <translation>プロジェクトを作成</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>プロジェクトを削除</translation>
    </message>
    <message>
        <source>加入项目</source>
        <translation>プロジェクトに参加</translation>
    </message>
    <message>
        <source>加载中…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>只有你自己 · %lld 个项目</source>
        <translation>自分のみ · プロジェクト %lld 件</translation>
    </message>
    <message>
        <source>团队设置</source>
        <translation>チーム設定</translation>
    </message>
    <message>
        <source>复制客户链接</source>
        <translation>クライアントリンクをコピー</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>完成项目…</source>
        <translation>プロジェクトを完了…</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>クライアント</translation>
    </message>
    <message>
        <source>客户 / 品牌（选填）</source>
        <translation>クライアント / ブランド（任意）</translation>
    </message>
    <message>
        <source>导入分镜表</source>
        <translation>ショットリストを読み込む</translation>
    </message>
    <message>
        <source>导入的分镜项目</source>
        <translation>読み込んだ絵コンテ</translation>
    </message>
    <message>
        <source>将「%@」转入团队</source>
        <translation>「%@」をチームに移動</translation>
    </message>
    <message>
        <source>将创建 %lld 个镜头并添加 %lld 张参考图，创建后可继续编辑。</source>
        <translation>%lld カットと参考画像 %lld 枚を作成します。作成後も編集できます。</translation>
    </message>
    <message>
        <source>将创建 %lld 个镜头，创建后可继续编辑。</source>
        <translation>%lld カットを作成します。作成後も編集できます。</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>完了済み</translation>
    </message>
    <message>
        <source>已选择</source>
        <translation>選択済み</translation>
    </message>
    <message>
        <source>打开项目</source>
        <translation>プロジェクトを開く</translation>
    </message>
    <message>
        <source>拍摄日期</source>
        <translation>撮影日</translation>
    </message>
    <message>
        <source>拍摄进度</source>
        <translation>撮影の進捗</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>新規プロジェクト</translation>
    </message>
    <message>
        <source>无法保存</source>
        <translation>保存できません</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>未設定</translation>
    </message>
    <message>
        <source>未选择</source>
        <translation>未選択</translation>
    </message>
    <message>
        <source>本机保存失败，请重试：%@</source>
        <translation>この端末への保存に失敗しました。再試行してください：%@</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>権限</translation>
    </message>
    <message>
        <source>正在转入…</source>
        <translation>移動中…</translation>
    </message>
    <message>
        <source>点右上角「新建项目」开始。</source>
        <translation>右上の「新規プロジェクト」から始めましょう。</translation>
    </message>
    <message>
        <source>画幅</source>
        <translation>画面比率</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>移出团队</source>
        <translation>チームから外す</translation>
    </message>
    <message>
        <source>管理成员</source>
        <translation>メンバーを管理</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>编辑项目</source>
        <translation>プロジェクトを編集</translation>
    </message>
    <message>
        <source>设为团队可见</source>
        <translation>チームに公開</translation>
    </message>
    <message>
        <source>设为私密</source>
        <translation>非公開にする</translation>
    </message>
    <message>
        <source>试用示例</source>
        <translation>サンプルを試す</translation>
    </message>
    <message>
        <source>请先登录后再创建项目，当前填写的内容会保留。</source>
        <translation>プロジェクトを作成するにはサインインしてください。入力内容は保持されます。</translation>
    </message>
    <message>
        <source>账号已切换，请返回后重新创建。当前填写的内容会保留。</source>
        <translation>アカウントが切り替わりました。戻って作成し直してください。入力内容は保持されます。</translation>
    </message>
    <message>
        <source>转为团队项目</source>
        <translation>チームプロジェクトにする</translation>
    </message>
    <message>
        <source>转入「%@」</source>
        <translation>「%@」に移動</translation>
    </message>
    <message>
        <source>转入团队</source>
        <translation>チームに移動</translation>
    </message>
    <message>
        <source>还没有项目</source>
        <translation>まだプロジェクトがありません</translation>
    </message>
    <message>
        <source>退出项目</source>
        <translation>プロジェクトから退出</translation>
    </message>
    <message>
        <source>重置拍摄进度…</source>
        <translation>撮影進捗をリセット…</translation>
    </message>
    <message>
        <source>镜头数</source>
        <translation>カット数</translation>
    </message>
    <message>
        <source>项目信息</source>
        <translation>プロジェクト情報</translation>
    </message>
    <message>
        <source>项目内容和创建者不会改变。转入后，团队成员按团队默认权限访问。</source>
        <translation>プロジェクトの内容と作成者は変わりません。移動後、チームメンバーはチームの既定権限でアクセスします。</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>プロジェクト名</translation>
    </message>
    <message>
        <source>项目权限</source>
        <translation>プロジェクトの権限</translation>
    </message>
    <message>
        <source>从飞书导入</source>
        <translation>Feishuから読み込む</translation>
    </message>
</context>
</TS>
