#include "shots/ShotColumnsPicker.h"

#include "platform/AppBus.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "shots/ColumnsPickerModel.h"
#include "shots/ShotAreaStyle.h"
#include "shots/ShotColumnLayout.h"
#include "ui/Announcement.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace {

// A symbol button of a row (checkbox title area, pin, handle).
class RowButton final : public QAbstractButton {
public:
  RowButton(QWidget *parent, QString symbol, qreal pt, QColor tint, QSize size, qreal degrees = 0)
      : QAbstractButton(parent), m_symbol(std::move(symbol)), m_pt(pt), m_tint(tint), m_degrees(degrees) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.9);
    Symbols::draw(p, QRectF(rect()).adjusted(2, 1, -2, -1), m_symbol, m_pt, m_tint, m_degrees);
  }

private:
  QString m_symbol;
  qreal m_pt;
  QColor m_tint;
  qreal m_degrees;
};

// The title area of a row: checkbox symbol, title; toggles visibility.
class TitleButton final : public QAbstractButton {
public:
  TitleButton(QWidget *parent, const QString &title, QString symbol, QColor tint, qreal symbolPt)
      : QAbstractButton(parent), m_symbol(std::move(symbol)), m_tint(tint), m_pt(symbolPt) {
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(18);
  }
  QSize sizeHint() const override {
    return {QFontMetrics(qvFont(13, QFont::Medium)).horizontalAdvance(text()) + 16 + 9 + 8, 18};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Symbols::draw(p, QRectF(0, 1, 16, 16), m_symbol, m_pt, m_tint);
    p.setFont(qvFont(13, QFont::Medium));
    p.setPen(ThemeColors::textPrimary());
    p.drawText(QRect(16 + 9, 0, width() - 25, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  }

private:
  QString m_symbol;
  QColor m_tint;
  qreal m_pt;
};

QLabel *pickerHeader(const QString &text, QWidget *parent, int extraTop) {
  auto *label = new QLabel(text, parent);
  label->setFont(qvFont(11, QFont::Medium));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ThemeColors::textTertiary());
  label->setPalette(pal);
  label->setContentsMargins(9, 6 + extraTop, 9, 4);
  return label;
}

}  // namespace

ShotColumnsPicker::ShotColumnsPicker(QUuid projectID, QList<ProjectCustomColumn> customColumns, Bindings bindings,
                                     QWidget *parent)
    : QWidget(parent), m_projectID(projectID), m_custom(std::move(customColumns)), m_bindings(std::move(bindings)) {
  setFixedWidth(ShotAreaStyle::columnsPickerWidth);
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(6, 6, 6, 6);
  m_layout->setSpacing(1);
  m_arrangement = TableArrangement::load(scope(), preferences());
  AppBus::instance().observe(QStringLiteral("qv.table.arrangementChanged"), this,
                             [this](const QVariant &object, const QVariantMap &) {
                               if (object.typeId() != QMetaType::QString || object.toString() != scope()) return;
                               m_arrangement = TableArrangement::load(scope(), preferences());
                               rebuildSoon();
                             });
  rebuild();
}

Preferences &ShotColumnsPicker::preferences() const {
  return m_bindings.preferences ? *m_bindings.preferences : Preferences::standard();
}

QString ShotColumnsPicker::scope() const { return m_projectID.toString(QUuid::WithoutBraces).toLower(); }

void ShotColumnsPicker::setCustomColumns(const QList<ProjectCustomColumn> &columns) {
  m_custom = columns;
  rebuild();
}

void ShotColumnsPicker::refresh() { rebuild(); }

QStringList ShotColumnsPicker::customIDs() const {
  QStringList ids;
  for (const auto &c : m_custom) ids.append(ShotColumnIDs::custom(c.id));
  return ids;
}

QString ShotColumnsPicker::titleFor(const QString &columnID) const {
  if (ShotColumnIDs::isCustom(columnID)) {
    for (const auto &c : m_custom)
      if (ShotColumnIDs::custom(c.id) == columnID) return c.name;
    return columnID;
  }
  return m_arrangement.title(columnID);
}

bool ShotColumnsPicker::isColumnShown(const QString &columnID) const {
  if (columnID == QLatin1String(ShotColumnIDs::number)) return true;
  if (columnID == QLatin1String(ShotColumnIDs::thumbnail)) return m_bindings.showThumbnail && m_bindings.showThumbnail();
  if (columnID == QLatin1String(ShotColumnIDs::content)) return m_bindings.showContent && m_bindings.showContent();
  if (ShotColumnIDs::isCustom(columnID)) return m_bindings.isCustomVisible && m_bindings.isCustomVisible(columnID);
  const auto column = ShotColumns::fromRawValue(columnID.mid(4));
  return column && m_bindings.raw && ShotColumnLayout::decodeVisibleColumns(m_bindings.raw()).contains(*column);
}

QWidget *ShotColumnsPicker::rowFor(const QString &columnID) const {
  return findChild<QWidget *>(QStringLiteral("row:") + columnID);
}

void ShotColumnsPicker::toggleVisible(const QString &columnID) {
  if (columnID == QLatin1String(ShotColumnIDs::content)) {
    if (m_bindings.setShowContent) m_bindings.setShowContent(!isColumnShown(columnID));
  } else if (columnID == QLatin1String(ShotColumnIDs::thumbnail)) {
    if (m_bindings.setShowThumbnail) m_bindings.setShowThumbnail(!isColumnShown(columnID));
  } else if (ShotColumnIDs::isCustom(columnID)) {
    if (m_bindings.setCustomVisible) m_bindings.setCustomVisible(columnID, !isColumnShown(columnID));
  } else if (m_bindings.raw && m_bindings.setRaw && m_bindings.orderRaw) {
    m_bindings.setRaw(ColumnsPickerModel::toggledVisible(m_bindings.raw(), m_bindings.orderRaw(), columnID));
  }
  rebuildSoon();
}

void ShotColumnsPicker::togglePinned(const QString &columnID) {
  if (columnID == QLatin1String(ShotColumnIDs::number) || !m_bindings.orderRaw) return;
  commit(ColumnsPickerModel::togglePin(ColumnsPickerModel::orderedIDs(m_bindings.orderRaw(), customIDs(), m_arrangement),
                                       m_arrangement, columnID));
}

void ShotColumnsPicker::dropColumn(const QString &columnID, int gap) {
  if (!m_bindings.orderRaw) return;
  const auto next = ColumnsPickerModel::reorder(
      ColumnsPickerModel::orderedIDs(m_bindings.orderRaw(), customIDs(), m_arrangement), m_arrangement, columnID, gap);
  if (next) commit(*next);
}

bool ShotColumnsPicker::moveFromKeys(const QString &columnID, int key) {
  if (!m_bindings.orderRaw || columnID == QLatin1String(ShotColumnIDs::number)) return false;
  const auto sections = ColumnsPickerModel::sections(m_bindings.orderRaw(), customIDs(), m_arrangement);
  const QStringList &section = m_arrangement.pinned.contains(columnID) ? sections.pinned : sections.others;
  const int at = int(section.indexOf(columnID));
  if (at < 0) return false;
  const int count = int(section.size());
  // The gap it is dropped at, as a drag within its section would: the next one up or down, or an end.
  const int gap = key == Qt::Key_Up ? at - 1 : key == Qt::Key_Down ? at + 2 : key == Qt::Key_Home ? 0 : count;
  if (gap < 0 || gap > count || gap == at || gap == at + 1) return true;  // already there
  m_keysTo = KeysTo{columnID, QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
  dropColumn(columnID, gap);
  return true;
}

void ShotColumnsPicker::commit(const TableArrangement &next) {
  m_arrangement = next;
  m_arrangement.save(scope(), preferences());
  if (m_bindings.orderRaw && m_bindings.setOrderRaw)
    if (const auto text = ColumnsPickerModel::changedOrderRaw(next.order, m_bindings.orderRaw()))
      m_bindings.setOrderRaw(*text);
  rebuildSoon();
}

void ShotColumnsPicker::rebuildSoon() {
  // Once for the changes of one turn (a save heard back and the commit itself).
  if (std::exchange(m_rebuildQueued, true)) return;
  QTimer::singleShot(0, this, [this] {
    if (m_rebuildQueued) rebuild();
  });
}

void ShotColumnsPicker::rebuild() {
  m_rebuildQueued = false;
  // A column moved from the keys keeps them: its new row's control takes them before the old rows go.
  const std::optional<KeysTo> keysTo = std::exchange(m_keysTo, std::nullopt);
  QWidget *keysTarget = nullptr;
  QString keysHeard;
  // A pressed row goes away: the keys (Escape) stay with the popover holding the picker.
  if (QWidget *focus = QApplication::focusWidget(); !keysTo && focus && isAncestorOf(focus)) {
    QWidget *holder = parentWidget();
    while (holder && holder->objectName() != QLatin1String("Popover")) holder = holder->parentWidget();
    if (holder) holder->setFocus(Qt::OtherFocusReason);
  }
  const auto old = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
  const auto dropOld = [&old] {
    for (QWidget *w : old) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
  };
  if (!keysTo) dropOld();
  while (m_layout->count() > 0) delete m_layout->takeAt(0);
  m_dropRow = nullptr;
  const QString orderRaw = m_bindings.orderRaw ? m_bindings.orderRaw() : QString();
  const auto sections = ColumnsPickerModel::sections(orderRaw, customIDs(), m_arrangement);

  const auto addRow = [&, this](const QString &id, int index, int count) {
    const bool number = id == QLatin1String(ShotColumnIDs::number);
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("row:") + id);
    row->setProperty("columnIndex", index);
    row->setAttribute(Qt::WA_Hover);
    row->installEventFilter(this);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(9, 6, 9, 6);
    h->setSpacing(0);
    const QString title = titleFor(id);
    if (number) {
      auto *lock = new QLabel(row);
      lock->setPixmap(Symbols::pixmap(QStringLiteral("lock.fill"), 10, ThemeColors::color(ThemeColors::Role::textTertiary, 0.7),
                                      devicePixelRatioF()));
      lock->setFixedWidth(16);
      lock->setToolTip(qvtr("始终显示"));
      h->addWidget(lock);
      h->addSpacing(9);
      auto *label = new QLabel(title, row);
      label->setFont(qvFont(13, QFont::Medium));
      h->addWidget(label, 1);
    } else {
      const bool shown = isColumnShown(id);
      auto *toggle = new TitleButton(row, title, shown ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"),
                                     shown ? ThemeColors::accent() : ThemeColors::textTertiary(), 14);
      toggle->setObjectName(QStringLiteral("toggle"));
      toggle->setCheckable(true);
      toggle->setChecked(shown);
      connect(toggle, &QAbstractButton::clicked, this, [this, id] { toggleVisible(id); });
      toggle->setProperty("columnID", id);
      toggle->installEventFilter(this);
      h->addWidget(toggle, 1);
      if (keysTo && keysTo->columnID == id) keysTarget = toggle;
    }
    const bool pinned = number || m_arrangement.pinned.contains(id);
    auto *pin = new RowButton(row, pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"), 11,
                              pinned ? ThemeColors::textPrimary() : ThemeColors::color(ThemeColors::Role::textTertiary, 0.65),
                              QSize(24, 18), 45);
    pin->setObjectName(QStringLiteral("pin"));
    const QString pinTip = number ? qvtr("镜号始终固定在最左") : (pinned ? qvtr("取消固定") : qvtr("固定到左侧"));
    pin->setToolTip(pinTip);
    // Read apart from its row, the pin names its column.
    pin->setAccessibleName(number ? pinTip : pinned ? qvtr("取消固定：%@", title) : qvtr("固定到左侧：%@", title));
    pin->setEnabled(!number);
    connect(pin, &QAbstractButton::clicked, this, [this, id] { togglePinned(id); });
    pin->setProperty("columnID", id);
    pin->installEventFilter(this);
    h->addWidget(pin);
    if (keysTo && keysTo->columnID == id) {
      if (keysTo->control == pin->objectName()) keysTarget = pin;
      keysHeard = qvtr("已移到第 %lld / %lld 位", qint64(index + 1), qint64(count));
    }
    auto *handle = new RowButton(row, QStringLiteral("line.3.horizontal"), 12,
                                 ThemeColors::color(ThemeColors::Role::textTertiary, number ? 0.0 : 0.65), QSize(22, 18));
    handle->setObjectName(QStringLiteral("handle"));
    handle->setProperty("columnID", id);
    handle->setToolTip(qvtr("拖动调整列顺序"));
    handle->setAccessibleName(qvtr("拖动调整列顺序"));
    handle->setEnabled(!number);
    handle->setCursor(Qt::OpenHandCursor);
    handle->setFocusPolicy(Qt::NoFocus);  // the pointer's; Alt with the arrows, Home or End on the row moves it
    handle->installEventFilter(this);
    h->addWidget(handle);
    m_layout->addWidget(row);
  };

  m_layout->addWidget(pickerHeader(qvtr("固定在左侧"), this, 0));
  addRow(QString::fromLatin1(ShotColumnIDs::number), -1, 0);
  for (int i = 0; i < sections.pinned.size(); ++i) addRow(sections.pinned[i], i, int(sections.pinned.size()));
  m_layout->addWidget(pickerHeader(qvtr("其他列"), this, 6));
  for (int i = 0; i < sections.others.size(); ++i) addRow(sections.others[i], i, int(sections.others.size()));

  if (m_bindings.onAddColumn) {
    const bool full = m_custom.size() >= 10;
    m_layout->addWidget(pickerHeader(full ? qvtr("添加列 · 已满 10 个") : qvtr("添加列"), this, 6));
    const QString tip = full ? qvtr("最多 10 个自定义列") : qvtr("给这个项目加一列，全队可见");
    for (const auto &[type, title, symbol] : {std::tuple{QStringLiteral("text"), qvtr("文本列"), QStringLiteral("text.alignleft")},
                                              std::tuple{QStringLiteral("select"), qvtr("单选列"), QStringLiteral("checklist")}}) {
      auto *add = new TitleButton(this, title, symbol, ThemeColors::textTertiary(), 12);
      add->setObjectName(QStringLiteral("add-") + type);
      add->setToolTip(tip);
      add->setEnabled(!full);
      add->setContentsMargins(9, 6, 9, 6);
      add->setFixedHeight(30);
      if (full) {
        auto *fade = new QGraphicsOpacityEffect(add);
        fade->setOpacity(0.45);
        add->setGraphicsEffect(fade);
      }
      const QString t = type;
      connect(add, &QAbstractButton::clicked, this, [this, t] {
        if (m_bindings.onAddColumn) m_bindings.onAddColumn(t);
      });
      auto *wrap = new QWidget(this);
      auto *wh = new QHBoxLayout(wrap);
      wh->setContentsMargins(9, 0, 9, 0);
      wh->addWidget(add);
      m_layout->addWidget(wrap);
    }
  }
  adjustSize();
  update();
  if (keysTo) {
    if (keysTarget) keysTarget->setFocus(Qt::OtherFocusReason);
    dropOld();
    if (keysTarget && !keysHeard.isEmpty()) Announcement::announce(keysTarget, keysHeard);
  }
}

bool ShotColumnsPicker::eventFilter(QObject *watched, QEvent *event) {
  auto *w = qobject_cast<QWidget *>(watched);
  if (!w) return false;
  if (event->type() == QEvent::KeyPress && w->objectName() != QLatin1String("handle") && w->property("columnID").isValid()) {
    // Alt with Up, Down, Home or End on a column's row moves the column within its section, as the table's rows move.
    const auto *key = static_cast<QKeyEvent *>(event);
    const int k = key->key();
    if (key->modifiers() == Qt::AltModifier && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Home || k == Qt::Key_End))
      return moveFromKeys(w->property("columnID").toString(), k);
  }
  if (w->objectName() == QLatin1String("handle") && w->isEnabled()) {
    if (event->type() == QEvent::MouseButtonPress) {
      m_dragging = w->property("columnID").toString();
      m_dropGap.reset();
      return true;
    }
    if (event->type() == QEvent::MouseMove && m_dragging) {
      const QPoint at = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
      m_dropRow = nullptr;
      m_dropGap.reset();
      const bool draggedPinned = m_arrangement.pinned.contains(*m_dragging);
      for (QWidget *row : findChildren<QWidget *>()) {
        if (!row->objectName().startsWith(QLatin1String("row:")) || !row->geometry().contains(at)) continue;
        const QString id = row->objectName().mid(4);
        if (id == QLatin1String(ShotColumnIDs::number) || m_arrangement.pinned.contains(id) != draggedPinned) break;
        const int index = row->property("columnIndex").toInt();
        m_dropBelow = at.y() - row->y() > 15;
        m_dropGap = index + (m_dropBelow ? 1 : 0);
        m_dropRow = row;
      }
      update();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
      const QString id = *m_dragging;
      const auto gap = m_dropGap;
      m_dragging.reset();
      m_dropGap.reset();
      m_dropRow = nullptr;
      if (gap) dropColumn(id, *gap);
      update();
      return true;
    }
  }
  if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
  return false;
}

void ShotColumnsPicker::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), ThemeColors::surface());
  for (QWidget *row : findChildren<QWidget *>()) {
    if (!row->objectName().startsWith(QLatin1String("row:")) || !row->underMouse() || m_dragging) continue;
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::fillSelected());
    p.drawRoundedRect(QRectF(row->geometry()), 8, 8);
  }
  if (m_dropRow) {
    const QRect r = m_dropRow->geometry();
    const qreal y = m_dropBelow ? r.bottom() : r.top();
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::accent());
    p.drawRoundedRect(QRectF(r.left() + 6, y - 1, r.width() - 12, 2), 1, 1);
  }
}

void ShotColumnsPicker::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_arrangement = TableArrangement::load(scope(), preferences());
  rebuild();
}
