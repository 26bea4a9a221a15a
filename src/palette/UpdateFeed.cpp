#include "palette/UpdateFeed.h"

#include <QVersionNumber>
#include <QXmlStreamReader>
#include <stdexcept>

namespace UpdateFeed {

QList<Release> parse(const QByteArray &xml) {
  QXmlStreamReader reader(xml);
  QList<Release> out;
  std::optional<Release> item;
  QString fallbackVersion;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isDTD()) throw std::runtime_error("update feed with a DTD");
    if (reader.isStartElement()) {
      const QStringView name = reader.name();
      if (name == QLatin1String("item")) {
        item = Release{};
        fallbackVersion.clear();
      } else if (item && name == QLatin1String("shortVersionString")) {
        item->version = reader.readElementText().trimmed();
      } else if (item && name == QLatin1String("version")) {
        fallbackVersion = reader.readElementText().trimmed();
      } else if (item && name == QLatin1String("channel")) {
        item->channel = reader.readElementText().trimmed();
      } else if (item && name == QLatin1String("link")) {
        item->page = QUrl(reader.readElementText().trimmed());
      } else if (item && name == QLatin1String("enclosure")) {
        const auto attributes = reader.attributes();
        for (const auto &a : attributes) {
          if (a.name() == QLatin1String("shortVersionString") && item->version.isEmpty()) item->version = a.value().toString();
          if (a.name() == QLatin1String("version") && fallbackVersion.isEmpty()) fallbackVersion = a.value().toString();
          if (a.name() == QLatin1String("url") && item->page.isEmpty()) item->page = QUrl(a.value().toString());
        }
      }
    } else if (reader.isEndElement() && reader.name() == QLatin1String("item") && item) {
      if (item->version.isEmpty()) item->version = fallbackVersion;
      if (!item->version.isEmpty()) out.append(*item);
      item.reset();
    }
  }
  if (reader.hasError()) throw std::runtime_error(reader.errorString().toStdString());
  return out;
}

std::optional<Release> newest(const QList<Release> &releases, const QString &current, const QSet<QString> &channels) {
  const QVersionNumber installed = QVersionNumber::fromString(current);
  std::optional<Release> best;
  QVersionNumber bestVersion = installed;
  for (const Release &r : releases) {
    if (!r.channel.isEmpty() && !channels.contains(r.channel)) continue;
    const QVersionNumber v = QVersionNumber::fromString(r.version);
    if (v.isNull() || QVersionNumber::compare(v, bestVersion) <= 0) continue;
    best = r;
    bestVersion = v;
  }
  return best;
}

bool isOpenablePage(const QUrl &page) {
  return page.isValid() && !page.host().isEmpty() &&
         (page.scheme() == QLatin1String("https") || page.scheme() == QLatin1String("http"));
}

}  // namespace UpdateFeed
