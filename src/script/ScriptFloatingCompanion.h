#pragma once

#include "script/ScriptPage.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <optional>

class ScriptCompanionPanel;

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
// between 280 and 340 and the area's height − 32 held between 240 and 560; clamped when the
// area is known.
QRectF initial(const QString &stored, qreal shotAreaWidth, const QSizeF &container);

}  // namespace FloatFrame

// The companion panel in a floating card over the shot area: moved by its header, resized from
// its right edge, bottom edge and bottom-right grip, always inside the area. The frame text is
// written ("mac.scriptCompanion.floatFrame") only when a move or resize ends.
class ScriptFloatingCompanion final : public QWidget {
  Q_OBJECT
public:
  static constexpr auto kFrameKey = "mac.scriptCompanion.floatFrame";

  // `parent` is the area the card floats in; the card follows its size.
  ScriptFloatingCompanion(Project *project, ScriptViewHost host, qreal shotAreaWidth, QWidget *parent);

  ScriptCompanionPanel *panel() const { return m_panel; }
  QRectF frame() const { return m_frame; }
  void setActiveShotID(const std::optional<QUuid> &shotID);
  // The area changed size: the card stays inside it (the stored frame wins when it fits again).
  void containerResized();
  // Moves or resizes as a drag would (tests and the handles).
  void dragBy(QPoint translation, bool move, bool horizontal, bool vertical);
  void endDrag();

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void applyFrame();
  QSizeF container() const;

  ScriptCompanionPanel *m_panel = nullptr;
  QWidget *m_right = nullptr;
  QWidget *m_bottom = nullptr;
  QWidget *m_corner = nullptr;
  QRectF m_frame;
  std::optional<QRectF> m_gestureStart;
  std::optional<QPoint> m_pressAt;
  bool m_cornerHover = false;
};
