#pragma once

#include "table/ShotTableInputs.h"
#include "ui/MenuEntry.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

class QMimeData;
class Shot;

// What the table asks of its host: permissions refused, navigation, column changes and the
// editing layer (commits, undo steps, shot operations). Every call has a harmless default.
class ShotTableDelegate {
public:
  virtual ~ShotTableDelegate() = default;

  virtual void denied() {}
  virtual void selectShot(Shot *) {}
  virtual void activeShotChanged(const std::optional<QUuid> &) {}
  virtual void checkedChanged(const QSet<QUuid> &) {}
  virtual void openLightbox(Shot *, int /*imageIndex*/) {}
  virtual void openReview(Shot *) {}
  virtual bool canOpenReview() const { return true; }
  virtual QList<MenuEntry> rowMenu(Shot *) { return {}; }
  virtual void revealColumns(const QList<ShotColumn> &) {}
  virtual void hideColumn(const QString & /*columnID*/) {}
  // The built-in columns in their new order after a heading was dragged.
  virtual void columnOrderChanged(const QList<ShotColumn> &) {}
  virtual bool canAddCustomColumn() const { return false; }
  virtual void addCustomColumn(const QString & /*type "text" or "select"*/) {}
  virtual void renameCustomColumn(const QString & /*id*/, const QString & /*name*/) {}
  virtual void deleteCustomColumn(const QString & /*id*/) {}
  virtual void editCustomOptions(const QString & /*id*/) {}
  virtual std::optional<QString> createCustomOption(const QString & /*id*/, const QString & /*name*/) { return std::nullopt; }
  virtual void pasteError(const QString & /*message*/) {}
  virtual void revealConsumed(qint64 /*token*/) {}

  // The image intake adds the files to the shot (upload, at most 9 per shot); `done` gets the
  // number added when it ended, on the main thread. The table shows its spinner meanwhile.
  virtual void importImages(Shot *, const QStringList &files, std::function<void(int added)> done) {
    done(static_cast<int>(files.size()));
  }
  // Images of the clipboard added to a shot; false when it holds none.
  // The intake adds the clipboard's images; `done` gets its error text (empty on success).
  virtual void pasteImages(Shot *, const QMimeData *, std::function<void(const QString &)> done) { done(QString()); }
  // Asks the person for image files for the shot (the upload control); `done` runs only with a
  // non-empty choice.
  virtual void pickImageFiles(Shot *, std::function<void(const QStringList &files)> /*done*/) {}
};
