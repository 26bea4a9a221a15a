#pragma once

#include "model/ProjectCustomColumn.h"
#include "shots/TableArrangement.h"

#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class Preferences;
class QVBoxLayout;

// The columns picker: which columns show, which are frozen on the left and in what order, and (for
// editors) adding custom columns. Visibility goes through the owner's bindings; order and pins
// are the project's arrangement, saved at once and reloaded when another view saves it.
class ShotColumnsPicker final : public QWidget {
  Q_OBJECT
public:
  struct Bindings {
    std::function<QString()> raw;
    std::function<void(const QString &)> setRaw;
    std::function<QString()> orderRaw;
    std::function<void(const QString &)> setOrderRaw;
    std::function<bool()> showContent;
    std::function<void(bool)> setShowContent;
    std::function<bool()> showThumbnail;
    std::function<void(bool)> setShowThumbnail;
    std::function<bool(const QString &)> isCustomVisible;
    std::function<void(const QString &, bool)> setCustomVisible;
    std::function<void(const QString &type)> onAddColumn;  // none: no add section
    Preferences *preferences = nullptr;                     // the standard ones when null
  };

  ShotColumnsPicker(QUuid projectID, QList<ProjectCustomColumn> customColumns, Bindings bindings,
                    QWidget *parent = nullptr);

  // The owner's layout or columns changed.
  void setCustomColumns(const QList<ProjectCustomColumn> &columns);
  void refresh();

  const TableArrangement &arrangement() const { return m_arrangement; }
  QString scope() const;
  Preferences &preferences() const;

  // Rows by column id ("num", "thumb", ...), for tests and accessibility.
  QWidget *rowFor(const QString &columnID) const;
  // Moves a column as a drop at `gap` of its section would.
  void dropColumn(const QString &columnID, int gap);
  void togglePinned(const QString &columnID);
  // Alt+Up/Down/Home/End on a column's row: moves it one place or to an end of its section, the
  // keys staying on its row and where it went told. False when the column does not move by keys.
  bool moveFromKeys(const QString &columnID, int key);
  void toggleVisible(const QString &columnID);

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void rebuild();
  void rebuildSoon();
  void commit(const TableArrangement &next);
  QString titleFor(const QString &columnID) const;
  bool isColumnShown(const QString &columnID) const;
  QStringList customIDs() const;

  QUuid m_projectID;
  QList<ProjectCustomColumn> m_custom;
  Bindings m_bindings;
  TableArrangement m_arrangement;
  QVBoxLayout *m_layout;
  struct KeysTo {
    QString columnID;
    QString control;  // the row's control that had the keys ("toggle", "pin")
  };
  std::optional<KeysTo> m_keysTo;
  bool m_rebuildQueued = false;  // a move from the keys, until the rows are built again
  std::optional<QString> m_dragging;
  std::optional<int> m_dropGap;
  QWidget *m_dropRow = nullptr;
  bool m_dropBelow = false;
};
