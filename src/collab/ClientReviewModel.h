#pragma once

#include "collab/ClientReviewSync.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;
class Project;

// The client review sheet's state and actions: the versions of a project, publishing (with one
// request id kept across retries), link switches, deletion and the feedback of one version.
class ClientReviewModel final : public QObject {
  Q_OBJECT
public:
  ClientReviewModel(Project *project, ModelContext &context, BackendClient &client, QObject *parent = nullptr);

  Project *project() const;
  BackendClient &client() const { return m_client; }
  const QList<ClientReviewSync::Version> &versions() const { return m_versions; }
  const std::optional<ClientReviewSync::Detail> &detail() const { return m_detail; }
  void closeDetail();
  QString title() const { return m_title; }
  void setTitle(const QString &title);
  bool canPublish() const;
  bool isBusy() const { return m_busy; }
  bool isPublishing() const { return m_publishing; }
  bool isLoading() const { return m_loading; }
  std::optional<QString> error() const { return m_error; }
  std::optional<QString> message() const { return m_message; }
  std::optional<QUuid> requestID() const { return m_requestID; }
  // The text of a ready card's link state.
  static QString linkState(const ClientReviewSync::Version &version);

  QCoro::Task<> load();
  QCoro::Task<> publish(std::optional<QUuid> resume = std::nullopt);
  QCoro::Task<> openFeedback(ClientReviewSync::Version version);
  QCoro::Task<> toggleLink(ClientReviewSync::Version version);
  QCoro::Task<> remove(ClientReviewSync::Version version);

signals:
  void changed();

private:
  QCoro::Task<> reloadQuietly();
  void finish();

  QPointer<Project> m_project;
  ModelContext &m_context;
  BackendClient &m_client;
  QList<ClientReviewSync::Version> m_versions;
  std::optional<ClientReviewSync::Detail> m_detail;
  QString m_title;
  bool m_busy = false;
  bool m_publishing = false;
  bool m_loading = true;
  std::optional<QString> m_error;
  std::optional<QString> m_message;
  std::optional<QUuid> m_requestID;
};

// The feedback of one version: the detail shown, reloads, and the handling note of each item.
class ReviewFeedbackModel final : public QObject {
  Q_OBJECT
public:
  struct RowState {
    QString reply;
    bool busy = false;
    std::optional<QString> error;
    bool seeded = false;
  };

  ReviewFeedbackModel(ClientReviewSync::Detail detail, BackendClient &client, QObject *parent = nullptr);

  const ClientReviewSync::Detail &detail() const { return m_detail; }
  std::optional<QString> error() const { return m_error; }
  // The shot number of an item; none for the whole version or an unknown shot.
  std::optional<QString> shotNumber(const ClientReviewSync::Feedback &item) const;
  // The row's state; its reply starts as the item's stored reply.
  RowState &row(const ClientReviewSync::Feedback &item);
  static bool canSubmit(const ClientReviewSync::Feedback &item, const RowState &state);

  QCoro::Task<> refresh();
  QCoro::Task<> submit(ClientReviewSync::Feedback item);

signals:
  void changed();

private:
  ClientReviewSync::Detail m_detail;
  BackendClient &m_client;
  std::optional<QString> m_error;
  QHash<QUuid, RowState> m_rows;
};
