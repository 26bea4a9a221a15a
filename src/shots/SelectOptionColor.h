#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The fixed colour of a select option's colour key ("gray", "red", … "pink"); grey for others.
QColor selectOptionColor(const QString &key);
// The eight keys in the order the colour picker offers them, "gray" first.
const QStringList &selectOptionPalette();
