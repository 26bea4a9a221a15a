#pragma once

#include "model/ShotTagRules.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;

// The signed-in user's tag library on the backend, as one shared object: suggestions for a project
// and a typed query (cached per project and normalised query), recorded use of tags, and the hidden
// suggestions (loaded on demand, hidden and restored). Every backend failure is absorbed: lookups
// give nothing, a hide or restore answers false. Sign-out (and a new sign-in) empties it.
// Main thread only.
class ShotTagLibrary final : public QObject {
  Q_OBJECT
public:
  struct HiddenEntry {
    QString tag;
    std::optional<QString> hidden_at;
    bool operator==(const HiddenEntry &) const = default;
  };
  // Calls a remote procedure; throws on failure (the default goes through a backend client).
  using Rpc = std::function<QCoro::Task<QJsonValue>(QString, QJsonObject)>;

  static ShotTagLibrary &shared();
  // A library over `client` (reset on its sign-out and sign-in).
  explicit ShotTagLibrary(BackendClient &client, QObject *parent = nullptr);
  // A library over any procedure caller (tests).
  explicit ShotTagLibrary(Rpc rpc, QObject *parent = nullptr);

  // The text rules (ShotTagRules) under the library's names.
  static QString normalizeTagText(const QString &text) { return ShotTagRules::normalizeTagText(text); }
  static QStringList normalizedTags(const QStringList &tags) { return ShotTagRules::normalizedTags(tags); }
  static QStringList parseTagList(const QString &text) { return ShotTagRules::parseTagList(text); }
  static bool listContains(const QStringList &list, const QString &tag) { return ShotTagRules::listContains(list, tag); }
  // The lower-cased normal form: how tags are compared and hidden.
  static QString tagKey(const QString &tag);
  // "<project lower-case>|<query key>" ("|<query key>" without a project).
  static QString suggestionCacheKey(const std::optional<QUuid> &project, const QString &query);

  const QSet<QString> &hidden() const { return m_hidden; }
  const QList<HiddenEntry> &hiddenEntries() const { return m_hiddenEntries; }
  bool hiddenLoaded() const { return m_hiddenLoaded; }

  void reset();
  std::optional<QStringList> cachedSuggestions(const std::optional<QUuid> &project, const QString &query) const;
  // The backend's suggestions (cached); none when the call fails.
  QCoro::Task<std::optional<QStringList>> suggestions(std::optional<QUuid> project, QString query);
  // Records the tags as used (sent in the background); a hidden tag among them is shown again.
  void recordUsage(const QStringList &tags);
  // Hides a suggestion at once, before the backend answers.
  void hideLocally(const QString &tag);
  QCoro::Task<bool> hide(QString tag);
  QCoro::Task<bool> unhide(QString tag);
  // Loads the hidden suggestions: at once when loaded and not forced; joins a running load when not
  // forced; otherwise a new load.
  QCoro::Task<> loadHidden(bool force);

signals:
  // hidden, hiddenEntries or hiddenLoaded changed.
  void changed();
  void hiddenLoadEnded();

private:
  QCoro::Task<> fetchHidden();
  static QCoro::Task<> sendUsage(Rpc rpc, QJsonObject params);

  Rpc m_rpc;
  QSet<QString> m_hidden;
  QList<HiddenEntry> m_hiddenEntries;
  bool m_hiddenLoaded = false;
  int m_loadsRunning = 0;
  quint64 m_generation = 0;  // bumped by reset(): answers for an earlier session are dropped
  QHash<QString, QStringList> m_remoteCache;
};
