#include "web/EmbedPageScripts.h"

#include "web/EmbedAddress.h"
#include "web/EmbedPeer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>

namespace EmbedPageScripts {
namespace {

struct PaletteKey {
  const char *key;
  const char *light;
  const char *dark;
};

constexpr PaletteKey kPalette[] = {
    {"bg", "#f6f5f2", "#111110"},          {"surface", "#ffffff", "#222221"},
    {"surfaceAlt", "#f1f0ec", "#191918"},  {"neutral", "#e7e5e1", "#31312e"},
    {"stroke", "#dcd8d2", "#3b3a37"},      {"primary", "#050505", "#f7f7f4"},
    {"primaryStrong", "#050505", "#ffffff"}, {"onPrimary", "#ffffff", "#111110"},
    {"accentSoft", "#e9e7e3", "#31312e"},  {"ink", "#050505", "#f7f7f4"},
    {"inkHover", "#1f1c19", "#eeeee5"},    {"text", "#171717", "#eeeee5"},
    {"textSecondary", "#3d3a36", "#c9c6bf"}, {"textMuted", "#77716b", "#97948c"},
};

// CSS custom property → palette key.
constexpr std::pair<const char *, const char *> kProperties[] = {
    {"--bg", "bg"},
    {"--surface", "surface"},
    {"--surface-alt", "surfaceAlt"},
    {"--surface-2", "surfaceAlt"},
    {"--neutral", "neutral"},
    {"--stroke", "stroke"},
    {"--border", "stroke"},
    {"--primary", "primary"},
    {"--primary-strong", "primaryStrong"},
    {"--on-primary", "onPrimary"},
    {"--accent-soft", "accentSoft"},
    {"--ink", "ink"},
    {"--ink-hover", "inkHover"},
    {"--text", "text"},
    {"--text-secondary", "textSecondary"},
    {"--text-muted", "textMuted"},
    {"--muted", "textMuted"},
};

QString json(const QJsonValue &value) {
  const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
  return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

QString paletteLiterals() {
  QJsonObject light, dark;
  for (const PaletteKey &p : kPalette) {
    light.insert(QLatin1String(p.key), QLatin1String(p.light));
    dark.insert(QLatin1String(p.key), QLatin1String(p.dark));
  }
  QJsonArray properties;
  for (const auto &[property, key] : kProperties) properties.append(QJsonArray{QLatin1String(property), QLatin1String(key)});
  return QStringLiteral("var palettes = {light: %1, dark: %2}, properties = %3;")
      .arg(json(light), json(dark), json(properties));
}

// Waits by animation frames for the root element, runs `first`, then watches the document until
// an element matching `selector` exists (running `onChange` on each change) and posts true to the
// handler `name` two frames later, once.
const char *kReadySignal = R"JS(
function qvWhenDrawn(selector, name, first, onChange) {
  var sent = false;
  function post() {
    var h = window.webkit && window.webkit.messageHandlers;
    if (h && h[name]) h[name].postMessage(true);
  }
  function check(observer) {
    if (sent || !document.querySelector(selector)) return;
    sent = true;
    observer.disconnect();
    requestAnimationFrame(function () { requestAnimationFrame(post); });
  }
  function start() {
    if (!document.documentElement) { requestAnimationFrame(start); return; }
    first();
    var observer = new MutationObserver(function () { onChange(); check(observer); });
    observer.observe(document, { childList: true, subtree: true });
    check(observer);
  }
  start();
}
)JS";

const char *kBoard = R"JS(
  function apply() {
    var root = document.documentElement;
    if (!root || !root.style) return;
    var p = palettes[dark ? 'dark' : 'light'];
    properties.forEach(function (e) { root.style.setProperty(e[0], p[e[1]]); });
    root.style.backgroundColor = p.bg;
    root.style.colorScheme = dark ? 'dark' : 'light';
    if (document.body && document.body.style) document.body.style.backgroundColor = p.bg;
  }
  window.__qvSetScheme = function (d) { dark = !!d; apply(); };
  apply();
  qvWhenDrawn('.board-embed-root, .board-embed-msg', 'boardReady', apply, apply);
)JS";

const char *kInbox = R"JS(
  var painted = false;
  function paint() {
    var root = document.documentElement;
    if (painted || !root || !root.style) return;
    painted = true;
    root.style.backgroundColor = dark ? '#111110' : '#f6f5f2';
  }
  paint();
  qvWhenDrawn('.inbox-embed-root', 'inboxReady', paint, function () {});
)JS";

}  // namespace

QString readyMessage(EmbedPageKind kind) {
  return kind == EmbedPageKind::board ? QStringLiteral("boardReady") : QStringLiteral("inboxReady");
}

QColor pageBackground(bool dark) { return dark ? QColor(17, 17, 16) : QColor(246, 245, 242); }

QString documentStartScript(EmbedPageKind kind, bool dark) {
  QString body = QString::fromUtf8(kReadySignal);
  if (kind == EmbedPageKind::board) body += paletteLiterals() + QString::fromUtf8(kBoard);
  else body += QString::fromUtf8(kInbox);
  return QStringLiteral("(function (dark) {\n") + body + QStringLiteral("})(%1);\n").arg(dark ? "true" : "false");
}

QString schemeScript(bool dark) {
  return QStringLiteral("window.__qvSetScheme&&window.__qvSetScheme(%1)").arg(dark ? "true" : "false");
}

QString languageScript(const QString &code) {
  static const QStringList codes{QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant"), QStringLiteral("en"),
                                 QStringLiteral("ja"), QStringLiteral("ko")};
  if (!codes.contains(code)) return {};
  return QStringLiteral("window.dispatchEvent(new CustomEvent('quorvane-language', { detail: '") + code +
         QStringLiteral("' }))");
}

bool sendLanguage(EmbedPeer &page, const QUrl &webBase, const QString &code) {
  const QString script = languageScript(code);
  if (script.isEmpty() || !EmbedAddress::isTrustedPage(page.mainFrameUrl(), webBase)) return false;
  page.runScript(script);
  return true;
}

QStringList acceptedFileTypes(EmbedPageKind kind, const QStringList &pageTypes) {
  return kind == EmbedPageKind::inbox ? QStringList{QStringLiteral("image/*")} : pageTypes;
}

QStringList allowedFiles(EmbedPageKind kind, const QStringList &chosen) {
  if (kind == EmbedPageKind::board) return chosen;
  QStringList images;
  const QMimeDatabase types;
  for (const QString &path : chosen) {
    if (types.mimeTypeForFile(path, QMimeDatabase::MatchContent).name().startsWith(QLatin1String("image/")))
      images.append(path);
  }
  return images;
}

}  // namespace EmbedPageScripts
