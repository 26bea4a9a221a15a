#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class Project;
class QAbstractButton;

// The essentials of one project at a glance, under the open project's title: cover, title, type
// and ratio chips, client, shooting date, shot count, progress, and (for editors) "编辑项目".
// Stores nothing: every value is read from the project at each paint.
class ProjectInfoCard final : public QWidget {
  Q_OBJECT
public:
  ProjectInfoCard(Project *project, bool canEdit, std::function<void()> onEdit, QWidget *parent = nullptr);

  // The progress of the project's live shots (the snapshot's rule).
  static int progressPercent(const Project *project);
  // "未设置", or the date with the language's "yyyy 年 M 月 d 日" pattern.
  static QString shootingDateText(const std::optional<QDateTime> &date);
  // The client, or "—" when empty.
  static QString clientText(const QString &client);

  QAbstractButton *editButton() const { return m_edit; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int titleHeight() const;
  void layoutCard();

  QPointer<Project> m_project;
  QAbstractButton *m_edit = nullptr;
};

// A date written with a pattern in the symbols of Unicode date patterns ("yyyy", "M", "d",
// "EEEE"), in the application language.
QString formatWithPattern(const QDateTime &date, const QString &pattern);
