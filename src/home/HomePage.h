#pragma once

#include "home/HomeMentionSync.h"
#include "library/ProjectCardSnapshot.h"
#include "ui/MenuEntry.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <functional>

class BackendClient;
class ModelContext;
class Preferences;
class Project;
class QAbstractButton;
class QVBoxLayout;
class ShootDay;

// The landing page: greeting and date line, the most recently active project as a continue card,
// the upcoming shoot days beside the mentions of the user, and the six most recent projects; or the
// empty state. It owns no project data: it reads the projects through `projects` and reports every
// action through the callbacks. Mentions are loaded each time the page is shown.
class HomePage final : public QScrollArea {
  Q_OBJECT
public:
  struct Inputs {
    std::function<QList<Project *>()> projects;
    std::function<void(Project *)> onOpen;
    std::function<void()> onViewAll;
    std::function<void(const QUuid &project, const QUuid &shot)> onOpenMention;
    std::function<QList<MenuEntry>(Project *)> projectMenu;
    std::function<void()> onNewProject;  // unset: no new-project button
  };

  HomePage(ModelContext &context, Preferences &defaults, BackendClient &client, Inputs inputs,
           QWidget *parent = nullptr);

  // Loads the mentions and their authors' names; failures change nothing.
  void loadMentions();
  void openMention(const HomeMentionSync::MentionRow &row);
  QList<HomeMentionSync::MentionRow> openMentions() const;
  QString authorName(const HomeMentionSync::MentionRow &row) const;

  // For tests and the journey.
  QString greetingLine() const;
  QString dateLine() const;
  bool showsEmptyState() const;
  QStringList recentProjectNames() const;
  QString continueProjectName() const;
  QList<QAbstractButton *> dayRows() const;
  QList<QAbstractButton *> mentionRows() const;
  QAbstractButton *newProjectButton() const;
  QAbstractButton *continueButton() const;

  // Rebuilds from the current inputs. After a store change the page rebuilds itself only when
  // something it shows differs (rebuildIfChanged).
  void rebuild();
  void rebuildIfChanged();

protected:
  void showEvent(QShowEvent *event) override;
  // A load still under way when the page leaves the screen is dropped.
  void hideEvent(QHideEvent *event) override;

private:
  // Everything the page shows from the store and the clock, read once per build.
  struct DayShown {
    const ShootDay *day = nullptr;
    qint64 row = 0;
    QString projectName, place, date, callTime;
    bool operator==(const DayShown &) const = default;
  };
  struct Shown {
    QList<Project *> projects;
    QList<ProjectCardSnapshot> snapshots;
    QList<ShootDay *> upcoming;
    QList<DayShown> days;
    QString greeting, date;
    bool operator==(const Shown &other) const {
      return projects == other.projects && snapshots == other.snapshots && days == other.days &&
             greeting == other.greeting && date == other.date;
    }
  };
  Shown readShown() const;
  void build(Shown shown);
  void buildMentions();

  ModelContext &m_context;
  Preferences &m_defaults;
  BackendClient &m_client;
  Inputs m_inputs;
  QList<HomeMentionSync::MentionRow> m_mentions;
  QHash<QUuid, QString> m_authorNames;
  QTimer m_rebuild;
  Shown m_shown;
  quint64 m_loadGeneration = 0;  // bumped when the page hides: an older load's answer is dropped

  QWidget *m_content = nullptr;
  QVBoxLayout *m_column = nullptr;
  QWidget *m_body = nullptr;
  QWidget *m_mentionPanel = nullptr;
  QString m_greeting;
  QString m_date;
  QStringList m_recent;
  QString m_continue;
  QList<QPointer<QAbstractButton>> m_dayRows;
  QList<QPointer<QAbstractButton>> m_mentionRows;
  QPointer<QAbstractButton> m_newButton;
  QPointer<QAbstractButton> m_continueButton;
  bool m_empty = false;
};
