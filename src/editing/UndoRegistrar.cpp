#include "editing/UndoRegistrar.h"

#include "editing/UndoHistory.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// X11 key code of the key in the Z position, whatever the layout.
constexpr quint32 kZPositionScanCode = 52;

bool isWebView(const QWidget *w) {
  for (; w; w = w->parentWidget())
    if (w->inherits("QWebEngineView")) return true;
  return false;
}

}  // namespace

UndoRegistrar::UndoRegistrar() = default;

UndoRegistrar &UndoRegistrar::shared() {
  static UndoRegistrar *registrar = new UndoRegistrar;  // lives for the process
  return *registrar;
}

void UndoRegistrar::setHistory(UndoHistory *history) { m_history = history; }

UndoHistory *UndoRegistrar::history() {
  if (m_history) return m_history;
  if (UndoHistory *h = UndoHistory::ofWindow(QApplication::activeWindow())) {
    m_history = h;
    return h;
  }
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (QWidget *w : tops) {
    if (!w->isVisible()) continue;
    if (UndoHistory *h = UndoHistory::ofWindow(w)) {
      m_history = h;
      return h;
    }
  }
  return nullptr;
}

void UndoRegistrar::registerStep(const QString &actionName, std::function<void()> handler) {
  UndoHistory *h = history();
  installKeyMonitor();
  if (!h) return;
  h->registerStep(actionName, std::move(handler));
}

void UndoRegistrar::installKeyMonitor() {
  if (m_keyMonitor || !qApp) return;
  m_keyMonitor = true;
  qApp->installEventFilter(this);
}

bool UndoRegistrar::focusCanUndo(QWidget *focus, bool redo) {
  if (!focus) return false;
  const UndoRegistrar &self = shared();
  if (self.ownUndoProbe)
    if (const std::optional<bool> answer = self.ownUndoProbe(focus, redo)) return *answer;
  if (auto *line = qobject_cast<QLineEdit *>(focus))
    return !line->isReadOnly() && (redo ? line->isRedoAvailable() : line->isUndoAvailable());
  if (auto *spin = qobject_cast<QAbstractSpinBox *>(focus)) return focusCanUndo(spin->findChild<QLineEdit *>(), redo);
  if (auto *text = qobject_cast<QTextEdit *>(focus))
    return !text->isReadOnly() && (redo ? text->document()->isRedoAvailable() : text->document()->isUndoAvailable());
  if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
    return !plain->isReadOnly() &&
           (redo ? plain->document()->isRedoAvailable() : plain->document()->isUndoAvailable());
  return false;
}

bool UndoRegistrar::handleUndoKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, QWidget *focus) {
  UndoHistory *h = m_history ? m_history.data() : nullptr;
  if (!h) h = history();
  if (!h) return false;
  if (key != Qt::Key_Z && nativeScanCode != kZPositionScanCode) return false;
  const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held != Qt::ControlModifier) return false;
  if (isWebView(focus)) return false;
  const bool redo = modifiers.testFlag(Qt::ShiftModifier);
  if (focusCanUndo(focus, redo)) return false;  // the focused editor undoes its own typing
  if (redo) {
    if (!h->canRedo()) return false;
    h->redo();
    return true;
  }
  if (!h->canUndo()) return false;
  h->undo();
  return true;
}

bool UndoRegistrar::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto *key = static_cast<QKeyEvent *>(event);
    // Each key press reaches the filter once per widget it passes; act on the first delivery only.
    QWidget *target = static_cast<QWidget *>(watched);
    QWidget *focus = QApplication::focusWidget();
    if (focus && target != focus) return false;
    if (!focus && target != target->window()) return false;
    if (handleUndoKey(key->key(), key->modifiers(), key->nativeScanCode(), focus)) return true;
  }
  return QObject::eventFilter(watched, event);
}
