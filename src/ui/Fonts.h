#pragma once

#include <QFont>

// The kit's font at a size in device-independent pixels (design points). Always pixel-sized:
// point sizes would grow with the screen's dpi.
QFont qvFont(qreal px, QFont::Weight weight = QFont::Normal);

// The same font with letter tracking in pixels (negative tightens).
QFont qvFont(qreal px, QFont::Weight weight, qreal tracking);
