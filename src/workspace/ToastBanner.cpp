/*
 * Paints the toast's message as a capsule and animates it in and out. Toast::changed reaches
 * follow(), which compares the message with m_shown and keeps the banner, drops a new one in or
 * lets it leave. One motion drives the current message and a second the one just replaced, so
 * paintEvent() can draw both at once. m_shown outlasts the toast's own message until the leaving
 * motion has finished.
 */
#include "workspace/ToastBanner.h"

#include "ui/Announcement.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "workspace/Toast.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

struct BannerStyle {
  qreal iconPt = 14;
  qreal spacing = 7;
  qreal padLeading = 12;
  qreal padTrailing = 16;
  qreal padV = 9;
  qreal top = 16;
  qreal textPx = 13;
  ShadowSpec shadow{QColor(0, 0, 0, 51), 10, {0, 4}};
  qreal enterScale = 0.97;
  qreal enterOffset = 8;
  qreal leaveOffset = 6;
  MotionCurve enter = MotionCurve::spring(0.35, 0.82);
  MotionCurve leave = MotionCurve::easeIn(200);
  int areaHeight = 80;
};
const BannerStyle kBanner;
const QColor kErrorRed(0xFF, 0x6B, 0x60);
const QColor kSuccessGreen(0x34, 0xC7, 0x59);

}  // namespace

ToastBanner::ToastBanner(Toast &toast, QWidget *parent) : QWidget(parent), m_toast(toast) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  static const KitAccessibility::Control traits{.role = QAccessible::Notification};
  KitAccessibility::describe(this, traits);
  m_motion = Motion::value(this, "toast", 0, [this](qreal v) {
    m_progress = v;
    update();
  });
  connect(m_motion, &MotionValue::finished, this, [this] {
    // Entering finishes here too, and then the text must stay; only after leaving is it dropped.
    if (m_leaving) {
      m_leaving = false;
      m_shown.clear();
      update();
    }
  });
  m_replacedMotion = Motion::value(this, "toast-replaced", 0, [this](qreal v) {
    m_replaced.progress = v;
    update();
  });
  connect(m_replacedMotion, &MotionValue::finished, this, [this] {
    if (m_replacedMotion->value() <= 0) m_replaced = {};
    update();
  });
  connect(&toast, &Toast::changed, this, &ToastBanner::follow);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void ToastBanner::place(const QRect &area) {
  // Covers just an 80 px strip of the area, whatever its height.
  setGeometry(area.x(), area.y(), area.width(), kBanner.areaHeight);
  raise();
}

void ToastBanner::follow() {
  const auto message = m_toast.message();
  // Saved before m_error takes the new toast's flag, so that a replaced banner keeps its own icon
  // while it fades.
  const bool wasError = m_error;
  m_error = m_toast.isError();
  // The same text arriving while the banner leaves counts as new and drops in again. Returning
  // here also skips a second announcement.
  if (message && *message == m_shown && !m_leaving) {
    update();  // the same banner stays; only its timer restarted
    return;
  }
  setAccessibleName(message.value_or(QString()));
  if (message) {
    // A new message drops in afresh; the one it replaces leaves upwards from where it stands, on
    // the same spring.
    if (!m_shown.isEmpty() && m_progress > 0) {
      // Takes over the progress reached, before m_motion is reset: a banner only 0.4 in fades from
      // 0.4, not from 1. There is one slot, so a further message overwrites a banner still
      // leaving.
      m_replaced = {m_shown, wasError, m_progress};
      m_replacedMotion->setValue(m_replaced.progress);
      m_replacedMotion->animateTo(0, kBanner.enter);
    }
    m_shown = *message;
    m_leaving = false;
    m_motion->setValue(0);
    m_motion->animateTo(1, kBanner.enter);
  } else {
    if (m_shown.isEmpty()) return;
    m_leaving = true;
    m_motion->animateTo(0, kBanner.leave);
  }
  if (message)
    Announcement::announce(this, *message, m_error ? Announcement::Politeness::assertive : Announcement::Politeness::polite);
}

QRectF ToastBanner::bannerRect() const { return bannerRect(m_shown); }

QRectF ToastBanner::bannerRect(const QString &message) const {
  const QFontMetricsF fm(qvFont(kBanner.textPx, QFont::Medium));
  // Example: a message 100 wide gives 12 + 14 + 7 + 100 + 16 = 149, and in a widget 400 wide the
  // capsule starts at 125.5.
  const qreal w = kBanner.padLeading + kBanner.iconPt + kBanner.spacing + fm.horizontalAdvance(message) + kBanner.padTrailing;
  const qreal h = qMax(fm.height(), kBanner.iconPt) + 2 * kBanner.padV;
  return {(width() - w) / 2, kBanner.top, w, h};
}

void ToastBanner::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The replaced banner is painted first, so the new one lies over it.
  if (!m_replaced.message.isEmpty() && m_replaced.progress > 0)
    paintBanner(p, m_replaced.message, m_replaced.error, m_replaced.progress, true);
  if (!m_shown.isEmpty() && m_progress > 0) paintBanner(p, m_shown, m_error, m_progress, m_leaving);
}

void ToastBanner::paintBanner(QPainter &p, const QString &message, bool error, qreal progress, bool leaving) const {
  p.save();
  // A spring can run past its target, so opacity is clamped while offset and scale follow the raw
  // value.
  p.setOpacity(qBound(0.0, progress, 1.0));
  // Example at progress 0.5: entering, the banner is 4 px above its place at scale 0.985; leaving,
  // it is 3 px above at full size.
  const qreal offset = leaving ? -kBanner.leaveOffset * (1 - progress) : -kBanner.enterOffset * (1 - progress);
  const qreal scale = leaving ? 1.0 : kBanner.enterScale + (1 - kBanner.enterScale) * progress;
  const QRectF rest = bannerRect(message);
  // Moves the origin to the capsule's centre, so that scaling shrinks it evenly and not towards a
  // corner.
  p.translate(rest.center().x(), rest.center().y() + offset);
  p.scale(scale, scale);
  const QRectF r(-rest.width() / 2, -rest.height() / 2, rest.width(), rest.height());
  KitPaint::paintShadow(p, r, r.height() / 2, kBanner.shadow);
  KitPaint::fillRounded(p, r, r.height() / 2, ThemeColors::accent());
  const QRectF icon(r.left() + kBanner.padLeading, r.top(), kBanner.iconPt, r.height());
  Symbols::draw(p, icon, error ? QStringLiteral("exclamationmark.circle.fill") : QStringLiteral("checkmark.circle.fill"),
                kBanner.iconPt, error ? kErrorRed : kSuccessGreen);
  p.setFont(qvFont(kBanner.textPx, QFont::Medium));
  p.setPen(ThemeColors::onAccent());
  p.drawText(QRectF(icon.right() + kBanner.spacing, r.top(), r.right() - icon.right() - kBanner.spacing, r.height()),
             Qt::AlignLeft | Qt::AlignVCenter, message);
  p.restore();
}
