#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <optional>

#include "web/EmbedPeer.h"

// The process's store of native dialogs that embedded pages ask for through "qvNativeDialog":
// toasts, context menus and the one pending dialog request, and the replies sent back to the page
// that asked. Main thread only.
class EmbedNativeDialogs final : public QObject {
  Q_OBJECT
public:
  struct Item {
    QString id;
    QString label;
    std::optional<QString> prefix;
    std::optional<QString> trailing;
    std::optional<QString> icon;
    bool disabled = false;
    bool operator==(const Item &) const = default;
  };
  struct Request {
    QUuid id;
    QString webID;
    QString kind;
    QString title;
    std::optional<QString> message, confirm, cancel, subtitle, searchPlaceholder, emptyText, backLabel, placeholder;
    bool destructive = false;
    QList<Item> items;
    QList<QUrl> imageURLs;
    qint64 start = 0;
    QPointer<EmbedPeer> peer;
  };
  // One row of a page's context menu; `run` is empty for a divider.
  struct MenuEntry {
    QString title;
    bool destructive = false;
    bool divider = false;
    std::function<void()> run;
  };

  static EmbedNativeDialogs &shared();

  const std::optional<Request> &request() const { return m_request; }
  // A message of a page; ignored unless the page is a trusted embedded page (checked by the
  // bridge, see EmbedNativeDialogBridge).
  void handle(const QJsonObject &body, EmbedPeer *peer);
  // Answers a request once: a Boolean, a text or null (QJsonValue::Null); the page that asked
  // gets the reply and, 0.22 s and 0.4 s later, the keyboard back (EmbedPeer::refocus).
  void answer(const Request &request, const QJsonValue &value);
  // A page went away: its pending request is dropped without a reply.
  void dropRequests(EmbedPeer *peer);
  // The menu entries of a "menu" message (dividers tidied).
  QList<MenuEntry> menuEntries(const QJsonArray &items, const QString &menuID, EmbedPeer *peer);

  static std::optional<Item> parseItem(const QJsonValue &value);
  // The script that hands [webID, value] to the page.
  static QString replyScript(const QString &webID, const QJsonValue &value);

  // Shows a context menu at the pointer (set by the window; none: menus are not shown).
  std::function<void(const QList<MenuEntry> &)> presentMenu;

signals:
  void requestChanged();

private:
  std::optional<Request> m_request;
  QSet<QUuid> m_answered;
};
