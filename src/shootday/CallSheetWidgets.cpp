#include "shootday/CallSheetWidgets.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace CallSheetUi {

Card::Card(QWidget *parent) : QWidget(parent), m_column(new QVBoxLayout(this)) {
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void Card::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  KitPaint::fillRounded(p, r, CallSheetStyle::cardRadius, ThemeColors::surface());
  KitPaint::strokeInside(p, QRectF(rect()), CallSheetStyle::cardRadius, 1,
                         ThemeColors::color(ThemeColors::Role::border, CallSheetStyle::cardBorderOpacity));
}

Rule::Rule(ThemeColors::Role role, qreal opacity, int inset, Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_role(role), m_opacity(opacity), m_inset(inset), m_orientation(orientation) {
  if (orientation == Qt::Horizontal)
    setFixedHeight(1);
  else
    setFixedWidth(1);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rule::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QColor c = ThemeColors::color(m_role, m_opacity);
  if (m_orientation == Qt::Horizontal)
    p.fillRect(QRect(m_inset, 0, width() - 2 * m_inset, 1), c);
  else
    p.fillRect(QRect(0, m_inset, 1, height() - 2 * m_inset), c);
}

SymbolIcon::SymbolIcon(const QString &symbol, qreal pt, ThemeColors::Role role, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_pt(pt), m_role(role) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(sizeHint());
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void SymbolIcon::setSymbol(const QString &symbol, ThemeColors::Role role) {
  m_symbol = symbol;
  m_role = role;
  update();
}

QSize SymbolIcon::sizeHint() const {
  const int side = int(std::ceil(m_pt * 1.25));
  return {side, side};
}

void SymbolIcon::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  const QPixmap pm = Symbols::pixmap(m_symbol, m_pt, ThemeColors::color(m_role), dpr);
  const QSizeF size = QSizeF(pm.size()) / pm.devicePixelRatio();
  p.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), pm);
}

ReadOnlyGuard::ReadOnlyGuard(QWidget *covered, std::function<void()> onClick)
    : QWidget(covered), m_onClick(std::move(onClick)) {
  setAccessibleName(qvtr("没有编辑权限"));
  setGeometry(covered->rect());
  covered->installEventFilter(this);
  raise();
  show();
}

bool ReadOnlyGuard::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
    setGeometry(parentWidget()->rect());
    raise();
  }
  return false;
}

void ReadOnlyGuard::mousePressEvent(QMouseEvent *event) {
  event->accept();
  if (m_onClick) m_onClick();
}

KitLabel *label(const QString &text, qreal size, QFont::Weight weight, ThemeColors::Role role) {
  return new KitLabel(text, qvFont(size, weight), role);
}

namespace {

class Badge final : public QWidget {
public:
  Badge(const QString &text, qreal size, int height) {
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(7, 0, 7, 0);
    h->addWidget(label(text, size, QFont::Medium, ThemeColors::Role::textSecondary));
    setFixedHeight(height);
    QObject::connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, QRectF(rect()), 5, ThemeColors::fillSubtle());
    KitPaint::strokeInside(p, QRectF(rect()), 5, 1, ThemeColors::color(ThemeColors::Role::border, 0.8));
  }
};

}  // namespace

QWidget *badge(const QString &text, qreal size, int height) { return new Badge(text, size, height); }

QWidget *sectionHeader(const QString &symbol, const QString &title) {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(new SymbolIcon(symbol, 12, ThemeColors::Role::textTertiary));
  layout->addWidget(label(title, 13, QFont::Medium, ThemeColors::Role::textTertiary));
  return row;
}

QWidget *titleBar(QWidget *heading, const QList<QWidget *> &beforeStretch, const QList<QWidget *> &trailing) {
  auto *bar = new QWidget;
  bar->setFixedHeight(CallSheetStyle::titleBarHeight);
  auto *layout = new QHBoxLayout(bar);
  layout->setContentsMargins(CallSheetStyle::sectionSide, 0, CallSheetStyle::sectionSide, 0);
  layout->setSpacing(10);
  layout->addWidget(heading);
  for (QWidget *w : beforeStretch) layout->addWidget(w);
  layout->addStretch(1);
  for (QWidget *w : trailing) layout->addWidget(w);
  auto *rule = new Rule(ThemeColors::Role::border, 0.6, 0, Qt::Horizontal, bar);
  rule->setGeometry(0, CallSheetStyle::titleBarHeight - 1, 4000, 1);
  return bar;
}

GhostButton *ghost(const QString &symbol, const QString &text, const QString &tip, bool capsule,
                   ThemeColors::Role role) {
  ButtonLabel l;
  l.text = text;
  l.symbol = symbol;
  l.symbolPt = 11;
  l.font = qvFont(12, QFont::Medium);
  l.color = role;
  l.paddingH = 11;
  l.height = 26;
  auto *button = new GhostButton(l, false, capsule);
  if (!tip.isEmpty()) HoverTip::attach(button, tip);
  return button;
}

GhostButton *iconButton(const QString &symbol, qreal pt, ThemeColors::Role role, const QString &tip, int side) {
  ButtonLabel l;
  l.symbol = symbol;
  l.symbolPt = pt;
  l.color = role;
  l.paddingH = 0;
  l.height = side;
  l.fixedWidth = side;
  auto *button = new GhostButton(l);
  if (!tip.isEmpty()) HoverTip::attach(button, tip);
  return button;
}

QWidget *fitScroll(QWidget *content, int maxHeight) {
  auto *area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidgetResizable(true);
  area->setWidget(content);
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  content->adjustSize();
  const QSize hint = content->sizeHint().expandedTo(content->minimumSize());
  area->setFixedWidth(hint.width() + (hint.height() > maxHeight ? 8 : 0));
  area->setFixedHeight(std::clamp(hint.height(), 1, maxHeight));
  return area;
}

QWidget *emptyText(const QString &text) {
  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 22, 0, 22);
  auto *l = label(text, 13, QFont::Normal, ThemeColors::Role::textTertiary);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  layout->addWidget(l);
  return box;
}

}  // namespace CallSheetUi
