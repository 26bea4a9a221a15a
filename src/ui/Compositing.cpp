/*
 * Finds out whether a compositor is running and, on X11, keeps that answer current. The first call
 * of instance() builds the object; on the xcb platform it starts a watch that asks for owner
 * changes before the present owner is read, so a change between the two steps still arrives as an
 * event. Later events come in through the native event filter and reach setActive(), which emits
 * changed() only when the value differs. On other platforms, or when the watch cannot start, the
 * initial value of true stands.
 */
#include "ui/Compositing.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScopeGuard>

#ifdef QV_HAVE_XCB
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#endif

#include <cstdio>
#include <cstdlib>

#ifdef QV_HAVE_XCB
// The compositing manager's selection on the application's X screen: its owner now, and a
// notification whenever it changes hands.
class Compositing::X11Watch final : public QAbstractNativeEventFilter {
public:
  X11Watch(Compositing *owner, xcb_connection_t *connection) : m_owner(owner), m_connection(connection) {}
  ~X11Watch() override {
    if (m_filtering && qApp) qApp->removeNativeEventFilter(this);
  }

  // Selects the owner changes of the selection; false when the server cannot tell them.
  bool start() {
    const int screen = screenNumber();
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // The 0 asks the server to create the atom if it does not exist yet, so a compositor that
    // starts later can still be noticed.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom) return false;
    m_atom = atom->atom;
    std::free(atom);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // rem counts the screens left including the current one, so it reaches 0, and start() fails,
    // when the number lies past the last screen.
    for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) return false;
    const xcb_query_extension_reply_t *fixes = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    if (fixes && fixes->present) {
      // XFixes requires this version exchange before its other requests. Without an answer start()
      // still succeeds: the owner is read once and then not followed.
      if (auto *version = xcb_xfixes_query_version_reply(m_connection, xcb_xfixes_query_version(m_connection, 1, 0), nullptr)) {
        std::free(version);
        // Extension event codes are offsets from a base that the server assigns, hence
        // first_event.
        m_notify = uint8_t(fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        xcb_xfixes_select_selection_input(m_connection, it.data->root, m_atom,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        qApp->installNativeEventFilter(this);
        m_filtering = true;
      } else {
        std::fprintf(stderr, "Compositing.watch error: XFixes did not answer; compositor changes are not followed\n");
      }
    }
    return true;
  }

  bool ownerPresent() const {
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_atom), nullptr);
    if (!reply) return false;
    const auto release = qScopeGuard([reply] { std::free(reply); });
    return reply->owner != XCB_NONE;
  }

  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (type != "xcb_generic_event_t" || !m_notify) return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client; clearing it lets such an event match as
    // well.
    if ((event->response_type & ~0x80) != m_notify) return false;
    const auto *notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event);
    if (notify->selection == m_atom) m_owner->setActive(notify->owner != XCB_NONE);
    return false;  // Qt follows the selection too
  }

private:
  // The screen of DISPLAY (":0.1" is screen 1); 0 when it names none.
  static int screenNumber() {
    const QByteArray display = qgetenv("DISPLAY");
    const int colon = int(display.lastIndexOf(':'));
    // The search starts at the colon, so dots in a host name do not count: ":0.1" gives 1, while
    // "host.lan:0" finds no dot, leaves ok false and gives 0.
    const int dot = int(display.indexOf('.', colon < 0 ? 0 : colon));
    bool ok = false;
    const int n = dot >= 0 ? display.mid(dot + 1).toInt(&ok) : 0;
    return ok ? n : 0;
  }

  Compositing *m_owner;
  xcb_connection_t *m_connection;
  xcb_atom_t m_atom = XCB_NONE;
  uint8_t m_notify = 0;
  bool m_filtering = false;
};
#else
class Compositing::X11Watch {};
#endif

Compositing &Compositing::instance() {
  static Compositing *compositing = new Compositing;  // lives for the run, like the application
  return *compositing;
}

Compositing::Compositing() {
#ifdef QV_HAVE_XCB
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  auto *watch = new X11Watch(this, x11->connection());
  if (!watch->start()) {
    delete watch;
    return;
  }
  m_x11 = watch;
  // Assigned directly, without changed(), as nobody can be connected while the constructor runs.
  m_active = watch->ownerPresent();
#endif
}

void Compositing::setActive(bool active) {
  if (active == m_active) return;
  m_active = active;
  emit changed(active);
}
