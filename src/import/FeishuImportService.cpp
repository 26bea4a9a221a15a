/*
 * Runs the link-reading jobs as coroutines that call a FeishuSession and report back into the
 * import sheet. linkReader() packs them into a set of callbacks: reading a link checks for tokens
 * first, then either shows the sign-in page or fetches the document, turns it into a storyboard
 * and downloads its pictures. A finished sign-in starts the reading again from the sheet. Sheets
 * are held through QPointer and jobs by number, because either can be gone when an awaited call
 * returns.
 */
#include "import/FeishuImportService.h"

#include "import/FeishuImageDownload.h"
#include "import/FeishuLoginView.h"
#include "import/FeishuSession.h"
#include "platform/Tr.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>

namespace FeishuImportService {

namespace {

namespace fa = FeishuAuthorization;
namespace fc = FeishuImportCalls;
using Sheet = QPointer<FeishuImportSheet>;

// True while the sheet exists and still runs the job the coroutine was started for. Test it again
// after a co_await, since a cancel, a new read or the sheet's destruction can happen meanwhile.
bool current(const Sheet &sheet, quint64 job) { return sheet && sheet->job() == job; }

// Gives the code of an fc::Failure and an empty string for other exceptions, which then match no
// code in readDocument.
QString codeOf(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const fc::Failure &failure) {
    return failure.code();
  } catch (...) {
    return {};
  }
}

QString textOf(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return fc::describe(e);
  } catch (...) {
    return qvtr("飞书导入失败，请稍后重试。");
  }
}

QCoro::Task<> startAuthorization(Sheet sheet, quint64 job, FeishuSession *session) {
  if (sheet) sheet->setWorking(qvtr("正在打开飞书授权…"));
  fa::Authorization authorization;
  std::exception_ptr failure;
  try {
    QCoro::Task<fa::Authorization> make = session->makeAuthorization();
    authorization = co_await make;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (sheet) sheet->showError(textOf(failure));
    co_return;
  }
  if (current(sheet, job)) sheet->showAuthorization(authorization);
}

QCoro::Task<> download(Sheet sheet, quint64 job, FeishuSession *session, QStringList tokens, int pauseMs,
                       FeishuDocImport::Storyboard storyboard, bool adding) {
  const FeishuImageDownload::Fetch fetch = [session](QString token) { return session->fetchMedia(token); };
  const FeishuImageDownload::Progress progress = [sheet, job](int done, int total) {
    if (current(sheet, job)) sheet->showDownloadProgress(done, total);
  };
  // Downloading again passes the sheet's present folder on; a first download passes an empty one.
  const QString folder = adding && sheet ? sheet->folder() : QString();
  QCoro::Task<FeishuImageDownload::Result> run = FeishuImageDownload::downloadImages(tokens, fetch, progress, pauseMs, folder);
  const FeishuImageDownload::Result result = co_await run;
  if (!current(sheet, job)) {
    // Nobody took the result, so a first download's folder is removed here. When adding, the
    // folder passed in was the sheet's own and is left to it.
    if (!adding) FeishuImportSheet::removeImportFolder(result.folder);
    co_return;
  }
  if (adding)
    sheet->addFiles(result.files);
  else
    sheet->showResult(storyboard, result.files, false, result.folder);
}

// The link is taken by value because the caller's reference can end at the first suspension.
QCoro::Task<> readDocument(Sheet sheet, quint64 job, FeishuSession *session, QString link, int pauseMs) {
  QCoro::Task<bool> check = session->hasUsableTokens();
  const bool usable = co_await check;
  if (!current(sheet, job)) co_return;
  if (!usable) {
    QCoro::Task<> authorize = startAuthorization(sheet, job, session);
    co_await authorize;
    co_return;
  }
  sheet->setWorking(qvtr("正在读取文档…"));
  FeishuDocImport::Document document;
  std::exception_ptr failure;
  try {
    QCoro::Task<FeishuDocImport::Document> fetch = session->fetchDocument(link);
    document = co_await fetch;
  } catch (...) {
    // A handler can't contain co_await, so the exception is kept and dealt with below, where
    // deleting the tokens and signing in are awaited.
    failure = std::current_exception();
  }
  if (failure) {
    const QString code = codeOf(failure);
    if (code == QLatin1String("token_expired") || code == QLatin1String("auth_failed")) {
      // A refused authorisation: forget it and sign in again, even after a cancel.
      QCoro::Task<> forget = session->deleteTokens();
      co_await forget;
      if (sheet) sheet->setAuthorized(false);
      QCoro::Task<> authorize = startAuthorization(sheet, job, session);
      co_await authorize;
    } else if (current(sheet, job)) {
      sheet->showError(textOf(failure));
    }
    co_return;
  }
  const FeishuDocImport::Storyboard storyboard =
      FeishuDocImport::makeStoryboard(document.title, document.headers, document.rows);
  if (!current(sheet, job)) co_return;
  const QStringList tokens = FeishuDocImport::allImageTokens(storyboard.imageTokens);
  QCoro::Task<> images = download(sheet, job, session, tokens, pauseMs, storyboard, false);
  co_await images;
}

QCoro::Task<> finishAuthorization(Sheet sheet, FeishuSession *session, QUrl callback, fa::Authorization authorization) {
  std::exception_ptr failure;
  try {
    QCoro::Task<> exchange = session->exchangeCode(callback, authorization);
    co_await exchange;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!sheet) co_return;
  if (failure) {
    sheet->showError(textOf(failure));
    co_return;
  }
  sheet->setAuthorized(true);
  // completeAuthorization left the sheet in the working phase, in which startReading returns at
  // once; going back to input first lets the link be read again.
  sheet->showInput();
  sheet->startReading();
}

QCoro::Task<> checkAuthorization(Sheet sheet, FeishuSession *session) {
  QCoro::Task<bool> check = session->hasUsableTokens();
  const bool usable = co_await check;
  if (sheet) sheet->setAuthorized(usable);
}

QCoro::Task<> forgetTokens(FeishuSession *session) {
  QCoro::Task<> forget = session->deleteTokens();
  co_await forget;
}

}  // namespace

// Builds a JSON answer body from the parts and lets failureFromAnswer word it. Empty parts are
// left out, and a 404 drops its message: 404 with no code and the message "x" gives an empty
// object.
QString failureText(int httpStatus, const QString &code, const QString &message) {
  QJsonObject body;
  if (!code.isEmpty()) body.insert(QStringLiteral("code"), code);
  if (!message.isEmpty() && httpStatus != 404) body.insert(QStringLiteral("error"), message);
  return fc::failureFromAnswer(httpStatus, QJsonDocument(body).toJson()).message();
}

FeishuImportSheet::LinkReader linkReader(BackendClient &client) { return linkReader(FeishuSession::shared(client)); }

// The callbacks keep a pointer to the session, so it must outlive the reader and the jobs started
// from it.
FeishuImportSheet::LinkReader linkReader(FeishuSession &session, int retryPauseMs) {
  FeishuSession *s = &session;
  FeishuImportSheet::LinkReader reader;
  reader.read = [s, retryPauseMs](FeishuImportSheet *sheet, const QString &link) {
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    // The job number is taken here, after startReading has raised it.
    readDocument(Sheet(sheet), sheet->job(), s, link, retryPauseMs);
  };
  reader.finishAuthorization = [s](FeishuImportSheet *sheet, const QUrl &callback, const fa::Authorization &authorization) {
    finishAuthorization(Sheet(sheet), s, callback, authorization);
  };
  reader.downloadMissing = [s, retryPauseMs](FeishuImportSheet *sheet, const QStringList &tokens) {
    download(Sheet(sheet), sheet->job(), s, tokens, retryPauseMs, sheet->storyboard(), true);
  };
  reader.signOut = [s](FeishuImportSheet *) { forgetTokens(s); };
  reader.checkAuthorization = [s](FeishuImportSheet *sheet) { checkAuthorization(Sheet(sheet), s); };
  reader.signInView = &FeishuLoginView::make;
  reader.redirectPrefix = session.redirectAddress();
  return reader;
}

}  // namespace FeishuImportService
