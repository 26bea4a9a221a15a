#pragma once

#include "script/ProjectScriptUtils.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class Project;
class QScrollArea;
class Shot;
class VoiceoverColumn;

// The per-shot dialogue of a project, shot by shot, read-only; a click on a line opens its shot
// in the shot table. Compact form: the companion panel's dialogue list, with the active shot's
// bar and scrolled into view. Without dialogue: an empty state (with "去分镜表" and "去写文稿" in
// the page's form). Only the lines in and near sight are widgets: a list of thousands shows as fast
// as a screenful.
class ScriptVoiceoverView final : public QWidget {
  Q_OBJECT
public:
  ScriptVoiceoverView(Project *project, bool compact, QWidget *parent = nullptr);

  std::function<void(Shot *)> onOpenShot;  // page: null asks for the shot table
  std::function<void()> onWriteScript;     // page: "去写文稿"

  void setSegments(const QList<VoiceoverSegment> &segments);
  void setActiveShot(const std::optional<QUuid> &shotID);
  const QList<VoiceoverSegment> &segments() const { return m_segments; }
  // The line widget of a shot, while it is made (in or near sight, or focused).
  QWidget *lineFor(const QUuid &shotID) const;
  QScrollArea *scrollArea() const { return m_scroll; }

protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  friend class VoiceoverColumn;
  // The empty state or the list; the list's lines follow the segments.
  void rebuild();
  // Brings the active line into sight once the list is laid out and shown.
  void revealActiveSoon();
  void revealActive();
  // Scrolls by the least that shows `row` with 8 px around it, on `curve`; the target.
  int scrollToRow(int row, bool animated);
  void openShot(const QUuid &shotID);

  QPointer<Project> m_project;
  bool m_compact;
  QList<VoiceoverSegment> m_segments;
  std::optional<QUuid> m_active;
  QScrollArea *m_scroll = nullptr;
  QWidget *m_host = nullptr;
  VoiceoverColumn *m_column = nullptr;
  QWidget *m_empty = nullptr;
  bool m_revealPending = false;
  bool m_revealing = false;
  bool m_revealAnimated = false;  // the active shot changed while the list was on screen
  int m_revealAttempts = 0;
};
