#pragma once

#include "editing/UndoHistory.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "platform/Preferences.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableInputs.h"
#include "table/ShotTableView.h"

#include <QImage>
#include <QList>
#include <QRegion>
#include <functional>
#include <QStringList>
#include <QWidget>
#include <memory>

class Project;
class Shot;
class ShotTableView;
class ThumbnailProvider;

namespace tabletest {

// A 2 × 2 red GIF of two frames with delays of 0.01 s and 0.3 s.
QByteArray twoFrameGif();

// Types text into a widget as key presses (any script).
void typeText(QWidget *widget, const QString &text);

// Records the regions a widget paints while it lives.
struct PaintRecorder : QObject {
  explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject *, QEvent *event) override;
  QRegion painted;
};

// What the window shows of a widget (its backing store), and a full drawing of it now; equal when
// the widget's partial updates left the screen right.
QImage shownOnScreen(QWidget *widget);
QImage drawnNow(QWidget *widget);

// Records what the table asked of its host.
struct RecordingDelegate : ShotTableDelegate {
  int denials = 0;
  QList<QUuid> pasted;
  QStringList pasteErrors;
  QList<std::pair<QUuid, QStringList>> attached;
  QList<std::pair<QString, QString>> customRenames;
  QList<QList<ShotColumn>> revealed;
  QList<qint64> consumedReveals;
  QString pasteOutcome;  // what the intake answers
  bool holdImports = false;
  std::function<void()> pendingImport;
  std::optional<int> importAdded;  // what the intake reports added; all files when absent
  QStringList pickedFiles;         // what the image chooser answers (nothing: cancelled)
  int picks = 0;
  bool canAddColumns = false;
  QStringList addedColumnTypes;
  QList<QUuid> reviewed;
  QList<Shot *> rowMenus;  // the shots whose row menu was asked for
  QList<MenuEntry> rowMenu(Shot *shot) override {
    rowMenus << shot;
    return {};
  }
  bool reviewAllowed = true;
  void openReview(Shot *shot) override;
  bool canOpenReview() const override { return reviewAllowed; }
  void denied() override { ++denials; }
  QList<Shot *> selectedShots;
  QList<std::pair<Shot *, int>> lightboxes;
  void selectShot(Shot *shot) override { selectedShots << shot; }
  void openLightbox(Shot *shot, int index) override { lightboxes.append({shot, index}); }
  void pasteImages(Shot *shot, const QMimeData *, std::function<void(const QString &)> done) override;
  void pasteError(const QString &message) override { pasteErrors << message; }
  void importImages(Shot *shot, const QStringList &files, std::function<void(int)> done) override;
  void pickImageFiles(Shot *, std::function<void(const QStringList &)> done) override;
  bool canAddCustomColumn() const override { return canAddColumns; }
  void addCustomColumn(const QString &type) override { addedColumnTypes << type; }
  void renameCustomColumn(const QString &id, const QString &name) override { customRenames.append({id, name}); }
  void revealColumns(const QList<ShotColumn> &columns) override { revealed << columns; }
  void revealConsumed(qint64 token) override { consumedReveals << token; }
};

// A store in memory with one project and its shots, an undo history on the registrar, pushes
// recorded instead of sent, preferences in a file of their own and the table in a window.
class TableFixture {
public:
  explicit TableFixture(int shots = 8, QSize size = QSize(1100, 640));
  ~TableFixture();

  ModelContext &context() { return m_store->mainContext(); }
  UndoHistory &history() { return *m_history; }
  ShotTableInputs inputs() const;
  void apply() { view->setInputs(inputs()); }
  // A fresh table over the same preferences (a project shown again).
  std::unique_ptr<ShotTableView> reopen();
  void settle();
  // Writes a picture into the object cache and returns its object key.
  QString cacheImage(const QString &name, const QImage &image);
  QString cacheBytes(const QString &name, const QByteArray &bytes);
  QString projectKey() const;

  Project *project = nullptr;
  QList<Shot *> shots;
  QList<ShotColumn> columns;
  QList<ProjectCustomColumn> customColumns;
  bool filterActive = false;
  bool manageMode = false;
  bool canEdit = true;
  RecordingDelegate delegate;
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<QWidget> window;
  ShotTableView *view = nullptr;
  ThumbnailProvider *thumbnails = nullptr;
  QList<QUuid> pushes;

private:
  std::unique_ptr<ModelStore> m_store;
  UndoHistory *m_history = nullptr;
};

}  // namespace tabletest
