/*
 * Runs one web view and reports what happens in it through the caller's WebSurfaceHooks. The
 * constructor wires the page's signals and a QWebChannel to the hooks; messages travel from the
 * script shim to EmbedPageHost and on to the message hook. The shim itself is installed by
 * setStartScript(), so an owner has to call that before load() for the page to have its handlers.
 * An empty hook is skipped, and a download without a hook to place it is cancelled.
 */
#include "web/engine/EngineSurface.h"

#include "web/engine/EmbedPageHost.h"
#include "web/engine/PageFrameAccessible.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// The page's file chooser goes through the hooks.
class SurfacePage final : public QWebEnginePage {
public:
  // Keeps a reference to the surface's hooks, so it has to be given the member m_hooks, not the
  // constructor argument, which has been moved from by then.
  SurfacePage(const WebSurfaceHooks &hooks, QObject *parent) : QWebEnginePage(parent), m_hooks(hooks) {}

protected:
  QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles, const QStringList &acceptedMimeTypes) override {
    // Without a chooserTypes hook the page's own types are offered, and without chosenFiles the
    // choice is passed on as it is.
    const QStringList types = m_hooks.chooserTypes ? m_hooks.chooserTypes(acceptedMimeTypes) : acceptedMimeTypes;
    const QStringList chosen = QWebEnginePage::chooseFiles(mode, oldFiles, types);
    return m_hooks.chosenFiles ? m_hooks.chosenFiles(chosen) : chosen;
  }

private:
  const WebSurfaceHooks &m_hooks;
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

QString channelLibrary() {
  // If this resource cannot be opened, the shim goes on retrying every 10 ms and messages stay in
  // its queue.
  QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QLatin1String kScriptName("qvShim");

}  // namespace

EngineSurface::EngineSurface(WebSurfaceHooks hooks, QWidget *parent) : QWebEngineView(parent), m_hooks(std::move(hooks)) {
  setPage(new SurfacePage(m_hooks, this));
  PageFrameAccessible::follow(this);
  m_channel = new QWebChannel(this);
  m_host = new EmbedPageHost(
      [this](const QString &name, const QJsonValue &body) {
        if (m_hooks.message) m_hooks.message(name, body);
      },
      this);
  // The name has to match channel.objects.qvHost in the shim, and the object is registered before
  // the page gets the channel because the shim reads it once, on connecting.
  m_channel->registerObject(QStringLiteral("qvHost"), m_host);
  QWebEnginePage *page = this->page();
  page->setWebChannel(m_channel);

  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
    if (!m_hooks.loading) return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus: m_hooks.loading(WebLoading::started); break;
    case QWebEngineLoadingInfo::LoadStoppedStatus: m_hooks.loading(WebLoading::stopped); break;
    case QWebEngineLoadingInfo::LoadFailedStatus: m_hooks.loading(WebLoading::failed); break;
    case QWebEngineLoadingInfo::LoadSucceededStatus: m_hooks.loading(WebLoading::succeeded); break;
    }
  });
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            if (status != QWebEnginePage::NormalTerminationStatus && m_hooks.crashed) m_hooks.crashed();
          });
  connect(page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
    if (m_hooks.newWindow) m_hooks.newWindow(request.requestedUrl());
  });
  connect(page->profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest *download) {
    // The page uses the shared default profile, which reports the downloads of its other pages as
    // well.
    if (download->page() != this->page()) return;
    const std::optional<QString> target = m_hooks.download ? m_hooks.download(download->suggestedFileName()) : std::nullopt;
    if (!target) {
      download->cancel();
      return;
    }
    // A target of "/tmp/out/board.png" gives the directory "/tmp/out", created if missing, and the
    // name "board.png". Both have to be set before accept().
    const QFileInfo file(*target);
    QDir().mkpath(file.absolutePath());
    download->setDownloadDirectory(file.absolutePath());
    download->setDownloadFileName(file.fileName());
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
      if (download->state() == QWebEngineDownloadRequest::DownloadCompleted && m_hooks.downloadFinished)
        m_hooks.downloadFinished(QDir(download->downloadDirectory()).filePath(download->downloadFileName()));
      // A failed download is told; a cancelled one is not.
      if (download->state() == QWebEngineDownloadRequest::DownloadInterrupted && m_hooks.downloadFailed)
        m_hooks.downloadFailed(download->interruptReasonString());
    });
    download->accept();
  });
}

// The base has to be named: a plain load(url) would find this override and call itself without
// end. The same holds for setHtml().
void EngineSurface::load(const QUrl &url) { QWebEngineView::load(url); }

void EngineSurface::setHtml(const QString &html, const QUrl &baseUrl) { QWebEngineView::setHtml(html, baseUrl); }

QUrl EngineSurface::url() const { return page()->url(); }

void EngineSurface::runScript(const QString &script) { page()->runJavaScript(script); }

void EngineSurface::setBackgroundColor(const QColor &color) { page()->setBackgroundColor(color); }

// The channel, the page's handlers and the caller's script, in one script so they run in this order.
void EngineSurface::setStartScript(const QString &source) {
  QWebEngineScriptCollection &scripts = page()->scripts();
  // find() returns a list of its own, so removing from the collection does not disturb the loop.
  // An old script left in place would run in later documents next to the new one.
  for (const QWebEngineScript &old : scripts.find(kScriptName)) scripts.remove(old);
  QWebEngineScript script;
  script.setName(kScriptName);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  // Only the shim passes through arg(), so a percent sign in source is untouched. readyMessage
  // becomes an unquoted property name and has to be a valid JavaScript identifier; an empty one
  // would break the whole script.
  script.setSourceCode(channelLibrary() + QString::fromUtf8(kShim).arg(m_hooks.readyMessage) + source);
  scripts.insert(script);
}

EmbedPageHost::EmbedPageHost(Receiver receiver, QObject *parent) : QObject(parent), m_receiver(std::move(receiver)) {}

void EmbedPageHost::postMessage(const QVariant &message) {
  // A message that is not an object becomes an empty one, so the receiver gets an empty name and
  // an undefined body.
  const QJsonObject m = QJsonValue::fromVariant(message).toObject();
  if (m_receiver) m_receiver(m.value(QLatin1String("name")).toString(), m.value(QLatin1String("body")));
}
