#include "images/ReviewSpaceKey.h"

#include "ui/PopupLayer.h"
#include "ui/SheetPresenter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

bool isReviewSpaceKey(const QKeyEvent &event, const QWidget *window, bool suppress) {
  if (event.type() != QEvent::KeyPress || event.key() != Qt::Key_Space) return false;
  if (!window || QApplication::activeWindow() != window) return false;
  // The kit's menus, pickers and tips live in the window's popup layer, not as popup windows.
  if (suppress || QApplication::activePopupWidget() || PopupLayer::isLevelVisible(PopupLayer::kFloatingLevel))
    return false;
  const QWidget *focus = QApplication::focusWidget();
  // A sheet over the window (the kit presents sheets inside it) keeps the keys to itself.
  if (const SheetPresenter *sheets = SheetPresenter::find(focus ? focus : window); sheets && !sheets->isEmpty())
    return false;
  if (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QTextEdit *>(focus) ||
      qobject_cast<const QPlainTextEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus))
    return false;
  if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window) return false;
  if (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return !event.isAutoRepeat();
}
