#include "export/BoardRichText.h"

#include <QHash>
#include <QRegularExpression>

namespace BoardRichText {

namespace {

// Markers, colour spans, breaks and tags of formatting HTML; other text in angle brackets
// ("3:17 <stopped>.", "<INT. DINER>") is text and prints as typed.
const QRegularExpression &tokenPattern() {
  static const QRegularExpression re(
      QStringLiteral(R"re(\*\*|__|<span\b[^>]*>|</span\s*>|<br\s*/?>|)re"
                     R"re(</?(?:b|i|u|s|em|strong|font|p|div|sub|sup|small|big|mark|del|ins|strike|code|tt|a|h[1-6]))re"
                     R"re((?:\s+[A-Za-z-]+\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))*\s*/?>)re"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

const QRegularExpression &colorPattern() {
  static const QRegularExpression re(QStringLiteral(R"(color\s*:\s*([#A-Za-z0-9]+))"),
                                     QRegularExpression::CaseInsensitiveOption);
  return re;
}

}  // namespace

std::optional<quint32> parseColor(const QString &word) {
  static const QHash<QString, quint32> named{
      {QStringLiteral("red"), 0xD64545},    {QStringLiteral("orange"), 0xE07B28}, {QStringLiteral("yellow"), 0xC79A12},
      {QStringLiteral("green"), 0x2F8F5B},  {QStringLiteral("blue"), 0x2F6FD6},   {QStringLiteral("purple"), 0x7A4FD0},
      {QStringLiteral("pink"), 0xD14C8B},   {QStringLiteral("gray"), 0x77716B},   {QStringLiteral("grey"), 0x77716B},
      {QStringLiteral("black"), 0x171717}};
  const QString w = word.toLower();
  if (auto it = named.find(w); it != named.end()) return *it;
  if (!w.startsWith(QLatin1Char('#'))) return std::nullopt;
  QString rest = w.mid(1);
  if (rest.size() == 3) rest = QString(rest[0]) + rest[0] + rest[1] + rest[1] + rest[2] + rest[2];
  else if (rest.size() == 8) rest = rest.left(6);
  if (rest.size() != 6) return std::nullopt;
  bool ok = false;
  const uint v = rest.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return quint32(v);
}

std::vector<Run> parse(const QString &value) {
  std::vector<Run> runs;
  bool bold = false;
  std::vector<std::optional<quint32>> colors;
  const int markers = int(value.split(QStringLiteral("**")).size() - 1 + value.split(QStringLiteral("__")).size() - 1);
  auto add = [&](const QString &text) {
    if (text.isEmpty()) return;
    const std::optional<quint32> color = colors.empty() ? std::nullopt : colors.back();
    if (!runs.empty() && runs.back().bold == bold && runs.back().colorHex == color) {
      runs.back().text += text;
    } else {
      runs.push_back({text, bold, color});
    }
  };
  qsizetype pos = 0;
  auto it = tokenPattern().globalMatch(value);
  while (it.hasNext()) {
    const auto m = it.next();
    add(value.mid(pos, m.capturedStart() - pos));
    const QString token = m.captured().toLower();
    if (token == QLatin1String("**") || token == QLatin1String("__")) {
      if (markers < 2) add(m.captured());
      else bold = !bold;
    } else if (token.startsWith(QLatin1String("<span"))) {
      const auto cm = colorPattern().match(token);
      colors.push_back(cm.hasMatch() ? parseColor(cm.captured(1)) : std::nullopt);
    } else if (token.startsWith(QLatin1String("</span"))) {
      if (!colors.empty()) colors.pop_back();
    } else if (token.startsWith(QLatin1String("<br"))) {
      add(QStringLiteral("\n"));
    }
    pos = m.capturedEnd();
  }
  add(value.mid(pos));
  return runs;
}

std::vector<render::Run> styledRuns(const QString &value, const render::FontSpec &regular,
                                    const render::FontSpec &bold, const QColor &defaultColor) {
  std::vector<render::Run> out;
  for (const Run &r : parse(value))
    out.push_back({r.text, r.bold ? bold : regular, r.colorHex ? render::hex(*r.colorHex) : defaultColor});
  return out;
}

}  // namespace BoardRichText
