#pragma once

#include "editing/ShotPushes.h"
#include "editing/UndoHistory.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QWidget>
#include <memory>

class Project;
class Shot;

namespace editingtest {

// What the operations handed to the backend seam, in order.
struct PushLog {
  QList<QUuid> pushes;         // saveAndPush
  QList<QUuid> statusPushes;   // saveStatusChange
  QList<QUuid> deletes;        // deleteShot
  QStringList uploads;         // object keys
  QHash<QString, QString> uploadTypes;
  QHash<QString, QByteArray> objects;  // what downloadReferenceImage serves
  QSet<QString> failingUploads;        // keys whose upload throws
  void clear() {
    pushes.clear();
    statusPushes.clear();
    deletes.clear();
    uploads.clear();
    uploadTypes.clear();
  }
  int pushesOf(const QUuid &id) const { return int(pushes.count(id)); }
};

// A store in memory with one project, a window with an undo history set on the registrar, and the
// backend seam recording into `log`.
class EditingFixture {
public:
  EditingFixture();
  ~EditingFixture();

  ModelContext &context() { return m_store->mainContext(); }
  UndoHistory &history() { return *m_history; }
  QWidget &window() { return *m_window; }

  Project *addProject(const QString &name = QStringLiteral("编辑测试"));
  // Shots with orders 1…n, numbered "01"…, content "镜头 i", saved and clean.
  QList<Shot *> addShots(Project *project, int n);
  // Runs the event loop until the deferred tasks ran (pushes, group ends).
  void settle();
  // The content of the project's live shots in storyboard order: every editable field (no ids,
  // stamps, sync flags or pending-status fields), one line per shot.
  static QString content(const Project *project);

  PushLog log;
  Project *project = nullptr;

private:
  std::unique_ptr<ModelStore> m_store;
  std::unique_ptr<QWidget> m_window;
  UndoHistory *m_history = nullptr;
};

}  // namespace editingtest
