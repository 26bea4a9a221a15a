/*
 * Shows the current option on a button-like face and offers the others in a floating list. Mouse,
 * keyboard and accessibility open the list through openMenu(), which creates a PickerMenu and a
 * FloatingMenuHandle; a choice comes back through pick(), which stores it, tells the owner and
 * closes the list. m_handle is the open state: it is set while a list is up and null otherwise.
 * Focus stays on the face, which steers the list's highlight, and m_openProgress eases the face
 * between its closed and open look.
 */
#include "ui/SettingsPicker.h"

#include "ui/Motion.h"

#include <QKeyEvent>

#include "ui/Fonts.h"
#include "ui/HoverRowList.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/ThemeColors.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// The values up to radius shape the face, those from rowHeight to rowPadding and rowRadius the
// list, and gap, margin and shadow go to the floating handle.
struct PickerStyle {
  int paddingH = 11;
  int height = 28;
  int spacing = 8;
  int minGap = 4;
  qreal chevron = 9.5;
  qreal radius = Tokens::Radius::control;
  int rowHeight = 30;
  int inset = 4;
  int rowPadding = 10;
  qreal rowRadius = Tokens::Radius::row;
  int gap = 6;
  int margin = 32;
  ShadowSpec shadow{QColor(0, 0, 0, 31), 12, {0, 4}};
};
const PickerStyle kPicker;

// The list of the picker.
class PickerMenu final : public HoverRowList {
public:
  // The list works on its own copies, so it does not follow later changes in the picker;
  // openMenu() builds a new one each time.
  PickerMenu(QList<SettingsPicker::Option> options, QVariant selection, std::function<void(const QVariant &)> onPick)
      : m_options(std::move(options)), m_selection(std::move(selection)), m_onPick(std::move(onPick)) {
    setMouseTracking(true);
    // Focus must stay on the face, whose keyPressEvent() drives this list.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    static const KitAccessibility::Control accessible{
        .role = QAccessible::PopupMenu,
        .parts =
            [](const QWidget *w) {
              const auto *menu = static_cast<const PickerMenu *>(w);
              // The parts are built anew on every request, so their rectangles fit the current
              // width.
              QList<KitAccessibility::Part> parts;
              for (int i = 0; i < menu->m_options.size(); ++i)
                parts.append({.role = QAccessible::MenuItem,
                              .name = menu->m_options[i].second,
                              .rect = menu->rowRect(i),
                              .checkable = true,
                              .checked = menu->m_options[i].first == menu->m_selection});
              return parts;
            },
        .pressPart =
            [](QWidget *w, int index) {
              auto *menu = static_cast<PickerMenu *>(w);
              if (index < menu->m_options.size() && menu->m_onPick) menu->m_onPick(menu->m_options[index].first);
            }};
    KitAccessibility::describe(this, accessible);
  }

protected:
  int rowCount() const override { return int(m_options.size()); }
  QRect rowRect(int i) const {
    // In a 200 px wide list, row 2 starts at y = 4 + 2 * 30 = 64 and is 192 px wide.
    return QRect(kPicker.inset, kPicker.inset + i * kPicker.rowHeight, width() - 2 * kPicker.inset, kPicker.rowHeight);
  }
  int rowAt(const QPoint &p) const override {
    for (int i = 0; i < m_options.size(); ++i)
      if (rowRect(i).contains(p)) return i;
    // A point on the inset around the rows belongs to no row.
    return -1;
  }
  void pickRow(int row) override {
    if (m_onPick) m_onPick(m_options[row].first);
  }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::fillRounded(p, rect(), Tokens::Radius::card, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), Tokens::Radius::card, Tokens::Line::regular, ThemeColors::border());
    p.setFont(qvFont(Tokens::Type::body));
    for (int i = 0; i < m_options.size(); ++i) {
      const QRectF r = rowRect(i);
      if (i == hoveredRow()) KitPaint::fillRounded(p, r, kPicker.rowRadius, ThemeColors::fillHover());
      qreal right = r.right() - kPicker.rowPadding;
      if (m_options[i].first == m_selection) {
        const qreal w = Tokens::Type::small;
        Symbols::draw(p, QRectF(right - w, r.top(), w, r.height()), QString::fromLatin1(SymbolNames::checkmark),
                      Tokens::Type::small, ThemeColors::textPrimary());
        // Moving the right end inward keeps a long title from running under the checkmark.
        right -= w + Tokens::Space::md;
      }
      p.setPen(ThemeColors::textPrimary());
      p.drawText(QRectF(r.left() + kPicker.rowPadding, r.top(), right - r.left() - kPicker.rowPadding, r.height()),
                 Qt::AlignVCenter | Qt::AlignLeft, m_options[i].second);
    }
  }

private:
  QList<SettingsPicker::Option> m_options;
  QVariant m_selection;
  std::function<void(const QVariant &)> m_onPick;
};

QFont faceFont() { return qvFont(Tokens::Type::secondary, QFont::Medium); }

// The least room between the face's title and its chevron: the spacing on both sides of the gap.
qreal titleToChevron() { return 2 * kPicker.spacing + kPicker.minGap; }

}  // namespace

SettingsPicker::SettingsPicker(QList<Option> options, const QVariant &selection, int minWidth, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_selection(selection), m_minWidth(minWidth) {
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::StrongFocus);
  // With a fixed policy the size hint is the size, so the face changes width only when the hint is
  // asked for again.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  KitAccessibility::describe(this, KitAccessibility::picker<SettingsPicker, &SettingsPicker::currentTitle, &SettingsPicker::toggleMenu, &SettingsPicker::isOpen>());
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

SettingsPicker::~SettingsPicker() {
  // An open list does not outlive its face.
  if (m_handle) m_handle->close(false);
}

QString SettingsPicker::currentTitle() const {
  for (const Option &o : m_options)
    if (o.first == m_selection) return o.second;
  // A selection that matches no option shows as an empty title.
  return {};
}

// This does not call onSelectionChanged, so an owner can set the value without being notified of
// its own change. The width follows the title, hence the new geometry as well as the repaint.
void SettingsPicker::setSelection(const QVariant &selection) {
  m_selection = selection;
  updateGeometry();
  update();
}

QSize SettingsPicker::sizeHint() const {
  const qreal text = QFontMetricsF(faceFont()).horizontalAdvance(currentTitle());
  // A title 60 px wide needs 60 + 20 + 9.5 = 89.5, rounded up to 90, plus 22 of padding: 112 px,
  // unless the minimum width is larger.
  const int w = qCeil(text + titleToChevron() + kPicker.chevron) + 2 * kPicker.paddingH;
  return {std::max(w, m_minWidth), kPicker.height};
}

QSize SettingsPicker::menuSize() const {
  // The list is at least as wide as the face; five options make it 5 * 30 + 8 = 158 px high.
  return {std::max(width(), m_minWidth), kPicker.rowHeight * int(m_options.size()) + 2 * kPicker.inset};
}

// m_openProgress feeds both the chevron's turn and the fill in paintEvent(), so each step needs a
// repaint.
void SettingsPicker::animateOpen(bool open) {
  Motion::value(this, "open", m_openProgress, [this](qreal v) {
    m_openProgress = v;
    update();
  })->animateTo(open ? 1 : 0, MotionCurve::easeOut(Tokens::Duration::pickerToggle));
}

void SettingsPicker::toggleMenu() {
  if (m_handle)
    closeMenu();
  else
    openMenu();
}

void SettingsPicker::openMenu() {
  closeMenu();
  // The callbacks below hold a guarded pointer, because they may be called when the picker is
  // already gone.
  QPointer<SettingsPicker> self(this);
  auto *menu = new PickerMenu(m_options, m_selection, [self](const QVariant &v) {
    if (self) self->pick(v);
  });
  FloatingMenuHandle::Options options;
  // The anchor is in global coordinates, since the list is not laid out inside the face's parent.
  options.anchor = QRect(mapToGlobal(QPoint(0, 0)), size());
  options.size = menuSize();
  options.above = false;
  options.gap = kPicker.gap;
  options.margin = kPicker.margin;
  options.makeKey = false;
  options.host = window();
  options.shadows = {kPicker.shadow};
  m_handle = std::make_unique<FloatingMenuHandle>(menu, options, [self] {
    if (!self) return;
    // m_handle is still set here when the handle closes by itself. Deleting it at once would
    // destroy the object whose callback is running, so it is released and deleted later. When
    // closeMenu() does the closing, m_handle is already empty and this step is skipped.
    if (self->m_handle) self->m_handle.release()->deleteLater();  // closing from inside its own callback
    self->animateOpen(false);
  });
  // The face toggles the list itself.
  m_handle->passthroughFrames = [self] {
    // The frame is computed when asked for, so it stays right if the face has moved since the list
    // opened.
    return self ? QList<QRect>{QRect(self->mapToGlobal(QPoint(0, 0)), self->size())} : QList<QRect>();
  };
  animateOpen(true);
}

void SettingsPicker::closeMenu() {
  if (m_handle) {
    // Moving the handle out first makes m_handle null before close() runs, so a callback from it
    // finds the picker closed and cannot release the handle a second time. The local pointer then
    // deletes it at the end of the block.
    auto handle = std::move(m_handle);
    handle->close(false);
    animateOpen(false);
  }
}

void SettingsPicker::pick(const QVariant &value) {
  // The value is stored before the owner is told, so a callback that reads currentTitle() gets the
  // new one. Picking the current option again notifies the owner as well.
  setSelection(value);
  if (onSelectionChanged) onSelectionChanged(value);
  closeMenu();
}

void SettingsPicker::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF r = rect();
  // Hovered it is lit at once; opening and closing ease the fill with the chevron.
  const QColor fill = m_hover ? ThemeColors::fillSubtle()
                              : KitPaint::blend(ThemeColors::surface(), ThemeColors::fillSubtle(), m_openProgress);
  KitPaint::fillRounded(p, r, kPicker.radius, fill);
  KitPaint::strokeInside(p, r, kPicker.radius, Tokens::Line::regular, ThemeColors::border());
  const QRectF content = r.adjusted(kPicker.paddingH, 0, -kPicker.paddingH, 0);
  // At a progress of 0.5 the chevron is turned by 90 degrees, and fully open it points up.
  Symbols::draw(p, QRectF(content.right() - kPicker.chevron, content.top(), kPicker.chevron, content.height()),
                QString::fromLatin1(SymbolNames::chevronDown), kPicker.chevron, ThemeColors::textTertiary(),
                180 * m_openProgress);
  p.setFont(faceFont());
  p.setPen(ThemeColors::textPrimary());
  // The title's room ends 9.5 + 20 = 29.5 px before the content's right edge, the same amount that
  // sizeHint() reserves.
  p.drawText(content.adjusted(0, 0, -kPicker.chevron - titleToChevron(), 0), Qt::AlignVCenter | Qt::AlignLeft,
             currentTitle());
}

// The press belongs to the face (it toggles on release): it must not fall through to what is behind.
HoverRowList *SettingsPicker::list() const {
  // The handle's content is the list (which has no meta-object of its own to be searched by).
  return m_handle && m_handle->panel() ? static_cast<HoverRowList *>(m_handle->content()) : nullptr;
}

// The face keeps the keys while its list is open: arrows move the highlight, Return or Space
// picks, Escape closes. Closed, Space, Return and the arrows open it on the current option.
void SettingsPicker::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  // Shift does not count here; with Control, Alt or Meta held, the key goes to the base class.
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  // Null means closed, and this decides between steering the list and opening it.
  HoverRowList *rows = list();
  if (plain && rows) {
    if (key == Qt::Key_Escape) {
      closeMenu();
      return;
    }
    if (key == Qt::Key_Space) {
      const int row = rows->highlightedRow();
      // Without a highlighted row Space picks nothing, but it is still consumed.
      if (row >= 0 && row < m_options.size()) pick(m_options[row].first);
      return;
    }
    // A key the list does not handle goes on to the base class below.
    if (rows->handleListKey(key)) return;
  } else if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down ||
                       key == Qt::Key_Up)) {
    openMenu();
    // The list has to be fetched again, because rows was read before openMenu() created it.
    if (HoverRowList *opened = list()) {
      // A selection that matches no option leaves the highlight on the first row.
      int current = 0;
      for (int i = 0; i < m_options.size(); ++i)
        if (m_options[i].first == m_selection) current = i;
      opened->setHighlightedRow(current);
    }
    return;
  }
  QWidget::keyPressEvent(event);
}

// Accepting the left press is what brings the matching release to this widget; other buttons are
// passed on to the parent.
void SettingsPicker::mousePressEvent(QMouseEvent *event) { event->setAccepted(event->button() == Qt::LeftButton); }

void SettingsPicker::mouseReleaseEvent(QMouseEvent *event) {
  // Dragging off the face before releasing leaves the list as it was.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggleMenu();
}

void SettingsPicker::enterEvent(QEnterEvent *event) {
  m_hover = true;
  update();
  QWidget::enterEvent(event);
}

void SettingsPicker::leaveEvent(QEvent *event) {
  m_hover = false;
  update();
  QWidget::leaveEvent(event);
}

void SettingsPicker::hideEvent(QHideEvent *event) {
  // The list floats apart from the face and would otherwise stay up when the face is hidden, for
  // example by a change of page.
  closeMenu();
  QWidget::hideEvent(event);
}
