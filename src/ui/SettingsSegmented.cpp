/*
 * Draws titled segments on a rounded track with a pill behind the selected one. Clicks, arrow keys
 * and presses from assistive technology all end in pickSegment, which stores the selection through
 * setSelection and then runs onSelectionChanged; setSelection called directly moves the pill
 * without telling the owner. The pill's place is a fractional segment index in m_slide, from which
 * pillRect gets its geometry and paintEvent the title colours. segmentRect supplies the geometry
 * for painting, hit testing and accessibility, so the three agree.
 */
#include "ui/SettingsSegmented.h"

#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
struct SegmentedStyle {
  int paddingH = 11;
  int height = 26;
  int inset = 2;
  qreal trackRadius = Tokens::Radius::field;
  qreal pillRadius = Tokens::Radius::row;
  ShadowSpec pillShadow{QColor(0, 0, 0, 15), 1, {0, 0.5}};
  MotionCurve spring = MotionCurve::spring(0.32, 0.82);
};
const SegmentedStyle kSeg;

QFont segmentFont() { return qvFont(Tokens::Type::secondary, QFont::Medium); }
}  // namespace

SettingsSegmented::SettingsSegmented(QList<Option> options, const QVariant &selection, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_selection(selection) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // A selection that matches no option starts the place at 0; m_hasPill keeps the pill undrawn, so
  // that 0 never shows.
  m_slide = Motion::value(this, "pill", std::max(selectedIndex(), 0), [this](qreal) { update(); });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  // One description serves all instances: the functions capture nothing and work on the widget
  // passed in.
  static const KitAccessibility::Control accessible{
      .role = QAccessible::Grouping,
      // The chosen segment, read as the control's value.
      .value =
          [](const QWidget *w) {
            const auto *s = static_cast<const SettingsSegmented *>(w);
            const int i = s->selectedIndex();
            return i >= 0 ? s->m_options[i].second : QString();
          },
      .parts =
          [](const QWidget *w) {
            const auto *s = static_cast<const SettingsSegmented *>(w);
            QList<KitAccessibility::Part> parts;
            for (int i = 0; i < s->m_options.size(); ++i)
              parts.append({.role = QAccessible::RadioButton,
                            .name = s->m_options[i].second,
                            .rect = s->segmentRect(i),
                            .checkable = true,
                            .checked = i == s->selectedIndex()});
            return parts;
          },
      .pressPart = [](QWidget *w, int index) { static_cast<SettingsSegmented *>(w)->pickSegment(index); }};
  KitAccessibility::describe(this, accessible);
  m_hasPill = selectedIndex() >= 0;
}

void SettingsSegmented::setTitles(const QStringList &titles) {
  // Values and selection stay as they are. Surplus titles are ignored, and segments without a new
  // title keep their old one.
  for (int i = 0; i < m_options.size() && i < titles.size(); ++i) m_options[i].second = titles[i];
  updateGeometry();
  update();
}

QRectF SettingsSegmented::pillRect() const {
  if (!m_hasPill || m_options.isEmpty()) return {};
  // One segment has no neighbour to slide to, and the clamp below would get an upper bound of -1
  // under its lower bound of 0.
  if (m_options.size() == 1) return segmentRect(0);
  // Between the two segments around the place (past the ends while the spring overshoots).
  const qreal at = m_slide->value();
  // The left segment of the pair stops one short of the last. With three segments, place 2 gives i
  // = 1 and f = 1, exactly the last segment, and an overshoot to 2.1 gives f = 1.1, a little past
  // it.
  const int i = std::clamp(int(std::floor(at)), 0, int(m_options.size()) - 2);
  const qreal f = at - i;
  const QRectF a = segmentRect(i), b = segmentRect(i + 1);
  return {a.left() + (b.left() - a.left()) * f, a.top(), a.width() + (b.width() - a.width()) * f, a.height()};
}

int SettingsSegmented::selectedIndex() const {
  // With equal values the first option wins; -1 means the selection is none of the options.
  for (int i = 0; i < m_options.size(); ++i)
    if (m_options[i].first == m_selection) return i;
  return -1;
}

void SettingsSegmented::setFillsWidth(bool fills) {
  if (fills == m_fillsWidth) return;
  m_fillsWidth = fills;
  setSizePolicy(fills ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  updateGeometry();
  update();
}

QRect SettingsSegmented::segmentRect(int index) const {
  const int count = int(m_options.size());
  if (m_fillsWidth && count > 0 && index >= 0 && index < count) {
    const int room = std::max(0, width() - 2 * kSeg.inset);
    // Each right edge is computed like the next left edge, so rounding leaves no gaps. For a width
    // of 104 and three segments, room is 100, the left edges are 2, 35 and 68, and the widths 33,
    // 33 and 34.
    const int left = kSeg.inset + room * index / count;
    return QRect(left, kSeg.inset, kSeg.inset + room * (index + 1) / count - left, kSeg.height);
  }
  const QFontMetricsF fm(segmentFont());
  int x = kSeg.inset;
  for (int i = 0; i < m_options.size(); ++i) {
    // Must stay the same sum as in sizeHint, or the segments no longer end where the track does.
    const int w = qCeil(fm.horizontalAdvance(m_options[i].second)) + 2 * kSeg.paddingH;
    if (i == index) return QRect(x, kSeg.inset, w, kSeg.height);
    x += w;
  }
  return {};
}

QSize SettingsSegmented::sizeHint() const {
  // Every title at its own width, also when the segments share a wider row.
  const QFontMetricsF fm(segmentFont());
  int width = 2 * kSeg.inset;
  for (const Option &option : m_options) width += qCeil(fm.horizontalAdvance(option.second)) + 2 * kSeg.paddingH;
  return {width, kSeg.height + 2 * kSeg.inset};
}

void SettingsSegmented::setSelection(const QVariant &selection) {
  if (selection == m_selection) return;
  m_selection = selection;
  const int index = selectedIndex();
  const bool had = m_hasPill;
  m_hasPill = index >= 0;
  // The spring needs a pill to start from and a visible control; otherwise the pill jumps. Without
  // a match the place is left alone, as no pill is drawn.
  if (index >= 0 && had && isVisible() && !m_fillsWidth) m_slide->animateTo(index, kSeg.spring);
  else if (index >= 0) m_slide->setValue(index);
  update();
}

void SettingsSegmented::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < m_options.size(); ++i) {
    // A release in the inset around the segments picks nothing.
    if (segmentRect(i).contains(event->position().toPoint())) {
      pickSegment(i);
      return;
    }
  }
}

void SettingsSegmented::pickSegment(int index) {
  if (index < 0 || index >= m_options.size()) return;
  const QVariant value = m_options[index].first;
  // The selection is stored first, so the callback already sees it through selection(). Picking
  // the selected segment again moves nothing but still runs the callback.
  setSelection(value);
  if (onSelectionChanged) onSelectionChanged(value);
}

void SettingsSegmented::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }

void SettingsSegmented::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF track(QPointF(0, 0), QSizeF(m_fillsWidth ? width() : sizeHint().width(), sizeHint().height()));
  KitPaint::fillRounded(p, track, kSeg.trackRadius, ThemeColors::fillSubtle());
  const QRectF pill = pillRect();
  if (!pill.isNull()) {
    KitPaint::paintShadow(p, pill, kSeg.pillRadius, kSeg.pillShadow);
    KitPaint::fillRounded(p, pill, kSeg.pillRadius, ThemeColors::surface());
    KitPaint::strokeInside(p, pill, kSeg.pillRadius, Tokens::Line::regular, ThemeColors::border());
  }
  p.setFont(segmentFont());
  for (int i = 0; i < m_options.size(); ++i) {
    // The titles change colour with the pill's slide.
    const qreal near = m_hasPill ? std::clamp(1 - std::abs(m_slide->value() - i), 0.0, 1.0) : 0.0;
    // At place 0.25 the first title is 0.75 of the way to the primary colour and the second 0.25;
    // titles a whole segment or more away stay secondary.
    p.setPen(KitPaint::blend(ThemeColors::textSecondary(), ThemeColors::textPrimary(), near));
    p.drawText(segmentRect(i), Qt::AlignCenter, m_options[i].second);
  }
}

void SettingsSegmented::keyPressEvent(QKeyEvent *event) {
  const bool back = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up;
  const bool on = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
  if ((!back && !on) || m_options.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return QWidget::keyPressEvent(event);
  // With nothing selected (-1) either direction lands on the first segment. At the ends the index
  // stays put, so the callback does not run for a key that changes nothing.
  const int index = std::clamp(selectedIndex() + (on ? 1 : -1), 0, static_cast<int>(m_options.size()) - 1);
  if (index != selectedIndex()) pickSegment(index);
  KitAccessibility::focusPart(this, index);  // the segment the keys chose is heard
}
