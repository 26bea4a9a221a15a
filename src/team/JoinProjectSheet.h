#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class BackendClient;
BackendClient &backendClient();
class DialogPrimaryButton;
class KitLabel;
class ModelContext;
class QLabel;
class SettingsButton;
class TextField;

// "加入项目 / 团队": a pasted project or team invite link (or its bare token) makes the user a
// member; the projects or teams are pulled again and the sheet closes 0.7 s after a success.
class JoinProjectSheet final : public QWidget {
  Q_OBJECT
public:
  JoinProjectSheet(ModelContext &context, const QString &initialLink, BackendClient &client = backendClient(),
                   QWidget *parent = nullptr);

  std::function<void()> onClose;
  std::function<void()> onJoined;
  std::function<void(const QString &teamID)> onJoinedTeam;

  void setLinkText(const QString &text);
  QString linkText() const { return m_linkText; }
  bool canJoin() const;
  bool isWorking() const { return m_working; }
  std::optional<QString> feedback() const { return m_feedback; }
  bool isFeedbackError() const { return m_feedbackError; }
  void join();
  void pasteFromClipboard();
  void clearLink();
  DialogPrimaryButton *primaryButton() const { return m_primary; }
  SettingsButton *clearButton() const { return m_clear; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  struct Callbacks {
    std::function<void()> joined;
    std::function<void(const QString &teamID)> joinedTeam;
    std::function<void()> close;
  };
  void refresh();
  void finishWithFeedback(const QString &text, bool error);

  ModelContext &m_context;
  BackendClient &m_client;
  QString m_initialLink;
  QString m_linkText;
  bool m_working = false;
  std::optional<QString> m_feedback;
  bool m_feedbackError = false;
  TextField *m_field;
  SettingsButton *m_clear;
  QWidget *m_feedbackRow;
  QLabel *m_feedbackIcon;
  KitLabel *m_feedbackText;
  DialogPrimaryButton *m_primary;
};
