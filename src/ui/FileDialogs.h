#pragma once

class QFileDialog;
class QWidget;

// Qt's file dialogs as the app opens them.
namespace FileDialogs {

// Opens `dialog` modal to its window. When it finishes its name-completion popup is closed (it
// would keep the keyboard), the dialog is destroyed (hidden, it would go on watching its folder and
// sending accessibility events) and the keys go back to `returnTo`, or to the widget that had them
// when it opened.
void open(QFileDialog *dialog, QWidget *returnTo = nullptr);

}  // namespace FileDialogs
