// The bare side of the start bench: a Qt widgets program linking Qt Widgets alone, a main window of
// the app's default size with one label, printing "drawn" once it has put its first frame on screen
// (after the paint and the flush that the expose or update asked for). Runs until it is ended.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QWindow>
#include <cstdio>

namespace {

class FrameWatch final : public QObject {
public:
  explicit FrameWatch(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (QWindow *handle = m_window->windowHandle(); handle && !m_handle) {
      m_handle = handle;
      handle->installEventFilter(this);
    }
    if (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest) return false;
    watched->event(event);
    if (m_handle && m_handle->isExposed()) {
      std::printf("drawn\n");
      std::fflush(stdout);
      m_window->removeEventFilter(this);
      m_handle->removeEventFilter(this);
      deleteLater();
    }
    return true;
  }

private:
  QWidget *m_window;
  QPointer<QWindow> m_handle;
};

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Quorvane")));
  window.resize(880, 600);
  new FrameWatch(&window);
  window.show();
  return app.exec();
}
