#include "schedule/SceneSection.h"

#include "model/Shot.h"
#include "platform/Tr.h"
#include "schedule/ScenePlanSync.h"
#include "schedule/ScheduleFormat.h"
#include "schedule/ScheduleShotRow.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kHeaderGap = 10;
constexpr int kChipHeight = 20;

QFont titleFont() { return qvFont(15, QFont::DemiBold, -0.3); }
QFont chipFont() { return qvFont(12, QFont::Medium); }
QFont countFont() { return qvFont(13, QFont::Medium); }

}  // namespace

SceneSection::SceneSection(Inputs inputs, Callbacks callbacks, QWidget *parent)
    : QWidget(parent), m_in(std::move(inputs)), m_cb(std::move(callbacks)) {
  setAttribute(Qt::WA_StyledBackground, false);
  setAcceptDrops(m_in.sortMode);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, ScheduleStyle::headerHeight, 0, 0);
  column->setSpacing(0);
  if (m_in.expanded) {
    column->addSpacing(1);  // hairline under the header
    for (qsizetype i = 0; i < m_in.shots.size(); ++i) {
      Shot *shot = m_in.shots.at(i);
      if (i > 0) column->addSpacing(1);
      auto *row = new ScheduleShotRow(shot, m_in.aspect, m_in.sortMode, ScheduleFormat::shotDurationText(shot->durationSec()),
                                      m_cb.openShot, m_in.thumbnails, this);
      row->setObjectName(shot->remoteID().toString(QUuid::WithoutBraces).toUpper());
      column->addWidget(row);
    }
    column->addSpacing(ScheduleStyle::bottomSpace);
  }

  ButtonLabel l;
  l.symbol = QStringLiteral("clock");
  l.symbolPt = 11;
  l.font = qvFont(12.5, QFont::Medium);
  l.paddingH = 8;
  l.height = 24;
  l.spacing = 4;
  m_chip = new GhostButton(l, m_in.estimateOpen, false, this);
  KitAccessibility::setTip(m_chip, qvtr("预计拍摄用时"));
  connect(m_chip, &QAbstractButton::clicked, this, [this] {
    if (m_cb.openEstimate) m_cb.openEstimate(key());
  });
  updateChip();

  static const KitAccessibility::Control traits{
      .role = QAccessible::Button,
      .press = [](QWidget *w) {
        auto *s = static_cast<SceneSection *>(w);
        if (s->m_cb.toggleCollapsed) s->m_cb.toggleCollapsed(s->key());
      }};
  KitAccessibility::describe(this, traits);
  setAccessibleName(m_in.group.title);
}

void SceneSection::updateChip() {
  ButtonLabel l = m_chip->label();
  if (m_in.minutes) {
    l.text = qvtr("预计 %@", ScenePlanSync::minutesText(*m_in.minutes));
    l.color = ThemeColors::Role::textSecondary;
  } else {
    l.text = qvtr("预计用时");
    l.color = ThemeColors::Role::textTertiary;
  }
  m_chip->setLabel(l);
  m_chip->setActive(m_in.estimateOpen);
  m_chip->setAccessibleName(l.text);
  layoutHeader();
}

void SceneSection::setMinutes(std::optional<qint64> minutes) {
  m_in.minutes = minutes;
  updateChip();
  update();
}

void SceneSection::setEstimateOpen(bool open) {
  m_in.estimateOpen = open;
  m_chip->setActive(open);
}

void SceneSection::setDropHighlight(bool on) {
  if (m_highlight == on) return;
  m_highlight = on;
  update();
}

QRect SceneSection::headerRect() const { return {0, 0, width(), ScheduleStyle::headerHeight}; }

QString SceneSection::countText() const {
  const QString duration = ShootingScheduleGroup::durationText(m_in.group.totalDuration);
  return qvtr("%lld 镜 · %@", qint64(m_in.group.shotNumbers.size()),
              m_in.group.hasMissingDuration ? QStringLiteral("≥ ") + duration : duration);
}

QString SceneSection::progressText() const {
  const auto p = ScheduleFormat::sceneProgress(m_in.shots);
  return p.allDone() ? qvtr("全部完成") : qvtr("已拍 %lld/%lld", p.done, p.total);
}

// Trailing items from the right: chevron (16), progress (4 before it), count, chip.
void SceneSection::layoutHeader() {
  const int right = width() - ScheduleStyle::cardPaddingH;
  const auto progress = ScheduleFormat::sceneProgress(m_in.shots);
  const QFontMetrics fm(countFont());
  int x = right - 16 - kHeaderGap;
  int progressWidth = fm.horizontalAdvance(progressText()) + (progress.allDone() ? 15 : 0);
  x -= progressWidth + 4 + kHeaderGap;
  x -= fm.horizontalAdvance(countText()) + kHeaderGap;
  const QSize chip = m_chip->sizeHint();
  m_chip->setGeometry(x - chip.width(), (ScheduleStyle::headerHeight - chip.height()) / 2, chip.width(), chip.height());
}

void SceneSection::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layoutHeader();
}

void SceneSection::paintEvent(QPaintEvent *) {
  using namespace ThemeColors;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect());
  KitPaint::fillRounded(p, card, ScheduleStyle::cardRadius, color(Role::surface));

  const int h = ScheduleStyle::headerHeight;
  qreal x = ScheduleStyle::cardPaddingH;
  if (m_in.sortMode) {
    Symbols::draw(p, QRectF(x, (h - 14) / 2.0, 14, 14), QStringLiteral("line.3.horizontal"), 14, color(Role::textTertiary));
    x += 14 + kHeaderGap;
  }
  // Trailing block first, so the title knows its room.
  const int right = width() - ScheduleStyle::cardPaddingH;
  Symbols::draw(p, QRectF(right - 16 + 2, (h - 12) / 2.0, 12, 12), QStringLiteral("chevron.down"), 12,
                color(Role::textTertiary), m_in.expanded ? 0 : -90);
  const auto progress = ScheduleFormat::sceneProgress(m_in.shots);
  p.setFont(countFont());
  const QFontMetrics fm(countFont());
  qreal tx = right - 16 - kHeaderGap;
  const QString ptext = progressText();
  const qreal pw = fm.horizontalAdvance(ptext) + (progress.allDone() ? 15 : 0);
  tx -= pw;
  if (progress.allDone()) {
    Symbols::draw(p, QRectF(tx, (h - 11) / 2.0, 11, 11), QStringLiteral("checkmark"), 11, color(Role::success));
    p.setPen(color(Role::success));
    p.drawText(QRectF(tx + 15, 0, pw - 15, h), Qt::AlignVCenter | Qt::AlignLeft, ptext);
  } else {
    p.setPen(color(Role::textSecondary));
    p.drawText(QRectF(tx, 0, pw, h), Qt::AlignVCenter | Qt::AlignLeft, ptext);
  }
  tx -= 4 + kHeaderGap;
  const QString ctext = countText();
  const qreal cw = fm.horizontalAdvance(ctext);
  tx -= cw;
  p.setPen(color(Role::textTertiary));
  p.drawText(QRectF(tx, 0, cw, h), Qt::AlignVCenter | Qt::AlignLeft, ctext);
  const qreal titleRight = m_chip->geometry().left() - 12;

  // Title and the time-of-day chips.
  p.setFont(titleFont());
  const QFontMetrics tfm(titleFont());
  const QString title = tfm.elidedText(m_in.group.title, Qt::ElideRight, int(std::max(0.0, titleRight - x)));
  p.setPen(color(m_in.group.hasScene ? Role::textPrimary : Role::textTertiary));
  p.drawText(QRectF(x, 0, titleRight - x, h), Qt::AlignVCenter | Qt::AlignLeft, title);
  x += tfm.horizontalAdvance(title) + kHeaderGap;
  p.setFont(chipFont());
  const QFontMetrics cfm(chipFont());
  for (const QString &time : m_in.group.shootingTimes) {
    const qreal w = cfm.horizontalAdvance(time) + 14;
    if (x + w > titleRight) break;
    const QRectF chip(x, (h - kChipHeight) / 2.0, w, kChipHeight);
    KitPaint::fillRounded(p, chip, 5, color(Role::fillSubtle));
    KitPaint::strokeInside(p, chip, 5, 1, color(Role::border, 0.8));
    p.setPen(color(Role::textSecondary));
    p.drawText(chip, Qt::AlignCenter, time);
    x += w + kHeaderGap;
  }

  if (m_in.expanded) {
    p.fillRect(QRectF(0, h, width(), 1), color(Role::border, 0.6));
    const auto rows = findChildren<ScheduleShotRow *>(QString(), Qt::FindDirectChildrenOnly);
    for (qsizetype i = 1; i < rows.size(); ++i)
      p.fillRect(QRectF(ScheduleStyle::cardPaddingH, rows[i]->geometry().top() - 1, width() - ScheduleStyle::cardPaddingH, 1),
                 color(Role::border, 0.45));
  }
  if (m_highlight) KitPaint::strokeInside(p, card, ScheduleStyle::cardRadius, 2, color(Role::accent));
  else KitPaint::strokeInside(p, card, ScheduleStyle::cardRadius, 1, ScheduleStyle::cardBorder());
}

void SceneSection::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) m_pressAt = event->position().toPoint();
  m_dragging = false;
}

void SceneSection::mouseMoveEvent(QMouseEvent *event) {
  if (!m_in.sortMode || !m_pressAt || m_dragging) return;
  if ((event->position().toPoint() - *m_pressAt).manhattanLength() < QApplication::startDragDistance()) return;
  m_dragging = true;
  m_pressAt.reset();
  auto *drag = new QDrag(this);
  drag->setMimeData(dragData());
  QPixmap preview(220, 44);
  preview.fill(Qt::transparent);
  {
    QPainter pp(&preview);
    pp.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(pp, QRectF(preview.rect()), 10, ThemeColors::color(ThemeColors::Role::accent, 0.12));
  }
  drag->setPixmap(preview);
  drag->exec(Qt::MoveAction);
}

void SceneSection::mouseReleaseEvent(QMouseEvent *event) {
  const bool click = m_pressAt && !m_dragging && headerRect().contains(event->position().toPoint());
  m_pressAt.reset();
  m_dragging = false;
  if (click && m_cb.toggleCollapsed) m_cb.toggleCollapsed(key());
}

QMimeData *SceneSection::dragData() const {
  auto *data = new QMimeData;
  data->setText(key());
  return data;
}

bool SceneSection::acceptsDrop(const QMimeData *data) const { return m_in.sortMode && data && data->hasText(); }

void SceneSection::enterDrag(const QMimeData *data) {
  if (acceptsDrop(data) && m_cb.dragEntered) m_cb.dragEntered(key());
}

void SceneSection::leaveDrag() {
  if (m_in.sortMode && m_cb.dragLeft) m_cb.dragLeft(key());
}

bool SceneSection::drop(const QMimeData *data) {
  if (!acceptsDrop(data)) return false;
  const QString text = data->text();
  if (m_cb.dropped) m_cb.dropped(text, key());
  return true;
}

void SceneSection::dragEnterEvent(QDragEnterEvent *event) {
  if (!acceptsDrop(event->mimeData())) return event->ignore();
  enterDrag(event->mimeData());
  event->acceptProposedAction();
}

void SceneSection::dragLeaveEvent(QDragLeaveEvent *event) {
  leaveDrag();
  event->accept();
}

void SceneSection::dropEvent(QDropEvent *event) {
  if (drop(event->mimeData())) event->acceptProposedAction();
  else event->ignore();
}
