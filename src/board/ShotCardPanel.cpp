#include "board/ShotCardPanel.h"

#include "board/ShotCardGeometry.h"
#include "platform/Tr.h"
#include "ui/Compositing.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kMargin = ShotCardGeometry::panelMargin;
constexpr qreal kRadius = 14;
const ShadowSpec kShadow{QColor(0, 0, 0, 46), 16, QPointF(0, 6)};

// Windows the card may be kept inside: visible, not minimised, at the normal level.
bool normalLevelWindow(const QWidget *w) {
  if (!w->isWindow() || !w->isVisible() || w->isMinimized()) return false;
  const Qt::WindowType type = w->windowType();
  if (type != Qt::Window && type != Qt::Dialog) return false;
  return !(w->windowFlags() & Qt::WindowStaysOnTopHint);
}

QList<QWidget *> normalLevelWindows(const QWidget *except) {
  QList<QWidget *> out;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w != except && normalLevelWindow(w)) out.append(w);
  return out;
}

}  // namespace

QRect ShotCardPanel::visibleArea(QPoint anchor, const QWidget *except) {
  QList<QRect> screens;
  for (QScreen *screen : QGuiApplication::screens()) screens.append(screen->availableGeometry());
  std::optional<QRect> main;
  if (QScreen *primary = QGuiApplication::primaryScreen()) main = primary->availableGeometry();
  QList<QRect> windows;
  for (QWidget *w : normalLevelWindows(except)) windows.append(w->frameGeometry());
  return ShotCardGeometry::visibleArea(anchor, screens, main, windows);
}

ShotCardPanel::ShotCardPanel(QWidget *content, QPoint anchor, int cardHeight, std::function<void()> onClose, bool takesKeys)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint |
                           (takesKeys ? Qt::WindowFlags() : Qt::WindowDoesNotAcceptFocus)),
      m_onClose(std::move(onClose)), m_content(content), m_takesKeys(takesKeys) {
  setObjectName(QStringLiteral("ShotCardPanel"));
  // Clear margins for the shadow only where the desktop composites; else the clear parts would
  // draw black, and the panel is the card itself, opaque.
  m_margin = Compositing::instance().isActive() ? kMargin : 0;
  setAttribute(Qt::WA_TranslucentBackground, m_margin > 0);
  if (!takesKeys) setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(qvtr("镜头卡片"));
  const QSize cardSize(ShotCardGeometry::cardWidth, qMax(1, cardHeight));
  content->setParent(this);
  content->setGeometry(QRect(QPoint(m_margin, m_margin), cardSize));
  m_frame = ShotCardGeometry::cardFrame(anchor, cardSize.height(), visibleArea(anchor, this));
  setFixedSize(cardSize + QSize(2 * m_margin, 2 * m_margin));
  move(m_frame.topLeft() - QPoint(m_margin, m_margin));
  // Transient for the window under the anchor (else the active one), so it stays with it.
  QWidget *host = QApplication::activeWindow();
  for (QWidget *w : normalLevelWindows(this))
    if (w->frameGeometry().adjusted(-1, -1, 1, 1).contains(anchor)) {
      host = w;
      break;
    }
  if (host && host->windowHandle()) {
    create();
    windowHandle()->setTransientParent(host->windowHandle());
  }
  show();
  raise();
  if (takesKeys) activateWindow();
  m_open = true;
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) closeSoon();
  });
  // A compositor coming or going changes the form: the card opens again in the new one.
  connect(&Compositing::instance(), &Compositing::changed, this, [this] { closeSoon(); });
}

ShotCardPanel::~ShotCardPanel() { closePanel(false); }

bool ShotCardPanel::keepsOpenAt(QPoint global) const { return m_frame.adjusted(-kHitSlop, -kHitSlop, kHitSlop, kHitSlop).contains(global); }

void ShotCardPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (m_margin == 0) {
    // Opaque: the card's surface with a hairline edge, square corners.
    p.fillRect(rect(), ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), 0, Tokens::Line::hairline, ThemeColors::border());
    return;
  }
  KitPaint::paintShadow(p, QRectF(kMargin, kMargin, m_frame.width(), m_frame.height()), kRadius, kShadow);
}

void ShotCardPanel::closeSoon() {
  if (!m_open || m_closeQueued) return;
  m_closeQueued = true;
  QTimer::singleShot(0, this, [this] {
    m_closeQueued = false;
    closePanel(true);
  });
}

bool ShotCardPanel::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && m_open) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if ((mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) &&
        !keepsOpenAt(mouse->globalPosition().toPoint()))
      closeSoon();
  }
  return false;  // never swallow
}

void ShotCardPanel::closePanel(bool notify) {
  if (!m_open) return;
  m_open = false;
  qApp->removeEventFilter(this);
  disconnect(qApp, &QGuiApplication::applicationStateChanged, this, nullptr);
  disconnect(&Compositing::instance(), nullptr, this, nullptr);
  hide();
  if (notify && m_onClose) {
    auto callback = m_onClose;  // the callback may delete this panel
    callback();
  }
}
