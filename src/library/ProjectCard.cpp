/*
 * Draws a project tile and handles its pointer input. Painting asks for the snapshot, which is
 * remade when the context's revision has moved; a changed percent then starts the bar, label and
 * badge animations, whose ticks ask for further repaints. Pointer events drive the lift and the
 * cover scrub in the same way: they change state and call update(), and the next paint reads it.
 * The geometry is computed separately in heightForCardWidth, hitButton and paintEvent, so a change
 * of size or padding has to be carried through all three.
 */
#include "library/ProjectCard.h"

#include "ui/KitPaint.h"

#include "library/LibraryPaint.h"
#include "library/ProjectCardSnapshot.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "platform/Tr.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"
#include "ui/ThemeColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

using ThemeColors::Role;

namespace {
// The widget is this much taller than the card it paints, which leaves the card room to rise
// without moving the widget.
constexpr int kLift = 3;

// The information block under the cover, per look: paddings, fonts and the space under each row.
struct InfoMetrics {
  int side, top, bottom;
  qreal titlePx;
  QFont::Weight titleWeight;
  qreal titleTracking;
  int titleGap;
  qreal metaPx;
  int metaGap;
  qreal labelPx, percentPx;
  int progressSpacing;
  static constexpr int titleLine = 20, metaLine = 18, labelLine = 16, barHeight = 3;
  // Must add up the same steps that paintEvent takes down the block. The library look gives
  // 14+20+5+18+14+16+7+3+17 = 114, the home look 104.
  int height() const {
    return top + titleLine + titleGap + metaLine + metaGap + labelLine + progressSpacing + barHeight + bottom;
  }
};
// The values are matched to the fields by position, so reordering InfoMetrics silently changes
// both looks.
constexpr InfoMetrics kLibraryInfo{16, 14, 17, 15, QFont::DemiBold, -0.3, 5, 13, 14, 11, 12, 7};
constexpr InfoMetrics kHomeInfo{14, 12, 14, 14, QFont::Medium, -0.25, 4, 12, 12, 12, 11, 5};
const InfoMetrics &infoMetrics(ProjectCard::Look look) { return look == ProjectCard::Look::home ? kHomeInfo : kLibraryInfo; }
constexpr qreal kRadius = 12;
const MotionCurve kLiftCurve = MotionCurve::spring(0.28, 0.82);
const MotionCurve kProgressCurve = MotionCurve::easeInOut(800);
const MotionCurve kDoneCurve = MotionCurve::easeInOut(250);
// The done badge grows in on a spring after a pause; it leaves with the cover's plain fade.
const MotionCurve kBadgeCurve = MotionCurve::spring(0.45, 0.6);
constexpr int kBadgeDelayMs = 550;

QString percentText(int percent) { return QString::number(percent) + QLatin1Char('%'); }
}  // namespace

ProjectCard::ProjectCard(Project *project, std::function<void(Project *)> onOpen, Entries menu, QWidget *parent)
    : QAbstractButton(parent), m_project(project), m_onOpen(std::move(onOpen)), m_menu(std::move(menu)) {
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  if (project) setAccessibleName(project->name());
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  connect(this, &QAbstractButton::clicked, this, &ProjectCard::open);
  // The handler only renames and repaints; the figures are refreshed when the paint calls
  // snapshot(). The project may be gone by then, hence the check of the guarded pointer.
  if (project) connect(project, &ModelObject::changed, this, [this] {
    if (m_project) setAccessibleName(m_project->name());
    update();
  });
  ContextMenuController::attach(this, [this] { return menuEntries(); });
  const auto repaint = [this](qreal) { update(); };
  m_lift = Motion::value(this, "lift", 0, repaint);
  // m_progress is still null during this call, so snapshot() skips follow(), and the values below
  // start at the current figures instead of animating up from zero.
  const std::optional<ProjectCardSnapshot> s = snapshot();
  m_progress = Motion::value(this, "progress", s ? s->progressPercent : 0, repaint);
  m_done = Motion::value(this, "done", s && s->progressPercent == 100 ? 1 : 0, repaint);
  m_percent = new RollingNumber(this, percentText(s ? s->progressPercent : 0), [this] { update(); });
}

// Const because snapshot() calls it, also from within a paint; it changes the animation objects,
// not the card's own members.
void ProjectCard::follow(const ProjectCardSnapshot &now) const {
  // Compares with the target, not the value on show: while the bar is at 50 on its way from 40 to
  // 60, another snapshot at 60 leaves the running animation alone.
  if (qRound(m_progress->target()) == now.progressPercent) return;
  m_progress->animateTo(now.progressPercent, kProgressCurve);
  m_percent->setText(percentText(now.progressPercent), kProgressCurve);
  const bool done = now.progressPercent == 100;
  if (done) m_done->animateTo(1, kBadgeCurve, kBadgeDelayMs);
  else m_done->animateTo(0, kDoneCurve);
}

void ProjectCard::followScrub() {
  // The ratio label fades out in 0.15 s while a frame is on show and comes back after.
  Motion::value(this, "ratio", 1, [this](qreal) { update(); })
      ->animateTo(m_scrub.index() ? 0 : 1, MotionCurve::easeOut(150));
  // The frame indicator fades in and out with the scrub, eased out over 0.15 s.
  Motion::value(this, "indicator", 0, [this](qreal) { update(); })
      ->animateTo(m_scrub.index() && m_scrub.frames().size() > 1 ? 1 : 0, MotionCurve::easeOut(150));
}

QList<MenuEntry> ProjectCard::menuEntries() const {
  if (!m_project || !m_project->isLive() || !m_menu) return {};
  return m_menu(m_project);
}

// With QV_TRACE_START set, a start bench outside the process learns where the first card drawn is.
void ProjectCard::traceFirstPaint() const {
  static const bool on = qEnvironmentVariableIsSet("QV_TRACE_START");
  // Static, so shared by all the cards: the position is written once per process, by whichever
  // card paints first.
  static bool told = false;
  if (!on || told) return;
  told = true;
  const QPoint center = mapToGlobal(rect().center());
  std::fprintf(stderr, "qv-trace card %d %d\n", center.x(), center.y());
  std::fflush(stderr);
}

int ProjectCard::heightForCardWidth(int width, Look look) {
  // For a width of 260 in the library look: 146.25 rounds to 146, plus 114 and 3 is 263.
  return int(std::round(width * 9.0 / 16.0)) + infoMetrics(look).height() + kLift;
}

QSize ProjectCard::sizeHint() const { return {260, heightForCardWidth(260, m_look)}; }

void ProjectCard::open() {
  // The guarded pointer covers a destroyed object, isLive() one that still exists but has left the
  // store.
  if (!m_project || !m_project->isLive()) return;
  if (m_onOpen) m_onOpen(m_project);
}

std::optional<ProjectCardSnapshot> ProjectCard::snapshot() const {
  if (!m_project || !m_project->isLive()) return std::nullopt;
  const quint64 revision = m_project->context()->revision();
  // An empty m_snapshotRevision differs from any number, so the first call always makes a
  // snapshot. Later calls at the same revision return the stored copy, which keeps hover and
  // animation repaints cheap.
  if (m_snapshotRevision != revision) {
    m_snapshot = ProjectCardSnapshot::make(m_project);
    m_snapshotRevision = revision;
    // The animations start here, on the first reading after a change, whoever asks for it.
    if (m_snapshot && m_progress) follow(*m_snapshot);
  }
  return m_snapshot;
}

void ProjectCard::enterEvent(QEnterEvent *event) {
  m_hover = true;
  m_lift->animateTo(1, kLiftCurve);
  QAbstractButton::enterEvent(event);
}

void ProjectCard::leaveEvent(QEvent *event) {
  m_hover = false;
  m_lift->animateTo(0, kLiftCurve);
  // Leaving drops the frame on show, and followScrub() must come after it because it reads the new
  // index.
  m_scrub.ended();
  followScrub();
  update();
  QAbstractButton::leaveEvent(event);
}

void ProjectCard::mouseMoveEvent(QMouseEvent *event) {
  const qreal coverBottom = std::round(width() * 9.0 / 16.0);
  const QPointF pos = event->position();
  // Kept to compare afterwards: moves within one frame's stretch of the cover then cause no
  // animation and no repaint.
  const std::optional<int> before = m_scrub.index();
  if (pos.y() < coverBottom) {
    // The paths are passed on every move, so the scrub works with the frames of the current
    // snapshot.
    if (const auto s = snapshot()) m_scrub.moved(pos.x(), width(), s->scrubFramePaths);
  } else {
    m_scrub.ended();
  }
  if (m_scrub.index() != before) {
    followScrub();
    update();
  }
  QAbstractButton::mouseMoveEvent(event);
}

bool ProjectCard::hitButton(const QPoint &pos) const {
  // Clamped because the spring can pass 1, which would push the shape above the widget. At rest
  // the shape spans y = 3 to the bottom edge, fully lifted 0 to height - 3, so the strip the card
  // has left does not take clicks.
  const qreal lift = std::clamp(m_lift->value(), 0.0, 1.0);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(0, kLift * (1 - lift), width(), height() - kLift), kRadius, kRadius);
  // Half a pixel is added to test the pixel's centre rather than its corner.
  return shape.contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void ProjectCard::paintEvent(QPaintEvent *) {
  const std::optional<ProjectCardSnapshot> s = snapshot();
  if (!s) return;
  traceFirstPaint();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The spring may overshoot a little past the lift; the shadows follow it.
  const qreal lift = m_lift->value();
  // The half-pixel inset puts the 1 wide border, drawn last along this shape, on whole pixels. The
  // top goes from 3.5 at rest to 0.5 when lifted.
  const QRectF card(0.5, kLift * (1 - lift) + 0.5, width() - 1, height() - kLift - 1);
  QPainterPath shape;
  shape.addRoundedRect(card, kRadius, kRadius);
  if (lift > 0.01) {
    // Two soft shadows under the lifted card: a close one and a wide one.
    const qreal a = std::min(lift, 1.0);
    KitPaint::paintShadow(p, card, kRadius, ShadowSpec{QColor::fromRgbF(0, 0, 0, 0.06 * a), 2, QPointF(0, 1)});
    KitPaint::paintShadow(p, card, kRadius, ShadowSpec{QColor::fromRgbF(0, 0, 0, 0.14 * a), 18, QPointF(0, 10)});
  }
  p.fillPath(shape, ThemeColors::color(Role::surface));

  const qreal coverHeight = std::round(card.width() * 9.0 / 16.0);
  const QRectF coverRect(card.left(), card.top(), card.width(), coverHeight);
  p.save();
  // Rounds the cover's top corners. The clip is lifted again before the badges are drawn.
  p.setClipPath(shape);
  const bool scrubbing = m_scrub.index().has_value();
  const bool home = m_look == Look::home;
  const MotionValue *indicator = Motion::find(this, "indicator");
  // The thumbnail limit and placeholder size depend on the look. With no indicator animation yet,
  // -1 lets cover() decide from the scrub itself.
  LibraryPaint::cover(p, coverRect, s->coverImagePath, &m_scrub, lift, home ? 480 : 640, home ? 22 : 26,
                      indicator ? indicator->value() : -1);
  p.restore();

  const MotionValue *ratioShown = Motion::find(this, "ratio");
  // Before the first scrub there is no animation to read, so the label follows the scrub state
  // directly.
  const qreal ratioOpacity = ratioShown ? ratioShown->value() : (scrubbing ? 0 : 1);
  if (ratioOpacity > 0 && !home) {
    p.save();
    p.setOpacity(ratioOpacity);
    const QString ratio = ratioLabel(s->orientation);
    p.setFont(qvFont(11, QFont::Medium));
    const QRectF text = p.fontMetrics().boundingRect(ratio).adjusted(-6, -2, 6, 2);
    const QRectF badge(coverRect.right() - 8 - text.width(), coverRect.bottom() - 8 - text.height(), text.width(),
                       text.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 89));
    p.drawRoundedRect(badge, 5, 5);
    p.setPen(QColor(255, 255, 255, 235));
    p.drawText(badge, Qt::AlignCenter, ratio);
    p.restore();
  }
  if (const qreal shown = m_done->value(); shown > 0.001) {
    const QString done = qvtr("已完成");
    p.setFont(qvFont(11, QFont::Medium));
    const QRectF text = p.fontMetrics().boundingRect(done).adjusted(-9, -3, 9, 3);
    QRectF badge(coverRect.left() + 9, coverRect.top() + 9, text.width(), text.height());
    p.save();
    p.setOpacity(std::min(shown, 1.0));
    // The scaling applies only at 100 %. When the percent drops, the badge still paints while
    // m_done runs back to 0, but at full size, so it fades without shrinking.
    if (s->progressPercent == 100) {
      // Grows from half its size, anchored at its top-left corner.
      const qreal g = 0.5 + 0.5 * shown;
      p.translate(badge.topLeft());
      p.scale(g, g);
      p.translate(-badge.topLeft());
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::color(Role::success));
    p.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, done);
    p.restore();
  }

  const InfoMetrics &m = infoMetrics(m_look);
  // From here y walks down the block; each step must match a term in InfoMetrics::height(), or the
  // bar no longer sits at the bottom padding.
  qreal y = coverRect.bottom() + m.top;
  const qreal left = card.left() + m.side;
  const qreal w = card.width() - 2 * m.side;
  p.setFont(qvFont(m.titlePx, m.titleWeight, m.titleTracking));
  p.setPen(ThemeColors::color(Role::textPrimary));
  p.drawText(QRectF(left, y, w, m.titleLine), Qt::AlignLeft | Qt::AlignVCenter,
             p.fontMetrics().elidedText(s->name, Qt::ElideRight, int(w)));
  y += m.titleLine + m.titleGap;
  p.setFont(qvFont(m.metaPx, QFont::Medium));
  p.setPen(ThemeColors::color(Role::textTertiary));
  if (home) {
    p.drawText(QRectF(left, y, w, m.metaLine), Qt::AlignLeft | Qt::AlignVCenter,
               qvtr("%@ · %lld 个镜头", displayName(s->type), qint64(s->shotCount)));
  } else {
    // Type, a fainter middle dot and the shot count, 5 apart.
    const QString parts[] = {displayName(s->type), QStringLiteral("\u00B7"), qvtr("%lld 个镜头", qint64(s->shotCount))};
    qreal x = left;
    for (int i = 0; i < 3; ++i) {
      // x advances by the full width of each part, even an elided one, so a long type name can
      // carry it past the right edge; the room is then 0, not negative.
      const qreal room = std::max<qreal>(0, left + w - x);
      p.save();
      if (i == 1) p.setOpacity(p.opacity() * 0.45);
      p.drawText(QRectF(x, y, room, m.metaLine), Qt::AlignLeft | Qt::AlignVCenter,
                 p.fontMetrics().elidedText(parts[i], Qt::ElideRight, int(room)));
      p.restore();
      x += p.fontMetrics().horizontalAdvance(parts[i]) + 5;
    }
  }
  y += m.metaLine + m.metaGap;
  p.setFont(qvFont(m.labelPx, QFont::Medium));
  p.drawText(QRectF(left, y, w, m.labelLine), Qt::AlignLeft | Qt::AlignVCenter, qvtr("拍摄进度"));
  p.setFont(qvFont(m.percentPx, QFont::Medium));
  // The pen takes the snapshot's percent at once, while the bar below takes the animated value and
  // turns to the success colour only when it gets there.
  p.setPen(ThemeColors::color(LibraryPaint::percentRole(s->progressPercent)));
  m_percent->paint(p, QRectF(left, y, w, m.labelLine), Qt::AlignRight);
  y += m.labelLine + m.progressSpacing;
  LibraryPaint::progressBar(p, QRectF(left, y, w, 3), m_progress->value());

  // The outline comes last so the cover and the surface do not paint over it; it goes from 0.75 to
  // full strength with the lift.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ThemeColors::color(Role::border, 0.75 + 0.25 * std::clamp(lift, 0.0, 1.0)), 1));
  p.drawPath(shape);
}
