#pragma once

#include "app/UserStoreHost.h"
#include "workspace/StandardSeats.h"

#include <QObject>
#include <QSize>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class BackendClient;
class AppCommands;
class AuthGate;
class Preferences;
class QMainWindow;
class QTimer;
class RealtimeSync;
class RootView;
class StoreError;

// The application entry: the one main window at its default size, its menu commands, the
// authentication gate as its content with the workspace of the signed-in user (opened on that
// user's own store), the realtime feed (stopped at sign-out) and product events.
class ProductEventTracker;

class QuorvaneApp final : public QObject {
  Q_OBJECT
public:
  struct Options {
    bool openLibrary = false;  // "--library"
    UserStoreHost::Opener storeOpener;  // empty: the user's file under <AppData>/store
    WorkspaceSeats seats = standardWorkspaceSeats();  // what later folders plug into the main window
    // The shared feed of the shared client, asked for when the workspace first needs it; none:
    // one of the client's own.
    std::function<RealtimeSync *()> realtime;
    // How often the open store's file is read through for damage.
    std::chrono::milliseconds storeCheckInterval = std::chrono::minutes(10);
  };

  QuorvaneApp(BackendClient &client, Preferences &defaults, Options options, QObject *parent = nullptr);
  ~QuorvaneApp() override;

  // 880 × 600, or the size of the saved workspace frame when the last window shown was the
  // workspace and that frame is valid.
  static QSize defaultWindowSize(const Preferences &defaults);
  // True for the links the application handles: "quorvane://reset-password…".
  static bool isRecoveryLink(const QUrl &url);

  QMainWindow *window() const { return m_window.get(); }
  AuthGate *gate() const { return m_gate; }
  // The workspace of the signed-in user, when the gate shows it.
  RootView *rootView() const;
  // Made on first use (its socket loads the TLS libraries, which the sign-in gate does not need).
  RealtimeSync &realtime();
  UserStoreHost &stores() { return m_stores; }
  AppCommands *commands() const { return m_commands; }
  bool openLibrary() const { return m_options.openLibrary; }

  // An URL the application was asked to open; anything but a recovery link is ignored.
  void openURL(const QUrl &url);

  // Shown when the user's store cannot be opened; the default shows a dialog and quits.
  std::function<void(const StoreError &)> onStoreFailure;
  // Asked when the user's store cannot be written: true opens it for reading only. The default asks
  // in a dialog (open read-only, or quit).
  std::function<bool(const StoreError &)> offerReadOnly;

  // Told once when the store's saves begin to fail (and again for another reason): what happened
  // and what is at risk. The default shows a message beside the window.
  std::function<void(const QString &what, const QString &risk)> onSaveProblem;

  // Told when the user's store was made anew in place of a damaged file: what happened, and what
  // comes back. The default shows a message beside the window.
  std::function<void(const QString &what, const QString &detail)> onStoreRecovered;

  // What to do at quit when the store cannot take unsaved changes.
  enum class QuitChoice { retry, quit, stay };
  // Asked with what happened; the default asks in a dialog.
  std::function<QuitChoice(const QString &what)> askBeforeQuit;
  // Whether the window may close: the unsaved changes are saved, or the user chose to quit without
  // them. Closing the main window and the Quit command ask this.
  bool mayClose();

private:
  void storeFailed(const StoreError &error);
  void followSaveProblem();
  void tellRecovery(const ModelStore &store);
  // Reads the store's file through; a damaged one is made anew at the next safe point.
  void checkStore();
  // Closes a store found damaged and opens it anew (rebuilt from the server with what the old file
  // yields), with a new workspace, once nothing would be lost: no work waits for the backend, no
  // field is being typed in, no dialog is open. Otherwise tried again a moment later.
  void rebuildDamagedStore();
  // A message beside the window that does not wait for its answer (`icon`: QMessageBox::Icon).
  void showNotice(int icon, const QString &title, const QString &what, const QString &detail);

  BackendClient &m_client;
  Preferences &m_defaults;
  Options m_options;
  UserStoreHost m_stores;
  std::unique_ptr<QMainWindow> m_window;
  AuthGate *m_gate = nullptr;
  ProductEventTracker *m_events = nullptr;  // "app_open" of the signed-in user
  RealtimeSync *m_realtime = nullptr;
  AppCommands *m_commands = nullptr;
  QTimer *m_storeCheck = nullptr;
  QTimer *m_rebuildRetry = nullptr;
  bool m_reopenStore = false;      // the next workspace opens the store anew
  bool m_checkingStore = false;    // a read of the store's file is under way
  bool m_toldSaveProblem = false;  // since the store's saves began to fail
  int m_toldProblem = -1;          // the problem told (StoreError::Problem)
};
