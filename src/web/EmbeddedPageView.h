#pragma once

#include "web/EmbedPageScripts.h"
#include "web/EmbedReloadLimiter.h"
#include "web/EmbedSessionHandOver.h"
#include "web/WebEngineModule.h"

#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class EmbedNativeDialogBridge;
class EmbedNativeDialogs;
class EmbedPeer;
class WebSurface;

// An embedded page of the web application in a web view of the web engine module: the
// "qvNativeDialog" handler and the page's ready message reach us through the view's hooks; the
// page stays covered by its
// background from the start of each navigation until it signals that it drew itself; the session
// and the language event go only to trusted embedded pages of the web origin; the board's
// downloads are saved (the inbox saves none, and is given only images); a crashed page reloads at
// most three times a minute. Follows the app's appearance.
class EmbeddedPageView final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    EmbedPageKind kind = EmbedPageKind::board;
    QUrl webBase;
    // The session handed to the page as JSON (access token and its expiry); called at hand-over.
    std::function<QJsonObject()> session;
    QString languageCode;
    // Where downloads go without asking (tests); empty: a save dialog asks.
    QString downloadDirectory;
    EmbedNativeDialogs *store = nullptr;  // the shared store when null
    // Where links asking for a new window open; the default browser when empty.
    std::function<void(const QUrl &)> openInBrowser;
  };

  // The page's view; null when the web engine is not available (not built, module missing).
  static EmbeddedPageView *create(Inputs inputs, QWidget *parent = nullptr);
  ~EmbeddedPageView() override;

  // Loads the page; `accessToken` is the token its address carries.
  void load(const QUrl &url, const QString &accessToken = {});
  // Loads markup as if it came from `baseUrl` (tests).
  void setHtml(const QString &html, const QUrl &baseUrl);
  // The web view (a QWebEngineView).
  QWidget *view() const { return m_view; }
  EmbedPeer *peer() const;
  // Hands the session to the page when it is a trusted embedded page; false otherwise.
  bool handOverSession();
  // The session was renewed: a loaded trusted page gets a new token without a reload.
  bool renewSession();
  // Sends the "quorvane-language" event to a trusted page.
  bool sendLanguage(const QString &code);
  // The app's language changed: kept for later navigations and sent to the page now.
  void setLanguage(const QString &code);
  bool failed() const { return m_failed; }
  // Whether the page is shown (not covered by its background).
  bool isPageShown() const;

signals:
  void pageReady(const QString &which);
  void downloadFinished(const QString &path);

protected:
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  EmbeddedPageView(Inputs inputs, QWidget *parent);
  void applyAppearance(bool dark);
  void nameView();
  void setPageShown(bool shown);
  // The platform's description of a failed download, as an error toast.
  void showDownloadError(const QString &description);
  void pageMessage(const QString &name, const QJsonValue &body);
  void loadingChanged(WebLoading state);
  void pageCrashed();
  std::optional<QString> downloadTarget(const QString &suggestedFileName);

  Inputs m_in;
  WebSurface *m_surface = nullptr;  // m_view's
  QPointer<QWidget> m_view;
  QWidget *m_cover = nullptr;
  QString m_language;
  std::unique_ptr<EmbedPeer> m_peer;
  std::unique_ptr<EmbedNativeDialogBridge> m_bridge;
  EmbedReloadLimiter m_limiter;
  EmbedSessionHandOver m_session;
  QUrl m_lastRequest;
  bool m_failed = false;
  bool m_shownBeforeNavigation = false;
};

// The idea board of a project and the idea inbox, each with its dialog host, loading the page
// with the session in the address's fragment (never sent to a server); null without a web engine.
EmbeddedPageView *makeEmbeddedBoardPage(EmbeddedPageView::Inputs inputs, const QUuid &projectID,
                                        const QString &accessToken, QWidget *parent = nullptr);
EmbeddedPageView *makeEmbeddedInboxPage(EmbeddedPageView::Inputs inputs, const QString &accessToken,
                                        QWidget *parent = nullptr);
