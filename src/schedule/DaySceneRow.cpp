#include "schedule/DaySceneRow.h"

#include "model/ShootDay.h"
#include "platform/Tr.h"
#include "schedule/ScheduleFormat.h"
#include "schedule/ScheduleStyle.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kRowLead = 18;
constexpr int kRowTrail = 10;
constexpr int kRowGap = 10;
constexpr int kMenuWidth = 26;
constexpr int kMenuHeight = 24;
constexpr int kMinutesWidth = 80;
constexpr int kProgressWidth = 74;

}  // namespace

DaySceneRow::DaySceneRow(Data data, qsizetype index, QWidget *parent)
    : QWidget(parent), m_data(std::move(data)), m_index(index) {
  setFixedHeight(ScheduleStyle::dayRowHeight + (index > 0 ? 1 : 0));
  ButtonLabel l;
  l.symbol = QStringLiteral("ellipsis");
  l.symbolPt = 13;
  l.fixedWidth = kMenuWidth;
  l.height = kMenuHeight;
  l.color = ThemeColors::Role::textTertiary;
  m_menu = new GhostButton(l, false, false, this);
  m_menu->setEnabled(m_data.canEdit);
  KitAccessibility::setTip(m_menu, qvtr("安排到其他拍摄日"));
  connect(m_menu, &QAbstractButton::clicked, this, [this] {
    if (onMenu) onMenu(m_menu->mapToGlobal(QPoint(0, m_menu->height())));
  });
  setAccessibleName(titleText(m_data.key));
  if (m_data.partial) setToolTip(qvtr("这个场景只排了部分镜头（在通告单里单独勾选），整场移动时会改成整场"));
  if (m_data.canEdit) setCursor(Qt::OpenHandCursor);
}

void DaySceneRow::setDimmed(bool dimmed) {
  if (m_dimmed == dimmed) return;
  m_dimmed = dimmed;
  update();
}

QString DaySceneRow::titleText(const QString &key) {
  return key == ShootDay::noSceneKey() ? qvtr("未填写场景") : key;
}

QString DaySceneRow::badgeText(const Data &data) {
  return data.hasDay ? qvtr("部分 %lld/%lld", data.items, data.total) : qvtr("还有 %lld/%lld 镜未排", data.items, data.total);
}

QString DaySceneRow::minutesText(const Data &data) {
  return ScheduleFormat::rowMinutesText(data.items, data.partial ? data.total : data.items, data.planned);
}

QString DaySceneRow::progressText(const Data &data) {
  return data.active > 0 && data.done == data.active ? qvtr("全部完成") : qvtr("已拍 %lld/%lld", data.done, data.active);
}

void DaySceneRow::paintContent(QPainter &p, const QRectF &rect, const Data &data, bool menuSlot) {
  using namespace ThemeColors;
  const QFont rowFont = qvFont(13, QFont::Medium);
  const QFontMetricsF fm(rowFont);
  qreal x = rect.left() + kRowLead;
  const qreal right = rect.right() - kRowTrail;
  const QRectF line(rect.left(), rect.top(), rect.width(), rect.height());
  if (data.canEdit) {
    Symbols::draw(p, QRectF(x, line.center().y() - 6, 12, 12), QStringLiteral("line.3.horizontal"), 12, color(Role::textTertiary));
    x += 12 + kRowGap;
  }
  // Trailing columns, from the right.
  qreal tx = right - kMenuWidth;
  if (menuSlot)
    Symbols::draw(p, QRectF(tx + (kMenuWidth - 13) / 2.0, line.center().y() - 6.5, 13, 13), QStringLiteral("ellipsis"), 13,
                  color(Role::textTertiary));
  p.setFont(rowFont);
  const QString progress = progressText(data);
  const bool allDone = data.active > 0 && data.done == data.active;
  const qreal pw = std::max<qreal>(kProgressWidth, fm.horizontalAdvance(progress) + (allDone ? 15 : 0));
  tx -= kRowGap + pw;
  if (allDone) {
    const qreal textW = fm.horizontalAdvance(progress);
    Symbols::draw(p, QRectF(tx + pw - textW - 15, line.center().y() - 5.5, 11, 11), QStringLiteral("checkmark"), 11,
                  color(Role::success));
    p.setPen(color(Role::success));
  } else {
    p.setPen(color(Role::textSecondary));
  }
  p.drawText(QRectF(tx, line.top(), pw, line.height()), Qt::AlignRight | Qt::AlignVCenter, progress);
  const QString minutes = minutesText(data);
  const qreal mw = std::max<qreal>(kMinutesWidth, fm.horizontalAdvance(minutes));
  tx -= kRowGap + mw;
  p.setPen(color(Role::textTertiary));
  p.drawText(QRectF(tx, line.top(), mw, line.height()), Qt::AlignRight | Qt::AlignVCenter, minutes);
  const QString count = qvtr("%lld 镜", data.items);
  const qreal cw = fm.horizontalAdvance(count);
  tx -= kRowGap + cw;
  p.drawText(QRectF(tx, line.top(), cw + 1, line.height()), Qt::AlignLeft | Qt::AlignVCenter, count);
  const qreal titleRight = tx - 12;

  // Badge then title (the badge is never compressed, the title is).
  qreal badgeW = 0;
  QString badge;
  const QFont badgeFont = qvFont(11.5, QFont::Medium);
  if (data.partial) {
    badge = badgeText(data);
    badgeW = QFontMetricsF(badgeFont).horizontalAdvance(badge) + 12;
  }
  const QFont titleFont = qvFont(14, QFont::Medium);
  const QFontMetricsF tfm(titleFont);
  const bool noScene = data.key == ShootDay::noSceneKey();
  const qreal titleRoom = std::max<qreal>(0, titleRight - x - (badgeW > 0 ? badgeW + kRowGap : 0));
  const QString title = tfm.elidedText(titleText(data.key), Qt::ElideRight, titleRoom);
  p.setFont(titleFont);
  p.setPen(color(noScene ? Role::textTertiary : Role::textPrimary));
  p.drawText(QRectF(x, line.top(), titleRoom + 1, line.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
  if (data.partial) {
    const qreal bx = x + tfm.horizontalAdvance(title) + kRowGap;
    const QRectF b(bx, line.center().y() - 9.5, badgeW, 19);
    KitPaint::fillRounded(p, b, 5, color(Role::fillSubtle));
    p.setFont(badgeFont);
    p.setPen(color(Role::textSecondary));
    p.drawText(b, Qt::AlignCenter, badge);
  }
}

void DaySceneRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int top = m_index > 0 ? 1 : 0;
  if (m_index > 0) p.fillRect(QRectF(kRowLead, 0, width() - kRowLead, 1), ThemeColors::color(ThemeColors::Role::border, 0.45));
  if (m_dimmed) p.setOpacity(0.35);
  paintContent(p, QRectF(0, top, width(), ScheduleStyle::dayRowHeight), m_data, false);
}

void DaySceneRow::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  const int top = m_index > 0 ? 1 : 0;
  m_menu->setGeometry(width() - kRowTrail - kMenuWidth, top + (ScheduleStyle::dayRowHeight - kMenuHeight) / 2, kMenuWidth,
                      kMenuHeight);
}

void DaySceneRow::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || !m_data.canEdit) return QWidget::mousePressEvent(event);
  m_pressed = true;
  if (onPress) onPress(event->globalPosition());
}

void DaySceneRow::mouseMoveEvent(QMouseEvent *event) {
  if (m_pressed && onMove) onMove(event->globalPosition());
}

void DaySceneRow::mouseReleaseEvent(QMouseEvent *event) {
  if (!m_pressed) return QWidget::mouseReleaseEvent(event);
  m_pressed = false;
  if (onRelease) onRelease();
}

void DaySceneRow::contextMenuEvent(QContextMenuEvent *event) {
  if (m_data.canEdit && onMenu) onMenu(event->globalPos());
}
