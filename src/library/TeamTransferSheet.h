#pragma once

#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class BackendClient;
class DialogPrimaryButton;
class KitLabel;
class ModelContext;
class Project;
class QAbstractButton;
class Team;

// "转为团队项目": pick one of the teams and move the personal project into it. The move (local at
// once, then "set_project_team") belongs to the team sync; a refusal shows its message below the
// list and keeps the choice. Without teams the sheet offers to create one.
class TeamTransferSheet final : public QWidget {
  Q_OBJECT
public:
  struct Callbacks {
    std::function<void()> onClose;
    std::function<void(Team *)> onTransferred;
    std::function<void()> onCreateTeam;
  };

  TeamTransferSheet(ModelContext &context, BackendClient &client, Project *project, QList<Team *> teams,
                    Callbacks callbacks, QWidget *parent = nullptr);

  void selectTeam(Team *team);
  Team *selectedTeam() const;
  void moveToSelectedTeam();

  bool isMoving() const { return m_moving; }
  std::optional<QString> errorMessage() const { return m_error; }
  QString primaryTitle() const;
  DialogPrimaryButton *primaryButton() const { return m_primary; }
  QList<QAbstractButton *> rows() const { return m_rows; }
  QAbstractButton *createTeamButton() const { return m_createTeam; }
  // As high as the content, at most 620; beyond that the body scrolls.
  QSize sizeHint() const override;
  int heightForWidth(int width) const override;

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void refresh();

  ModelContext &m_context;
  BackendClient &m_client;
  QPointer<Project> m_project;
  QList<QPointer<Team>> m_teams;
  Callbacks m_callbacks;
  std::optional<QUuid> m_selected;
  bool m_moving = false;
  std::optional<QString> m_error;

  QList<QAbstractButton *> m_rows;
  KitLabel *m_errorLabel = nullptr;
  DialogPrimaryButton *m_primary = nullptr;
  QAbstractButton *m_cancel = nullptr;
  QAbstractButton *m_createTeam = nullptr;
  QWidget *m_header = nullptr;
};
