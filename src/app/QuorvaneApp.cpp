/*
 * Joins the main window, the authentication gate, the per-user store and the realtime feed, and
 * looks after the store's health. The store callbacks are set before the gate is made, because the
 * gate may open a workspace at once and that opens the store. Account changes move the store host
 * to the current user. Damage, noticed by a failed save or by the periodic file check, leads to
 * rebuildDamagedStore(), which has the gate make a new workspace on a reopened store. Closing the
 * window goes through mayClose(), which saves first or asks the user.
 */
#include "app/QuorvaneApp.h"

#include "model/Project.h"
#include <QAction>
#include "palette/UpdaterModel.h"
#include "team/MembersPanel.h"
#include "workspace/RootState.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"

#include "backend/BackendClient.h"
#include "backend/ProductEventTracker.h"
#include "platform/Clock.h"

#include "app/AppCommands.h"
#include "app/FirstFrame.h"
#include "backend/RealtimeClient.h"
#include "backend/RealtimeSync.h"
#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "editing/ShotFieldCommit.h"
#include "script/ScriptDraftSession.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/StoreError.h"
#include "auth/AuthService.h"
#include "auth/AuthGate.h"
#include "auth/AuthWindow.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "ui/ViewTrace.h"
#include "workspace/RootView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace {

constexpr QSize kDefaultSize(880, 600);

// The main window: its title is the workspace's (the open project's name), else the product's;
// re-read when the language changes.
class MainWindow final : public QMainWindow {
public:
  MainWindow() { setWindowTitle(qvtr("Velmora分镜")); }
  std::function<QString()> title;

  void updateTitle() { setWindowTitle(title ? title() : qvtr("Velmora分镜")); }
  std::function<bool()> mayClose;

protected:
  // An ignored close leaves the window visible, and AppCommands::quitApplication() takes that as a
  // refusal, so one answer governs both closing and quitting.
  void closeEvent(QCloseEvent *event) override {
    if (mayClose && !mayClose()) {
      event->ignore();
      return;
    }
    QMainWindow::closeEvent(event);
  }
  void changeEvent(QEvent *event) override {
    if (event->type() == QEvent::LanguageChange) updateTitle();
    QMainWindow::changeEvent(event);
  }
};

}  // namespace

QSize QuorvaneApp::defaultWindowSize(const Preferences &defaults) {
  if (!AuthWindow::lastWasWorkspace(defaults)) return kDefaultSize;
  if (const auto frame = AuthWindow::savedWorkspaceFrame(defaults)) return frame->size();
  return kDefaultSize;
}

bool QuorvaneApp::isRecoveryLink(const QUrl &url) {
  return url.scheme() == QLatin1String("quorvane") && url.host() == QLatin1String("reset-password");
}

QuorvaneApp::QuorvaneApp(BackendClient &client, Preferences &defaults, Options options, QObject *parent)
    : QObject(parent), m_client(client), m_defaults(defaults), m_options(std::move(options)) {
  if (m_options.storeOpener) m_stores.setOpener(m_options.storeOpener);
  m_stores.onOpenFailure = [this](const StoreError &error) { storeFailed(error); };
  m_stores.offerReadOnly = [this](const StoreError &error) {
    if (offerReadOnly) return offerReadOnly(error);
    QMessageBox box(QMessageBox::Warning, qvtr("无法打开本地数据"), error.userText(), QMessageBox::NoButton, m_window.get());
    box.setInformativeText(qvtr("可以只读打开：本机的数据照常显示，改动会发送到服务器，但不会保存在这台电脑上。也可以退出，文件会原样保留。"));
    QPushButton *readOnly = box.addButton(qvtr("只读打开"), QMessageBox::AcceptRole);
    box.addButton(qvtr("退出"), QMessageBox::RejectRole);
    box.setDefaultButton(readOnly);
    box.exec();
    // Closing the box without choosing read-only counts as a refusal.
    return box.clickedButton() == readOnly;
  };
  m_storeCheck = new QTimer(this);
  m_storeCheck->setInterval(m_options.storeCheckInterval);
  connect(m_storeCheck, &QTimer::timeout, this, &QuorvaneApp::checkStore);
  m_rebuildRetry = new QTimer(this);
  // Single-shot: a rebuild that has to wait starts the timer again itself.
  m_rebuildRetry->setSingleShot(true);
  m_rebuildRetry->setInterval(std::chrono::seconds(2));
  connect(m_rebuildRetry, &QTimer::timeout, this, &QuorvaneApp::rebuildDamagedStore);
  connect(&m_stores, &UserStoreHost::storeChanged, this, [this](ModelStore *store) {
    // The flag and the pending retry belong to the previous store, so a new one starts without
    // them.
    m_toldSaveProblem = false;
    m_rebuildRetry->stop();
    if (!store) {
      m_storeCheck->stop();
      return;
    }
    // A store without a file path has nothing on disk to read through, so the timer is not started
    // for it.
    if (!store->filePath().isEmpty()) m_storeCheck->start();
    connect(&store->mainContext(), &ModelContext::saveProblemChanged, this, &QuorvaneApp::followSaveProblem);
    if (store->recovery()) tellRecovery(*store);
  });
  m_stores.setPreferences(&defaults);

  auto window = std::make_unique<MainWindow>();
  // m_window is held as a plain QMainWindow, so this pointer is kept to reach `title`,
  // `updateTitle` and `mayClose`.
  MainWindow *main = window.get();
  m_window = std::move(window);
  main->mayClose = [this] { return mayClose(); };
  m_window->resize(defaultWindowSize(defaults));
  // The machine's network is watched from the first frame on: loading the reachability backend
  // does not hold the frame back.
  afterFirstFrame(m_window.get(), [] { SyncConnectivity::shared().startMonitor(); });
  // With the start trace on: "qv-trace done workspace-frame" once a frame with the workspace is on screen.
  if (ViewTrace::enabled())
    afterFirstFrame(m_window.get(), [] { ViewTrace::done("workspace-frame"); },
                    [this] { return rootView() && rootView()->isVisible(); });
  m_commands = new AppCommands(m_window.get());
  // "检查更新…": on while a check can run (a feed is configured and none is under way).
  if (m_options.seats.checkForUpdates && m_options.seats.canCheckForUpdates) {
    QAction *check = m_commands->checkForUpdates();
    const auto canCheck = m_options.seats.canCheckForUpdates;
    const auto run = m_options.seats.checkForUpdates;
    // Asked now and again at each UpdaterModel change, so the item does not keep a stale state.
    check->setEnabled(canCheck());
    connect(check, &QAction::triggered, this, [run] { run(); });
    connect(&UpdaterModel::shared(), &UpdaterModel::changed, check, [check, canCheck] { check->setEnabled(canCheck()); });
    UpdaterModel::shared().start();
  }
  // The window's undo history receives every shot step; Ctrl+Z / Ctrl+Shift+Z act on it.
  UndoRegistrar::shared().setHistory(UndoHistory::forWindow(m_window.get()));
  UndoRegistrar::shared().installKeyMonitor();
  AuthGate::Delegate delegate;
  // The reopen flag is taken and cleared in one step: a rebuild reopens the store once, and later
  // workspaces go through switchTo() again.
  delegate.makeWorkspace = [this](AuthService &auth, const QUuid &user) -> QWidget * {
    // The user's own store first, so the workspace never sees another account's rows.
    if (std::exchange(m_reopenStore, false)) m_stores.reopen();
    else m_stores.switchTo(user);
    ModelStore *store = m_stores.store();
    // A plain widget is not a RootView, so rootView() gives null for it and the window keeps the
    // product title.
    if (!store) return new QWidget;  // reported by the store host
    // Edits are stamped in the backend's time, with the offset measured when they are made.
    store->mainContext().setEditClock(auth.client().serverClock());
    // realtime() is called here, so the first workspace is what creates the feed if nothing asked
    // for it earlier.
    const WorkspaceServices services{auth,      store->mainContext(),       m_defaults,
                                     realtime(), SyncConnectivity::shared(), SyncStatus::shared()};
    auto *root = new RootView(services, m_options.seats);
    // The managed invites of the open project load ahead, so its members panel opens filled.
    BackendClient *backend = &auth.client();
    // The workspace is the connection's context, so the prefetch stops with it when it is
    // replaced.
    connect(&root->state(), &RootState::selectedProjectChanged, root, [backend](Project *project) {
      std::optional<QString> user;
      if (const auto id = currentUserID(*backend)) user = id->toString(QUuid::WithoutBraces).toUpper();
      MembersPanel::prefetchManagedInvites(project, user, *backend);
    });
    return root;
  };
  delegate.signedOut = [this] {
    if (m_realtime) m_realtime->stop();  // never made: never started
    MembersPanel::clearManagedInviteCache();
  };
  // Made before the gate, whose delegate uses it in appOpened.
  m_events = new ProductEventTracker(client, Clock::system(), this);
  delegate.appOpened = [this] { m_events->track(ProductEventTracker::Event::appOpen); };
  m_gate = new AuthGate(client, defaults, delegate);
  m_window->setCentralWidget(m_gate);
  m_gate->attachWindow(m_window.get());
  // Asks rootView() each time instead of keeping a pointer, because the workspace may be replaced
  // by a rebuild or a sign-out.
  main->title = [this] {
    RootView *root = rootView();
    return root ? root->windowTitleText() : qvtr("Velmora分镜");
  };
  connect(m_gate, &AuthGate::screenChanged, this, [main] { main->updateTitle(); });
  main->updateTitle();  // the gate may have opened the workspace already (a session read ahead)

  AuthService &auth = m_gate->auth();
  const auto followUser = [this, &auth] { m_stores.switchTo(auth.userID()); };
  connect(&auth, &AuthService::changed, this, followUser);
  // Back from a mail or a browser: an address confirmed there shows at once.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [&auth](Qt::ApplicationState state) {
    // Without a signed-in user there is nothing to reload.
    if (state == Qt::ApplicationActive && auth.isSignedIn()) auth.reloadUser();
  });
  connect(&auth, &AuthService::accountDeleted, this, [this](const QUuid &user) {
    // The listener has already closed the store (no session); the file and its journals go.
    QTimer::singleShot(0, this, [this, user] { m_stores.removeStoreOf(user); });
  });
  // The signal reports later changes; this call covers a session that exists already.
  followUser();
}

// Defined here, where QMainWindow is a complete type, as the unique_ptr needs for deletion.
// m_window is declared after m_stores and so destroyed before it: the widgets go while the store
// host still exists.
QuorvaneApp::~QuorvaneApp() = default;

RealtimeSync &QuorvaneApp::realtime() {
  // The first call decides where the feed comes from, the options or the client; later calls
  // return the same object.
  if (!m_realtime)
    m_realtime = m_options.realtime ? m_options.realtime() : new RealtimeSync(m_client.realtime(), Clock::system(), this);
  return *m_realtime;
}

RootView *QuorvaneApp::rootView() const {
  // m_gate is null until the constructor has made the gate, and callbacks set up earlier, such as
  // the frame watch and the window title, may ask before that.
  return m_gate && m_gate->screen() == AuthGate::Screen::workspace ? qobject_cast<RootView *>(m_gate->currentView())
                                                                      : nullptr;
}

void QuorvaneApp::openURL(const QUrl &url) {
  if (!isRecoveryLink(url)) return;
  m_gate->openURL(url);
  m_window->raise();
  m_window->activateWindow();
}

void QuorvaneApp::storeFailed(const StoreError &error) {
  if (onStoreFailure) {
    onStoreFailure(error);
    return;
  }
  // The file stays where it is: nothing is deleted or moved.
  QString next;
  switch (error.problem()) {
    case StoreError::Problem::newerVersion: next = qvtr("请更新应用后再打开。文件已原样保留，应用将退出。"); break;
    case StoreError::Problem::cannotWrite: next = qvtr("请检查这个文件夹能否写入。文件已原样保留，应用将退出。"); break;
    default: next = qvtr("文件已原样保留，应用将退出。"); break;
  }
  QMessageBox box(QMessageBox::Critical, qvtr("无法打开本地数据"), error.userText(), QMessageBox::Ok, m_window.get());
  box.setInformativeText(next);
  box.exec();
  // Queued because a store can fail to open during construction, before the event loop runs, when
  // exit() would have no effect.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}

void QuorvaneApp::followSaveProblem() {
  ModelStore *store = m_stores.store();
  const std::optional<StoreError::Problem> problem = store ? store->mainContext().saveProblem() : std::nullopt;
  // Saves work again, so the next failure is told even if its reason is the same as before.
  if (!problem) {
    m_toldSaveProblem = false;
    return;
  }
  // One message per reason: two cannotWrite reports in a row give one message, but cannotWrite
  // followed by damaged gives two.
  if (m_toldSaveProblem && m_toldProblem == int(*problem)) return;
  m_toldSaveProblem = true;
  m_toldProblem = int(*problem);
  const QString what = StoreError::userText(*problem);
  const QString risk =
      *problem == StoreError::Problem::damaged
          ? qvtr("联网时，改动仍会发送到服务器。改动都送达服务器后，会从服务器重建本机数据，并找回能读出的未同步改动。")
          : qvtr("联网时，改动仍会发送到服务器。还没有发送的改动只保留到退出应用为止，请在退出前解决这个问题。");
  if (onSaveProblem) onSaveProblem(what, risk);
  else showNotice(QMessageBox::Warning, qvtr("改动无法保存在本机"), what, risk);
  // showNotice() opens its box in a later turn, so that box does not yet hold back this first
  // attempt.
  if (*problem == StoreError::Problem::damaged) rebuildDamagedStore();
}

void QuorvaneApp::checkStore() {
  ModelStore *store = m_stores.store();
  // A read that outlasts the timer's interval is not joined by a second one.
  if (!store || m_checkingStore) return;
  // Damage already known needs no new read of the file.
  if (store->foundDamaged()) {
    rebuildDamagedStore();
    return;
  }
  // The file is read through off the main thread; the answer counts only for the store still open.
  m_checkingStore = true;
  // The worker carries this guarded pointer and a copy of the path but does not dereference the
  // pointer; that happens back on the main thread, where the object may be gone by then.
  QPointer<QuorvaneApp> self(this);
  const QString path = store->filePath();
  QThreadPool::globalInstance()->start([self, path] {
    const bool sound = ModelStore::checkIntegrity(path);
    QMetaObject::invokeMethod(qApp, [self, path, sound] {
      if (!self) return;
      // Cleared whatever the answer, or no later check could start.
      self->m_checkingStore = false;
      ModelStore *open = self->m_stores.store();
      // If the user changed during the read, the paths differ and the answer is dropped.
      if (!sound && open && open->filePath() == path) self->rebuildDamagedStore();
    });
  });
}

void QuorvaneApp::rebuildDamagedStore() {
  ModelStore *store = m_stores.store();
  // Several callers and the retry timer lead here, and the store may have been replaced since they
  // were set off, so its state is asked afresh.
  if (!store || !store->foundDamaged()) return;
  // What waits for a commit or a save goes out first; the pushes it starts are waited for.
  ShotFieldCommit::flushPendingCommits();
  ScriptDraftSession::flushAll();
  const QWidget *focus = QApplication::focusWidget();
  // inherits() matches by class name and includes subclasses, so custom fields derived from these
  // count as typing too.
  const bool typing = focus && (focus->inherits("QLineEdit") || focus->inherits("QTextEdit") ||
                                focus->inherits("QPlainTextEdit") || focus->inherits("QAbstractSpinBox"));
  // Any one of these puts the rebuild off by one timer interval, after which the whole method runs
  // again, flushes included.
  if (store->holdsUnsentWork() || typing || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
    m_rebuildRetry->start();
    return;
  }
  std::fprintf(stderr, "QuorvaneApp.rebuildStore: the store was found damaged; it is made anew\n");
  // Set before the gate is asked, because makeWorkspace reads it during the rebuild.
  m_reopenStore = true;
  // With no workspace rebuilt, nothing has consumed the flag. It is taken back, or the next
  // sign-in would reopen the old store instead of switching to its own user, and the store is
  // reopened directly.
  if (!m_gate->rebuildWorkspace()) {
    m_reopenStore = false;
    m_stores.reopen();
  }
}

void QuorvaneApp::tellRecovery(const ModelStore &store) {
  // The caller must have checked that recovery() holds a value; it is dereferenced without a test.
  const ModelStore::Recovery &recovery = *store.recovery();
  const QString what = qvtr("本机的数据文件已损坏，已改名为“%@”留在原来的文件夹里。", recovery.keptAs);
  // Rows and deletes are told as one number: 3 rows and 2 deletes read as 5 changes. At zero the
  // sentence about recovered changes is left out.
  const qint64 carried = recovery.carriedRows + recovery.carriedDeletes;
  const QString detail = carried > 0 ? qvtr("数据正从服务器重新下载。还没有同步的 %lld 处改动已找回，会随后发送。", carried)
                                     : qvtr("数据正从服务器重新下载。");
  if (onStoreRecovered) {
    onStoreRecovered(what, detail);
    return;
  }
  showNotice(QMessageBox::Information, qvtr("本机数据已重建"), what, detail);
}

// The icon travels as an int so that the header needs no QMessageBox.
void QuorvaneApp::showNotice(int icon, const QString &title, const QString &what, const QString &detail) {
  auto *box = new QMessageBox(QMessageBox::Icon(icon), title, what, QMessageBox::Ok, m_window.get());
  box->setInformativeText(detail);
  // The box lives on the heap past this call and deletes itself when closed. It is also the
  // timer's context, so if the window goes first and takes the box along, the queued open is
  // dropped.
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Beside the window, after the turn that may still be building it.
  QTimer::singleShot(0, box, [box] { box->open(); });
}

bool QuorvaneApp::mayClose() {
  ModelStore *store = m_stores.store();
  // No open store means nothing to save.
  if (!store) return true;
  // Cell edits waiting for their commit and script drafts waiting for their save are written first.
  ShotFieldCommit::flushPendingCommits();
  ScriptDraftSession::flushAll();
  ModelContext &context = store->mainContext();
  // Each retry starts by asking for changes again, so it also ends well if they were saved while
  // the question was open.
  for (;;) {
    if (!context.hasChanges()) return true;
    QString what;
    try {
      context.save();
      return true;
    } catch (const StoreError &error) {
      what = error.userText();
    }
    // Staying is the starting value, so an unclear answer keeps the window and its changes.
    QuitChoice choice = QuitChoice::stay;
    if (askBeforeQuit) {
      choice = askBeforeQuit(what);
    } else {
      QMessageBox box(QMessageBox::Warning, qvtr("有改动未能保存在本机"), what, QMessageBox::NoButton, m_window.get());
      box.setInformativeText(qvtr("还没有发送到服务器的改动会在退出后丢失。解决问题后可以再试一次。"));
      QPushButton *retry = box.addButton(qvtr("再试一次"), QMessageBox::AcceptRole);
      QPushButton *quit = box.addButton(qvtr("仍然退出"), QMessageBox::DestructiveRole);
      box.addButton(qvtr("取消"), QMessageBox::RejectRole);
      box.setDefaultButton(retry);
      box.exec();
      // Cancel, Escape and closing the box all end as `stay`, since neither of the other two
      // buttons was clicked.
      choice = box.clickedButton() == retry ? QuitChoice::retry
               : box.clickedButton() == quit ? QuitChoice::quit
                                              : QuitChoice::stay;
    }
    // The window may close although the changes are still unsaved; the user accepted that.
    if (choice == QuitChoice::quit) return true;
    // Returning false makes closeEvent() ignore the close. What remains is `retry`, which goes
    // round the loop to save again.
    if (choice == QuitChoice::stay) return false;
  }
}
