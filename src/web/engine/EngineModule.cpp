// The module's entry: the embedded pages' views and the sign-in view of the online-document
// platform, built on QtWebEngine. Loaded by WebEngine::module() on first use.
#include "web/WebEngineModule.h"
#include "web/engine/EngineSurface.h"
#include "web/engine/PageFrameAccessible.h"

#include <QPointer>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// Stops the requests the caller names at the request level, so even a server redirect never loads.
class BlockingInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
  BlockingInterceptor(std::function<bool(const QUrl &)> blocks, QObject *parent)
      : QWebEngineUrlRequestInterceptor(parent), m_blocks(std::move(blocks)) {}
  void interceptRequest(QWebEngineUrlRequestInfo &info) override {
    if (m_blocks && m_blocks(info.requestUrl())) info.block(true);
  }

private:
  std::function<bool(const QUrl &)> m_blocks;
};

// The page goes before its profile.
class SignInView final : public QWebEngineView {
public:
  ~SignInView() override { delete page(); }
};

class EngineModule final : public WebEngineModule {
public:
  EngineModule() {
    // The engine's scene graph draws with OpenGL (the engine sets this itself only when it is
    // loaded before the application exists).
    const auto api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGL && api != QSGRendererInterface::Vulkan)
      QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  }

  WebSurface *createSurface(WebSurfaceHooks hooks, QWidget *parent) override {
    return new EngineSurface(std::move(hooks), parent);
  }

  QWidget *createSignInView(const QUrl &url, std::function<bool(const QUrl &)> blocks) override {
    auto *view = new SignInView;
    // An off-the-record profile per sign-in: no cookies stay behind.
    auto *profile = new QWebEngineProfile(view);
    profile->setUrlRequestInterceptor(new BlockingInterceptor(std::move(blocks), profile));
    view->setPage(new QWebEnginePage(profile));
    PageFrameAccessible::follow(view);
    view->load(url);
    return view;
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT WebEngineModule *qvWebEngineModule(int version) {
  if (version != WebEngineModule::kVersion) return nullptr;
  static EngineModule module;
  return &module;
}
