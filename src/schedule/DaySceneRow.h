#pragma once

#include <QPointF>
#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class GhostButton;
class QPainter;

// One scene in the day schedule (a day card's row, a pool row, or the floating copy of a dragged
// row): drag handle, title, the partial badge, shot count, planned or estimated minutes, progress
// and the scene menu button.
class DaySceneRow final : public QWidget {
  Q_OBJECT
public:
  struct Data {
    QString key;  // "__qv_no_scene__" for the shots without a scene
    bool hasDay = false;
    bool partial = false;
    qint64 items = 0;
    qint64 total = 0;
    std::optional<qint64> planned;
    qint64 active = 0;
    qint64 done = 0;
    bool canEdit = false;
  };
  DaySceneRow(Data data, qsizetype index, QWidget *parent = nullptr);

  const Data &data() const { return m_data; }
  GhostButton *menuButton() const { return m_menu; }
  void setDimmed(bool dimmed);
  bool isDimmed() const { return m_dimmed; }

  // Texts shown in the row.
  static QString titleText(const QString &key);
  static QString badgeText(const Data &data);
  static QString minutesText(const Data &data);
  static QString progressText(const Data &data);
  // The row content in `rect`; `menuSlot` draws the static ellipsis of the floating copy.
  static void paintContent(QPainter &p, const QRectF &rect, const Data &data, bool menuSlot);

  // Pointer presses, moves and releases in global coordinates, for the view's drag.
  std::function<void(QPointF)> onPress;
  std::function<void(QPointF)> onMove;
  std::function<void()> onRelease;
  std::function<void(QPoint)> onMenu;  // the menu at a global point (button or right click)

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  Data m_data;
  qsizetype m_index;
  GhostButton *m_menu;
  bool m_dimmed = false;
  bool m_pressed = false;
};
