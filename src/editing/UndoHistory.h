#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// The undo manager of one window: a stack of named undo groups and a stack of redo groups.
//
// - Steps registered during one turn of the event loop (one user event) form one group; the group
//   closes on the next turn, or at once by endGrouping(), undo() or redo().
// - undo() runs the handlers of the newest group, the one registered last first; steps those
//   handlers register form the redo group. redo() runs a redo group the same way; what its
//   handlers register becomes the next undo group. A group whose handlers register nothing leaves
//   nothing to redo (or undo) in return.
// - A registration outside undo() and redo() clears the redo stack.
// - A group is named by the name of its last registered step.
// Main thread only.
class UndoHistory final : public QObject {
  Q_OBJECT
public:
  using Handler = std::function<void()>;

  explicit UndoHistory(QObject *parent = nullptr);
  ~UndoHistory() override;

  // The history of a window (held as its child), created on first use.
  static UndoHistory *forWindow(QWidget *window);
  // The history a window already has, or null.
  static UndoHistory *ofWindow(const QWidget *window);

  void registerStep(const QString &actionName, Handler handler);

  bool canUndo() const;
  bool canRedo() const;
  void undo();
  void redo();
  bool isUndoing() const { return m_mode == Mode::undoing; }
  bool isRedoing() const { return m_mode == Mode::redoing; }

  // Names of the group undo() or redo() would run (empty when none).
  QString undoActionName() const;
  QString redoActionName() const;
  int undoCount() const;
  int redoCount() const { return int(m_redo.size()); }

  // Closes the open group now instead of on the next turn of the event loop.
  void endGrouping();
  void clear();

signals:
  // The stacks or their names changed.
  void changed();

private:
  struct Group {
    QString name;
    QList<Handler> steps;
  };
  enum class Mode { idle, undoing, redoing };

  void run(QList<Group> &from, QList<Group> &to, Mode mode);

  QList<Group> m_undo;
  QList<Group> m_redo;
  bool m_hasOpen = false;  // the top undo group still gathers this turn's steps
  bool m_closeQueued = false;
  Mode m_mode = Mode::idle;
  Group *m_collecting = nullptr;  // group gathering the opposite steps while undoing/redoing
};
