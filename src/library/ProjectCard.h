#pragma once

#include "library/CoverScrub.h"
#include "library/ProjectCardSnapshot.h"
#include "library/ProjectMenu.h"

#include <QAbstractButton>
#include <QPointer>
#include <optional>

#include "model/Project.h"

// The tile of one project in the library grid: the cover (scrubbed by the pointer), the frame
// ratio, a "已完成" badge at 100 %, the title, type and shot count, and the progress bar. Every
// figure comes from a snapshot, made again when the store noted a change since the last one; a
// click opens the project, a right click the project menu. A project gone from the store leaves an empty tile that reacts to nothing.
class MotionValue;
class RollingNumber;

// The pointer lifts the card on a spring; a new percent moves the bar and rolls the label, and the
// "已完成" badge fades (on the home page it grows in on a spring after a pause).
class ProjectCard final : public QAbstractButton {
  Q_OBJECT
public:
  using Entries = std::function<QList<MenuEntry>(Project *)>;
  ProjectCard(Project *project, std::function<void(Project *)> onOpen, Entries menu, QWidget *parent = nullptr);

  Project *project() const { return m_project; }
  // The entries a right click shows now (none for a project gone from the store).
  QList<MenuEntry> menuEntries() const;
  // What the library keeps to tell whether a card can stay.
  ProjectRights rights;
  // The card's look: the library's (640 px thumbnails, ratio label, 15 pt title) or the home
  // page's (480 px, no ratio label, 14 pt title, tighter information block).
  enum class Look { library, home };
  // The card's height for a width (16:9 cover and the information block).
  static int heightForCardWidth(int width, Look look = Look::library);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return heightForCardWidth(width, m_look); }
  QSize sizeHint() const override;
  // The scrub of the cover (for tests).
  const CoverScrub &scrub() const { return m_scrub; }
  void setLook(Look look) {
    m_look = look;
    updateGeometry();
    update();
  }
  // What the card draws now; nothing for a project gone from the store.
  std::optional<ProjectCardSnapshot> snapshot() const;

protected:
  // On the home page only the card's rounded shape answers the pointer.
  bool hitButton(const QPoint &pos) const override;
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  void traceFirstPaint() const;
  void open();

  QPointer<Project> m_project;
  std::function<void(Project *)> m_onOpen;
  Entries m_menu;
  bool m_hover = false;
  Look m_look = Look::library;
  CoverScrub m_scrub;
  void follow(const ProjectCardSnapshot &now) const;
  void followScrub();

  mutable std::optional<ProjectCardSnapshot> m_snapshot;
  mutable std::optional<quint64> m_snapshotRevision;
  MotionValue *m_lift = nullptr;
  MotionValue *m_progress = nullptr;
  MotionValue *m_done = nullptr;
  RollingNumber *m_percent = nullptr;
};
