/*
 * Draws a small popup list of statuses and reports the picked one through a callback. Mouse events
 * become a row index through rowAt(), which hoverRow() and clickRow() take; a key-handling owner
 * and assistive technology enter through the same index-based methods. Painting, hit testing and
 * the accessible parts share rowRect(), so they agree on where a row lies. The current status is
 * fixed at construction: a pick runs the callback but does not move the check mark.
 */
#include "ui/StatusPicker.h"

#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/Tokens.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
struct PickerStyle {
  int inset = 5;
  int rowHeight = 30;
  int rowSpacing = 2;
  int rowPadding = 10;
  int dot = 7;
  int spacing = 8;
  qreal rowRadius = Tokens::Radius::control;
  qreal selectedTint = 0.055;
  qreal borderOpacity = 0.9;
};
const PickerStyle kPicker;
}  // namespace

StatusPicker::StatusPicker(std::optional<ShotStatus> current, std::function<void(ShotStatus)> onPick,
                                 QWidget *parent)
    : QWidget(parent), m_current(current), m_onPick(std::move(onPick)) {
  // Without tracking, Qt sends move events only while a button is held, and hovering would
  // highlight nothing.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_NoSystemBackground);
  setFixedSize(kSize);
  // One static table serves every picker, so its functions capture nothing and work on the widget
  // passed in.
  static const KitAccessibility::Control accessible{
      .role = QAccessible::PopupMenu,
      .parts =
          [](const QWidget *w) {
            const auto *picker = static_cast<const StatusPicker *>(w);
            QList<KitAccessibility::Part> parts;
            // Parts are appended in row order, so a part's index is also the row index that
            // clickRow() and focusPart() use. An empty m_current equals no status and leaves every
            // item unchecked.
            for (int i = 0; i < int(kAllShotStatuses.size()); ++i) {
              const ShotStatus status = kAllShotStatuses[size_t(i)];
              parts.append({.role = QAccessible::MenuItem,
                            .name = displayName(status),
                            .rect = picker->rowRect(i),
                            .checkable = true,
                            .checked = picker->m_current == status});
            }
            return parts;
          },
      .pressPart = [](QWidget *w, int index) { static_cast<StatusPicker *>(w)->clickRow(index); }};
  KitAccessibility::describe(this, accessible);
}

// Rows start 32 px apart: the tops are 5, 37, 69 and 101, and the fourth ends at 131, which with
// the 5 px inset fills the 136 px of kSize. Changing a measure or adding a status means changing
// kSize too.
QRect StatusPicker::rowRect(int index) const {
  return QRect(kPicker.inset, kPicker.inset + index * (kPicker.rowHeight + kPicker.rowSpacing),
               width() - 2 * kPicker.inset, kPicker.rowHeight);
}

// The inset and the 2 px gaps belong to no row: y = 35 lies between rows 0 and 1 and gives -1,
// which clears the hover.
int StatusPicker::rowAt(const QPoint &pos) const {
  for (int i = 0; i < int(kAllShotStatuses.size()); ++i)
    if (rowRect(i).contains(pos)) return i;
  return -1;
}

void StatusPicker::hoverRow(int index) {
  if (index == m_hovered) return;
  m_hovered = index;
  update();
}

void StatusPicker::highlightRow(int index) {
  hoverRow(index);
  KitAccessibility::focusPart(this, index);
}

// The range check also absorbs the -1 that rowAt() gives for a release between rows.
void StatusPicker::clickRow(int index) {
  if (index < 0 || index >= int(kAllShotStatuses.size())) return;
  if (m_onPick) m_onPick(kAllShotStatuses[size_t(index)]);
}

void StatusPicker::mouseMoveEvent(QMouseEvent *e) { hoverRow(rowAt(e->position().toPoint())); }
void StatusPicker::leaveEvent(QEvent *) { hoverRow(-1); }
void StatusPicker::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) clickRow(rowAt(e->position().toPoint()));
}

void StatusPicker::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF r = rect();
  KitPaint::fillRounded(p, r, Tokens::Radius::card, ThemeColors::surface());
  KitPaint::strokeInside(p, r, Tokens::Radius::card, Tokens::Line::regular,
                         ThemeColors::color(ThemeColors::Role::border, kPicker.borderOpacity));
  const QFont font = qvFont(Tokens::Type::secondary, QFont::Medium);
  for (int i = 0; i < int(kAllShotStatuses.size()); ++i) {
    const ShotStatus status = kAllShotStatuses[size_t(i)];
    const QRectF row = rowRect(i);
    const bool selected = m_current && *m_current == status;
    // Hover wins over the selected tint, yet a hovered current row keeps its check mark, drawn
    // separately below.
    if (m_hovered == i)
      KitPaint::fillRounded(p, row, kPicker.rowRadius, ThemeColors::fillHover());
    else if (selected)
      KitPaint::fillRounded(p, row, kPicker.rowRadius, ThemeColors::color(ThemeColors::Role::accent, kPicker.selectedTint));
    // With the row's left edge at 5, the dot starts at 15 and the text at 15 + 7 + 8 = 30.
    qreal x = row.left() + kPicker.rowPadding;
    KitPaint::fillRounded(p, QRectF(x, row.center().y() - kPicker.dot / 2.0, kPicker.dot, kPicker.dot),
                          kPicker.dot / 2.0, shotStatusColor(status));
    x += kPicker.dot + kPicker.spacing;
    p.setFont(font);
    p.setPen(ThemeColors::textPrimary());
    p.drawText(QRectF(x, row.top(), row.right() - x, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
               displayName(status));
    if (selected) {
      const qreal w = Tokens::Type::mark;
      Symbols::draw(p, QRectF(row.right() - kPicker.rowPadding - w, row.top(), w, row.height()),
                    QString::fromLatin1(SymbolNames::checkmark), Tokens::Type::mark, ThemeColors::accent());
    }
  }
}
