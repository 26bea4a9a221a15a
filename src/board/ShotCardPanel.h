#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

// The screen-level panel of the floating shot card: a frameless tool window above the
// application's windows that takes the keyboard only when opened from the keys (`takesKeys`: it is
// activated, named "镜头卡片", and Tab goes round the card's own stops). It places the card below a screen point
// inside the visible area (the screen's available area cut to the application window under the
// point) with a transparent margin for the card's shadow where the desktop composites (else the
// panel is the opaque card itself, and a compositor coming or going closes it). A left or right mouse-down outside the
// card grown by 4, or the application losing activation (a click in another application), closes
// it on the next turn and runs `onClose` once; the owner's closePanel(false) runs nothing.
// Mouse-downs are never swallowed.
class ShotCardPanel final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHitSlop = 4;

  // Opens at once; takes ownership of `content`, which is sized 380 × `cardHeight`.
  ShotCardPanel(QWidget *content, QPoint anchor, int cardHeight, std::function<void()> onClose = {}, bool takesKeys = false);
  ~ShotCardPanel() override;

  void closePanel(bool notify);
  bool isOpen() const { return m_open; }
  bool takesKeys() const { return m_takesKeys; }
  QWidget *content() const { return m_content; }
  // The card's rectangle on screen, without the margin.
  QRect visibleFrame() const { return m_frame; }
  // True when a mouse-down at this screen point leaves the panel open.
  bool keepsOpenAt(QPoint global) const;

  // The area the card is kept inside for an anchor (the screens and this application's windows).
  static QRect visibleArea(QPoint anchor, const QWidget *except = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void closeSoon();

  std::function<void()> m_onClose;
  QPointer<QWidget> m_content;
  QRect m_frame;
  int m_margin = 0;  // clear room around the card for its shadow
  bool m_open = false;
  bool m_takesKeys = false;
  bool m_closeQueued = false;
};
