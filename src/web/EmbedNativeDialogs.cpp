#include "web/EmbedNativeDialogs.h"

#include "platform/AppBus.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace {

std::optional<QString> text(const QJsonObject &o, const char *key) {
  const QJsonValue v = o.value(QLatin1String(key));
  return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

bool flag(const QJsonObject &o, const char *key) {
  const QJsonValue v = o.value(QLatin1String(key));
  return v.isBool() && v.toBool();
}

// An array whose every element is an object, else empty.
QJsonArray objects(const QJsonValue &v) {
  if (!v.isArray()) return {};
  const QJsonArray a = v.toArray();
  for (const QJsonValue &e : a) {
    if (!e.isObject()) return {};
  }
  return a;
}

constexpr int kRefocusFirstMs = 220;
constexpr int kRefocusSecondMs = 400;

}  // namespace

EmbedNativeDialogs &EmbedNativeDialogs::shared() {
  static EmbedNativeDialogs *store = new EmbedNativeDialogs;
  return *store;
}

std::optional<EmbedNativeDialogs::Item> EmbedNativeDialogs::parseItem(const QJsonValue &value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject o = value.toObject();
  const auto id = text(o, "id");
  const auto label = text(o, "label");
  if (!id || !label) return std::nullopt;
  return Item{*id, *label, text(o, "prefix"), text(o, "trailing"), text(o, "icon"), flag(o, "disabled")};
}

QString EmbedNativeDialogs::replyScript(const QString &webID, const QJsonValue &value) {
  const QJsonArray args{webID, value};
  return QStringLiteral("(function(a){window.__qvNativeDialogReply&&window.__qvNativeDialogReply(a[0],a[1])})(") +
         QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact)) + QStringLiteral(")");
}

void EmbedNativeDialogs::handle(const QJsonObject &body, EmbedPeer *peer) {
  const auto kind = text(body, "kind");
  if (kind == QLatin1String("toast")) {
    if (const auto message = text(body, "message")) {
      AppBus::instance().post(QStringLiteral("qvToast"), {},
                              {{QStringLiteral("message"), *message}, {QStringLiteral("isError"), flag(body, "isError")}});
      return;
    }
  }
  const auto id = text(body, "id");
  if (kind == QLatin1String("menu") && id) {
    const QList<MenuEntry> entries = menuEntries(objects(body.value(QLatin1String("items"))), *id, peer);
    if (!entries.isEmpty() && presentMenu) presentMenu(entries);
    return;
  }
  const auto title = text(body, "title");
  if (!id || !kind || !title) return;
  if (m_request) answer(*m_request, QJsonValue::Null);

  Request r;
  r.id = QUuid::createUuid();
  r.webID = *id;
  r.kind = *kind;
  r.title = *title;
  r.message = text(body, "message");
  r.confirm = text(body, "confirm");
  r.cancel = text(body, "cancel");
  r.destructive = flag(body, "destructive");
  r.subtitle = text(body, "subtitle");
  r.searchPlaceholder = text(body, "searchPlaceholder");
  r.emptyText = text(body, "emptyText");
  r.backLabel = text(body, "backLabel");
  r.placeholder = text(body, "placeholder");
  for (const QJsonValue &v : objects(body.value(QLatin1String("items")))) {
    if (const auto item = parseItem(v)) r.items.append(*item);
  }
  const QJsonValue urls = body.value(QLatin1String("urls"));
  if (urls.isArray()) {
    const QJsonArray a = urls.toArray();
    const bool allStrings = std::all_of(a.begin(), a.end(), [](const QJsonValue &v) { return v.isString(); });
    if (allStrings) {
      for (const QJsonValue &v : a) {
        const QUrl url(v.toString(), QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) r.imageURLs.append(url);
      }
    }
  }
  const QJsonValue start = body.value(QLatin1String("start"));
  if (start.isDouble() && start.toDouble() == double(qint64(start.toDouble()))) r.start = qint64(start.toDouble());
  r.peer = peer;
  m_request = r;
  emit requestChanged();
}

void EmbedNativeDialogs::answer(const Request &request, const QJsonValue &value) {
  if (m_answered.contains(request.id)) return;
  m_answered.insert(request.id);
  if (m_request && m_request->id == request.id) {
    m_request.reset();
    emit requestChanged();
  }
  QPointer<EmbedPeer> peer = request.peer;
  if (!peer) return;
  peer->runScript(replyScript(request.webID, value));
  EmbedPeer *page = peer;
  for (const int delay : {kRefocusFirstMs, kRefocusSecondMs}) QTimer::singleShot(delay, page, [page] { page->refocus(); });
}

void EmbedNativeDialogs::dropRequests(EmbedPeer *peer) {
  if (!m_request) return;
  if (m_request->peer && m_request->peer != peer) return;
  m_answered.insert(m_request->id);
  m_request.reset();
  emit requestChanged();
}

QList<EmbedNativeDialogs::MenuEntry> EmbedNativeDialogs::menuEntries(const QJsonArray &items, const QString &menuID,
                                                                   EmbedPeer *peer) {
  QList<MenuEntry> raw;
  QPointer<EmbedPeer> weak(peer);
  for (const QJsonValue &v : items) {
    const QJsonObject o = v.toObject();
    if (o.value(QLatin1String("divider")) == QJsonValue(true)) {
      raw.append({QString(), false, true, {}});
      continue;
    }
    const auto label = text(o, "label");
    if (!label) continue;
    const bool destructive = flag(o, "destructive");
    if (const auto copy = text(o, "copy")) {
      const QString copied = *copy;
      raw.append({*label, destructive, false, [copied] { QGuiApplication::clipboard()->setText(copied); }});
    } else if (const auto id = text(o, "id")) {
      const QString itemID = *id;
      raw.append({*label, destructive, false, [weak, menuID, itemID] {
                    if (weak) weak->runScript(replyScript(menuID, itemID));
                  }});
    }
  }
  // Dividers: none first or last, never two in a row.
  QList<MenuEntry> tidy;
  for (const MenuEntry &e : raw) {
    if (e.divider && (tidy.isEmpty() || tidy.last().divider)) continue;
    tidy.append(e);
  }
  while (!tidy.isEmpty() && tidy.last().divider) tidy.removeLast();
  return tidy;
}
