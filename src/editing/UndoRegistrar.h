#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class UndoHistory;
class QWidget;

// The one registrar through which every shot operation and cell edit records its undo step.
// It keeps a weak reference to the undo history of the workspace window and owns the undo keys:
// Ctrl+Z undoes and Ctrl+Shift+Z redoes on that history, unless the focus is in a web view or in an
// editor whose own undo history can act (then the keys go to that editor).
// Main thread only.
class UndoRegistrar final : public QObject {
  Q_OBJECT
public:
  static UndoRegistrar &shared();

  // Set by the window that hosts the shot views; weak (falls back to none when it goes).
  void setHistory(UndoHistory *history);
  // The history steps go to: the one set, else (picked now and kept) that of the active window,
  // else that of the first visible top-level window with one. Null when none exists.
  UndoHistory *history();

  // Registers one step on the history (installs the undo keys on first use). Without a history the
  // step is dropped silently. `actionName` is already in the user's language.
  void registerStep(const QString &actionName, std::function<void()> handler);

  // Installs the application-wide key filter (once; it stays for the life of the process).
  void installKeyMonitor();
  // What the key filter does with one key press; true when it undid or redid (event consumed).
  bool handleUndoKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, QWidget *focus);

  // Whether a focused widget's own undo history can undo (or redo): line edits, text editors and
  // whatever `ownUndoProbe` answers for.
  static bool focusCanUndo(QWidget *focus, bool redo);
  // Extra probe for editors with an undo history of their own (answer nullopt when not one).
  std::function<std::optional<bool>(QWidget *focus, bool redo)> ownUndoProbe;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  UndoRegistrar();
  QPointer<UndoHistory> m_history;
  bool m_keyMonitor = false;
};
