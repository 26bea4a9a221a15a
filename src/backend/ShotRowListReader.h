#pragma once

#include "backend/ShotRow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <qcoro/qcorotask.h>

// Reads a list answer of shot rows straight from the JSON text, without building a document
// first: the same strict rules as ShotRow::fromJson (see StrictJson), several times faster for the
// large pulls of a project's shots. Throws BackendError (decoding) on malformed JSON or rows.
class ShotRowListReader {
public:
  static QList<ShotRow> read(QByteArrayView json);
  // The same on a worker thread, so a large pull does not stall the main thread; the rows
  // come back on the caller's thread.
  static QCoro::Task<QList<ShotRow>> readInBackground(QByteArray json);
};
