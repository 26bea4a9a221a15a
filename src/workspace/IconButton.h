#pragma once

#include "ui/ThemeColors.h"

#include <QSize>
#include <QString>

class GhostButton;
class QWidget;

// A quiet icon-only button of the window's furniture: the symbol centred in its frame, the tip as
// tooltip and accessible name.
GhostButton *makeIconButton(const QString &symbol, qreal pt, ThemeColors::Role color, const QString &tip,
                            QWidget *parent, QSize frame = QSize(28, 28));
