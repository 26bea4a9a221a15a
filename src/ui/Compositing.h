#pragma once

#include <QObject>

// Whether the desktop composites translucent top-level windows. On X11 that takes a compositing
// manager, the owner of the "_NET_WM_CM_S<screen>" selection, which may come and go while the
// application runs (followed through XFixes selection events); Wayland and the other platforms
// always composite. Without a compositor a translucent window draws black where it is clear, so
// top-levels that would be translucent take an opaque form.
class Compositing final : public QObject {
  Q_OBJECT
public:
  static Compositing &instance();
  bool isActive() const { return m_active; }

signals:
  void changed(bool active);

private:
  Compositing();
  class X11Watch;
  void setActive(bool active);
  bool m_active = true;
  X11Watch *m_x11 = nullptr;
};
