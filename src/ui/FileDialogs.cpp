/*
 * Opens a file dialog and, once it finishes, cleans up after it and hands the keyboard back.
 */
#include "ui/FileDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

namespace FileDialogs {

void open(QFileDialog *dialog, QWidget *returnTo) {
  // Read before open() moves the focus. The guarded pointer turns null if that widget is destroyed
  // while the dialog is up, and then no focus is returned.
  const QPointer<QWidget> back(returnTo ? returnTo : QApplication::focusWidget());
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, back] {
    for (QCompleter *completer : dialog->findChildren<QCompleter *>())
      if (QAbstractItemView *popup = completer->popup(); popup && popup->isVisible()) popup->hide();
    dialog->hide();
    dialog->deleteLater();
    if (!back) return;
    // After the dialog's own window is gone and its window has been activated again.
    QTimer::singleShot(0, back.data(), [back] {
      if (!back || !back->isVisible()) return;
      back->activateWindow();
      back->setFocus(Qt::OtherFocusReason);
    });
  });
  dialog->open();
}

}  // namespace FileDialogs
