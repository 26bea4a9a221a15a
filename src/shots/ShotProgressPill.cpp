#include "shots/ShotProgressPill.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "shots/ShotAreaStyle.h"
#include "ui/Motion.h"
#include "ui/Fonts.h"
#include "ui/HoverTip.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {
QFont digitsFont() {
  QFont f = qvFont(12, QFont::Medium);
  f.setStyleHint(QFont::Monospace);
  return f;
}
}  // namespace

ShotProgressPill::ShotProgressPill(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("progressPill"));
  setAccessibleName(qvtr("拍摄进度"));
  HoverTip::attach(this, [this] { return makeTip(); });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void ShotProgressPill::setSummary(const ShotProgressSummary &summary) {
  m_summary = summary;
  // The ring follows a new summary on a 0.26 s ease-out (at once before the pill shows).
  // The done disc and its check mark come and go with it (the check mark growing from 0.6).
  MotionValue *ring = Motion::value(this, "ring", summary.fraction(), [this](qreal) { update(); });
  MotionValue *done = Motion::value(this, "done", summary.done() ? 1 : 0, [this](qreal) { update(); });
  const qreal doneTarget = summary.done() ? 1 : 0;
  if (isVisible()) {
    ring->animateTo(summary.fraction(), MotionCurve::easeOut(260));
    done->animateTo(doneTarget, MotionCurve::easeOut(260));
  } else {
    ring->setValue(summary.fraction());
    done->setValue(doneTarget);
  }
  setAccessibleDescription(QStringLiteral("%1 / %2, %3").arg(summary.shot).arg(summary.total()).arg(summary.partsText()));
  updateGeometry();
  update();
}

void ShotProgressPill::follow(Project *project) {
  m_project = project;
  if (project && project->context()) {
    connect(project->context(), &ModelContext::objectsChanged, this, [this] {
      QTimer::singleShot(0, this, [this] { recount(); });
    });
  }
  recount();
}

void ShotProgressPill::recount() {
  if (!m_project || !m_project->isLive()) return;
  QList<ShotStatus> statuses;
  for (const Shot *shot : m_project->liveShots()) statuses.append(shot->status());
  setSummary(ShotProgressSummary::fromStatuses(statuses));
}

QSize ShotProgressPill::sizeHint() const {
  const QFontMetrics fm(digitsFont());
  const QString digits = QStringLiteral("%1 / %2").arg(m_summary.shot).arg(m_summary.total());
  return {4 + ShotAreaStyle::pillMark + 5 + fm.horizontalAdvance(digits) + 4, ShotAreaStyle::pillHeight};
}

void ShotProgressPill::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal mark = ShotAreaStyle::pillMark;
  const QRectF ring(4 + 0.875, (height() - mark) / 2 + 0.875, mark - 1.75, mark - 1.75);
  const MotionValue *doneMotion = Motion::find(this, "done");
  const qreal done = std::clamp<qreal>(doneMotion ? doneMotion->value() : (m_summary.done() ? 1 : 0), 0, 1);
  if (done > 0) {
    p.save();
    p.setOpacity(done);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::color(ThemeColors::Role::success, 0.9));
    p.drawEllipse(ring.adjusted(-0.875, -0.875, 0.875, 0.875));
    const qreal scale = 0.6 + 0.4 * done;
    p.translate(ring.center());
    p.scale(scale, scale);
    p.translate(-ring.center());
    Symbols::draw(p, ring.adjusted(2, 2, -2, -2), QStringLiteral("checkmark"), 7, Qt::white);
    p.restore();
  }
  if (done < 1) {
    p.save();
    p.setOpacity(1 - done);
    p.setPen(QPen(ThemeColors::border(), 1.75, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    const qreal fraction = Motion::find(this, "ring") ? Motion::find(this, "ring")->value() : m_summary.fraction();
    if (fraction > 0) {
      QColor arc = ThemeColors::textPrimary();
      arc.setAlphaF(0.82);
      p.setPen(QPen(arc, 1.75, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(ring, 90 * 16, -int(fraction * 360 * 16));
    }
    p.restore();
  }
  p.setFont(digitsFont());
  const QFontMetrics fm(p.font());
  qreal x = 4 + mark + 5;
  const auto draw = [&](const QString &text, const QColor &color) {
    p.setPen(color);
    p.drawText(QRectF(x, 0, fm.horizontalAdvance(text) + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    x += fm.horizontalAdvance(text) + 2;
  };
  draw(QString::number(m_summary.shot), m_summary.done() ? ThemeColors::success() : ThemeColors::textSecondary());
  draw(QStringLiteral("/"), ThemeColors::color(ThemeColors::Role::textTertiary, 0.7));
  draw(QString::number(m_summary.total()), ThemeColors::textSecondary());
}

QWidget *ShotProgressPill::makeTip() const {
  auto *tip = new QWidget;
  auto *row = new QHBoxLayout(tip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  const auto parts = m_summary.parts();
  for (int i = 0; i < parts.size(); ++i) {
    if (i >= 1) {
      auto *dot = new QLabel(QStringLiteral("\u00B7"), tip);
      QPalette pal = dot->palette();
      pal.setColor(QPalette::WindowText, ThemeColors::textTertiary());
      dot->setPalette(pal);
      row->addWidget(dot);
    }
    auto *swatch = new QLabel(tip);
    QPixmap disc(12, 12);
    disc.fill(Qt::transparent);
    {
      QPainter p(&disc);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(shotStatusColor(parts[i].first));
      p.drawEllipse(QRectF(0, 0, 12, 12));
    }
    disc.setDevicePixelRatio(2);
    swatch->setPixmap(disc);
    row->addWidget(swatch);
    row->addWidget(new QLabel(displayName(parts[i].first), tip));
    auto *count = new QLabel(QString::number(parts[i].second), tip);
    count->setFont(qvFont(12, QFont::DemiBold));
    row->addWidget(count);
  }
  return tip;
}
