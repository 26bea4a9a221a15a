/*
 * Runs a private display server for a test and reads its screen back, so that placement can be
 * judged from real pixels. prepare() starts the server and sets the environment variables that
 * Qt's platform plugin reads, so it has to run before the application object is made. The server's
 * process, kind and scale are shared state: screenshot() picks its method by the kind, and
 * shutdown() resets all three. The placement checks build on screenshot(): they look for a fill
 * colour, take its top left corner as the window's position and compare pixels from there.
 */
#include "TestDisplay.h"

#include "Pictures.h"
#include "TestChild.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPalette>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#ifdef QV_HAVE_XCB
#include <xcb/xcb.h>
#endif
#include <cmath>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstdlib>

namespace TestDisplay {

namespace {

// The compositor makes its socket's file before it listens on it: a client that connects in
// between is refused. Ready once a connection is taken.
bool acceptsConnections(const QString &path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  // The name must leave room for a closing zero, which the zeroed address supplies; a longer path
  // could never be connected to.
  if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, name.constData(), name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}
// One server for the whole process. Its default has no pid and no descriptors, so stopping it
// before a start does nothing.
TestChild::Child server;
QString started;
int startedScale = 1;
}  // namespace

// With no display asked for, the kind stays empty and screenshot() gives null pictures. On failure
// `why` is filled and the kind stays empty too, since it is recorded only at the end.
bool prepare(QString *why) {
  QString wanted = qEnvironmentVariable("QV_TEST_DISPLAY");
  if (wanted.isEmpty()) return true;
  int scale = 1;
  // "x11-2x" becomes "x11" with scale 2, and the X screen is then 2880 x 1800 pixels.
  if (wanted.endsWith(QLatin1String("-2x"))) {
    scale = 2;
    wanted.chop(3);
  }
  // The screen is 1440 x 900 in the application's pixels at every scale.
  const QString width = QString::number(1440 * scale), height = QString::number(900 * scale);
  if (wanted == QLatin1String("x11")) {
    const QString xvfb = TestChild::tool("Xvfb");
    if (xvfb.isEmpty()) {
      *why = QStringLiteral("Xvfb is missing (scripts/setup installs it)");
      return false;
    }
    // With -displayfd 1 Xvfb picks a free display number itself and writes it to its stdout, the
    // pipe read below. Test runs side by side therefore need not agree on numbers.
    server = TestChild::spawn({xvfb, QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), width + u'x' + height + QStringLiteral("x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")},
                              false);
    // The number comes once the server is ready, so no separate probing is needed. An empty line
    // means that it ended or stayed silent for 20 s.
    const QByteArray display = TestChild::lineFrom(server, 20000).trimmed();
    if (display.isEmpty()) {
      *why = QStringLiteral("Xvfb did not start");
      shutdown();
      return false;
    }
    // A line of "99" gives ":99".
    qputenv("DISPLAY", ":" + display);
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");
    // An X server tells no scale of its own: the application is told, as a desktop's settings do.
    if (scale != 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  } else if (wanted == QLatin1String("wayland")) {
    const QString weston = TestChild::tool("weston");
    // Weston creates its socket in this folder, and clients look up the name in WAYLAND_DISPLAY
    // there as well.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (weston.isEmpty()) {
      *why = QStringLiteral("weston is missing (scripts/setup installs it)");
      return false;
    }
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir()) {
      *why = QStringLiteral("no runtime folder of the test's own");
      return false;
    }
    // The process id keeps test processes that share a runtime folder from asking for the same
    // socket.
    const QString socket = QStringLiteral("qv-wayland-%1").arg(QCoreApplication::applicationPid());
    // A scaled output is given in its logical size; its pixels are `scale` times as many.
    server = TestChild::spawn({weston, QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
                               QStringLiteral("--width=1440"), QStringLiteral("--height=900"),
                               QStringLiteral("--scale=") + QString::number(scale), QStringLiteral("--no-config"),
                               QStringLiteral("--idle-time=0"), QStringLiteral("--use-pixman"), QStringLiteral("--debug")},
                              false);
    const QString path = QDir(runtime).filePath(socket);
    QDeadlineTimer deadline(20000);
    while (!acceptsConnections(path) && TestChild::running(server) && !deadline.hasExpired()) QThread::msleep(20);
    // The loop also ends when Weston dies or time runs out, so only a fresh connection tells
    // success.
    if (!acceptsConnections(path)) {
      *why = TestChild::running(server) ? QStringLiteral("weston made no socket in %1").arg(runtime)
                                        : QStringLiteral("weston ended at its start");
      shutdown();
      return false;
    }
    qputenv("WAYLAND_DISPLAY", socket.toUtf8());
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "wayland");
    // Headless Weston has no seat, and Qt's Wayland text input then fails on the first focused
    // text field (it asks the missing seat): the compose input context stands in.
    qputenv("QT_IM_MODULE", "compose");
  } else {
    *why = QStringLiteral("QV_TEST_DISPLAY names no display: ") + wanted;
    return false;
  }
  started = wanted;
  startedScale = scale;
  return true;
}

QString kind() { return started; }

int scale() { return startedScale; }

QString label() { return startedScale == 1 ? started : started + QStringLiteral("-%1x").arg(startedScale); }

// Null when the kind is empty. Both branches return device pixels with the ratio set, which
// fillOrigin() and shownShare() use to convert positions.
QImage screenshot() {
  if (started == QLatin1String("x11")) {
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage() : QImage();
  }
  if (started != QLatin1String("wayland")) return {};
  // Weston's own picture of its output, through its screenshooter (the debug protocol).
  QTemporaryDir dir;
  // The screenshooter writes its picture into its working directory, hence the temporary one.
  // Declared after `dir`, the process is destroyed first, and killed if it still runs.
  QProcess shooter;
  shooter.setWorkingDirectory(dir.path());
  shooter.start(TestChild::tool("weston-screenshooter"), QStringList());
  // The compositor waits on this application's frames while it shoots: keep answering.
  QDeadlineTimer deadline(20000);
  while (shooter.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    shooter.waitForFinished(10);
  }
  const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
  if (shots.isEmpty()) return {};
  QImage shot(dir.filePath(shots.first()));
  // The file does not tell the scale; without this a position at scale 2 would come out doubled.
  shot.setDevicePixelRatio(startedScale);
  return shot;
}

// Can be called again at no cost, as stop() leaves an empty child behind. The environment
// variables set by prepare() stay.
void shutdown() {
  TestChild::stop(server);
  started.clear();
  startedScale = 1;
}

// A child widget does not paint its background by itself; auto fill makes it use the palette's
// Window colour.
void paintFill(QWidget *widget, const QColor &fill) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, fill);
  widget->setPalette(palette);
}

// The patch is 3 x 3 in application pixels, so 6 x 6 on a screen of scale 2. It lets the mouse
// through to the window, and needs its own show() because the window may already be visible.
QWidget *markCorner(QWidget *window, const QColor &fill) {
  auto *patch = new QWidget(window);
  paintFill(patch, fill);
  patch->setGeometry(0, 0, 3, 3);
  patch->setAttribute(Qt::WA_TransparentForMouseEvents);
  patch->show();
  patch->raise();
  return patch;
}

bool hideAndWaitGone(QWidget *window, const QColor &fill) {
  window->hide();
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    // Offscreen the picture is null, holds no fill, and the wait ends at the first look.
    if (fillOrigin(screenshot().convertToFormat(QImage::Format_RGB32), fill).x() < 0) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return false;
}

// The least x and the least y are sought separately, so the result is the corner of the fill's
// bounding box: pixels at (5, 2) and (3, 4) give (3, 2). A covered corner is thus still found.
// `fill` should be a colour that nothing else on the screen shows.
QPoint fillOrigin(const QImage &shot, const QColor &fill) {
  QPoint origin(-1, -1);
  const QRgb wanted = fill.rgb();
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((shot.pixel(x, y) | 0xff000000) == wanted) {
        if (origin.x() < 0 || x < origin.x()) origin.setX(x);
        if (origin.y() < 0 || y < origin.y()) origin.setY(y);
      }
  if (origin.x() < 0) return origin;
  const int ratio = qRound(shot.devicePixelRatio());
  // Whole division rounds down: device pixel 21 at ratio 2 is 10.
  return QPoint(origin.x() / ratio, origin.y() / ratio);
}

double shownShare(const QImage &shot, const QImage &picture, QPoint at) {
  // Compared in the screen's own pixels: a picture of another ratio is brought to the screen's.
  const qreal ratio = shot.devicePixelRatio();
  QImage scaled = picture;
  if (!qFuzzyCompare(picture.devicePixelRatio(), ratio)) {
    // A 200 x 100 picture of ratio 1 is brought to 400 x 200 for a screen of ratio 2.
    const QSize logical = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
    scaled = picture.scaled(logical * ratio);
  }
  const QPoint start = at * ratio;
  int same = 0, all = 0;
  for (int y = 0; y < scaled.height(); y += 2)
    for (int x = 0; x < scaled.width(); x += 2) {
      // Counted before the bounds check, so pixels beyond the screen's edge lower the share: a
      // picture half off the screen reaches about 0.5 at most.
      ++all;
      const QPoint p = start + QPoint(x, y);
      if (!shot.rect().contains(p)) continue;
      const QColor a(shot.pixel(p)), b(scaled.pixel(x, y));
      same += std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 && std::abs(a.blue() - b.blue()) <= 12;
    }
  return all ? double(same) / all : 0;
}

// The picture is converted to RGB32 so that exact colours can be compared. Events run between
// tries, as the window may still have to paint. After a timeout `origin` is left at (-1, -1).
QImage screenshotShowing(const QColor &fill, QPoint *origin) {
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    const QImage shot = screenshot().convertToFormat(QImage::Format_RGB32);
    *origin = fillOrigin(shot, fill);
    if (origin->x() >= 0) return shot;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  }
  return {};
}

double partShown(QWidget *filled, QWidget *part, const QColor &fill, const QString &pictureName) {
  QPoint origin;
  const QImage shot = screenshotShowing(fill, &origin);
  if (shot.isNull()) return 0;
  Pictures::save(shot, pictureName);
  // The part's offset inside `filled` is added to where the fill was found. With the fill at (110,
  // 120), `filled` at (10, 20) and `part` at (30, 50) in the window, the part is expected at (130,
  // 150).
  const QPoint at = origin + part->mapTo(filled->window(), QPoint(0, 0)) - filled->mapTo(filled->window(), QPoint(0, 0));
  // grab() renders the widget itself, without the screen, and so gives the expected picture.
  return shownShare(shot, part->grab().toImage().convertToFormat(QImage::Format_RGB32), at);
}

CompositorStandIn::CompositorStandIn() {
#ifdef QV_HAVE_XCB
  xcb_connection_t *c = xcb_connect(nullptr, nullptr);
  // xcb_connect reports failure through a connection in an error state, which still has to be
  // released.
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return;
  }
  // Kept before the later steps, so the destructor closes the connection even after an early
  // return.
  m_connection = c;
  static const char name[] = "_NET_WM_CM_S0";
  xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
  if (!atom) return;
  xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  // A selection needs a window as its owner; this one is input only and never mapped, so nothing
  // appears on the screen.
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_set_selection_owner(c, window, atom->atom, XCB_CURRENT_TIME);
  // Setting the owner brings no reply. Asking for it sends the queued requests and shows whether
  // the server took the claim.
  xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
  m_owns = owner && owner->owner == window;
  std::free(owner);
  std::free(atom);
#endif
}

CompositorStandIn::~CompositorStandIn() {
#ifdef QV_HAVE_XCB
  // Its connection closing gives the selection up, as a compositor that quits does.
  if (m_connection) xcb_disconnect(static_cast<xcb_connection_t *>(m_connection));
#endif
}

}  // namespace TestDisplay
