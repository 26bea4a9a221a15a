#pragma once

#include "web/WebEngineModule.h"

#include <QWebEngineView>

class EmbedPageHost;
class QWebChannel;

// The module's web view: the page's "qvNativeDialog" and ready handlers reach the hooks through a
// QWebChannel shim; downloads of this page, the file chooser, new windows, loading and crashes go
// to the hooks.
class EngineSurface final : public QWebEngineView, public WebSurface {
public:
  EngineSurface(WebSurfaceHooks hooks, QWidget *parent);

  QWidget *widget() override { return this; }
  void load(const QUrl &url) override;
  void setHtml(const QString &html, const QUrl &baseUrl) override;
  QUrl url() const override;
  void runScript(const QString &script) override;
  void setBackgroundColor(const QColor &color) override;
  void setStartScript(const QString &source) override;

private:
  WebSurfaceHooks m_hooks;
  QWebChannel *m_channel;
  EmbedPageHost *m_host;
};
