#pragma once

#include "model/ShotStatus.h"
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
  virtual void revealColumns(const QStringList & /*raws*/) {}
  virtual void hideColumn(const QString & /*columnID*/) {}
  // A new arrangement to store under the project (order, pins, headings).
  virtual void saveArrangement(const ShotTableArrangement &) {}
  virtual bool canAddCustomColumn() const { return false; }
  virtual void addCustomColumn(const QString & /*type "text" or "select"*/) {}
  virtual void renameCustomColumn(const QString & /*id*/, const QString & /*name*/) {}
  virtual void deleteCustomColumn(const QString & /*id*/) {}
  virtual void editCustomOptions(const QString & /*id*/) {}
  virtual std::optional<QString> createCustomOption(const QString & /*id*/, const QString & /*name*/) { return std::nullopt; }
  virtual void pasteError(const QString & /*message*/) {}
  virtual void revealConsumed(int /*token*/) {}

  // A field of the shot was written by an editor: mark it for sync and (re)start its debounced commit.
  virtual void shotEdited(Shot *) {}
  // One undo step; undo and redo are run by the registrar.
  virtual void registerUndo(const QString & /*name*/, std::function<void()> /*undo*/, std::function<void()> /*redo*/) {}
  virtual bool undo() { return false; }
  virtual bool redo() { return false; }
  // The shots in their new storyboard order after a row drag (one undo step).
  virtual void renumber(const QList<Shot *> & /*order*/) {}
  virtual void changeStatus(Shot *, ShotStatus) {}
  // A new empty shot below `shot`, or nothing.
  virtual Shot *insertShotBelow(Shot *) { return nullptr; }
  // Image files added to a shot (at most 9 per shot; the intake uploads them).
  virtual void attachImageFiles(Shot *, const QStringList & /*files*/) {}
  // Images of the clipboard added to a shot; false when it holds none.
  virtual bool pasteImages(Shot *, const QMimeData *) { return false; }
  virtual void pickImageFiles(Shot *) {}
  // Thumbnail controls: "cover", "delete", "deleteAll" of the image at index.
  virtual void imageAction(Shot *, const QString & /*action*/, int /*index*/) {}
};
