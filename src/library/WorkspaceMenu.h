#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// One workspace of the library's workspace menu: the personal space or a team.
struct WorkspaceMenuRow {
  QString monogram;  // the avatar's letter comes from it
  QString title;
  QString subtitle;
  bool selected = false;
  bool isPersonal = false;
  QImage avatar;  // the personal avatar's picture; null: the letter
  std::optional<QString> teamAvatarPath;  // a team's stored picture
  QString key;    // "" for the personal space, else the team's upper-case id
};

// The letter of a menu row's avatar: the first character of the trimmed monogram, upper-cased;
// "?" when nothing is left.
QString workspaceMonogramLetter(const QString &monogram);

// The menu layer over the library page: a click catcher over the whole page (a click on it only
// closes the menu) and the floating menu under the switcher: the workspaces, a divider and
// "创建团队". Every row closes the menu before it runs its action.
class WorkspaceMenu final : public QWidget {
  Q_OBJECT
public:
  WorkspaceMenu(const QList<WorkspaceMenuRow> &rows, std::function<void(const QString &key)> onChoose,
                std::function<void()> onCreateTeam, std::function<void()> onClose, QWidget *page);

  QWidget *panel() const { return m_panel; }
  QList<QWidget *> rowButtons() const { return m_buttons; }

protected:
  void mousePressEvent(QMouseEvent *event) override;

private:
  QWidget *m_panel;
  QList<QWidget *> m_buttons;
  std::function<void()> m_onClose;
};
