#pragma once

#include "palette/ReleaseChannel.h"
#include "palette/UpdateFeed.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class Preferences;
class QNetworkAccessManager;
class QNetworkReply;

// The process's update checker: reads the configured appcast, tells whether a newer version is
// offered on the channels the user receives, and opens its download page on request. It never
// downloads or installs anything. Automatic checks run at start and at most once an hour.
class UpdaterModel final : public QObject {
  Q_OBJECT
public:
  enum class Outcome { none, upToDate, available, failed };

  UpdaterModel(Preferences &defaults, ReleaseChannel channel, QUrl feed, QString currentVersion,
               QObject *parent = nullptr);
  ~UpdaterModel() override;

  // The process-wide model over Preferences::standard(), the build's channel and the feed of
  // QV_UPDATE_FEED (build setting or environment).
  static UpdaterModel &shared();

  bool canCheck() const { return m_reply == nullptr && m_feed.isValid(); }
  bool autoCheck() const { return m_autoCheck; }
  void setAutoCheck(bool on);
  bool receiveBeta() const { return m_receiveBeta; }
  void setReceiveBeta(bool on);
  // The channels besides the default one the checker may offer.
  QSet<QString> allowedChannels() const;
  const ReleaseChannel &channel() const { return m_channel; }
  QString versionLabel() const { return m_channel.versionLabelWithBeta(m_current); }

  // Starts automatic checking when it is on (call once at launch).
  void start();
  void checkForUpdates();
  Outcome outcome() const { return m_outcome; }
  std::optional<UpdateFeed::Release> available() const { return m_available; }
  // Opens the download page of the found release (http/https only); false when nothing opened.
  bool openDownloadPage();
  // Replaces how pages are opened (tests).
  std::function<bool(const QUrl &)> openUrl;

signals:
  void changed();

private:
  void finished(QNetworkReply *reply);

  Preferences &m_defaults;
  ReleaseChannel m_channel;
  QUrl m_feed;
  QString m_current;
  bool m_autoCheck = false;
  bool m_receiveBeta = false;
  QNetworkAccessManager *m_network;
  QPointer<QNetworkReply> m_reply;
  QTimer m_hourly;
  Outcome m_outcome = Outcome::none;
  std::optional<UpdateFeed::Release> m_available;
};
