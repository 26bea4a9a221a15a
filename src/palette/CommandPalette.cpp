#include "palette/CommandPalette.h"

#include "palette/PaletteCandidates.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 580;
constexpr int kHeight = 500;
constexpr int kBarHeight = 54;
constexpr int kBarPadding = 18;
constexpr qreal kFieldSize = 15;
constexpr qreal kHeadingSize = 11;
constexpr QSize kThumb(32, 18);
constexpr int kDot = 6;
const MotionCurve kHighlightSlide = MotionCurve::spring(0.24, 0.86);
const MotionCurve kRowScroll = MotionCurve::easeOut(120);
enum Role { kKind = Qt::UserRole + 1, kId, kTitle, kSubtitle, kSymbol, kAccessory, kChip, kStatus, kThumbKey, kImage };
enum Kind { kHeading, kCommand, kProject, kShot, kEmpty };

QString thumbKey(const QString &id, const QString &path) { return id + u'\n' + path; }

// The shot's thumbnail: the reference image (or the grey "photo" placeholder) in a 32 × 18 rounded
// frame with a thin outline, and the status dot over its bottom-right corner.
void paintShotThumbnail(QPainter *p, const QRectF &frame, const QImage &image, const QColor &status, qreal dpr) {
  QPainterPath clip;
  clip.addRoundedRect(frame, 3, 3);
  p->save();
  p->setClipPath(clip);
  if (!image.isNull()) {
    const QSizeF scaled = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
    p->drawImage(QRectF(frame.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), image);
  } else {
    p->fillRect(frame, ThemeColors::fillSubtle());
    const QPixmap icon = Symbols::pixmap(QStringLiteral("photo"), 9, ThemeColors::textTertiary(), dpr);
    p->drawPixmap(QRectF(frame.center() - QPointF(4.5, 4.5), QSizeF(9, 9)), icon, QRectF(icon.rect()));
  }
  p->restore();
  KitPaint::strokeInside(*p, frame, 3, Tokens::Line::hairline, KitPaint::withAlpha(ThemeColors::border(), 0.6));
  const QRectF dot(frame.right() - kDot + 2, frame.bottom() - kDot + 2, kDot, kDot);
  p->setPen(Qt::NoPen);
  p->setBrush(status);
  p->drawEllipse(dot);
  p->setPen(QPen(ThemeColors::surface(), 1));
  p->setBrush(Qt::NoBrush);
  p->drawEllipse(dot.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The result rows: symbol column, title over an optional subtitle, and the trailing accessory
// (a hint chip, "项目", or a shot's film symbol and status) on the hover fill of the highlighted row.
class PaletteRowDelegate final : public QStyledItemDelegate {
public:
  // `highlight`: where the one sliding highlight stands, in the list's viewport.
  PaletteRowDelegate(std::function<QRectF()> highlight, QObject *parent)
      : QStyledItemDelegate(parent), m_highlight(std::move(highlight)) {}

  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    switch (index.data(kKind).toInt()) {
      case kHeading: return {option.rect.width(), 12 + QFontMetrics(qvFont(kHeadingSize, QFont::Medium)).height() + 4};
      case kEmpty: return {option.rect.width(), 60};
      default: return {option.rect.width(), index.data(kSubtitle).toString().isEmpty() ? 34 : 46};
    }
  }

  void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = option.rect.adjusted(8, 0, -8, 0);
    const int kind = index.data(kKind).toInt();
    if (kind == kHeading || kind == kEmpty) {
      p->setFont(kind == kHeading ? qvFont(kHeadingSize, QFont::Medium) : qvFont(Tokens::Type::secondary, QFont::Medium));
      p->setPen(ThemeColors::textTertiary());
      // A heading stands 12 below the row above and 4 above its first row.
      p->drawText(kind == kHeading ? r.adjusted(10, 12, -10, -4) : r.adjusted(10, 0, -10, 0),
                  (kind == kHeading ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
      p->restore();
      return;
    }
    // Each row draws its share of the highlight, which slides from row to row.
    if (const QRectF h = m_highlight(); h.height() > 0 && h.intersects(QRectF(option.rect))) {
      p->save();
      p->setClipRect(option.rect);
      QPainterPath path;
      path.addRoundedRect(QRectF(r.left(), h.top(), r.width(), h.height()), 8, 8);
      p->fillPath(path, ThemeColors::fillHover());
      p->restore();
    }
    const qreal dpr = p->device()->devicePixelRatioF();
    const QRectF iconColumn(r.left() + 10, r.center().y() - kThumb.height() / 2.0 + 0.5, kThumb.width(), kThumb.height());
    if (kind == kShot) {
      paintShotThumbnail(p, iconColumn, index.data(kImage).value<QImage>(), index.data(kStatus).value<QColor>(), dpr);
    } else if (const QString symbol = index.data(kSymbol).toString(); !symbol.isEmpty()) {
      const QPixmap icon = Symbols::pixmap(symbol, 14, ThemeColors::textSecondary(), dpr);
      p->drawPixmap(QRectF(iconColumn.center() - QPointF(7, 7), QSizeF(14, 14)), icon, QRectF(icon.rect()));
    }
    QRect text = r.adjusted(10 + kThumb.width() + 11, 0, -10, 0);
    // Trailing accessory.
    const QString chip = index.data(kChip).toString();
    const QString accessory = index.data(kAccessory).toString();
    const QFont small = qvFont(11, QFont::Medium);
    const QFontMetrics fm(small);
    p->setFont(small);
    p->setPen(ThemeColors::textTertiary());
    if (!chip.isEmpty()) {
      const QRect box(text.right() - fm.horizontalAdvance(chip) - 12, r.center().y() - 9, fm.horizontalAdvance(chip) + 12, 18);
      QPainterPath path;
      path.addRoundedRect(QRectF(box), 4, 4);
      p->fillPath(path, ThemeColors::fillSubtle());
      p->drawText(box, Qt::AlignCenter, chip);
      text.setRight(box.left() - 8);
    } else if (!accessory.isEmpty()) {
      const int w = fm.horizontalAdvance(accessory);
      p->drawText(QRect(text.right() - w, r.top(), w, r.height()), Qt::AlignVCenter, accessory);
      text.setRight(text.right() - w - 8);
      if (kind == kShot) {
        const QPixmap film = Symbols::pixmap(QStringLiteral("film"), 10, ThemeColors::textTertiary(), dpr);
        p->drawPixmap(QRectF(text.right() + 8 - 4 - 10, r.center().y() - 5, 10, 10), film, QRectF(film.rect()));
        text.setRight(text.right() - 4 - 10);
      }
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

private:
  std::function<QRectF()> m_highlight;
};

// The chromeless buttons of the search bar: the clear symbol, and the outlined "esc" key.
class BarButton final : public QAbstractButton {
public:
  explicit BarButton(QString symbol, QWidget *parent = nullptr) : QAbstractButton(parent), m_symbol(std::move(symbol)) {
    setFixedSize(20, 20);
    setFocusPolicy(Qt::NoFocus);
  }
  explicit BarButton(const QString &text, const QFont &font, QWidget *parent = nullptr) : QAbstractButton(parent) {
    setText(text);
    setFont(font);
    setFixedSize(QFontMetrics(font).horizontalAdvance(text) + 12, 20);
    setFocusPolicy(Qt::NoFocus);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_symbol.isEmpty()) {
      Symbols::draw(p, QRectF(rect()), m_symbol, 14, ThemeColors::textTertiary());
      return;
    }
    KitPaint::strokeInside(p, QRectF(rect()), 5, Tokens::Line::regular, ThemeColors::border());
    p.setPen(ThemeColors::textTertiary());
    p.drawText(rect(), Qt::AlignCenter, text());
  }

private:
  QString m_symbol;
};

// A widget drawn by one function (the bar's magnifying glass, the hairline under the bar).
class Painted final : public QWidget {
public:
  explicit Painted(std::function<void(QPainter &, const QRectF &)> draw) : m_draw(std::move(draw)) {}

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_draw(p, QRectF(rect()));
  }

private:
  std::function<void(QPainter &, const QRectF &)> m_draw;
};

}  // namespace

CommandPalette::CommandPalette(Inputs inputs, QWidget *parent) : QWidget(parent), m_in(std::move(inputs)) {
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);

  auto *bar = new QWidget;
  bar->setFixedHeight(kBarHeight);
  auto *h = new QHBoxLayout(bar);
  h->setContentsMargins(kBarPadding, 0, kBarPadding, 0);
  h->setSpacing(10);
  auto *glass = new Painted([](QPainter &p, const QRectF &r) {
    Symbols::draw(p, r, QStringLiteral("magnifyingglass"), kFieldSize, ThemeColors::textTertiary());
  });
  glass->setFixedSize(18, 18);
  h->addWidget(glass);
  m_field = new TextField({QString(), kFieldSize, QFont::Medium});
  m_field->installEventFilter(this);
  h->addWidget(m_field, 1);
  m_clear = new BarButton(QStringLiteral("xmark.circle.fill"));
  m_clear->setAccessibleName(qvtr("清除"));
  m_clear->hide();
  h->addWidget(m_clear);
  m_esc = new BarButton(QStringLiteral("esc"), qvFont(10.5, QFont::Medium));
  m_esc->setToolTip(qvtr("关闭（Esc）"));
  m_esc->setAccessibleName(qvtr("关闭（Esc）"));
  h->addWidget(m_esc);
  v->addWidget(bar);
  connect(m_clear, &QAbstractButton::clicked, this, [this] { setQuery(QString()); });
  connect(m_esc, &QAbstractButton::clicked, this, [this] {
    if (m_in.close) m_in.close();
  });

  auto *hairline = new Painted([](QPainter &p, const QRectF &r) {
    p.fillRect(QRectF(0, 0, r.width(), Tokens::Line::hairline), KitPaint::withAlpha(ThemeColors::border(), 0.7));
  });
  hairline->setFixedHeight(1);
  v->addWidget(hairline);

  m_list = new QListWidget;
  m_list->setAccessibleName(qvtr("搜索"));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setFont(qvFont(Tokens::Type::body));
  m_list->setFocusPolicy(Qt::NoFocus);
  m_list->setMouseTracking(true);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setAutoScroll(false);  // the palette scrolls to the highlighted row itself, eased
  const auto repaintList = [this](qreal) { m_list->viewport()->update(); };
  m_highlightTop = Motion::value(this, "highlightTop", 0, repaintList);
  m_highlightHeight = Motion::value(this, "highlightHeight", 0, repaintList);
  m_list->setItemDelegate(new PaletteRowDelegate(
      [this] {
        return QRectF(0, m_highlightTop->value() - m_list->verticalScrollBar()->value(), 1, m_highlightHeight->value());
      },
      m_list));
  connect(m_list, &QListWidget::currentRowChanged, this, &CommandPalette::followCurrentRow);
  m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }"));
  // Rows read as list items whose press runs them, headings as headings (an item view's own cells
  // offer only a selection toggle).
  static const KitAccessibility::Control rows{
      .role = QAccessible::List,
      .parts = [](const QWidget *w) {
        const auto *list = static_cast<const QListWidget *>(w);
        QList<KitAccessibility::Part> parts;
        for (int i = 0; i < list->count(); ++i) {
          const QListWidgetItem *item = list->item(i);
          const int kind = item->data(kKind).toInt();
          const bool row = kind != kHeading && kind != kEmpty;
          const QVariant name = item->data(Qt::AccessibleTextRole);
          const QRect rect = list->visualItemRect(item).intersected(list->viewport()->rect());
          parts.append({.role = row ? QAccessible::ListItem : QAccessible::Heading,
                        .name = name.isValid() ? name.toString() : item->text(),
                        .rect = rect.translated(list->viewport()->pos()),
                        .pressable = row});
        }
        return parts;
      },
      .pressPart = [](QWidget *w, int index) {
        auto *list = static_cast<QListWidget *>(w);
        CommandPalette *palette = nullptr;
        for (QWidget *at = w->parentWidget(); at && !palette; at = at->parentWidget())
          palette = qobject_cast<CommandPalette *>(at);
        if (!palette || index < 0 || index >= list->count()) return;
        const int kind = list->item(index)->data(kKind).toInt();
        if (kind == kHeading || kind == kEmpty) return;
        list->setCurrentRow(index);
        palette->runCurrent();
      }};
  KitAccessibility::describe(m_list, rows);
  auto *listBox = new QVBoxLayout;
  listBox->setContentsMargins(0, 0, 0, Tokens::Space::sm);  // 6 under the last row only
  listBox->addWidget(m_list);
  v->addLayout(listBox, 1);
  connect(m_field, &QLineEdit::textChanged, this, [this] { rebuild(); });
  connect(m_list, &QListWidget::itemActivated, this, [this] { runCurrent(); });
  connect(m_list, &QListWidget::itemClicked, this, [this] { runCurrent(); });
  // The pointer moves the highlight; leaving a row keeps it.
  connect(m_list, &QListWidget::itemEntered, this, [this](QListWidgetItem *item) {
    if (item->flags() & Qt::ItemIsSelectable) m_list->setCurrentItem(item);
  });
  connect(&Theme::instance(), &Theme::changed, this, [this] { rebuild(); });
  rebuild();
}

QSize CommandPalette::sizeHint() const { return {kWidth, kHeight}; }

void CommandPalette::setQuery(const QString &text) {
  m_field->setText(text);
  rebuild();
}

void CommandPalette::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  rebuild();
  m_field->setFocus(Qt::OtherFocusReason);
}

void CommandPalette::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  // Every showing starts with an empty field and the first row highlighted.
  if (!event->spontaneous() && !m_field->text().isEmpty()) m_field->clear();
}

void CommandPalette::rebuild() {
  using namespace CommandPaletteLogic;
  const ParsedQuery q = parseQuery(m_field->text());
  const bool project = m_in.hasProject && m_in.hasProject();
  m_field->setPlaceholderText(project ? qvtr("搜镜头 / 项目，或输入 > 执行命令…") : qvtr("搜索项目、镜头…"));
  m_clear->setVisible(!m_field->text().isEmpty());
  m_list->clear();
  const QColor heading = ThemeColors::color(ThemeColors::Role::textTertiary);
  const QColor body = ThemeColors::color(ThemeColors::Role::textPrimary);
  const QColor detail = ThemeColors::color(ThemeColors::Role::textSecondary);
  // Headings only over an empty search (">" alone counts as empty; a line break does not).
  const bool headings = q.query.isEmpty();
  auto addHeading = [&](const QString &title) {
    if (!headings) return;
    auto *item = new QListWidgetItem(title, m_list);
    item->setFlags(Qt::NoItemFlags);
    item->setFont(qvFont(kHeadingSize, QFont::Medium));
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
    return item;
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
    int shown = 0;
    for (const Item &item : m_in.projects ? m_in.projects() : QVector<Item>{}) {
      if (shown == kProjectLimit) break;
      if (!matches(q.query, item.fields)) continue;
      if (shown++ == 0) addHeading(qvtr("最近项目"));
      addRow(item.title, item.subtitle, kProject, item.id, QStringLiteral("square.grid.2x2"), qvtr("项目"), {});
    }
    shown = 0;
    for (const Item &item : !headings && m_in.shots ? m_in.shots() : QVector<Item>{}) {
      if (shown == kShotLimit) break;
      if (!matches(q.query, item.fields)) continue;
      ++shown;
      // One line of the plain text; the markup is rendered only for the rows shown.
      const QString title = PaletteCandidates::shotTitle(item.title).section(u'\n', 0, 0).trimmed();
      const ShotStatus status = item.status.value_or(ShotStatus::pending);
      QListWidgetItem *row = addRow(title, item.subtitle, kShot, item.id, {}, displayName(status), {});
      row->setData(kStatus, shotStatusColor(status));
      if (!item.imagePath.isEmpty()) requestThumbnail(row, item.id, item.imagePath);
    }
  }
  if (m_list->count() == 0) {
    const bool blank = m_field->text().trimmed().isEmpty();
    auto *item = new QListWidgetItem(blank ? qvtr("输入关键词搜命令、项目或镜头") : qvtr("没有匹配的结果"), m_list);
    item->setFlags(Qt::NoItemFlags);
    item->setForeground(heading);
    item->setData(kKind, kEmpty);
  }
  m_list->verticalScrollBar()->setValue(0);
  m_instantHighlight = true;
  moveSelection(0);
  m_instantHighlight = false;
  if (m_list->currentRow() < 0) m_highlightHeight->setValue(0);
}

void CommandPalette::followCurrentRow(int row) {
  QListWidgetItem *item = m_list->item(row);
  if (!item) return;
  QScrollBar *bar = m_list->verticalScrollBar();
  const QRect rect = m_list->visualItemRect(item);
  const int top = rect.top() + bar->value();
  const MotionCurve slide = m_instantHighlight ? MotionCurve::instant() : kHighlightSlide;
  m_highlightTop->animateTo(top, slide);
  m_highlightHeight->animateTo(rect.height(), slide);
  // Just enough scrolling to show the row, from where a running scroll is headed.
  const MotionValue *scrolling = Motion::find(bar, "motion-scroll");
  const int from = scrolling && scrolling->isRunning() ? qRound(scrolling->target()) : bar->value();
  const int view = m_list->viewport()->height();
  int to = from;
  if (top < from) to = top;
  else if (top + rect.height() > from + view) to = top + rect.height() - view;
  if (to != from) Motion::scroll(bar, to, m_instantHighlight ? MotionCurve::instant() : kRowScroll);
}

void CommandPalette::requestThumbnail(QListWidgetItem *item, const QString &id, const QString &path) {
  const QString key = thumbKey(id, path);
  item->setData(kThumbKey, key);
  if (const auto hit = m_thumbnails.constFind(key); hit != m_thumbnails.constEnd()) {
    item->setData(kImage, *hit);
    return;
  }
  if (!m_in.thumbnail || m_asked.contains(key)) return;
  m_asked.insert(key);
  QPointer<CommandPalette> self(this);
  m_in.thumbnail(id, path, [self, key](const QImage &image) {
    if (self) self->thumbnailArrived(key, image);
  });
}

void CommandPalette::thumbnailArrived(const QString &key, const QImage &image) {
  m_thumbnails.insert(key, image);
  for (int i = 0; i < m_list->count(); ++i) {
    QListWidgetItem *item = m_list->item(i);
    if (item->data(kThumbKey).toString() == key) item->setData(kImage, image);
  }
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
    // With Shift, Control, Alt or Meta held the keys are the field's (the keypad flag does not count).
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
      return QWidget::eventFilter(watched, event);
    switch (key->key()) {
      case Qt::Key_Down: moveSelection(1); return true;
      case Qt::Key_Up: moveSelection(-1); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (!key->isAutoRepeat()) runCurrent();  // a held Return runs the row once
        return true;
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
  path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  p.fillPath(path, ThemeColors::color(ThemeColors::Role::surface));
  KitPaint::strokeInside(p, QRectF(rect()), kCornerRadius, Tokens::Line::hairline, ThemeColors::color(ThemeColors::Role::border));
}
