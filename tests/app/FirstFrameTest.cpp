// The first-frame watch observes a window's frames without taking their events: filters set up
// before it still see them, and its step runs once, after the frame of the awaited content.
#include "app/FirstFrame.h"

#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class EventCount final : public QObject {
public:
  int exposes = 0, updates = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Expose) ++exposes;
    if (event->type() == QEvent::UpdateRequest) ++updates;
    return false;
  }
};

class PaintCount final : public QWidget {
public:
  using QWidget::QWidget;
  int paints = 0;

protected:
  void paintEvent(QPaintEvent *) override { ++paints; }
};

TEST(FirstFrame, TheWatchLeavesTheWindowsEventsToItAndRunsOnceAfterTheAwaitedContentIsPainted) {
  struct Case {
    const char *name;
    bool awaitContent;  // false: the first frame of anything
  };
  for (const Case &c : {Case{"first frame", false}, Case{"frame with the content", true}}) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(320, 200);
    auto *content = new PaintCount(&window);
    content->setGeometry(10, 10, 100, 60);
    content->hide();
    window.winId();  // the native window exists before the watch, so a filter can sit on it first
    EventCount before;
    window.windowHandle()->installEventFilter(&before);
    window.installEventFilter(&before);
    int ran = 0, paintsWhenRun = -1;
    bool exposedWhenRun = false;
    afterFirstFrame(
        &window,
        [&] {
          ++ran;
          paintsWhenRun = content->paints;
          exposedWhenRun = window.windowHandle()->isExposed();
        },
        c.awaitContent ? std::function<bool()>([content] { return content->isVisible(); }) : std::function<bool()>());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.exposes > 0; }));
    if (c.awaitContent) {
      QCoreApplication::processEvents();
      EXPECT_EQ(ran, 0);  // the frames so far had no content
      content->show();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran > 0; }));
    EXPECT_TRUE(exposedWhenRun);
    if (c.awaitContent) EXPECT_GT(paintsWhenRun, 0);  // painted before the step ran
    // Later frames go to the window's own filters alone.
    const int updates = before.updates;
    window.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.updates > updates; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
  }
}

}  // namespace
