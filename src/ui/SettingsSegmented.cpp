#include "ui/SettingsSegmented.h"

#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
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
  qreal overshoot = 0.6;  // a lightly damped spring
};
const SegmentedStyle kSeg;

QFont segmentFont() { return qvFont(Tokens::Type::secondary, QFont::Medium); }
}  // namespace

SettingsSegmented::SettingsSegmented(QList<Option> options, const QVariant &selection, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_selection(selection) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_slide.setDuration(Tokens::Duration::segmentSpring);
  QEasingCurve spring(QEasingCurve::OutBack);
  spring.setOvershoot(kSeg.overshoot);
  m_slide.setEasingCurve(spring);
  connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
    m_pill = v.toRectF();
    update();
  });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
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
  const int index = selectedIndex();
  if (index >= 0) m_pill = segmentRect(index);
}

int SettingsSegmented::selectedIndex() const {
  for (int i = 0; i < m_options.size(); ++i)
    if (m_options[i].first == m_selection) return i;
  return -1;
}

QRect SettingsSegmented::segmentRect(int index) const {
  const QFontMetricsF fm(segmentFont());
  int x = kSeg.inset;
  for (int i = 0; i < m_options.size(); ++i) {
    const int w = qCeil(fm.horizontalAdvance(m_options[i].second)) + 2 * kSeg.paddingH;
    if (i == index) return QRect(x, kSeg.inset, w, kSeg.height);
    x += w;
  }
  return {};
}

QSize SettingsSegmented::sizeHint() const {
  const QRect last = m_options.isEmpty() ? QRect(kSeg.inset, kSeg.inset, 0, kSeg.height) : segmentRect(int(m_options.size()) - 1);
  return {last.right() + 1 + kSeg.inset, kSeg.height + 2 * kSeg.inset};
}

void SettingsSegmented::setSelection(const QVariant &selection) {
  if (selection == m_selection) return;
  m_selection = selection;
  const int index = selectedIndex();
  if (index < 0) {
    m_pill = QRectF();
    update();
    return;
  }
  const QRectF target = segmentRect(index);
  if (m_pill.isNull() || !isVisible()) {
    m_pill = target;
    update();
    return;
  }
  m_slide.stop();
  m_slide.setStartValue(m_pill);
  m_slide.setEndValue(target);
  m_slide.start();
}

void SettingsSegmented::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < m_options.size(); ++i) {
    if (segmentRect(i).contains(event->position().toPoint())) {
      pickSegment(i);
      return;
    }
  }
}

void SettingsSegmented::pickSegment(int index) {
  if (index < 0 || index >= m_options.size()) return;
  const QVariant value = m_options[index].first;
  setSelection(value);
  if (onSelectionChanged) onSelectionChanged(value);
}

void SettingsSegmented::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (m_slide.state() != QAbstractAnimation::Running && selectedIndex() >= 0) m_pill = segmentRect(selectedIndex());
}

void SettingsSegmented::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF track(QPointF(0, 0), QSizeF(sizeHint()));
  KitPaint::fillRounded(p, track, kSeg.trackRadius, ThemeColors::fillSubtle());
  if (!m_pill.isNull()) {
    KitPaint::paintShadow(p, m_pill, kSeg.pillRadius, kSeg.pillShadow);
    KitPaint::fillRounded(p, m_pill, kSeg.pillRadius, ThemeColors::surface());
    KitPaint::strokeInside(p, m_pill, kSeg.pillRadius, Tokens::Line::regular, ThemeColors::border());
  }
  p.setFont(segmentFont());
  for (int i = 0; i < m_options.size(); ++i) {
    p.setPen(m_options[i].first == m_selection ? ThemeColors::textPrimary() : ThemeColors::textSecondary());
    p.drawText(segmentRect(i), Qt::AlignCenter, m_options[i].second);
  }
}

void SettingsSegmented::keyPressEvent(QKeyEvent *event) {
  const bool back = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up;
  const bool on = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
  if ((!back && !on) || m_options.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return QWidget::keyPressEvent(event);
  const int index = std::clamp(selectedIndex() + (on ? 1 : -1), 0, static_cast<int>(m_options.size()) - 1);
  if (index != selectedIndex()) pickSegment(index);
  KitAccessibility::focusPart(this, index);  // the segment the keys chose is heard
}
