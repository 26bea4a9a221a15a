#pragma once

// The bare work under a cold open's shot read, for benches to set beside the app's: the same pages
// of project_shots the pull asks for (a first page of 500 in id order, then the ids after it in the
// key ranges the pull plans from how far that page reached, at most four unanswered at once, each
// range asked page by page), fetched with a bare QNetworkAccessManager and the same token; then
// their rows inserted into a new file made with the store's schema and settings, with one prepared
// statement in one transaction (the answers are parsed before the insert is timed).
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QNetworkAccessManager;

namespace BareWire {

struct Answers {
  QList<QByteArray> bodies;  // in key order
  int requests = 0;
  qint64 bytes = 0;
};

struct Figures {
  double transferMs = 0;  // the first page asked until the last answer's body is in
  double insertMs = 0;    // the rows inserted and committed (read from the answers before)
  qsizetype rows = 0;
  int requests = 0;
  qint64 bytes = 0;
};

// Called with each answer as it comes in, while the others are still on their way.
using AnswerHook = std::function<void(const QByteArray &)>;

// Every answer of the project's listing as the pull asks for it. `projectID` as the pull sends it.
Answers fetch(QNetworkAccessManager &network, const QString &projectID, const QByteArray &token, AnswerHook onAnswer = {});
// The same with the curl program: one run for the first page, then one for the ranges, at most
// four side by side (and one more for any range whose answer was full), the answers written into
// files in `folder`. Its time holds the programs' starts.
Answers fetchWithCurl(const QString &projectID, const QByteArray &token, const QString &folder);

// Inserts the rows of `answers` as shots of one project into `file` (made anew with the store's
// schema and settings). Answers the milliseconds of the insert's transaction (the making of the
// file and the parsing of the answers are not timed) and the rows.
double insert(const QList<QByteArray> &answers, const QString &file, qsizetype *rows);

// fetch, then insert into `file`.
Figures run(QNetworkAccessManager &network, const QString &projectID, const QByteArray &token, const QString &file);

}  // namespace BareWire
