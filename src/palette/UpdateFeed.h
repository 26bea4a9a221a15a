#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

// Our small appcast reader: RSS items with a version, an optional channel and a download page.
namespace UpdateFeed {

struct Release {
  QString version;  // short version shown to people ("1.2.0")
  QString channel;  // empty for the default channel
  QUrl page;        // where the user downloads it
};

// Items of an appcast; items without a version are skipped. Throws std::runtime_error on XML
// that does not parse or has a DTD.
QList<Release> parse(const QByteArray &xml);
// The newest release above `current` on the default channel or one of `channels`.
std::optional<Release> newest(const QList<Release> &releases, const QString &current, const QSet<QString> &channels);
// Only http and https pages are ever opened.
bool isOpenablePage(const QUrl &page);

}  // namespace UpdateFeed
