// The floating script companion in its area: placed once the area is shown, moved by the
// header and resized by its handles as a pointer drives them, kept inside the area, the frame
// text written once per gesture and restored when the card is made again; and its picture.
#include "SyncTestSupport.h"

#include "AccessibilityAudit.h"
#include "AnimationClock.h"
#include "AppearanceTest.h"
#include "BuildPaths.h"
#include "Pictures.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "platform/Preferences.h"
#include "script/ScriptCompanionPanel.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptFloatingCompanion.h"
#include "ui/Motion.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace floating_companion_test {
namespace {

// A frame text in memory that counts its writes.
struct MemoryFrame {
  QString text;
  int writes = 0;
  ScriptFloatingCompanion::FrameStore store() {
    return {[this] { return text; }, [this](const QString &t) {
              text = t;
              ++writes;
            }};
  }
};

struct Card {
  std::unique_ptr<ModelStore> models = ModelStore::openInMemory();
  Project *project = SyncTestSupport::addProject(models->mainContext(), QStringLiteral("悬浮"));
  MemoryFrame frame;
  QWidget area;
  ScriptFloatingCompanion *card = nullptr;

  bool canEdit = false;

  explicit Card(const QString &stored = QString(), QSize size = QSize(1200, 800), const QString &script = QString()) {
    if (!script.isEmpty()) {
      // A document to show, selected in the project's session, and the right to edit it.
      auto *doc = models->mainContext().insert(std::make_unique<ProjectScript>(
          QUuid::createUuid(), QStringLiteral("第一集"), script, 0, QDateTime::currentDateTimeUtc()));
      doc->setProject(project);
      models->mainContext().save();
      ScriptDraftSession::session(project, true)->select(doc->id());
      canEdit = true;
    }
    frame.text = stored;
    area.resize(size);
    area.show();  // a hidden widget hears of its new size only when shown
    make();
  }
  void resize(int w, int h) {
    area.resize(w, h);
    QApplication::processEvents();
  }
  // A new card made without a parent and then put into the area, as the shot area does.
  void make() {
    delete card;
    ScriptViewHost host;
    host.demoMode = true;
    host.canEdit = canEdit;
    card = new ScriptFloatingCompanion(project, host, 1000, nullptr, frame.store());
    card->setParent(&area);
    card->show();
  }
  QWidget *handle(const QString &name) const {
    for (QWidget *w : card->findChildren<QWidget *>())
      if (w->accessibleName() == name || w->toolTip() == name) return w;
    return nullptr;
  }
  QWidget *edge(Qt::CursorShape shape) const {
    for (QWidget *w : card->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
      if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == shape) return w;
    return nullptr;
  }
};

// A pointer drag on a widget: press at its centre, one move by `by`, release there.
void drag(QWidget *w, QPoint by) {
  ASSERT_NE(w, nullptr);
  const QPoint local = w->rect().center();
  const QPoint global = w->mapToGlobal(local);
  auto send = [&](QEvent::Type type, QPoint offset, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(local + offset), QPointF(global + offset), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  send(QEvent::MouseButtonPress, {}, Qt::LeftButton);
  if (!by.isNull()) send(QEvent::MouseMove, by, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, by, Qt::NoButton);
}

TEST(FloatingCompanion, HandlesMoveAndResizeInsideTheArea) {
  Card c;
  EXPECT_EQ(c.card->frame(), QRectF(24, 16, 300, 560));
  EXPECT_EQ(c.card->geometry().topLeft(), QPoint(24, 16));
  // The header moves the card; the text is written once, at the end.
  drag(c.handle(QStringLiteral("拖动标题栏移动悬浮窗")), {100, 50});
  EXPECT_EQ(c.card->frame(), QRectF(124, 66, 300, 560));
  EXPECT_EQ(c.frame.text, QStringLiteral("124,66,300,560"));
  EXPECT_EQ(c.frame.writes, 1);
  // The corner towards the top-left stops at the smallest card; the top-left corner stays.
  drag(c.handle(QStringLiteral("拖动调整大小")), {-1000, -1000});
  EXPECT_EQ(c.card->frame(), QRectF(124, 66, 260, 240));
  // The right edge past the area stops 8 px inside it, and changes the width only.
  drag(c.edge(Qt::SizeHorCursor), {5000, 300});
  EXPECT_EQ(c.card->frame(), QRectF(124, 66, 1200 - 8 - 124, 240));
  // The bottom edge changes the height only.
  drag(c.edge(Qt::SizeVerCursor), {-300, 5000});
  EXPECT_EQ(c.card->frame(), QRectF(124, 66, 1068, 800 - 8 - 66));
  EXPECT_EQ(c.frame.writes, 4);
  EXPECT_EQ(c.frame.text, QStringLiteral("124,66,1068,726"));
  // A press and release without a move stores nothing.
  drag(c.handle(QStringLiteral("拖动调整大小")), {0, 0});
  EXPECT_EQ(c.frame.writes, 4);
}

TEST(FloatingCompanion, AreaChangesAndReopening) {
  Card c(QStringLiteral("700,300,400,400"));
  EXPECT_EQ(c.card->frame(), QRectF(700, 300, 400, 400));
  // A smaller area pushes the card in; a larger one gives back the stored frame. Neither writes.
  c.resize(800, 500);
  EXPECT_EQ(c.card->frame(), QRectF(392, 92, 400, 400));
  c.resize(1200, 800);
  EXPECT_EQ(c.card->frame(), QRectF(700, 300, 400, 400));
  EXPECT_EQ(c.frame.writes, 0);
  // A stored frame far outside (another screen, a larger window) comes back inside when made again.
  c.frame.text = QStringLiteral("-100,5000,300,400");
  c.make();
  EXPECT_EQ(c.card->frame(), QRectF(8, 392, 300, 400));
  // A move stores the frame and a new card opens there.
  drag(c.handle(QStringLiteral("拖动标题栏移动悬浮窗")), {200, -100});
  const QRectF moved = c.card->frame();
  EXPECT_EQ(moved, QRectF(208, 292, 300, 400));
  c.make();
  EXPECT_EQ(c.card->frame(), moved);
  // During a move the area's changes wait; the grip is highlighted while hovered or dragging.
  EXPECT_FALSE(c.card->isGripHighlighted());
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(c.handle(QStringLiteral("拖动调整大小")), &enter);
  EXPECT_TRUE(c.card->isGripHighlighted());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(c.handle(QStringLiteral("拖动调整大小")), &leave);
  EXPECT_FALSE(c.card->isGripHighlighted());
  c.card->dragBy({10, 0}, true, false, false);
  EXPECT_TRUE(c.card->isGripHighlighted());
  c.resize(400, 300);
  EXPECT_EQ(c.card->frame(), moved.translated(10, 0));
  c.card->endDrag();
}

TEST(FloatingCompanion, WithoutAStoredFrameAPushedCardStays) {
  Card c;
  c.resize(300, 400);
  EXPECT_EQ(c.card->frame(), QRectF(8, 8, 284, 384));
  c.resize(1200, 800);
  EXPECT_EQ(c.card->frame(), QRectF(8, 8, 284, 384));
}

// The card's shadow comes in with it: growing in, the card is transparent at first and no shadow
// stands where it will be; hidden, the shadow goes at once.
TEST(FloatingCompanion, ItsShadowComesInWithTheCard) {
  Card c(QStringLiteral("200,40,320,420"), QSize(760, 520));
  QPalette pal = c.area.palette();
  pal.setColor(QPalette::Window, ThemeColors::windowBackground());
  c.area.setPalette(pal);
  c.area.setAutoFillBackground(true);
  ASSERT_TRUE(::Pictures::settle());
  c.card->hide();
  QApplication::processEvents();
  AnimationClock clock;
  Motion::growIn(c.card, 0.97, QPointF(0, 0), MotionCurve::easeOut(220));
  clock.advance(16);
  const int background = ThemeColors::windowBackground().lightness();
  const QPoint inside(200 + 160, 40 + 300);  // below the card's texts
  EXPECT_LT(std::abs(c.area.grab().toImage().pixelColor(inside).lightness() - background), 12);
  clock.advance(240);
  const QImage shown = c.area.grab().toImage();
  EXPECT_LT(std::abs(shown.pixelColor(inside).lightness() - ThemeColors::surface().lightness()), 10);
  EXPECT_LT(shown.pixelColor(200 + 160, 40 + 420 + 10).lightness(), background);  // its shadow below it
  c.card->hide();
  const QImage hidden = c.area.grab().toImage();
  EXPECT_EQ(hidden.pixelColor(200 + 160, 40 + 420 + 10).lightness(), background);
}

class Pictures : public AppearanceTest {};

TEST_P(Pictures, FloatingCardOverItsArea) {
  Card c(QStringLiteral("200,40,320,420"), QSize(760, 520),
         QStringLiteral("# 第一场 日 外 · 街口\n\n雨后的街道，霓虹倒映在水洼里。\n\n**林晓**：你终于来了。"));
  QPalette pal = c.area.palette();
  pal.setColor(QPalette::Window, ThemeColors::windowBackground());
  c.area.setPalette(pal);
  c.area.setAutoFillBackground(true);
  const QImage image = takePicture(c.area, pictureName("script-floating-companion")).image;
  // The header's labels are drawn.
  EXPECT_TRUE(::Pictures::blankTexts(c.area, image).isEmpty()) << qPrintable(::Pictures::blankTexts(c.area, image).join(u'|'));
  const qreal dpr = image.devicePixelRatio();
  auto at = [&](QPoint p) { return QColor(image.pixel(QPoint(int(p.x() * dpr), int(p.y() * dpr)))); };
  // The card's surface inside it, the area's background outside it.
  const QColor card = at(QPoint(200 + 100, 40 + 4));  // above the header's title
  EXPECT_LT(std::abs(card.lightness() - ThemeColors::surface().lightness()), 10);
  const QColor outside = at(QPoint(60, 480));
  EXPECT_LT(std::abs(outside.lightness() - ThemeColors::windowBackground().lightness()), 10);
  if (dark) EXPECT_LT(card.lightness(), 90);
  else EXPECT_GT(card.lightness(), 220);
  const QStringList nameless = AccessibilityAudit::findings(&c.area);
  EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

TEST_P(Pictures, AReadOnlyCardWithoutDocumentsShowsItsWholeEmptyState) {
  Card c(QStringLiteral("200,40,320,420"), QSize(760, 520));
  QPalette pal = c.area.palette();
  pal.setColor(QPalette::Window, ThemeColors::windowBackground());
  c.area.setPalette(pal);
  c.area.setAutoFillBackground(true);
  const QImage image = takePicture(c.area, pictureName("script-floating-companion-empty")).image;
  QLabel *title = nullptr;
  QLabel *message = nullptr;
  for (QLabel *l : c.card->findChildren<QLabel *>()) {
    if (!l->isVisibleTo(c.card)) continue;
    if (l->text() == QStringLiteral("还没有项目文稿")) title = l;
    if (l->text().startsWith(QStringLiteral("拥有编辑权限的成员"))) message = l;
  }
  ASSERT_TRUE(title && message);
  // Both lines lie wholly inside the card's body, the message at the height its wrapped text needs.
  QWidget *body = message->parentWidget()->parentWidget();
  const QRect bodyRect = body->rect();
  for (QLabel *l : {title, message}) {
    SCOPED_TRACE(l->text().toStdString());
    const QRect r(l->mapTo(body, QPoint(0, 0)), l->size());
    EXPECT_TRUE(bodyRect.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    if (l->wordWrap()) EXPECT_GE(l->height(), l->heightForWidth(l->width()));
    else EXPECT_GE(l->width(), l->sizeHint().width());
  }
  // The message is drawn: its row holds text pixels unlike the card's surface.
  const qreal dpr = image.devicePixelRatio();
  const QRect m(message->mapTo(&c.area, QPoint(0, 0)), message->size());
  const QColor surface = ThemeColors::surface();
  int inked = 0;
  for (int y = m.top(); y <= m.bottom(); ++y)
    for (int x = m.left(); x <= m.right(); x += 2)
      if (std::abs(QColor(image.pixel(int(x * dpr), int(y * dpr))).lightness() - surface.lightness()) > 40) ++inked;
  EXPECT_GT(inked, 20);
  const QStringList nameless = AccessibilityAudit::findings(&c.area);
  EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Appearances, Pictures, ::testing::Values("light", "dark"));

}  // namespace
}  // namespace floating_companion_test
