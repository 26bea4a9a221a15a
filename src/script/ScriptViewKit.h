#pragma once

#include "ui/ThemeColors.h"

#include <QFont>
#include <QString>

class GhostButton;
class QLabel;
class QWidget;

// Small pieces shared by the script views: labels on theme roles (re-tinted when the appearance
// changes) and the quiet icon buttons of their headers and toolbars.
namespace ScriptViewKit {

QLabel *label(const QString &text, qreal pt, QFont::Weight weight, ThemeColors::Role role, QWidget *parent,
              qreal opacity = 1.0);
// Keeps the widget's text colour on `role` (at `opacity`).
void setRole(QWidget *widget, ThemeColors::Role role, qreal opacity = 1.0);
// Applies every role set with setRole() under `root` again (after an appearance change).
void retint(QWidget *root);
// Calls retint(root) and root->update() whenever the appearance changes.
void followTheme(QWidget *root);

GhostButton *iconButton(const QString &symbol, const QString &help, int width, int height, qreal symbolPt,
                        QWidget *parent);

}  // namespace ScriptViewKit
