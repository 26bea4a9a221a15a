/*
 * Holds the rules behind the feedback form: what may be sent, which request id an attempt carries,
 * and which text a failure shows. beginAttempt() compares each payload with the one before it, so
 * it must be called once per real attempt.
 */
#include "settings/FeedbackDraft.h"

#include "backend/BackendError.h"
#include "platform/Tr.h"


QString FeedbackDraft::trimmed(const QString &text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).isSpace()) ++begin;
  while (end > begin && text.at(end - 1).isSpace()) --end;
  return text.mid(begin, end - begin);
}

QString FeedbackDraft::versionText(const QString &shortVersion, const QString &build) {
  return shortVersion + QStringLiteral(" (") + build + QStringLiteral(")");
}

bool FeedbackDraft::canSubmit() const { return !trimmed(title).isEmpty() && !trimmed(details).isEmpty(); }

QJsonObject FeedbackDraft::beginAttempt(const QString &version) {
  const QStringList payload{category, trimmed(title), trimmed(details)};
  // The first attempt uses the id the draft was made with. If title "A" fails and is retried as "A
  // ", trimming gives the same payload and the id stays; changing it to "B" draws a new one. The
  // version is not compared.
  if (!m_lastPayload.isEmpty() && m_lastPayload != payload) requestID = QUuid::createUuid();
  m_lastPayload = payload;
  QJsonObject params;
  params.insert(QStringLiteral("p_id"), requestID.toString(QUuid::WithoutBraces));
  params.insert(QStringLiteral("p_category"), payload[0]);
  params.insert(QStringLiteral("p_title"), payload[1]);
  params.insert(QStringLiteral("p_details"), payload[2]);
  params.insert(QStringLiteral("p_platform"), QStringLiteral("Mac"));
  params.insert(QStringLiteral("p_version"), version);
  return params;
}

void FeedbackDraft::startOver() {
  title.clear();
  details.clear();
  requestID = QUuid::createUuid();
  m_lastPayload.clear();
}

// Rethrows the stored exception to sort it by type, so the pointer must not be null.
QString FeedbackDraft::failureText(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    if (e.description().contains(QStringLiteral("较频繁"))) return qvtr("提交较频繁，请一小时后再试。");
  } catch (const std::exception &e) {
    if (QString::fromUtf8(e.what()).contains(QStringLiteral("较频繁"))) return qvtr("提交较频繁，请一小时后再试。");
  } catch (...) {
  }
  return qvtr("暂时未能确认提交，请重试。你的内容仍保留在这里。");
}
