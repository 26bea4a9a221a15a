#include "web/EmbeddedPageView.h"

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
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

class SurfacePeer final : public EmbedPeer {
public:
  SurfacePeer(WebSurface *surface, QWidget *view) : m_surface(surface), m_view(view) {}
  QUrl mainFrameUrl() const override { return m_view ? m_surface->url() : QUrl(); }
  void runScript(const QString &script) override {
    if (m_view) m_surface->runScript(script);
  }
  // The keyboard to the page, and the pointer's place so that the page's hover states follow.
  void refocus() override {
    if (!m_view || !m_view->window()->isVisible()) return;
    m_view->setFocus(Qt::OtherFocusReason);
    QWidget *target = m_view->focusProxy() ? m_view->focusProxy() : m_view.data();
    const QPointF global = QCursor::pos();
    const QPointF local = target->mapFromGlobal(global);
    if (!target->rect().contains(local.toPoint())) return;
    QEnterEvent enter(local, local, global);
    QCoreApplication::sendEvent(target, &enter);
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
  }

private:
  WebSurface *m_surface;
  QPointer<QWidget> m_view;
};

}  // namespace

EmbeddedPageView *EmbeddedPageView::create(Inputs inputs, QWidget *parent) {
  if (!WebEngine::module()) return nullptr;
  return new EmbeddedPageView(std::move(inputs), parent);
}

EmbeddedPageView::EmbeddedPageView(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_in(std::move(inputs)), m_limiter([] { return QDateTime::currentMSecsSinceEpoch(); }),
      m_session(m_in.webBase) {
  if (!m_in.store) m_in.store = &EmbedNativeDialogs::shared();
  m_language = m_in.languageCode;
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);

  WebSurfaceHooks hooks;
  hooks.readyMessage = EmbedPageScripts::readyMessage(m_in.kind);
  hooks.message = [this](const QString &name, const QJsonValue &body) { pageMessage(name, body); };
  hooks.loading = [this](WebLoading state) { loadingChanged(state); };
  hooks.crashed = [this] { pageCrashed(); };
  // Links with a blank target and window.open: never a new web view; web addresses go to the browser.
  hooks.newWindow = [this](const QUrl &url) {
    if (!EmbedAddress::opensInBrowser(url)) return;
    if (m_in.openInBrowser) {
      m_in.openInBrowser(url);
    } else {
      QDesktopServices::openUrl(url);
    }
  };
  // The inbox offers and passes on only images.
  const EmbedPageKind kind = m_in.kind;
  hooks.chooserTypes = [kind](const QStringList &types) { return EmbedPageScripts::acceptedFileTypes(kind, types); };
  hooks.chosenFiles = [kind](const QStringList &files) { return EmbedPageScripts::allowedFiles(kind, files); };
  hooks.download = [this](const QString &suggested) { return downloadTarget(suggested); };
  hooks.downloadFinished = [this](const QString &path) { emit downloadFinished(path); };
  hooks.downloadFailed = [this](const QString &reason) { showDownloadError(reason); };
  m_surface = WebEngine::module()->createSurface(std::move(hooks), this);
  m_view = m_surface->widget();
  nameView();
  v->addWidget(m_view);
  // The page's background over the web view until the page drew itself.
  m_cover = new QWidget(this);
  m_cover->setAutoFillBackground(true);
  m_cover->setGeometry(rect());
  m_cover->raise();
  m_peer = std::make_unique<SurfacePeer>(m_surface, m_view);
  m_bridge = std::make_unique<EmbedNativeDialogBridge>(m_peer.get(), m_in.webBase, m_in.store);

  setAutoFillBackground(true);
  applyAppearance(Theme::instance().isDark());
  connect(&Theme::instance(), &Theme::changed, this, &EmbeddedPageView::applyAppearance);
}

void EmbeddedPageView::loadingChanged(WebLoading state) {
  switch (state) {
  case WebLoading::started:
    m_shownBeforeNavigation = isPageShown();
    setPageShown(false);
    break;
  case WebLoading::stopped:
    // Stopped before it replaced the document (a download, say): the old page stays.
    if (m_shownBeforeNavigation) setPageShown(true);
    break;
  case WebLoading::failed:
    if (m_in.kind == EmbedPageKind::board) setPageShown(true);
    break;
  case WebLoading::succeeded:
    sendLanguage(m_language);
    break;
  }
}

void EmbeddedPageView::pageCrashed() {
  m_in.store->dropRequests(m_peer.get());
  setPageShown(false);
  if (!m_lastRequest.isEmpty() && m_limiter.allowReload()) {
    m_surface->load(m_lastRequest);
  } else {
    m_failed = true;
    setPageShown(true);
  }
}

std::optional<QString> EmbeddedPageView::downloadTarget(const QString &suggestedFileName) {
  // The inbox never saves a download.
  if (m_in.kind == EmbedPageKind::inbox || !EmbedAddress::isTrustedPage(m_peer->mainFrameUrl(), m_in.webBase))
    return std::nullopt;
  // Only the file name the page suggests, never a path of its choosing.
  QString name = QFileInfo(suggestedFileName).fileName();
  QString dir = m_in.downloadDirectory;
  if (dir.isEmpty()) {
    // The person picks where the export goes; an existing file there moves to the trash first.
    QFileDialog dialog(this, qvtr("选择灵感板导出的保存位置"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::Accept, qvtr("存储"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    dialog.selectFile(name.isEmpty() ? qvtr("灵感板导出") : name);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QFileInfo target(dialog.selectedFiles().first());
    QFile existing(target.filePath());
    if (target.exists() && !existing.moveToTrash()) {
      qWarning("EmbeddedPageView.download error: %s", qPrintable(existing.errorString()));
      showDownloadError(existing.errorString());
      return std::nullopt;
    }
    dir = target.absolutePath();
    name = target.fileName();
  }
  if (name.isEmpty() || name.startsWith(u'.')) name = QStringLiteral("download");
  return QDir(dir).filePath(name);
}

void EmbeddedPageView::showDownloadError(const QString &description) {
  AppBus::instance().post(QStringLiteral("qvToast"), {},
                          {{QStringLiteral("message"), description}, {QStringLiteral("isError"), true}});
}

EmbeddedPageView::~EmbeddedPageView() {
  if (m_in.store) m_in.store->dropRequests(m_peer.get());
  // The view's hooks reach into this object: the view goes first.
  delete m_view.data();
}

EmbedPeer *EmbeddedPageView::peer() const { return m_peer.get(); }

void EmbeddedPageView::load(const QUrl &url, const QString &accessToken) {
  m_lastRequest = url;
  m_session.loaded(accessToken);
  m_failed = false;
  m_surface->load(url);
}

void EmbeddedPageView::setHtml(const QString &html, const QUrl &baseUrl) {
  m_failed = false;
  m_surface->setHtml(html, baseUrl);
}

bool EmbeddedPageView::handOverSession() { return m_in.session && m_session.handOver(*m_peer, m_in.session()); }

bool EmbeddedPageView::renewSession() { return m_in.session && m_session.renew(*m_peer, m_in.session()); }

bool EmbeddedPageView::sendLanguage(const QString &code) {
  return EmbedPageScripts::sendLanguage(*m_peer, m_in.webBase, code);
}

void EmbeddedPageView::setLanguage(const QString &code) {
  m_language = code;
  sendLanguage(code);
}

bool EmbeddedPageView::isPageShown() const { return m_cover->isHidden(); }

void EmbeddedPageView::setPageShown(bool shown) {
  m_cover->setVisible(!shown);
  if (!shown) m_cover->raise();
}

// A screen reader reads the page by its name, in the app's language.
void EmbeddedPageView::nameView() {
  m_view->setAccessibleName(m_in.kind == EmbedPageKind::board ? qvtr("灵感板") : qvtr("灵感箱"));
}

void EmbeddedPageView::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && m_view) nameView();
}

void EmbeddedPageView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  m_cover->setGeometry(rect());
}

void EmbeddedPageView::applyAppearance(bool dark) {
  const QColor background = EmbedPageScripts::pageBackground(dark);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, background);
  setPalette(palette);
  m_cover->setPalette(palette);
  m_surface->setBackgroundColor(background);
  // Later documents start in the new colours; a loaded board takes them at once.
  m_surface->setStartScript(EmbedPageScripts::documentStartScript(m_in.kind, dark));
  m_peer->runScript(EmbedPageScripts::schemeScript(dark));
}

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
  EmbedNativeDialogs &store = inputs.store ? *inputs.store : EmbedNativeDialogs::shared();
  auto *page = EmbeddedPageView::create(std::move(inputs), parent);
  if (!page) return nullptr;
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
  const QUrl url = EmbedAddress::boardUrl(inputs.webBase, inputs.languageCode, projectID, accessToken);
  return makePage(std::move(inputs), url, accessToken, parent);
}

EmbeddedPageView *makeEmbeddedInboxPage(EmbeddedPageView::Inputs inputs, const QString &accessToken, QWidget *parent) {
  inputs.kind = EmbedPageKind::inbox;
  const QUrl url = EmbedAddress::inboxUrl(inputs.webBase, inputs.languageCode, accessToken);
  return makePage(std::move(inputs), url, accessToken, parent);
}
