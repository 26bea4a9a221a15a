#include "editing/UndoHistory.h"

#include "platform/Tr.h"
#include "ui/Announcement.h"

#include <QTimer>
#include <QWidget>

UndoHistory::UndoHistory(QObject *parent) : QObject(parent) {}

UndoHistory::~UndoHistory() = default;

UndoHistory *UndoHistory::forWindow(QWidget *window) {
  if (!window) return nullptr;
  if (UndoHistory *existing = ofWindow(window)) return existing;
  return new UndoHistory(window);
}

UndoHistory *UndoHistory::ofWindow(const QWidget *window) {
  if (!window) return nullptr;
  return window->findChild<UndoHistory *>(QString(), Qt::FindDirectChildrenOnly);
}

void UndoHistory::registerStep(const QString &actionName, Handler handler) {
  if (!handler) return;
  if (m_collecting) {
    m_collecting->name = actionName;
    m_collecting->steps.append(std::move(handler));
    return;
  }
  m_redo.clear();
  if (!m_hasOpen) {
    m_undo.append(Group{});
    m_hasOpen = true;
    if (!m_closeQueued) {
      m_closeQueued = true;
      QTimer::singleShot(0, this, [this] {
        m_closeQueued = false;
        endGrouping();
      });
    }
  }
  m_undo.last().name = actionName;
  m_undo.last().steps.append(std::move(handler));
  emit changed();
}

bool UndoHistory::canUndo() const { return !m_undo.isEmpty() && m_mode == Mode::idle; }

bool UndoHistory::canRedo() const { return !m_redo.isEmpty() && m_mode == Mode::idle; }

void UndoHistory::undo() {
  endGrouping();
  if (!canUndo()) return;
  const QString name = undoActionName();
  run(m_undo, m_redo, Mode::undoing);
  // What was undone moves no focus: it is told.
  if (!name.isEmpty()) Announcement::announce(qobject_cast<QWidget *>(parent()), qvtr("已撤销：%@", name));
}

void UndoHistory::redo() {
  endGrouping();
  if (!canRedo()) return;
  const QString name = redoActionName();
  run(m_redo, m_undo, Mode::redoing);
  if (!name.isEmpty()) Announcement::announce(qobject_cast<QWidget *>(parent()), qvtr("已重做：%@", name));
}

void UndoHistory::run(QList<Group> &from, QList<Group> &to, Mode mode) {
  const Group group = from.takeLast();
  Group opposite;
  m_mode = mode;
  m_collecting = &opposite;
  for (qsizetype i = group.steps.size() - 1; i >= 0; --i) group.steps[i]();
  m_collecting = nullptr;
  m_mode = Mode::idle;
  if (!opposite.steps.isEmpty()) to.append(std::move(opposite));
  emit changed();
}

QString UndoHistory::undoActionName() const { return m_undo.isEmpty() ? QString() : m_undo.last().name; }

QString UndoHistory::redoActionName() const { return m_redo.isEmpty() ? QString() : m_redo.last().name; }

int UndoHistory::undoCount() const { return int(m_undo.size()); }

void UndoHistory::endGrouping() {
  if (!m_hasOpen) return;
  m_hasOpen = false;
  emit changed();
}

void UndoHistory::clear() {
  m_undo.clear();
  m_redo.clear();
  m_hasOpen = false;
  emit changed();
}
