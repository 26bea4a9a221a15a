#pragma once

#include "workspace/AccountMenu.h"

#include <QPointer>

class KitLabel;
class MotionValue;
class RootView;
class SurfaceShadow;

// The notifications popover's layer: the catcher and the notifications panel (a seat) 100 px from
// the top and 258 px from the leading edge.
class NotificationsLayer final : public ClickCatcher {
  Q_OBJECT
public:
  NotificationsLayer(RootView &root, QWidget *parent);
  QWidget *panel() const { return m_panel; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QPointer<QWidget> m_panel;
};

// The command palette's layer: a backdrop dimming to 18 % and the palette (a seat) 36 px above
// the centre, scaling from 0.9 and fading in; it takes clicks only while shown. The palette view
// is made once and kept, so its own state lives across openings.
class CommandPaletteLayer final : public ClickCatcher {
  Q_OBJECT
public:
  CommandPaletteLayer(RootView &root, QWidget *parent);
  void setShown(bool shown);
  bool isShown() const { return m_shown; }
  QWidget *palette() const { return m_palette; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void place();
  RootView &m_root;
  QPointer<QWidget> m_palette;
  QPointer<SurfaceShadow> m_shadow;
  bool m_shown = false;
  qreal m_progress = 0;
  MotionValue *m_motion;
};

// The settings over the main window: a backdrop at 22 % and the settings card (a seat), at most
// 1040 × 720, 28 px from the sides and the bottom and 40 px from the top.
class SettingsLayer final : public ClickCatcher {
  Q_OBJECT
public:
  SettingsLayer(RootView &root, QWidget *parent);
  QWidget *card() const { return m_card; }
  QWidget *content() const { return m_content; }
  QWidget *outline() const { return m_outline; }
  // Closing: the card vanishes, the backdrop fades out and the layer deletes itself.
  void dismiss();
  // The card's rectangle in a window of `size`.
  static QRect cardRect(const QSize &size);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QWidget *m_card;
  QWidget *m_outline;
  SurfaceShadow *m_shadow;
  QPointer<QWidget> m_content;
  MotionValue *m_dim;
};

// The activity sheet's frame for the open project: "动态", a close button and the feed (a seat),
// 640 × 680 on the surface colour.
QWidget *makeActivitySheet(RootView &root, QWidget *feed);
