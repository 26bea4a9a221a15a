#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>

class Preferences;
class QWidget;

// Switches the main window between the fixed sign-in size (880 wide, 580-760 high, no zoom or
// full screen) and the workspace frame the user last gave it, which it saves under
// "mac.workspace.windowFrame" ("{{x, y}, {w, h}}", top-left coordinates of geometry()) and
// remembers the last mode under "mac.window.lastWasWorkspace".
class AuthWindow final : public QObject {
  Q_OBJECT
public:
  static constexpr int kSignInWidth = 880;
  static constexpr int kSignInHeight = 600;
  static constexpr int kSignInMinHeight = 580;
  static constexpr int kSignInMaxHeight = 760;
  static constexpr int kWorkspaceMinWidth = 920;
  static constexpr int kWorkspaceMinHeight = 600;

  AuthWindow(QWidget *window, Preferences &defaults, QObject *parent = nullptr);
  ~AuthWindow() override;

  // The valid saved workspace frame (finite, at least 920 × 600), or nothing.
  static std::optional<QRect> savedWorkspaceFrame(const Preferences &defaults);
  // The stored Bool when there is one; otherwise whether a valid saved frame exists.
  static bool lastWasWorkspace(const Preferences &defaults);
  // "{{x, y}, {w, h}}" and back; unreadable text gives the zero rectangle.
  static QString rectToString(const QRect &rect);
  static QRect rectFromString(const QString &text);
  // The area a window may take on its screen (injectable for tests).
  std::function<QRect()> visibleFrameProvider;

  // Stores the request and applies it on the next turn of the event loop.
  void requestMode(std::optional<bool> workspace, bool predictsFromLastLaunch);
  void applyMode();
  void saveWorkspaceFrame();

  std::optional<bool> appliedWorkspace() const { return m_appliedWorkspace; }
  std::optional<QRect> workspaceFrame() const { return m_workspaceFrame; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QRect visibleFrame() const;

  QPointer<QWidget> m_window;
  Preferences &m_defaults;
  std::optional<bool> m_requestedWorkspace;
  bool m_predictsFromLastLaunch = false;
  std::optional<bool> m_appliedWorkspace;
  std::optional<QRect> m_workspaceFrame;
  bool m_changingFrame = false;
  bool m_leavingFullScreen = false;
};
