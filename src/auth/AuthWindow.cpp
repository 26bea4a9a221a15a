/*
 * Switches one top-level widget between a sign-in size and a workspace size. A request is only
 * stored at first; applyMode() runs from the event loop, compares it with the mode already
 * applied, then changes window flags, size limits and geometry in that order. The event filter
 * feeds user moves and resizes back into the stored workspace frame, and calls applyMode() again
 * once a full-screen window is back to normal. Two flags, one for our own geometry changes and one
 * for leaving full screen, keep frames the user did not choose from being saved.
 */
#include "auth/AuthWindow.h"

#include "platform/Preferences.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {

const QString kFrameKey = QStringLiteral("mac.workspace.windowFrame");
const QString kLastModeKey = QStringLiteral("mac.window.lastWasWorkspace");
// Taken off the whole width and height, not off each side: a centred default window keeps 24 px on
// either side.
constexpr int kWorkspaceMargin = 48;
constexpr QSize kWorkspaceDefault(1400, 900);
const QRect kFallbackScreen(0, 0, 1440, 900);

}  // namespace

AuthWindow::AuthWindow(QWidget *window, Preferences &defaults, QObject *parent)
    : QObject(parent), m_window(window), m_defaults(defaults) {
  if (window) window->installEventFilter(this);
}

AuthWindow::~AuthWindow() {
  // The pointer is a QPointer, so it is already null when the window was destroyed first.
  if (m_window) m_window->removeEventFilter(this);
}

QString AuthWindow::rectToString(const QRect &r) {
  return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect AuthWindow::rectFromString(const QString &text) {
  static const QRegularExpression number(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
  QList<double> values;
  auto it = number.globalMatch(text);
  while (it.hasNext() && values.size() < 4) values.append(it.next().captured(0).toDouble());
  // Numbers are read in order whatever stands between them; "{{10, 20}, {1400, 900}}" gives x 10,
  // y 20, width 1400, height 900.
  if (values.size() < 4) return {};
  for (double v : values) {
    // Infinite or huge values are refused before rounding, because qRound() must fit the result
    // into an int.
    if (!std::isfinite(v) || std::abs(v) > 1e7) return {};
  }
  return QRect(qRound(values[0]), qRound(values[1]), qRound(values[2]), qRound(values[3]));
}

std::optional<QRect> AuthWindow::savedWorkspaceFrame(const Preferences &defaults) {
  const auto text = defaults.stringValue(kFrameKey);
  if (!text) return std::nullopt;
  const QRect r = rectFromString(*text);
  // This also rejects the zero rectangle that unreadable text gives, so no separate parse check is
  // needed.
  if (r.width() < kWorkspaceMinWidth || r.height() < kWorkspaceMinHeight) return std::nullopt;
  return r;
}

bool AuthWindow::lastWasWorkspace(const Preferences &defaults) {
  if (const auto stored = defaults.boolValue(kLastModeKey)) return *stored;
  return savedWorkspaceFrame(defaults).has_value();
}

QRect AuthWindow::visibleFrame() const {
  if (visibleFrameProvider) return visibleFrameProvider();
  // windowHandle() is null until the native window exists; the primary screen stands in until
  // then.
  QScreen *screen = m_window && m_window->windowHandle() ? m_window->windowHandle()->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : kFallbackScreen;
}

void AuthWindow::requestMode(std::optional<bool> workspace, bool predictsFromLastLaunch) {
  m_requestedWorkspace = workspace;
  m_predictsFromLastLaunch = predictsFromLastLaunch;
  QPointer<AuthWindow> self(this);
  // Several requests in one turn queue several calls, but each reads the members as they are then,
  // so the last request wins.
  QTimer::singleShot(0, this, [self] {
    if (self) self->applyMode();
  });
}

void AuthWindow::applyMode() {
  const bool predicted = m_predictsFromLastLaunch ? lastWasWorkspace(m_defaults) : false;
  QWidget *window = m_window;
  if (!window) return;
  bool mode;
  if (!m_requestedWorkspace) {
    // No request and no prediction: the window stays as it is, and no mode counts as applied.
    if (!predicted) return;
    mode = true;
  } else {
    mode = *m_requestedWorkspace;
  }
  if (m_appliedWorkspace && *m_appliedWorkspace == mode) return;
  // A missing stored value also compares unequal, so the first requested mode is written even when
  // it is false. A mere prediction is never written back.
  if (m_requestedWorkspace && m_predictsFromLastLaunch && m_defaults.boolValue(kLastModeKey) != mode)
    m_defaults.setValueSoon(kLastModeKey, mode);

  if (!mode && window->isFullScreen()) {
    // Leave full screen first; the mode is applied once the window is back to normal.
    if (!m_leavingFullScreen) {
      // showNormal() may finish later. The flag stops a second call here and tells the event
      // filter to resume applyMode() when the state has changed.
      m_leavingFullScreen = true;
      window->showNormal();
    }
    return;
  }
  // Reached with the workspace applied only when leaving it, since an equal mode returned above.
  // The frame must be read before the flags and limits below alter the window.
  if (m_appliedWorkspace.value_or(false)) m_workspaceFrame = window->geometry();
  if (!m_workspaceFrame) m_workspaceFrame = savedWorkspaceFrame(m_defaults);
  // Blocks saveWorkspaceFrame() for the move and resize events that the following calls cause;
  // each way out below has to clear it.
  m_changingFrame = true;

  const QRect visible = visibleFrame();
  const QRect current = window->geometry();  // before the size limits can resize it
  // Zoom and full screen only in the workspace.
  if (window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) != mode) {
    // setWindowFlags() hides the window, so visibility and activation are read first and restored
    // afterwards.
    const bool shown = window->isVisible();
    const bool active = window->isActiveWindow();
    Qt::WindowFlags flags = window->windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, mode);
    flags.setFlag(Qt::WindowFullscreenButtonHint, mode);
    window->setWindowFlags(flags);
    window->setGeometry(current);
    if (shown) window->show();
    if (shown && active) {
      // New flags make a new native window: keep the keys. Where the platform hands the activation
      // to the same window handle again, the widget layer is not told; tell it.
      window->activateWindow();
      QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
        if (window && window->isVisible() && !window->isActiveWindow() && window->windowHandle() &&
            window->windowHandle()->isActive())
          QApplication::setActiveWindow(window);
      });
    }
  }
  if (mode) {
    window->setMinimumSize(kWorkspaceMinWidth, kWorkspaceMinHeight);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    if (window->isMaximized()) window->showNormal();
    window->setMinimumSize(kSignInWidth, kSignInMinHeight);
    window->setMaximumSize(kSignInWidth, kSignInMaxHeight);
  }

  if (!mode && !m_appliedWorkspace) {
    // At the first sign-in mode, a window that already fits is left in place. One of 880 × 700
    // fully on screen keeps its height instead of being reset to 600.
    if (visible.contains(current) && std::abs(current.width() - kSignInWidth) < 1 && current.height() >= kSignInMinHeight &&
        current.height() <= kSignInMaxHeight) {
      m_appliedWorkspace = false;
      m_changingFrame = false;
      return;
    }
  }
  if (mode && !m_requestedWorkspace && !m_appliedWorkspace && m_workspaceFrame) {
    // A predicted workspace is accepted when its size is within one pixel of the saved frame and
    // it lies on screen; its position is not compared.
    if (std::abs(current.width() - m_workspaceFrame->width()) < 2 &&
        std::abs(current.height() - m_workspaceFrame->height()) < 2 && visible.contains(current)) {
      m_appliedWorkspace = true;
      m_changingFrame = false;
      return;
    }
  }

  QRect target;
  if (!mode) {
    target = QRect(0, 0, kSignInWidth, kSignInHeight);
    // Keeps the window's centre, so it shrinks in place.
    target.moveCenter(current.center());
  } else if (m_workspaceFrame) {
    target = *m_workspaceFrame;
  } else {
    // On a 1440 × 900 area this gives 1392 × 852, as both margins bite.
    target = QRect(0, 0, qMin(visible.width() - kWorkspaceMargin, kWorkspaceDefault.width()),
                   qMin(visible.height() - kWorkspaceMargin, kWorkspaceDefault.height()));
    target.moveCenter(visible.center());
  }
  // The size is cut first, then the position is pushed inside. On a 1440 wide area, a target at x
  // 1000 with width 1000 moves to x 440. The sums use left + width because QRect::right() is one
  // less.
  const int w = qMin(target.width(), visible.width());
  const int h = qMin(target.height(), visible.height());
  const int x = qMax(visible.left(), qMin(target.x(), visible.left() + visible.width() - w));
  const int y = qMax(visible.top(), qMin(target.y(), visible.top() + visible.height() - h));
  m_appliedWorkspace = mode;
  window->setGeometry(x, y, w, h);
  m_changingFrame = false;
}

void AuthWindow::saveWorkspaceFrame() {
  QWidget *window = m_window;
  // Saves only a workspace that was requested, not just predicted. Full-screen and maximized
  // geometry is left out so that it does not replace the user's normal frame.
  if (!window || !m_appliedWorkspace.value_or(false) || !m_requestedWorkspace.value_or(false) || m_changingFrame ||
      m_leavingFullScreen || window->isFullScreen() || window->isMaximized())
    return;
  m_workspaceFrame = window->geometry();
  m_defaults.setValueSoon(kFrameKey, rectToString(*m_workspaceFrame));
}

bool AuthWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_window) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Close: saveWorkspaceFrame(); break;
      case QEvent::WindowStateChange:
        if (m_leavingFullScreen && !m_window->isFullScreen()) {
          m_leavingFullScreen = false;
          QPointer<AuthWindow> self(this);
          // Waits for the state-change event to be fully handled before changing flags and
          // geometry again.
          QTimer::singleShot(0, this, [self] {
            if (self) self->applyMode();
          });
        }
        break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}
