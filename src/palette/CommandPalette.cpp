#include "palette/CommandPalette.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/TextField.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 420;
enum Role { kKind = Qt::UserRole + 1, kId };
enum Kind { kHeading, kCommand, kProject, kShot, kEmpty };

}  // namespace

CommandPalette::CommandPalette(Inputs inputs, QWidget *parent) : QWidget(parent), m_in(std::move(inputs)) {
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(Tokens::Space::lg, Tokens::Space::lg, Tokens::Space::lg, Tokens::Space::lg);
  v->setSpacing(Tokens::Space::md);
  const bool project = m_in.hasProject && m_in.hasProject();
  m_field = new TextField({project ? qvtr("搜镜头 / 项目，或输入 > 执行命令…") : qvtr("搜索项目、镜头…"), Tokens::Type::body + 2});
  m_field->installEventFilter(this);
  v->addWidget(m_field);
  m_list = new QListWidget;
  m_list->setAccessibleName(qvtr("搜索"));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setFont(qvFont(Tokens::Type::body));
  m_list->setFocusPolicy(Qt::NoFocus);
  v->addWidget(m_list, 1);
  connect(m_field, &QLineEdit::textChanged, this, [this] { rebuild(); });
  connect(m_list, &QListWidget::itemActivated, this, [this] { runCurrent(); });
  connect(m_list, &QListWidget::itemClicked, this, [this] { runCurrent(); });
  connect(&Theme::instance(), &Theme::changed, this, [this] { rebuild(); });
  rebuild();
}

QSize CommandPalette::sizeHint() const { return {kWidth, kHeight}; }

void CommandPalette::setQuery(const QString &text) {
  m_field->setText(text);
  rebuild();
}

void CommandPalette::rebuild() {
  using namespace CommandPaletteLogic;
  const ParsedQuery q = parseQuery(m_field->text());
  m_list->clear();
  const QColor heading = ThemeColors::color(ThemeColors::Role::textTertiary);
  const QColor body = ThemeColors::color(ThemeColors::Role::textPrimary);
  const QColor detail = ThemeColors::color(ThemeColors::Role::textSecondary);
  // Headings only over an empty search (">" alone counts as empty).
  const bool headings = q.query.trimmed().isEmpty();
  auto addHeading = [&](const QString &title) {
    if (!headings) return;
    auto *item = new QListWidgetItem(title, m_list);
    item->setFlags(Qt::NoItemFlags);
    item->setFont(qvFont(Tokens::Type::small, QFont::DemiBold));
    item->setForeground(heading);
    item->setData(kKind, kHeading);
  };
  auto addRow = [&](const QString &title, const QString &subtitle, Kind kind, const QString &id) {
    auto *item = new QListWidgetItem(subtitle.isEmpty() ? title : title + QStringLiteral("    ") + subtitle, m_list);
    item->setForeground(subtitle.isEmpty() ? body : detail);
    item->setData(kKind, kind);
    item->setData(kId, id);
  };

  QVector<Command> commands = filter(m_in.commands ? m_in.commands() : QVector<Command>{}, q.query);
  const bool onlyCommands = q.commandsOnly && !headings;
  if (!headings && !onlyCommands && commands.size() > kCommandLimit) commands.resize(kCommandLimit);
  std::optional<Group> shownGroup;
  for (const Command &c : commands) {
    if (shownGroup != c.group) {
      addHeading(c.group == Group::project ? qvtr("当前项目快捷动作") : qvtr("全局动作"));
      shownGroup = c.group;
    }
    addRow(c.label, {}, kCommand, c.id);
  }
  if (!onlyCommands) {
    auto addItems = [&](const QVector<Item> &items, const QString &title, Kind kind, int limit) {
      int shown = 0;
      for (const Item &item : items) {
        if (shown == limit) break;
        if (!matches(q.query, item.fields)) continue;
        if (shown++ == 0) addHeading(title);
        addRow(item.title, item.subtitle, kind, item.id);
      }
    };
    addItems(m_in.projects ? m_in.projects() : QVector<Item>{}, qvtr("最近项目"), kProject, kProjectLimit);
    if (!headings) addItems(m_in.shots ? m_in.shots() : QVector<Item>{}, QString(), kShot, kShotLimit);
  }
  if (m_list->count() == 0) {
    auto *item = new QListWidgetItem(headings ? qvtr("输入关键词搜命令、项目或镜头") : qvtr("没有匹配的结果"), m_list);
    item->setFlags(Qt::NoItemFlags);
    item->setForeground(heading);
    item->setData(kKind, kEmpty);
  }
  moveSelection(0);
}

void CommandPalette::moveSelection(int step) {
  const int count = m_list->count();
  if (count == 0) return;
  int row = m_list->currentRow();
  if (step == 0 || row < 0) {
    row = -1;
    step = 1;
  }
  for (int i = 0; i < count; ++i) {
    row += step;
    if (row < 0 || row >= count) return;
    if (const int kind = m_list->item(row)->data(kKind).toInt(); kind != kHeading && kind != kEmpty) {
      m_list->setCurrentRow(row);
      return;
    }
  }
}

QStringList CommandPalette::listedRows() const {
  QStringList out;
  for (int i = 0; i < m_list->count(); ++i) {
    const QListWidgetItem *item = m_list->item(i);
    out.append(item->data(kKind).toInt() == kHeading ? QStringLiteral("# ") + item->text() : item->text());
  }
  return out;
}

void CommandPalette::runCurrent() {
  const QListWidgetItem *item = m_list->currentItem();
  if (!item) return;
  const QString id = item->data(kId).toString();
  switch (item->data(kKind).toInt()) {
    case kCommand:
      if (m_in.runCommand) m_in.runCommand(id);
      break;
    case kProject:
      if (m_in.openProject) m_in.openProject(id);
      break;
    case kShot:
      if (m_in.openShot) m_in.openShot(id);
      break;
    default: return;
  }
}

bool CommandPalette::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_field && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
      case Qt::Key_Down: moveSelection(1); return true;
      case Qt::Key_Up: moveSelection(-1); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: runCurrent(); return true;
      case Qt::Key_Escape:
        if (m_in.close) m_in.close();
        return true;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CommandPalette::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Tokens::Radius::sheet, Tokens::Radius::sheet);
  p.fillPath(path, ThemeColors::color(ThemeColors::Role::surface));
  p.setPen(QPen(ThemeColors::color(ThemeColors::Role::border), Tokens::Line::regular));
  p.drawPath(path);
}
