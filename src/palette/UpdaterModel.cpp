#include "palette/UpdaterModel.h"

#include "platform/Preferences.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#ifndef QV_UPDATE_FEED
#define QV_UPDATE_FEED ""
#endif

namespace {

const QString kAutoCheckKey = QStringLiteral("qv.updates.autoCheck");
const QString kReceiveBetaKey = QStringLiteral("qv.updates.receiveBeta");
constexpr int kHourMs = 60 * 60 * 1000;
constexpr qint64 kFeedLimit = 4 * 1024 * 1024;

}  // namespace

UpdaterModel::UpdaterModel(Preferences &defaults, ReleaseChannel channel, QUrl feed, QString currentVersion,
                           QObject *parent)
    : QObject(parent), m_defaults(defaults), m_channel(std::move(channel)), m_feed(std::move(feed)),
      m_current(std::move(currentVersion)), m_network(new QNetworkAccessManager(this)) {
  m_autoCheck = m_defaults.boolValue(kAutoCheckKey).value_or(false);
  m_receiveBeta = m_channel.receiveBetaPreference(m_defaults);
  openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
  m_hourly.setInterval(kHourMs);
  connect(&m_hourly, &QTimer::timeout, this, &UpdaterModel::checkForUpdates);
}

UpdaterModel::~UpdaterModel() = default;

UpdaterModel &UpdaterModel::shared() {
  static UpdaterModel *model = [] {
    QString feed = qEnvironmentVariable("QV_UPDATE_FEED");
    if (feed.isEmpty()) feed = QStringLiteral(QV_UPDATE_FEED);
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) version = QStringLiteral("0.1.0");
    return new UpdaterModel(Preferences::standard(), ReleaseChannel::current(), QUrl(feed), version, qApp);
  }();
  return *model;
}

void UpdaterModel::setAutoCheck(bool on) {
  if (m_autoCheck == on) return;
  m_autoCheck = on;
  m_defaults.setValue(kAutoCheckKey, on);
  if (on) m_hourly.start();
  else m_hourly.stop();
  emit changed();
}

void UpdaterModel::setReceiveBeta(bool on) {
  if (m_receiveBeta == on) return;
  m_receiveBeta = on;
  m_defaults.setValue(kReceiveBetaKey, on);
  emit changed();
}

QSet<QString> UpdaterModel::allowedChannels() const {
  // The stored choice, read each time as the checker asks.
  return m_channel.receiveBetaPreference(m_defaults) ? QSet<QString>{QStringLiteral("beta")} : QSet<QString>{};
}

void UpdaterModel::start() {
  if (!m_autoCheck) return;
  m_hourly.start();
  checkForUpdates();
}

void UpdaterModel::checkForUpdates() {
  if (!canCheck()) return;
  QNetworkRequest request(m_feed);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(30000);
  m_reply = m_network->get(request);
  QNetworkReply *reply = m_reply;
  connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
    if (received > kFeedLimit) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
  emit changed();
}

void UpdaterModel::finished(QNetworkReply *reply) {
  reply->deleteLater();
  m_reply = nullptr;
  m_available.reset();
  if (reply->error() != QNetworkReply::NoError) {
    qWarning("UpdaterModel.checkForUpdates error: %s", qPrintable(reply->errorString()));
    m_outcome = Outcome::failed;
  } else {
    try {
      m_available = UpdateFeed::newest(UpdateFeed::parse(reply->readAll()), m_current, allowedChannels());
      m_outcome = m_available ? Outcome::available : Outcome::upToDate;
    } catch (const std::exception &e) {
      qWarning("UpdaterModel.checkForUpdates error: %s", e.what());
      m_outcome = Outcome::failed;
    }
  }
  emit changed();
}

bool UpdaterModel::openDownloadPage() {
  if (!m_available || !UpdateFeed::isOpenablePage(m_available->page) || !openUrl) return false;
  return openUrl(m_available->page);
}
