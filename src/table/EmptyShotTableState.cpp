#include "table/EmptyShotTableState.h"

#include "platform/Tr.h"
#include "script/ScriptPillButton.h"
#include "script/ScriptViewKit.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/OverlayScrollers.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using Role = ThemeColors::Role;

namespace {

constexpr int kPadH = 14;
constexpr int kPadV = 12;
constexpr int kTile = 30;
constexpr int kArrow = 14;
// The arrow steps right while the card is hovered.
constexpr qreal kArrowShift = 2;
const MotionCurve kArrowCurve = MotionCurve::easeOut(140);

QString subtitleLine() { return qvtr("粘贴或导入脚本，按段落 / 句子 / 场次预览并一键生成镜头"); }

}  // namespace

// ---- Primary card button ------------------------------------------------------------------

EmptyStatePrimaryButton::EmptyStatePrimaryButton(std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent) {
  setText(qvtr("从脚本快速拆镜"));
  setToolTip(qvtr("从脚本快速拆镜"));
  setAccessibleName(text());
  setAccessibleDescription(subtitleLine());
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setMaximumWidth(400);
  m_arrow = Motion::value(this, "arrow", 0, [this](qreal) { update(); });
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

QRect EmptyStatePrimaryButton::lineRect(int width) const {
  const int left = kPadH + kTile + 12;
  const int right = width - kPadH - kArrow - 12;
  const QFontMetrics fm(qvFont(11.5));
  QRect bound = fm.boundingRect(QRect(0, 0, std::max(40, right - left), 1000), Qt::TextWordWrap, subtitleLine());
  const int lines = std::min(2, std::max(1, bound.height() / std::max(1, fm.lineSpacing())));
  return {left, 0, std::max(40, right - left), lines * fm.lineSpacing()};
}

int EmptyStatePrimaryButton::heightForWidth(int width) const {
  const int titleH = QFontMetrics(qvFont(13.5, QFont::DemiBold)).height();
  const int textH = titleH + 2 + lineRect(width).height();
  return std::max(kTile, textH) + 2 * kPadV;
}

QSize EmptyStatePrimaryButton::sizeHint() const { return {400, heightForWidth(400)}; }

void EmptyStatePrimaryButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (isDown() || m_hover) p.setOpacity(isDown() ? 0.8 : 0.9);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), 10, 10);
  p.fillPath(card, ThemeColors::accent());
  const QColor ink = ThemeColors::onAccent();
  const QRectF tile(kPadH, (height() - kTile) / 2.0, kTile, kTile);
  QPainterPath tilePath;
  tilePath.addRoundedRect(tile, 7, 7);
  QColor tileFill = ink;
  tileFill.setAlphaF(0.12);
  p.fillPath(tilePath, tileFill);
  Symbols::draw(p, tile, QStringLiteral("text.line.first.and.arrowtriangle.forward"), 15, ink);

  const QFont titleFont = qvFont(13.5, QFont::DemiBold);
  const int titleH = QFontMetrics(titleFont).height();
  const QRect line = lineRect(width());
  const int blockH = titleH + 2 + line.height();
  const int top = (height() - blockH) / 2;
  p.setPen(ink);
  p.setFont(titleFont);
  p.drawText(QRect(line.left(), top, line.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter, text());
  QColor soft = ink;
  soft.setAlphaF(0.72);
  p.setPen(soft);
  p.setFont(qvFont(11.5));
  p.drawText(QRect(line.left(), top + titleH + 2, line.width(), line.height()), Qt::TextWordWrap | Qt::AlignLeft,
             subtitleLine());
  Symbols::draw(p, QRectF(width() - kPadH - kArrow + m_arrow->value(), (height() - kArrow) / 2.0, kArrow, kArrow),
                QStringLiteral("arrow.right"), 12, ink);
}

qreal EmptyStatePrimaryButton::arrowShift() const { return m_arrow->value(); }

void EmptyStatePrimaryButton::enterEvent(QEnterEvent *) {
  m_hover = true;
  m_arrow->animateTo(kArrowShift, kArrowCurve);
}

void EmptyStatePrimaryButton::leaveEvent(QEvent *) {
  m_hover = false;
  m_arrow->animateTo(0, kArrowCurve);
}

// ---- Card ---------------------------------------------------------------------------------

EmptyShotTableState::EmptyShotTableState(bool canEdit, std::function<void()> onBatchSplit,
                                         std::function<void()> onAddFirst, std::function<void()> onImportCSV,
                                         QWidget *parent)
    : QWidget(parent), m_canEdit(canEdit) {
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(1, 1, 1, 1);
  auto *scroll = new QScrollArea(this);
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the choices
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  OverlayScrollers::apply(scroll);
  outer->addWidget(scroll);

  auto *content = new QWidget;
  content->setAutoFillBackground(false);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(24, 40, 24, 40);
  column->setSpacing(0);
  column->addStretch(1);  // content shorter than the card sits in its middle
  auto *symbol = new QLabel(content);
  symbol->setPixmap(Symbols::pixmap(QStringLiteral("film.stack"), 28, ThemeColors::color(Role::textTertiary, 0.75),
                                    devicePixelRatioF()));
  symbol->setAlignment(Qt::AlignCenter);
  symbol->setContentsMargins(0, 0, 0, 14);
  column->addWidget(symbol);
  auto *title = ScriptViewKit::label(qvtr("这个项目还没有镜头"), 17, QFont::DemiBold, Role::textPrimary, content);
  title->setFont(qvFont(17, QFont::DemiBold, -0.2));
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto *subtitle = ScriptViewKit::label(canEdit ? qvtr("已经有脚本或口播稿？直接拆成镜头，台词、场景和时长会自动填好。")
                                                : qvtr("拥有编辑权限的成员添加镜头后，会在这里显示。"),
                                        13, QFont::Normal, Role::textTertiary, content);
  subtitle->setWordWrap(true);
  subtitle->setAlignment(Qt::AlignCenter);
  subtitle->setMaximumWidth(440);
  subtitle->setContentsMargins(0, 6, 0, 0);
  // Centred in a row: a wrapping label keeps its height-for-width there (an aligned one does not).
  auto *subtitleRow = new QHBoxLayout;
  subtitleRow->addStretch(1);
  subtitleRow->addWidget(subtitle, 100);
  subtitleRow->addStretch(1);
  column->addLayout(subtitleRow);
  if (canEdit) {
    column->addSpacing(24);
    auto *primary = new EmptyStatePrimaryButton(std::move(onBatchSplit), content);
    auto *primaryRow = new QHBoxLayout;
    primaryRow->addStretch(1);
    primaryRow->addWidget(primary, 100);
    primaryRow->addStretch(1);
    column->addLayout(primaryRow);
    column->addSpacing(14);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    auto *add = new ScriptPillButton(qvtr("新建第一镜"), false, content);
    add->setSymbol(QStringLiteral("plus"));
    connect(add, &QAbstractButton::clicked, this, [action = std::move(onAddFirst)] {
      if (action) action();
    });
    row->addWidget(add);
    auto *csv = new ScriptPillButton(qvtr("导入 CSV"), false, content);
    csv->setSymbol(QStringLiteral("tablecells"));
    csv->setToolTip(qvtr("从 CSV / Excel 复制的分镜表导入镜头"));
    connect(csv, &QAbstractButton::clicked, this, [action = std::move(onImportCSV)] {
      if (action) action();
    });
    row->addWidget(csv);
    row->addStretch(1);
    column->addLayout(row);
  }
  column->addStretch(1);
  scroll->setWidget(content);
  ScriptViewKit::followTheme(this);
}

void EmptyShotTableState::paintEvent(QPaintEvent *) {
  QPainter p(this);
  KitPaint::outlinedBox(p, rect(), 12, ThemeColors::surface(), ThemeColors::border());
}
