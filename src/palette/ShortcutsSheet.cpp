#include "palette/ShortcutsSheet.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/SheetHeader.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSheetWide = 760;
constexpr int kCapMin = 22;

// One key cap: the caption on a subtle rounded fill with a hairline edge.
class KeyCap final : public QWidget {
public:
  explicit KeyCap(const QString &caption) : m_caption(caption) {
    const QFontMetrics fm(qvFont(Tokens::Type::small, QFont::Medium));
    setFixedSize(std::max(kCapMin, fm.horizontalAdvance(caption) + 12), kCapMin);
    static const KitAccessibility::Control traits{.role = QAccessible::StaticText};
    KitAccessibility::describe(this, traits);
    setAccessibleName(caption);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.fillPath(path, ThemeColors::color(ThemeColors::Role::fillSubtle));
    p.setPen(QPen(ThemeColors::color(ThemeColors::Role::border), 1));
    p.drawPath(path);
    p.setFont(qvFont(Tokens::Type::small, QFont::Medium));
    p.setPen(ThemeColors::color(ThemeColors::Role::textSecondary));
    p.drawText(rect(), Qt::AlignCenter, m_caption);
  }

private:
  QString m_caption;
};

}  // namespace

QList<const char *> ShortcutsSheet::groups() {
  return {QV_TR_NOOP("通用"), QV_TR_NOOP("灵感板"), QV_TR_NOOP("表格"), QV_TR_NOOP("镜头卡片"), QV_TR_NOOP("全屏看图")};
}

QStringList ShortcutsSheet::keyCaps(const QKeySequence &sequence) {
  if (sequence.isEmpty()) return {};
  const QKeyCombination combination = sequence[0];
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  QStringList caps;
  if (mods & Qt::ShiftModifier) caps << QStringLiteral("⇧");
  if (mods & Qt::ControlModifier) caps << QStringLiteral("Ctrl");
  if (mods & Qt::AltModifier) caps << QStringLiteral("Alt");
  if (mods & Qt::MetaModifier) caps << QStringLiteral("Super");
  caps << QKeySequence(combination.key()).toString(QKeySequence::PortableText);
  return caps;
}

QString ShortcutsSheet::spokenKeys(const QStringList &caps) {
  // Symbols said as the names of their keys; modifiers joined to the key they go with.
  static const QList<std::pair<QChar, Qt::Key>> symbols{{u'⇧', Qt::Key_Shift}, {u'⌫', Qt::Key_Backspace}, {u'←', Qt::Key_Left},
                                                        {u'↑', Qt::Key_Up},    {u'↓', Qt::Key_Down},     {u'→', Qt::Key_Right}};
  static const QStringList modifiers{QStringLiteral("⇧"), QStringLiteral("Ctrl"), QStringLiteral("Alt"), QStringLiteral("Super")};
  QStringList said;
  for (const QString &cap : caps) {
    QStringList parts;
    QString plain;
    for (const QChar c : cap) {
      const auto named = std::find_if(symbols.begin(), symbols.end(), [c](const auto &s) { return s.first == c; });
      if (named == symbols.end()) {
        plain += c;
        continue;
      }
      if (!plain.trimmed().isEmpty()) parts << plain.trimmed();
      plain.clear();
      parts << QKeySequence(named->second).toString(QKeySequence::NativeText);
    }
    if (!plain.trimmed().isEmpty()) parts << plain.trimmed();
    said << parts.join(QLatin1Char(' '));
  }
  const bool chord = caps.size() > 1 && modifiers.contains(caps.first());
  return said.join(chord ? QStringLiteral("+") : QStringLiteral(" / "));
}

QKeySequence ShortcutsSheet::binding(const char *action) {
  for (const Shortcut &s : shortcuts())
    if (qstrcmp(s.action, action) == 0) return s.binding;
  return {};
}

QList<ShortcutsSheet::Shortcut> ShortcutsSheet::shortcuts() {
  const QString ctrl = QStringLiteral("Ctrl");
  const QString shift = QStringLiteral("⇧");
  // A bound row takes its caps from its sequence, so the sheet shows what the action answers to.
  auto bound = [](const char *group, const QKeySequence &sequence, const char *action) {
    return Shortcut{group, keyCaps(sequence), action, sequence};
  };
  return {
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::Key_N), QV_TR_NOOP("新建项目")),
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::Key_K), QV_TR_NOOP("搜索")),
      {QV_TR_NOOP("通用"), {ctrl, QStringLiteral("1–6")}, QV_TR_NOOP("切换视图（表格、分镜板等）")},
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::Key_0), QV_TR_NOOP("回到项目库")),
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::Key_R), QV_TR_NOOP("刷新")),
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::META | Qt::Key_S), QV_TR_NOOP("显示 / 隐藏侧边栏")),
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::Key_Z), QV_TR_NOOP("撤销")),
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QV_TR_NOOP("重做")),
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::Key_Slash), QV_TR_NOOP("键盘快捷键")),
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::Key_Comma), QV_TR_NOOP("设置")),
      bound(QV_TR_NOOP("通用"), QKeySequence(Qt::CTRL | Qt::Key_Q), QV_TR_NOOP("退出")),
      {QV_TR_NOOP("灵感板"), {ctrl, QStringLiteral("A")}, QV_TR_NOOP("全选卡片")},
      {QV_TR_NOOP("灵感板"), {ctrl, QStringLiteral("C / V")}, QV_TR_NOOP("复制 / 粘贴卡片（分组、列、子板连同里面的内容）")},
      {QV_TR_NOOP("灵感板"), {ctrl, QStringLiteral("X")}, QV_TR_NOOP("剪切卡片")},
      {QV_TR_NOOP("灵感板"), {ctrl, QStringLiteral("D")}, QV_TR_NOOP("再制选中的卡片")},
      {QV_TR_NOOP("灵感板"), {QStringLiteral("⌫")}, QV_TR_NOOP("删除选中的卡片")},
      {QV_TR_NOOP("灵感板"), {QStringLiteral("←↑↓→")}, QV_TR_NOOP("微调位置（按住 ⇧ 每次 10 点）")},
      {QV_TR_NOOP("灵感板"), {shift, ctrl, QStringLiteral("] / [")}, QV_TR_NOOP("置于顶层 / 底层")},
      {QV_TR_NOOP("灵感板"), {ctrl, QStringLiteral("B / I / U")}, QV_TR_NOOP("便签里：加粗 / 斜体 / 下划线")},
      bound(QV_TR_NOOP("表格"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), QV_TR_NOOP("加镜头")),
      {QV_TR_NOOP("表格"), {QStringLiteral("Tab")}, QV_TR_NOOP("跳到下一格（⇧Tab 上一格）")},
      // The key's name, not the return arrow: fonts here draw that arrow as a colour emoji.
      {QV_TR_NOOP("表格"), {QStringLiteral("Enter")}, QV_TR_NOOP("画面内容里：在下面新建一镜；镜号、时长里：下一镜同一格")},
      {QV_TR_NOOP("表格"), {QStringLiteral("Esc")}, QV_TR_NOOP("结束编辑")},
      {QV_TR_NOOP("表格"), {QStringLiteral("Space")}, QV_TR_NOOP("打开 / 关闭选中镜头的卡片")},
      {QV_TR_NOOP("表格"), {ctrl, QStringLiteral("V")}, QV_TR_NOOP("点过参考图格后，粘贴图片为参考图")},
      {QV_TR_NOOP("表格"), {QStringLiteral("Alt"), QStringLiteral("↑ / ↓")}, QV_TR_NOOP("镜头上移 / 下移一位（分镜板里同样可用，还有 ← →）")},
      {QV_TR_NOOP("表格"), {QStringLiteral("Alt"), QStringLiteral("Home / End")}, QV_TR_NOOP("镜头移到最前 / 最后（分镜板里同样可用）")},
      {QV_TR_NOOP("镜头卡片"), {QStringLiteral("↑"), QStringLiteral("↓")}, QV_TR_NOOP("上一个 / 下一个镜头")},
      {QV_TR_NOOP("镜头卡片"), {QStringLiteral("←"), QStringLiteral("→")}, QV_TR_NOOP("切换这个镜头的参考图")},
      {QV_TR_NOOP("镜头卡片"), {QStringLiteral("Space")}, QV_TR_NOOP("关闭（Esc 也可以）")},
      {QV_TR_NOOP("全屏看图"), {QStringLiteral("←"), QStringLiteral("→")}, QV_TR_NOOP("上一张 / 下一张")},
      {QV_TR_NOOP("全屏看图"), {QStringLiteral("Esc")}, QV_TR_NOOP("关闭")},
  };
}

ShortcutsSheet::ShortcutsSheet(std::function<void()> onClose, QWidget *parent) : QWidget(parent) {
  setFixedWidth(kSheetWide);
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  v->addWidget(new SheetHeader(qvtr("键盘快捷键"), QString(), [onClose] {
    if (onClose) onClose();
  }));

  auto *columns = new QHBoxLayout;
  columns->setContentsMargins(22, 18, 22, 18);
  columns->setSpacing(28);
  QVBoxLayout *column[2] = {new QVBoxLayout, new QVBoxLayout};
  const QList<Shortcut> all = shortcuts();
  const QList<const char *> names = groups();
  for (int g = 0; g < names.size(); ++g) {
    QVBoxLayout *col = column[g < 2 ? 0 : 1];
    col->setSpacing(18);
    auto *group = new QVBoxLayout;
    group->setSpacing(2);
    auto *title = new KitLabel(qvtr(names[g]), qvFont(Tokens::Type::small, QFont::Medium), ThemeColors::Role::textTertiary);
    title->setContentsMargins(0, 0, 0, 4);
    group->addWidget(title);
    for (const Shortcut &s : all) {
      if (qstrcmp(s.group, names[g]) != 0) continue;
      // A row is one stop of the keys, read as the action with the keys that do it.
      auto *line = new QWidget;
      static const KitAccessibility::Control traits{.role = QAccessible::ListItem};
      KitAccessibility::describe(line, traits);
      line->setAccessibleName(qvtr(s.action));
      line->setAccessibleDescription(spokenKeys(s.keys));
      line->setFocusPolicy(Qt::TabFocus);
      auto *row = new QHBoxLayout(line);
      row->setContentsMargins(0, 5, 0, 5);
      row->setSpacing(12);
      auto *action = new KitLabel(qvtr(s.action), qvFont(Tokens::Type::secondary), ThemeColors::Role::textPrimary);
      action->setWordWrap(true);
      row->addWidget(action, 1);
      auto *caps = new QHBoxLayout;
      caps->setSpacing(4);
      for (const QString &key : s.keys) caps->addWidget(new KeyCap(key));
      row->addLayout(caps);
      group->addWidget(line);
    }
    col->addLayout(group);
  }
  for (QVBoxLayout *col : column) {
    col->addStretch(1);
    columns->addLayout(col, 1);
  }
  v->addLayout(columns);
}
