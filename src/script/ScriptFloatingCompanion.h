#pragma once

#include "script/ScriptPage.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>

class ScriptCompanionPanel;
class SurfaceShadow;

// Geometry of the floating companion: its frame kept 8 px inside the area it floats in, at least
// 260 × 240, stored as "x,y,width,height" in whole numbers.
namespace FloatFrame {

constexpr qreal kMinWidth = 260;
constexpr qreal kMinHeight = 240;
constexpr qreal kMargin = 8;

std::optional<QRectF> parse(const QString &text);
QRectF clamp(const QRectF &frame, const QSizeF &container);
QRectF resize(const QRectF &frame, const QSizeF &container);
QString format(const QRectF &frame);
// The first frame: the stored one, else (24, 16) with 30 % of the shot area's width held
// between 280 and 340 and the area's height − 32 held between 240 and 560; either clamped into
// the area when it is known (a frame stored for a larger window comes back inside).
QRectF initial(const QString &stored, qreal shotAreaWidth, const QSizeF &container);

}  // namespace FloatFrame

// The companion panel in a floating card over the shot area: moved by its header, resized from
// its right edge, bottom edge and bottom-right grip, always inside the area. The frame text is
// written ("mac.scriptCompanion.floatFrame") only when a move or resize ends.
class ScriptFloatingCompanion final : public QWidget {
  Q_OBJECT
public:
  static constexpr auto kFrameKey = "mac.scriptCompanion.floatFrame";

  // Where the frame text lives (the shot area's preferences); by default the standard
  // preferences under kFrameKey.
  struct FrameStore {
    std::function<QString()> read;
    std::function<void(const QString &)> write;
  };
  static FrameStore standardFrameStore();

  // The parent is the area the card floats in; the card follows its size, also after a new
  // parent is set. The first frame is placed once the area is shown.
  ScriptFloatingCompanion(Project *project, ScriptViewHost host, qreal shotAreaWidth, QWidget *parent,
                          FrameStore store = standardFrameStore());
  ~ScriptFloatingCompanion() override;

  ScriptCompanionPanel *panel() const { return m_panel; }
  QRectF frame() const { return m_frame; }
  void setActiveShotID(const std::optional<QUuid> &shotID);
  // The area changed size: the card stays inside it (the stored frame wins when it fits again).
  void containerResized();
  // Moves or resizes as a drag would (tests and the handles).
  void dragBy(QPoint translation, bool move, bool horizontal, bool vertical);
  void endDrag();
  // A move or resize is in progress.
  bool isDragging() const { return m_gestureStart.has_value(); }
  bool isGripHighlighted() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void applyFrame();
  QSizeF container() const;
  void watchContainer();
  // The card's shadow is a sibling under it in the area, so clicks beside the card go through.
  void placeShadow();

  ScriptCompanionPanel *m_panel = nullptr;
  QWidget *m_right = nullptr;
  QWidget *m_bottom = nullptr;
  QWidget *m_corner = nullptr;
  FrameStore m_store;
  qreal m_shotAreaWidth = 0;
  QPointer<QWidget> m_container;
  bool m_placed = false;
  QPointer<SurfaceShadow> m_shadow;
  bool m_shadowDark = false;
  QRectF m_frame;
  std::optional<QRectF> m_gestureStart;
  std::optional<QPoint> m_pressAt;
  bool m_cornerHover = false;
};
