#include "palette/ShortcutsSheet.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/Tokens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kSheetWide = 520;
constexpr int kSheetTall = 560;
constexpr int kKeysWidth = 150;
}  // namespace

QList<ShortcutsSheet::Shortcut> ShortcutsSheet::shortcuts() {
  return {
      {QV_TR_NOOP("通用"), QStringLiteral("Ctrl N"), QV_TR_NOOP("新建项目")},
      {QV_TR_NOOP("通用"), QStringLiteral("Ctrl K"), QV_TR_NOOP("搜索")},
      {QV_TR_NOOP("通用"), QStringLiteral("Ctrl 1–6"), QV_TR_NOOP("切换视图（表格、分镜板等）")},
      {QV_TR_NOOP("通用"), QStringLiteral("Ctrl 0"), QV_TR_NOOP("回到项目库")},
      {QV_TR_NOOP("通用"), QStringLiteral("Ctrl R"), QV_TR_NOOP("刷新")},
      {QV_TR_NOOP("通用"), QStringLiteral("Ctrl Alt S"), QV_TR_NOOP("显示 / 隐藏侧边栏")},
      {QV_TR_NOOP("通用"), QStringLiteral("Ctrl Z"), QV_TR_NOOP("撤销")},
      {QV_TR_NOOP("通用"), QStringLiteral("Shift Ctrl Z"), QV_TR_NOOP("重做")},
      {QV_TR_NOOP("通用"), QStringLiteral("Ctrl /"), QV_TR_NOOP("键盘快捷键")},
      {QV_TR_NOOP("表格"), QStringLiteral("Shift Ctrl N"), QV_TR_NOOP("加镜头")},
      {QV_TR_NOOP("表格"), QStringLiteral("Tab"), QV_TR_NOOP("跳到下一格（⇧Tab 上一格）")},
      {QV_TR_NOOP("表格"), QStringLiteral("Esc"), QV_TR_NOOP("结束编辑")},
      {QV_TR_NOOP("表格"), QStringLiteral("Space"), QV_TR_NOOP("打开 / 关闭选中镜头的卡片")},
      {QV_TR_NOOP("镜头卡片"), QStringLiteral("↑ ↓"), QV_TR_NOOP("上一个 / 下一个镜头")},
      {QV_TR_NOOP("镜头卡片"), QStringLiteral("← →"), QV_TR_NOOP("切换这个镜头的参考图")},
      {QV_TR_NOOP("全屏看图"), QStringLiteral("← →"), QV_TR_NOOP("上一张 / 下一张")},
      {QV_TR_NOOP("全屏看图"), QStringLiteral("Esc"), QV_TR_NOOP("关闭")},
  };
}

ShortcutsSheet::ShortcutsSheet(std::function<void()> onClose, QWidget *parent) : QWidget(parent) {
  setFixedSize(kSheetWide, kSheetTall);
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl);
  v->setSpacing(Tokens::Space::lg);
  auto *header = new QHBoxLayout;
  header->addWidget(new KitLabel(qvtr("键盘快捷键"), qvFont(Tokens::Type::title, QFont::DemiBold),
                                 ThemeColors::Role::textPrimary),
                    1);
  auto *close = new SettingsButton(qvtr("关闭"));
  connect(close, &QAbstractButton::clicked, this, [onClose] {
    if (onClose) onClose();
  });
  header->addWidget(close);
  v->addLayout(header);

  auto *body = new QWidget;
  auto *grid = new QGridLayout(body);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(Tokens::Space::xl);
  grid->setVerticalSpacing(Tokens::Space::sm);
  grid->setColumnMinimumWidth(0, kKeysWidth);
  QString group;
  int row = 0;
  for (const Shortcut &s : shortcuts()) {
    if (group != QString::fromUtf8(s.group)) {
      group = QString::fromUtf8(s.group);
      auto *title = new KitLabel(qvtr(s.group), qvFont(Tokens::Type::secondary, QFont::DemiBold),
                                 ThemeColors::Role::textSecondary);
      grid->addWidget(title, row++, 0, 1, 2);
    }
    grid->addWidget(new KitLabel(s.keys, qvFont(Tokens::Type::secondary, QFont::Medium), ThemeColors::Role::textPrimary),
                    row, 0);
    auto *action = new KitLabel(qvtr(s.action), qvFont(Tokens::Type::secondary), ThemeColors::Role::textPrimary);
    action->setWordWrap(true);
    grid->addWidget(action, row++, 1);
  }
  grid->setRowStretch(row, 1);
  auto *area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(body);
  area->viewport()->setAutoFillBackground(false);
  body->setAutoFillBackground(false);
  v->addWidget(area, 1);
}
