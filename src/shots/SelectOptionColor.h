#pragma once

#include <QColor>
#include <QString>

// The fixed colour of a select option's colour key ("gray", "red", … "pink"); gray for others.
QColor selectOptionColor(const QString &key);
