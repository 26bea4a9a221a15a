#include "palette/CommandPalette.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 420;
enum Role { kKind = Qt::UserRole + 1, kId, kTitle, kSubtitle, kSymbol, kAccessory, kChip };
enum Kind { kHeading, kCommand, kProject, kShot, kEmpty };

// The result rows: symbol column, title over an optional subtitle, and the trailing accessory
// (a hint chip, "项目", or a shot's status) on the hover fill of the highlighted row.
class PaletteRowDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    switch (index.data(kKind).toInt()) {
      case kHeading: return {option.rect.width(), 26};
      case kEmpty: return {option.rect.width(), 60};
      default: return {option.rect.width(), index.data(kSubtitle).toString().isEmpty() ? 34 : 46};
    }
  }

  void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(8, 0, -8, 0);
    const int kind = index.data(kKind).toInt();
    if (kind == kHeading || kind == kEmpty) {
      p->setFont(kind == kHeading ? qvFont(Tokens::Type::small, QFont::Medium) : qvFont(Tokens::Type::secondary, QFont::Medium));
      p->setPen(ThemeColors::textTertiary());
      p->drawText(r.adjusted(10, 0, -10, 0), (kind == kHeading ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter,
                  index.data(Qt::DisplayRole).toString());
      p->restore();
      return;
    }
    if (option.state & QStyle::State_Selected) {
      QPainterPath path;
      path.addRoundedRect(QRectF(r), 8, 8);
      p->fillPath(path, ThemeColors::fillHover());
    }
    const qreal dpr = p->device()->devicePixelRatioF();
    const QString symbol = index.data(kSymbol).toString();
    if (!symbol.isEmpty()) {
      const QPixmap icon = Symbols::pixmap(symbol, 14, ThemeColors::textSecondary(), dpr);
      p->drawPixmap(QRectF(r.left() + 10 + 9, r.center().y() - 7, 14, 14), icon, QRectF(icon.rect()));
    }
    QRect text = r.adjusted(10 + 32 + 11, 0, -10, 0);
    // Trailing accessory.
    const QString chip = index.data(kChip).toString();
    const QString accessory = index.data(kAccessory).toString();
    const QFont small = qvFont(11, QFont::Medium);
    const QFontMetrics fm(small);
    p->setFont(small);
    if (!chip.isEmpty()) {
      const QRect box(text.right() - fm.horizontalAdvance(chip) - 12, r.center().y() - 9, fm.horizontalAdvance(chip) + 12, 18);
      QPainterPath path;
      path.addRoundedRect(QRectF(box), 4, 4);
      p->fillPath(path, ThemeColors::color(ThemeColors::Role::fillSubtle));
      p->setPen(ThemeColors::textTertiary());
      p->drawText(box, Qt::AlignCenter, chip);
      text.setRight(box.left() - 8);
    } else if (!accessory.isEmpty()) {
      const int w = fm.horizontalAdvance(accessory);
      p->setPen(ThemeColors::textTertiary());
      p->drawText(QRect(text.right() - w, r.top(), w, r.height()), Qt::AlignVCenter, accessory);
      text.setRight(text.right() - w - 8);
    }
    const QString subtitle = index.data(kSubtitle).toString();
    const QFont titleFont = qvFont(Tokens::Type::body, QFont::Medium);
    p->setFont(titleFont);
    p->setPen(ThemeColors::textPrimary());
    const QString title = QFontMetrics(titleFont).elidedText(index.data(kTitle).toString(), Qt::ElideRight, text.width());
    if (subtitle.isEmpty()) {
      p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, title);
    } else {
      p->drawText(QRect(text.left(), r.top() + 6, text.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, title);
      const QFont subFont = qvFont(Tokens::Type::small, QFont::Medium);
      p->setFont(subFont);
      p->setPen(ThemeColors::textTertiary());
      p->drawText(QRect(text.left(), r.top() + 24, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                  QFontMetrics(subFont).elidedText(subtitle, Qt::ElideRight, text.width()));
    }
    p->restore();
  }
};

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
  m_list->setItemDelegate(new PaletteRowDelegate(m_list));
  m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }"));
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
  auto addRow = [&](const QString &title, const QString &subtitle, Kind kind, const QString &id,
                    const QString &symbol, const QString &accessory, const QString &chip) {
    auto *item = new QListWidgetItem(subtitle.isEmpty() ? title : title + QStringLiteral("    ") + subtitle, m_list);
    item->setForeground(subtitle.isEmpty() ? body : detail);
    item->setData(kKind, kind);
    item->setData(kId, id);
    item->setData(kTitle, title);
    item->setData(kSubtitle, subtitle);
    item->setData(kSymbol, symbol);
    item->setData(kAccessory, accessory);
    item->setData(kChip, chip);
    item->setData(Qt::AccessibleTextRole, title);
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
    addRow(c.label, {}, kCommand, c.id, c.symbol, {}, c.hint);
  }
  if (!onlyCommands) {
    auto addItems = [&](const QVector<Item> &items, const QString &title, Kind kind, int limit) {
      int shown = 0;
      for (const Item &item : items) {
        if (shown == limit) break;
        if (!matches(q.query, item.fields)) continue;
        if (shown++ == 0) addHeading(title);
        addRow(item.title, item.subtitle, kind, item.id,
               kind == kProject ? QStringLiteral("square.grid.2x2") : QStringLiteral("photo"),
               kind == kProject ? qvtr("项目") : item.accessory, {});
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
