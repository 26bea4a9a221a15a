/*
 * Shows an embedded board or inbox page in a QWebEngineView, under a cover widget until the page
 * reports itself ready. The page posts messages through a script shim and a QWebChannel to
 * EmbedPageHost; pageMessage() then passes them to the native dialog bridge, or uncovers the page
 * and hands over the session. The constructor wires up loading, crashes, new windows and
 * downloads. The make functions at the end build the address, attach a dialog host, follow the
 * app's language and start the load.
 */
#include "web/engine/EmbeddedPageView.h"

#include "web/engine/EmbedPageHost.h"

#include "web/EmbedAddress.h"
#include "web/EmbedDialogHost.h"
#include "web/EmbedNativeDialogBridge.h"
#include "web/EmbedNativeDialogs.h"
#include "web/EmbedPeer.h"

#include "platform/AppBus.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "ui/Theme.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonObject>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// Gives the bridge, the session and the dialog store access to the page through a QPointer, so
// calls made after the web view is gone do nothing or give an empty address.
class WebEnginePeer final : public EmbedPeer {
public:
  explicit WebEnginePeer(QWebEngineView *view) : m_view(view) {}
  QUrl mainFrameUrl() const override { return m_view ? m_view->page()->url() : QUrl(); }
  void runScript(const QString &script) override {
    if (m_view) m_view->page()->runJavaScript(script);
  }
  // The keyboard to the page, and the pointer's place so that the page's hover states follow.
  void refocus() override {
    if (!m_view || !m_view->window()->isVisible()) return;
    m_view->setFocus(Qt::OtherFocusReason);
    QWidget *target = m_view->focusProxy() ? m_view->focusProxy() : m_view.data();
    const QPointF global = QCursor::pos();
    // With the target's corner at (100, 50) on screen, a pointer at (150, 80) maps to (50, 30) and
    // gets both events if the target is large enough. At (90, 80) it maps to (-10, 30), outside,
    // and only the keyboard focus has moved.
    const QPointF local = target->mapFromGlobal(global);
    if (!target->rect().contains(local.toPoint())) return;
    QEnterEvent enter(local, local, global);
    QCoreApplication::sendEvent(target, &enter);
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
  }

private:
  QPointer<QWebEngineView> m_view;
};

// The page's file chooser: the inbox offers and passes on only images.
class EmbedWebPage final : public QWebEnginePage {
public:
  EmbedWebPage(EmbedPageKind kind, QObject *parent) : QWebEnginePage(parent), m_kind(kind) {}

protected:
  // The kind's rules apply twice: to the types the dialog offers, and again to its result, since a
  // type filter alone does not settle which files come back.
  QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &acceptedMimeTypes) override {
    const QStringList types = EmbedPageScripts::acceptedFileTypes(m_kind, acceptedMimeTypes);
    return EmbedPageScripts::allowedFiles(m_kind, QWebEnginePage::chooseFiles(mode, oldFiles, types));
  }

private:
  EmbedPageKind m_kind;
};

// Script-message handlers of the page, forwarded over the channel (queued until it is up).
const char *kShim = R"JS(
(function () {
  if (window.__qvShim) return;
  window.__qvShim = true;
  var queue = [], host = null;
  function handler(name) {
    return { postMessage: function (body) {
      var m = { name: name, body: body };
      if (host) host.postMessage(m); else queue.push(m);
    } };
  }
  window.webkit = window.webkit || {};
  window.webkit.messageHandlers = { qvNativeDialog: handler('qvNativeDialog'), %1: handler('%1') };
  function connect() {
    if (typeof QWebChannel === 'undefined' || !window.qt || !qt.webChannelTransport) { setTimeout(connect, 10); return; }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      host = channel.objects.qvHost;
      queue.splice(0).forEach(function (m) { host.postMessage(m); });
    });
  }
  connect();
})();
)JS";

// Gives an empty string when the resource cannot be opened. The shim then finds no QWebChannel and
// retries every 10 ms, with the messages held in its queue.
QString channelLibrary() {
  QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QLatin1String kScriptName("qvShim");

// The channel, the page's handlers and the document-start script, in one script so they run in
// this order.
QWebEngineScript pageScript(EmbedPageKind kind, bool dark) {
  QWebEngineScript script;
  script.setName(kScriptName);
  // Injected as the document is created, the handlers exist before the page's own scripts run; in
  // the main world those scripts can see window.webkit. Subframes get no handlers.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  // arg() fills both %1 places of the shim before the parts are joined, so percent signs in the
  // library or the start script stay as they are. A name "ready" gives ready: handler('ready');
  // being an unquoted property name, it has to be a valid JavaScript identifier.
  script.setSourceCode(channelLibrary() + QString::fromUtf8(kShim).arg(EmbedPageScripts::readyMessage(kind)) +
                       EmbedPageScripts::documentStartScript(kind, dark));
  return script;
}

}  // namespace

// The order matters: the view, cover and peer come first, then the bridge and channel that use
// them, then the first applyAppearance(), which touches the view, cover and peer.
EmbeddedPageView::EmbeddedPageView(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_in(std::move(inputs)), m_limiter([] { return QDateTime::currentMSecsSinceEpoch(); }),
      m_session(m_in.webBase) {
  if (!m_in.store) m_in.store = &EmbedNativeDialogs::shared();
  m_language = m_in.languageCode;
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  m_view = new QWebEngineView(this);
  m_view->setPage(new EmbedWebPage(m_in.kind, m_view));
  m_view->setAccessibleName(QStringLiteral("qvEmbeddedPage"));
  v->addWidget(m_view);
  // The page's background over the web view until the page drew itself.
  m_cover = new QWidget(this);
  m_cover->setAutoFillBackground(true);
  m_cover->setGeometry(rect());
  m_cover->raise();
  m_peer = std::make_unique<WebEnginePeer>(m_view);
  m_bridge = std::make_unique<EmbedNativeDialogBridge>(m_peer.get(), m_in.webBase, m_in.store);

  m_channel = new QWebChannel(this);
  m_host = new EmbedPageHost(this);
  // Registered before the page gets the channel, because the shim reads channel.objects.qvHost
  // just once, when it connects.
  m_channel->registerObject(QStringLiteral("qvHost"), m_host);
  QWebEnginePage *page = m_view->page();
  page->setWebChannel(m_channel);
  setAutoFillBackground(true);
  // Installs the page script too, so it has to come before any load; without it the page has no
  // message handlers.
  applyAppearance(Theme::instance().isDark());
  connect(&Theme::instance(), &Theme::changed, this, &EmbeddedPageView::applyAppearance);

  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      // Remembered before the cover goes up, for navigations that do not replace the document. A
      // shown board that starts a download goes: true stored, covered, stopped, uncovered again.
      m_shownBeforeNavigation = isPageShown();
      setPageShown(false);
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      // Stopped before it replaced the document (a download, say): the old page stays.
      if (m_shownBeforeNavigation) setPageShown(true);
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      if (m_in.kind == EmbedPageKind::board) setPageShown(true);
      break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      // Success does not uncover the page; the ready message does that. The language is sent again
      // because setLanguage() may have been called while the document was loading.
      sendLanguage(m_language);
      break;
    }
  });
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            if (status == QWebEnginePage::NormalTerminationStatus) return;
            // The ended process can no longer take an answer, so its requests leave the store
            // before a reload can make new ones.
            m_in.store->dropRequests(m_peer.get());
            setPageShown(false);
            // m_lastRequest is set by load() alone, so a page filled only by setHtml() is not
            // reloaded and ends as failed, as does one the limiter refuses.
            if (!m_lastRequest.isEmpty() && m_limiter.allowReload()) {
              m_view->load(m_lastRequest);
            } else {
              m_failed = true;
              setPageShown(true);
            }
          });
  // Links with a blank target and window.open: never a new web view; web addresses go to the browser.
  connect(page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
    const QUrl url = request.requestedUrl();
    if (!EmbedAddress::opensInBrowser(url)) return;
    if (m_in.openInBrowser) {
      m_in.openInBrowser(url);
    } else {
      QDesktopServices::openUrl(url);
    }
  });
  connect(page->profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest *download) {
    // EmbedWebPage is made without a profile of its own and so uses the shared default one, whose
    // signal also reports the downloads of other pages.
    if (download->page() != m_view->page()) return;
    // The inbox never saves a download.
    if (m_in.kind == EmbedPageKind::inbox || !EmbedAddress::isTrustedPage(m_peer->mainFrameUrl(), m_in.webBase)) {
      download->cancel();
      return;
    }
    // Only the file name the page suggests, never a path of its choosing.
    QString name = QFileInfo(download->suggestedFileName()).fileName();
    QString dir = m_in.downloadDirectory;
    if (dir.isEmpty()) {
      // The person picks where the export goes; an existing file there moves to the trash first.
      QFileDialog dialog(this, qvtr("选择灵感板导出的保存位置"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setLabelText(QFileDialog::Accept, qvtr("存储"));
      dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
      dialog.selectFile(name.isEmpty() ? qvtr("灵感板导出") : name);
      // The overwrite question is off because an existing file is moved to the trash below, not
      // overwritten.
      dialog.setOption(QFileDialog::DontConfirmOverwrite);
      if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        download->cancel();
        return;
      }
      const QFileInfo target(dialog.selectedFiles().first());
      QFile existing(target.filePath());
      if (target.exists() && !existing.moveToTrash()) {
        qWarning("EmbeddedPageView.download error: %s", qPrintable(existing.errorString()));
        showDownloadError(existing.errorString());
        download->cancel();
        return;
      }
      dir = target.absolutePath();
      name = target.fileName();
    }
    if (name.isEmpty() || name.startsWith(u'.')) name = QStringLiteral("download");
    QDir().mkpath(dir);
    // Directory and name have to be set before accept(); later changes have no effect.
    download->setDownloadDirectory(dir);
    download->setDownloadFileName(name);
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
      if (download->state() == QWebEngineDownloadRequest::DownloadCompleted)
        emit downloadFinished(QDir(download->downloadDirectory()).filePath(download->downloadFileName()));
      // A failed download is told; a cancelled one is not.
      if (download->state() == QWebEngineDownloadRequest::DownloadInterrupted)
        showDownloadError(download->interruptReasonString());
    });
    download->accept();
  });
}

void EmbeddedPageView::showDownloadError(const QString &description) {
  AppBus::instance().post(QStringLiteral("qvToast"), {},
                          {{QStringLiteral("message"), description}, {QStringLiteral("isError"), true}});
}

EmbeddedPageView::~EmbeddedPageView() {
  // The store is not owned here and can outlive this view, so requests tied to m_peer have to go
  // while the peer still exists.
  if (m_in.store) m_in.store->dropRequests(m_peer.get());
}

EmbedPeer *EmbeddedPageView::peer() const { return m_peer.get(); }

void EmbeddedPageView::load(const QUrl &url, const QString &accessToken) {
  m_lastRequest = url;
  m_session.loaded(accessToken);
  m_failed = false;
  m_view->load(url);
}

void EmbeddedPageView::setHtml(const QString &html, const QUrl &baseUrl) {
  m_failed = false;
  m_view->setHtml(html, baseUrl);
}

// False without a session provider, which is then not called.
bool EmbeddedPageView::handOverSession() { return m_in.session && m_session.handOver(*m_peer, m_in.session()); }

bool EmbeddedPageView::renewSession() { return m_in.session && m_session.renew(*m_peer, m_in.session()); }

bool EmbeddedPageView::sendLanguage(const QString &code) {
  return EmbedPageScripts::sendLanguage(*m_peer, m_in.webBase, code);
}

void EmbeddedPageView::setLanguage(const QString &code) {
  // Stored first, so that a document still loading gets the new code when its load succeeds.
  m_language = code;
  sendLanguage(code);
}

// Asks for the cover's own hidden flag. isVisible() is also false while the window is not on
// screen, which would make a covered page count as shown.
bool EmbeddedPageView::isPageShown() const { return m_cover->isHidden(); }

void EmbeddedPageView::setPageShown(bool shown) {
  m_cover->setVisible(!shown);
  if (!shown) m_cover->raise();
}

void EmbeddedPageView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The cover is not in the layout, so it has to follow the size by hand.
  m_cover->setGeometry(rect());
}

void EmbeddedPageView::applyAppearance(bool dark) {
  const QColor background = EmbedPageScripts::pageBackground(dark);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, background);
  setPalette(palette);
  m_cover->setPalette(palette);
  QWebEnginePage *page = m_view->page();
  page->setBackgroundColor(background);
  // Later documents start in the new colours; a loaded board takes them at once.
  for (const QWebEngineScript &old : page->scripts().find(kScriptName)) page->scripts().remove(old);
  // The script acts on documents created afterwards. Had the old one not been removed first, both
  // would run in the next document.
  page->scripts().insert(pageScript(m_in.kind, dark));
  m_peer->runScript(EmbedPageScripts::schemeScript(dark));
}

EmbedPageHost::EmbedPageHost(EmbeddedPageView *owner) : QObject(owner), m_owner(owner) {}

void EmbedPageHost::postMessage(const QVariant &message) {
  const QJsonObject m = QJsonValue::fromVariant(message).toObject();
  m_owner->pageMessage(m.value(QLatin1String("name")).toString(), m.value(QLatin1String("body")));
}

// A ready message uncovers the page even when the session cannot be handed over, but pageReady is
// emitted only after a successful handover. Other names are ignored.
void EmbeddedPageView::pageMessage(const QString &name, const QJsonValue &body) {
  if (name == QLatin1String("qvNativeDialog")) {
    m_bridge->receive(body);
  } else if (name == EmbedPageScripts::readyMessage(m_in.kind)) {
    setPageShown(true);
    if (!handOverSession()) return;
    emit pageReady(name);
  }
}


namespace {

// The page with its dialog host, following the app's language, loading `url`.
EmbeddedPageView *makePage(EmbeddedPageView::Inputs inputs, const QUrl &url, const QString &accessToken,
                           QWidget *parent) {
  // Read before inputs is moved, with the same fallback as the constructor, so the dialog host
  // works on the store that the page's bridge uses.
  EmbedNativeDialogs &store = inputs.store ? *inputs.store : EmbedNativeDialogs::shared();
  auto *page = new EmbeddedPageView(std::move(inputs), parent);
  new EmbedDialogHost(store, page);
  LanguagePreferences &language = LanguagePreferences::shared();
  QObject::connect(&language, &LanguagePreferences::selectionChanged, page,
                   [page, &language] { page->setLanguage(language.resolvedLanguageCode()); });
  page->load(url, accessToken);
  return page;
}

}  // namespace

EmbeddedPageView *makeEmbeddedBoardPage(EmbeddedPageView::Inputs inputs, const QUuid &projectID,
                                        const QString &accessToken, QWidget *parent) {
  inputs.kind = EmbedPageKind::board;
  // Built before inputs is moved into makePage(), since it reads webBase and languageCode. The
  // kind set above replaces whatever the caller passed.
  const QUrl url = EmbedAddress::boardUrl(inputs.webBase, inputs.languageCode, projectID, accessToken);
  return makePage(std::move(inputs), url, accessToken, parent);
}

EmbeddedPageView *makeEmbeddedInboxPage(EmbeddedPageView::Inputs inputs, const QString &accessToken, QWidget *parent) {
  inputs.kind = EmbedPageKind::inbox;
  const QUrl url = EmbedAddress::inboxUrl(inputs.webBase, inputs.languageCode, accessToken);
  return makePage(std::move(inputs), url, accessToken, parent);
}
