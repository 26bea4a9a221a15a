#include "schedule/ScheduleSummaryCard.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"

#include "model/Project.h"
#include "model/ScheduleGrouping.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "schedule/ScenePlanSync.h"
#include "schedule/ScheduleFormat.h"
#include "schedule/ScheduleStyle.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitPaint.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kCardPaddingV = 16;
constexpr int kCardStatGap = 28;
constexpr int kCardProgressWidth = 240;
constexpr int kCardHeight = 2 * kCardPaddingV + 56;
constexpr qreal kButtonScale = 0.85;

// The capsule outline of the complete button.
void outlineCapsule(QPainter &p, const QRectF &r) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  KitPaint::strokeInside(p, r, r.height() / 2.0, 1, ThemeColors::color(ThemeColors::Role::border));
  p.restore();
}

}  // namespace

ScheduleSummaryCard::ScheduleSummaryCard(Project *project, bool canStatus, QWidget *parent)
    : QWidget(parent), m_project(project), m_canStatus(canStatus) {
  setFixedHeight(kCardHeight);
  ButtonLabel l;
  l.text = qvtr("完成项目");
  l.font = qvFont(12, QFont::Medium);
  l.color = ThemeColors::Role::textSecondary;
  l.paddingH = 9;
  l.height = 22;
  m_complete = new GhostButton(l, false, false, this);
  m_complete->setToolTip(qvtr("把剩下的待拍 / 需重拍镜头全部标为已拍"));
  connect(m_complete, &QAbstractButton::clicked, this, [this] {
    if (m_project) AppBus::instance().post(QStringLiteral("qvCompleteProject"), QVariant::fromValue(m_project.data()));
  });
  m_bar = Motion::value(this, "progress", 1, [this](qreal) { update(); });
  m_progressRoll = new RollingNumber(this, progressText(), [this] { update(); });
  m_percentRoll = new RollingNumber(this, percentText(), [this] { update(); });
  m_badgeWhenMade = showsDoneBadge();
  refresh();
}

QHash<int, double> ScheduleSummaryCard::shownWidths() const {
  QHash<int, double> to;
  if (m_project) {
    const auto parts = ScheduleFormat::statusParts(m_project->orderedShots());
    const QList<double> widths = ScheduleFormat::statusPartWidths(parts, kCardProgressWidth);
    for (qsizetype i = 0; i < parts.size(); ++i) to.insert(int(parts[i].first), widths[i]);
  }
  const qreal t = m_bar->value();
  if (t >= 1) return to;
  QHash<int, double> shown;
  for (const int status : to.keys() + m_fromWidths.keys())
    shown.insert(status, m_fromWidths.value(status, 0) + (to.value(status, 0) - m_fromWidths.value(status, 0)) * t);
  return shown;
}

void ScheduleSummaryCard::followFrom(const ScheduleSummaryCard *before) {
  if (!before || !m_project || before->m_project != m_project) return;
  if (before->m_progressRoll->text() == progressText()) return;
  // The block moves in 0.8 s ease-in-out, keyed on the done count.
  const MotionCurve curve = MotionCurve::easeInOut(800);
  m_fromWidths = before->shownWidths();
  m_bar->setValue(0);
  m_bar->animateTo(1, curve);
  delete m_progressRoll;
  delete m_percentRoll;
  m_progressRoll = new RollingNumber(this, before->m_progressRoll->showingText(), [this] { update(); });
  m_percentRoll = new RollingNumber(this, before->m_percentRoll->showingText(), [this] { update(); });
  m_progressRoll->setText(progressText(), curve);
  m_percentRoll->setText(percentText(), curve);
  // "完成项目" comes and goes scaling from 85 % about its trailing edge as it fades, with the block.
  const bool buttonBefore = !before->m_complete->isHidden();
  if (buttonBefore && !showsCompleteButton() && !before->m_complete->size().isEmpty()) {
    m_leavingButton = before->m_complete->grab();
    QPainter outline(&m_leavingButton);
    outlineCapsule(outline, QRectF(before->m_complete->rect()));
    MotionValue *leave = Motion::value(this, "completeLeave", 1, [this](qreal) { update(); });
    leave->setValue(1);
    leave->animateTo(0, curve);
  } else if (!buttonBefore && showsCompleteButton()) {
    Motion::growIn(m_complete, kButtonScale, QPointF(1, 0.5), curve);
  }
  // "已完成" grows in on a spring after a pause, and leaves with a plain fade.
  const MotionValue *beforeBadge = Motion::find(before, "doneBadge");
  const bool badgeBefore = beforeBadge ? beforeBadge->target() > 0.5 : before->m_badgeWhenMade;
  if (badgeBefore != showsDoneBadge()) {
    MotionValue *badge = Motion::value(this, "doneBadge", showsDoneBadge() ? 0 : 1, [this](qreal) { update(); });
    if (showsDoneBadge()) badge->animateTo(1, MotionCurve::spring(0.45, 0.6), 550);
    else badge->animateTo(0, curve);
  }
}

void ScheduleSummaryCard::setPlan(const DaySchedule::SceneMinutes &minutes, const QStringList &groupKeys) {
  m_minutes = minutes;
  m_keys = groupKeys;
  refresh();
}

qint64 ScheduleSummaryCard::estimateTotal() const {
  qint64 total = 0;
  for (const QString &key : m_keys) total += m_minutes.value(key, 0);
  return total;
}

QList<ScheduleSummaryCard::Stat> ScheduleSummaryCard::stats() const {
  if (!m_project) return {};
  const QList<Shot *> shots = m_project->orderedShots();
  const auto totals = ScheduleGrouping::totals(shots);
  const QString duration = ShootingScheduleGroup::durationText(totals.totalSeconds);
  QList<Stat> out{{QString::number(totals.sceneCount), qvtr("场景")},
                  {QString::number(totals.shotCount), qvtr("镜头")},
                  {totals.hasMissingDuration ? QStringLiteral("≥ ") + duration : duration, qvtr("成片时长")}};
  const qint64 t = estimateTotal();
  if (t >= 1)
    out.append({ScenePlanSync::minutesText(t), qvtr("预计拍摄 · 约 %lld 天", ScheduleFormat::estimatedDays(t))});
  return out;
}

QString ScheduleSummaryCard::progressText() const {
  if (!m_project) return {};
  const auto c = m_project->progressCounts();
  return qvtr("已拍 %lld/%lld", qint64(c.done), qint64(c.total));
}

QString ScheduleSummaryCard::percentText() const {
  if (!m_project) return {};
  const auto c = m_project->progressCounts();
  return QString::number(ScheduleFormat::donePercent(c.done, c.total)) + QLatin1Char('%');
}

bool ScheduleSummaryCard::showsCompleteButton() const {
  if (!m_project || !m_canStatus) return false;
  for (const Shot *shot : m_project->orderedShots())
    if (shot->status() == ShotStatus::pending || shot->status() == ShotStatus::reshoot) return true;
  return false;
}

bool ScheduleSummaryCard::showsDoneBadge() const {
  if (!m_project) return false;
  for (const Shot *shot : m_project->orderedShots())
    if (shot->status() == ShotStatus::pending || shot->status() == ShotStatus::reshoot) return false;
  const auto c = m_project->progressCounts();
  const qint64 d = qint64(c.total - c.cancelled);
  return d >= 1 && qint64(c.done) >= d;
}

void ScheduleSummaryCard::refresh() {
  m_complete->setVisible(showsCompleteButton());
  update();
}

QSize ScheduleSummaryCard::sizeHint() const { return {800, kCardHeight}; }

void ScheduleSummaryCard::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  const QSize b = m_complete->sizeHint();
  const int right = width() - ScheduleStyle::cardPaddingH;
  m_complete->setGeometry(right - b.width(), kCardPaddingV + 2, b.width(), b.height());
}

void ScheduleSummaryCard::paintEvent(QPaintEvent *) {
  using namespace ThemeColors;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card(rect());
  KitPaint::fillRounded(p, card, ScheduleStyle::cardRadius, color(Role::surface));
  KitPaint::strokeInside(p, card, ScheduleStyle::cardRadius, 1, ScheduleStyle::cardBorder());
  if (!m_project) return;
  if (m_complete->isVisible()) outlineCapsule(p, QRectF(m_complete->geometry()));

  // Stats.
  qreal x = ScheduleStyle::cardPaddingH;
  const QFont valueFont = qvFont(20, QFont::DemiBold, -0.4);
  const QFont labelFont = qvFont(12, QFont::Medium);
  const qreal top = (height() - (26 + 3 + 16)) / 2.0;
  for (const Stat &s : stats()) {
    p.setFont(valueFont);
    p.setPen(color(Role::textPrimary));
    const qreal vw = QFontMetricsF(valueFont).horizontalAdvance(s.value);
    p.drawText(QRectF(x, top, vw + 2, 26), Qt::AlignLeft | Qt::AlignVCenter, s.value);
    p.setFont(labelFont);
    p.setPen(color(Role::textTertiary));
    const qreal lw = QFontMetricsF(labelFont).horizontalAdvance(s.label);
    p.drawText(QRectF(x, top + 29, lw + 2, 16), Qt::AlignLeft | Qt::AlignVCenter, s.label);
    x += std::max(vw, lw) + kCardStatGap;
  }

  // Progress block.
  const qreal px = width() - ScheduleStyle::cardPaddingH - kCardProgressWidth;
  const qreal py = kCardPaddingV;
  const QFont lineFont = qvFont(13, QFont::Medium);
  p.setFont(lineFont);
  p.setPen(color(Role::textPrimary));
  const qreal progressW = RollingNumber::width(progressText(), QFontMetricsF(lineFont));
  m_progressRoll->paint(p, QRectF(px, py, progressW + 2, 26), Qt::AlignLeft);
  const auto counts = m_project->progressCounts();
  const bool full = ScheduleFormat::donePercent(counts.done, counts.total) == 100;
  p.setPen(full ? color(Role::success) : color(Role::textTertiary));
  m_percentRoll->paint(p, QRectF(px + progressW + 6, py, 60, 26), Qt::AlignLeft);
  const MotionValue *leave = Motion::find(this, "completeLeave");
  if (leave && leave->value() > 0.001 && !m_leavingButton.isNull()) {
    // The button that went, shrinking towards its trailing edge as it fades.
    const QSizeF size = m_leavingButton.deviceIndependentSize();
    const QRectF at(width() - ScheduleStyle::cardPaddingH - size.width(), kCardPaddingV + 2, size.width(), size.height());
    const qreal g = kButtonScale + (1 - kButtonScale) * leave->value();
    p.save();
    p.setOpacity(std::clamp<qreal>(leave->value(), 0, 1));
    p.translate(at.right(), at.center().y());
    p.scale(g, g);
    p.translate(-at.right(), -at.center().y());
    p.drawPixmap(at.topLeft(), m_leavingButton);
    p.restore();
  }
  const MotionValue *badge = Motion::find(this, "doneBadge");
  const qreal badgeShown = badge ? badge->value() : (showsDoneBadge() ? 1 : 0);
  if (badgeShown > 0.001) {
    const QString done = qvtr("已完成");
    const qreal dw = QFontMetricsF(qvFont(12, QFont::Medium)).horizontalAdvance(done);
    const qreal bx = px + kCardProgressWidth - dw;
    p.save();
    p.setOpacity(std::min<qreal>(badgeShown, 1));
    if (showsDoneBadge()) {
      // Growing from half its size, anchored at its trailing edge.
      const qreal g = 0.5 + 0.5 * badgeShown;
      const QPointF anchor(px + kCardProgressWidth, py + 13);
      p.translate(anchor);
      p.scale(g, g);
      p.translate(-anchor);
    }
    Symbols::draw(p, QRectF(bx - 16, py + 7, 12, 12), QStringLiteral("checkmark.circle.fill"), 12, color(Role::success));
    p.setFont(qvFont(12, QFont::Medium));
    p.setPen(color(Role::success));
    p.drawText(QRectF(bx, py, dw + 2, 26), Qt::AlignLeft | Qt::AlignVCenter, done);
    p.restore();
  }

  const QList<Shot *> shots = m_project->orderedShots();
  const auto parts = ScheduleFormat::statusParts(shots);
  const QHash<int, double> shownWidths = this->shownWidths();
  const qreal barY = py + 26 + 8;
  QPainterPath capsule;
  capsule.addRoundedRect(QRectF(px, barY, kCardProgressWidth, 6), 3, 3);
  p.save();
  p.setClipPath(capsule);
  qreal bx = px;
  for (const ShotStatus status : {ShotStatus::pending, ShotStatus::shot, ShotStatus::reshoot, ShotStatus::cancelled}) {
    const double w = shownWidths.value(int(status), 0);
    if (w <= 0.01) continue;
    const QColor fill = status == ShotStatus::cancelled ? color(Role::fillSelected) : shotStatusColor(status);
    p.fillRect(QRectF(bx, barY, w, 6), fill);
    bx += w + 2;
  }
  p.restore();

  qreal lx = px;
  const qreal ly = barY + 6 + 8;
  p.setFont(labelFont);
  for (const auto &part : parts) {
    const QColor dot = part.first == ShotStatus::cancelled ? QColor(0x9A, 0x9A, 0x9A) : shotStatusColor(part.first);
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    p.drawEllipse(QRectF(lx, ly + 5, 6, 6));
    const QString text = displayName(part.first) + QLatin1Char(' ') + QString::number(part.second);
    p.setPen(color(Role::textSecondary));
    const qreal w = QFontMetricsF(labelFont).horizontalAdvance(text);
    p.drawText(QRectF(lx + 11, ly, w + 2, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
    lx += 11 + w + 12;
  }
}
