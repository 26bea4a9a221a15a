#include "library/ProjectCard.h"

#include "ui/KitPaint.h"

#include "library/LibraryPaint.h"
#include "library/ProjectCardSnapshot.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "platform/Tr.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

using ThemeColors::Role;

namespace {
constexpr int kLift = 3;
constexpr int kInfoHeight = 14 + 20 + 5 + 18 + 14 + 16 + 7 + 3 + 17;
constexpr qreal kRadius = 12;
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
  if (project) connect(project, &ModelObject::changed, this, [this] {
    if (m_project) setAccessibleName(m_project->name());
    update();
  });
  ContextMenuController::attach(this, [this] { return menuEntries(); });
}

QList<MenuEntry> ProjectCard::menuEntries() const {
  if (!m_project || !m_project->isLive() || !m_menu) return {};
  return m_menu(m_project);
}

// With QV_TRACE_START set, a start bench outside the process learns where the first card drawn is.
void ProjectCard::traceFirstPaint() const {
  static const bool on = qEnvironmentVariableIsSet("QV_TRACE_START");
  static bool told = false;
  if (!on || told) return;
  told = true;
  const QPoint center = mapToGlobal(rect().center());
  std::fprintf(stderr, "qv-trace card %d %d\n", center.x(), center.y());
  std::fflush(stderr);
}

int ProjectCard::heightForCardWidth(int width) { return int(std::round(width * 9.0 / 16.0)) + kInfoHeight + kLift; }

QSize ProjectCard::sizeHint() const { return {260, heightForCardWidth(260)}; }

void ProjectCard::open() {
  if (!m_project || !m_project->isLive()) return;
  if (m_onOpen) m_onOpen(m_project);
}

std::optional<ProjectCardSnapshot> ProjectCard::snapshot() const {
  if (!m_project || !m_project->isLive()) return std::nullopt;
  const quint64 revision = m_project->context()->revision();
  if (m_snapshotRevision != revision) {
    m_snapshot = ProjectCardSnapshot::make(m_project);
    m_snapshotRevision = revision;
  }
  return m_snapshot;
}

void ProjectCard::enterEvent(QEnterEvent *event) {
  m_hover = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ProjectCard::leaveEvent(QEvent *event) {
  m_hover = false;
  m_scrub.ended();
  update();
  QAbstractButton::leaveEvent(event);
}

void ProjectCard::mouseMoveEvent(QMouseEvent *event) {
  const qreal coverBottom = std::round(width() * 9.0 / 16.0);
  const QPointF pos = event->position();
  const std::optional<int> before = m_scrub.index();
  if (pos.y() < coverBottom) {
    if (const auto s = snapshot()) m_scrub.moved(pos.x(), width(), s->scrubFramePaths);
  } else {
    m_scrub.ended();
  }
  if (m_scrub.index() != before) update();
  QAbstractButton::mouseMoveEvent(event);
}

void ProjectCard::paintEvent(QPaintEvent *) {
  const std::optional<ProjectCardSnapshot> s = snapshot();
  if (!s) return;
  traceFirstPaint();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card(0.5, m_hover ? 0.5 : kLift + 0.5, width() - 1, height() - kLift - 1);
  QPainterPath shape;
  shape.addRoundedRect(card, kRadius, kRadius);
  if (m_hover) {
    // Two soft shadows under the lifted card: a close one and a wide one.
    KitPaint::paintShadow(p, card, kRadius, ShadowSpec{QColor::fromRgbF(0, 0, 0, 0.06), 2, QPointF(0, 1)});
    KitPaint::paintShadow(p, card, kRadius, ShadowSpec{QColor::fromRgbF(0, 0, 0, 0.14), 18, QPointF(0, 10)});
  }
  p.fillPath(shape, ThemeColors::color(Role::surface));

  const qreal coverHeight = std::round(card.width() * 9.0 / 16.0);
  const QRectF coverRect(card.left(), card.top(), card.width(), coverHeight);
  p.save();
  p.setClipPath(shape);
  const bool scrubbing = m_scrub.index().has_value();
  const bool home = m_look == Look::home;
  LibraryPaint::cover(p, coverRect, s->coverImagePath, &m_scrub, m_hover, home ? 480 : 640, home ? 22 : 26);
  p.restore();

  if (!scrubbing && !home) {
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
  }
  if (s->progressPercent == 100) {
    const QString done = qvtr("已完成");
    p.setFont(qvFont(11, QFont::Medium));
    const QRectF text = p.fontMetrics().boundingRect(done).adjusted(-9, -3, 9, 3);
    const QRectF badge(coverRect.left() + 9, coverRect.top() + 9, text.width(), text.height());
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::color(Role::success));
    p.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, done);
  }

  qreal y = coverRect.bottom() + 14;
  const qreal left = card.left() + 16;
  const qreal w = card.width() - 32;
  p.setFont(home ? qvFont(14, QFont::Medium, -0.25) : qvFont(15, QFont::DemiBold, -0.3));
  p.setPen(ThemeColors::color(Role::textPrimary));
  p.drawText(QRectF(left, y, w, 20), Qt::AlignLeft | Qt::AlignVCenter,
             p.fontMetrics().elidedText(s->name, Qt::ElideRight, int(w)));
  y += 25;
  p.setFont(qvFont(13, QFont::Medium));
  p.setPen(ThemeColors::color(Role::textTertiary));
  const QString meta = home ? qvtr("%@ · %lld 个镜头", displayName(s->type), qint64(s->shotCount))
                            : displayName(s->type) + QStringLiteral("  ·  ") + qvtr("%lld 个镜头", qint64(s->shotCount));
  p.drawText(QRectF(left, y, w, 18), Qt::AlignLeft | Qt::AlignVCenter, meta);
  y += 32;
  p.setFont(qvFont(11, QFont::Medium));
  p.drawText(QRectF(left, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter, qvtr("拍摄进度"));
  p.setFont(qvFont(12, QFont::Medium));
  p.setPen(ThemeColors::color(LibraryPaint::percentRole(s->progressPercent)));
  p.drawText(QRectF(left, y, w, 16), Qt::AlignRight | Qt::AlignVCenter,
             QString::number(s->progressPercent) + QLatin1Char('%'));
  y += 23;
  LibraryPaint::progressBar(p, QRectF(left, y, w, 3), s->progressPercent);

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ThemeColors::color(Role::border, m_hover ? 1.0 : 0.75), 1));
  p.drawPath(shape);
}
