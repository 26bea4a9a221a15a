#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;

// The user's personal API tokens and OAuth grants as the server reports them: loaded on demand
// (no cache), created and revoked through remote procedures. Main thread only.
class ApiAccessModel : public QObject {
  Q_OBJECT
public:
  enum class State { loading, ready, unavailable, failed };

  enum class Scope { read, create, shots };
  static QList<Scope> allScopes() { return {Scope::read, Scope::create, Scope::shots}; }
  static QString rawValue(Scope scope);
  static std::optional<Scope> scopeFromRaw(const QString &raw);
  static QString label(Scope scope);

  struct Token {
    QUuid id;
    QString name;
    QString prefix;
    QStringList scopes;
    std::optional<QString> expiresAt;
    std::optional<QString> lastUsedAt;
    QString createdAt;
    bool expired = false;
  };
  struct TokenList {
    qint64 limit = 0;
    QVector<Token> tokens;
  };
  struct Grant {
    QUuid id;
    QString name;
    QStringList scopes;
    QString createdAt;
    std::optional<QString> lastUsedAt;
  };

  explicit ApiAccessModel(BackendClient *client, QObject *parent = nullptr);

  State state() const { return m_state; }
  const std::optional<TokenList> &list() const { return m_list; }
  const std::optional<QVector<Grant>> &grants() const { return m_grants; }
  bool grantsFailed() const { return m_grantsFailed; }

  // Never throws: outcomes land in state(), list(), grants() and grantsFailed().
  QCoro::Task<> load(bool demoMode);
  // Answers the full token text once; the model keeps no copy.
  QCoro::Task<QString> create(QString name, QSet<Scope> scopes, std::optional<int> expiresInDays);
  QCoro::Task<> revokeToken(QUuid id);
  QCoro::Task<> revokeGrant(QUuid id);
  void fillDemo();

  // The "create_api_token" parameters: scopes in the order read, create, shots; the expiry key
  // left out when there is none.
  static QJsonObject createParams(const QString &name, const QSet<Scope> &scopes, std::optional<int> expiresInDays);
  static std::optional<TokenList> decodeTokenList(const QJsonValue &answer);
  static std::optional<QVector<Grant>> decodeGrants(const QJsonValue &answer);
  static bool isMissingProcedure(const std::exception_ptr &error);

signals:
  void changed();

private:
  void setState(State state);
  void setGrantsFailed(bool failed);

  QPointer<BackendClient> m_client;
  State m_state = State::loading;
  std::optional<TokenList> m_list;
  std::optional<QVector<Grant>> m_grants;
  bool m_grantsFailed = false;
};
