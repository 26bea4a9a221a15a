// The script views offscreen: pictures of the page, the document list and the companion panel in
// both appearances (checked by pixel probes), accessible names, the count labels, the switcher
// and row menus, the floating frame's geometry, and where the editor's format bar goes.
#include "AnimationClock.h"
#include "SyncTestSupport.h"

#include "AccessibilityAudit.h"
#include "AppearanceTest.h"
#include "LanguageGuard.h"
#include "Pictures.h"
#include "backend/BackendClient.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/ModelContext.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "platform/MemorySecretStore.h"
#include "platform/Preferences.h"
#include "script/ScriptCompanionPanel.h"
#include "script/ScriptCountText.h"
#include "script/ScriptDocSwitcher.h"
#include "script/ScriptDocumentList.h"
#include "script/ScriptDraftEditor.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptFloatingCompanion.h"
#include "script/ScriptPage.h"
#include "script/ScriptPillButton.h"
#include "script/ScriptRelativeTime.h"
#include "script/ScriptTextView.h"
#include "script/ScriptVoiceoverView.h"
#include "ui/Motion.h"
#include "ui/MotionValue.h"
#include "ui/RollingLabel.h"
#include "ui/RollingNumber.h"
#include "platform/ManualTimers.h"
#include "richtext/MarkdownFormatBar.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QTest>
#include <QAccessible>
#include <gtest/gtest.h>

using SyncTestSupport::addProject;
using SyncTestSupport::addShot;

namespace {

const char *kScript =
    "# 第一场 日 外 · 街口\n\n"
    "> 雨后的街道，霓虹倒映在水洼里。\n\n"
    "**林晓**：（低声）你终于来了。\n"
    "**阿杰**：路上堵车，*抱歉*。\n\n"
    "- [x] 道具：黑伞\n- [ ] 群演 6 人\n\n"
    "## 第二场 夜 内 · 咖啡馆\n\n"
    "1. 推镜至窗边\n2. 特写：杯沿的口红印\n\n"
    "She looks up. ~~No words.~~ The rain starts again.";

struct Fixture {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  Project *project = nullptr;
  QList<ProjectScript *> docs;

  explicit Fixture(bool withDialogue = true) {
    project = addProject(store->mainContext(), QStringLiteral("雨夜"));
    const QStringList titles{QStringLiteral("第一集 · 雨夜"), QStringLiteral("分场大纲"), QString()};
    const QStringList bodies{QString::fromUtf8(kScript), QStringLiteral("1. 开场\n2. 相遇\n3. 离别"), QString()};
    for (int i = 0; i < 3; ++i) {
      auto *doc = store->mainContext().insert(std::make_unique<ProjectScript>(
          QUuid::createUuid(), titles[i], bodies[i], i, QDateTime::currentDateTimeUtc().addSecs(-600 * (i + 1))));
      doc->setProject(project);
      docs << doc;
    }
    if (withDialogue) {
      const QStringList lines{QStringLiteral("你终于来了。"), QStringLiteral("路上堵车，**抱歉**。"),
                              QStringLiteral("走吧，雨要停了。")};
      for (int i = 0; i < lines.size(); ++i) {
        Shot *shot = addShot(store->mainContext(), project, i + 1, QStringLiteral("镜头内容"), false);
        shot->setDialogue(lines[i]);
      }
    }
    store->mainContext().save();
    ScriptDraftSession::session(project, true)->select(docs[0]->id());
  }
};

// A demo host that may edit and split.
ScriptViewHost editingHost() {
  ScriptViewHost host;
  host.canEdit = true;
  host.demoMode = true;
  host.batchSplit = [] {};
  return host;
}

class Appearance : public AppearanceTest {
protected:
  void SetUp() override {
    AppearanceTest::SetUp();
    ASSERT_EQ(Theme::instance().isDark(), dark);
    Preferences::standard().setValue(QString::fromLatin1(ScriptPage::kSidebarCollapsedKey), false);
  }
  // The view's picture once it is still; every label it shows is drawn.
  QImage picture(QWidget &widget, const QString &name) {
    widget.show();
    EXPECT_TRUE(Pictures::settle()) << qPrintable(name);
    const QImage image = widget.grab().toImage();
    EXPECT_TRUE(Pictures::save(image, QStringLiteral("script-%1-%2").arg(name, QString::fromLatin1(GetParam()))).saved);
    const QStringList blank = Pictures::blankTexts(widget, image);
    EXPECT_TRUE(blank.isEmpty()) << qPrintable(name) << ": " << qPrintable(blank.join(QLatin1Char('|')));
    return image;
  }
  // Pixels in a rectangle that differ clearly from `background`.
  static int inkIn(const QImage &image, const QRect &area, const QColor &background) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
      for (int x = area.left(); x <= area.right(); x += 2) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.lightness() - background.lightness()) > 60) ++ink;
      }
    return ink;
  }
  static bool near(const QColor &a, const QColor &b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
  }
};

TEST_P(Appearance, ScriptPageWithTheDocumentListAndTheEditor) {
  Fixture f;
  ScriptPage page(f.project, editingHost());
  page.resize(1180, 760);
  const QImage image = picture(page, QStringLiteral("page"));
  const QColor window = ThemeColors::color(ThemeColors::Role::windowBackground, dark);
  // The editor side is the window background; the list side is tinted; both carry text.
  EXPECT_TRUE(near(image.pixelColor(1160, 740), window));
  EXPECT_FALSE(near(image.pixelColor(100, 150), window));  // the selected row's fill
  EXPECT_GT(inkIn(image, QRect(260, 140, 700, 400), window), 300);
  EXPECT_GT(inkIn(image, QRect(10, 120, 200, 150), image.pixelColor(100, 740)), 40);
  const QStringList nameless = AccessibilityAudit::findings(&page);
  EXPECT_TRUE(nameless.isEmpty()) << qPrintable(nameless.join(QLatin1Char('\n')));

  // The document list alone.
  ScriptDocumentList *list = page.findChild<ScriptDocumentList *>();
  ASSERT_TRUE(list);
  const QImage listImage = list->grab().toImage();
  EXPECT_TRUE(Pictures::save(listImage, QStringLiteral("script-doclist-%1").arg(QString::fromLatin1(GetParam()))).saved);
  EXPECT_GT(inkIn(listImage, QRect(0, 0, listImage.width() - 1, 300), listImage.pixelColor(5, listImage.height() - 5)),
            80);

  // The voiceover view replaces the editor.
  ScriptDraftSession::session(f.project, true)->setVoiceoverSelected(true);
  const QImage voiceover = picture(page, QStringLiteral("voiceover"));
  EXPECT_GT(inkIn(voiceover, QRect(260, 80, 700, 300), window), 100);
  ScriptDraftSession::session(f.project, true)->setVoiceoverSelected(false);
}

// A member who may not edit meets an empty document: the symbol, a semibold title and the message.
TEST_P(Appearance, AReadOnlyEmptyDocumentShowsItsEmptyState) {
  Fixture f(false);
  ScriptDraftSession *session = ScriptDraftSession::session(f.project, true);
  session->select(f.docs[2]->id());
  ScriptDraftEditor editor(session, false, false, std::nullopt);
  editor.resize(720, 480);
  editor.setAutoFillBackground(true);
  QPalette pal = editor.palette();
  pal.setColor(QPalette::Window, ThemeColors::windowBackground());
  editor.setPalette(pal);
  picture(editor, QStringLiteral("read-only-empty"));
  const QLabel *title = nullptr;
  const QLabel *symbol = nullptr;
  for (const QLabel *l : editor.findChildren<QLabel *>()) {
    if (!l->isVisibleTo(&editor)) continue;
    if (l->text() == QStringLiteral("这篇文稿还是空的")) title = l;
    if (!l->pixmap().isNull()) symbol = l;
  }
  ASSERT_TRUE(title && symbol);
  EXPECT_EQ(title->font().weight(), QFont::DemiBold);
  EXPECT_LT(symbol->geometry().bottom(), title->geometry().top());
}

TEST_P(Appearance, CompanionPanelBesideTheTable) {
  Fixture f;
  ScriptViewHost host;
  host.canEdit = true;
  host.demoMode = true;
  QWidget area;
  area.resize(420, 640);
  area.setAutoFillBackground(true);
  QPalette pal = area.palette();
  pal.setColor(QPalette::Window, ThemeColors::windowBackground());
  area.setPalette(pal);
  auto *panel = new ScriptCompanionPanel(f.project, host, false, &area);
  panel->setGeometry(16, 8, 340, 616);
  const QImage image = picture(area, QStringLiteral("companion"));
  const QColor surface = ThemeColors::color(ThemeColors::Role::surface, dark);
  EXPECT_TRUE(near(image.pixelColor(16 + 330, 8 + 600), surface));
  EXPECT_GT(inkIn(image, QRect(30, 100, 300, 300), surface), 150);
  const QStringList nameless = AccessibilityAudit::findings(&area);
  EXPECT_TRUE(nameless.isEmpty()) << qPrintable(nameless.join(QLatin1Char('\n')));

  // The dialogue list with the active shot marked.
  ScriptDraftSession::session(f.project, true)->setVoiceoverSelected(true);
  panel->setActiveShotID(f.project->liveShots().at(1)->remoteID());
  const QImage dialogue = picture(area, QStringLiteral("companion-dialogue"));
  EXPECT_GT(inkIn(dialogue, QRect(30, 100, 300, 200), surface), 80);
  EXPECT_TRUE(near(dialogue.pixelColor(16 + 330, 8 + 600), surface));
  ScriptDraftSession::session(f.project, true)->setVoiceoverSelected(false);
}

INSTANTIATE_TEST_SUITE_P(Script, Appearance, testing::Values("light", "dark"),
                         [](const auto &info) { return std::string(info.param); });

// A machine whose clock runs 8 hours ahead shows a document changed half an hour ago (in the
// backend's time) as half an hour ago, and stamps a document it saves in the backend's time.
TEST(ScriptViews, DocumentTimesAreTheBackendsTime) {
  Fixture f(false);
  SyncTestSupport::MachineClock ahead;
  ahead.skew = 8 * 3600 * 1000;
  MemorySecretStore secrets;
  BackendClient client(DeploymentConfig{}, &secrets, ahead);
  // One answer stamped with the backend's (the real) time.
  const QString date = QLocale::c().toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
  const qint64 local = ahead.now().toMSecsSinceEpoch();
  client.serverClock().noteAnswer(local, local, date.toLatin1());
  ASSERT_TRUE(client.serverClock().isMeasured());
  ScriptDraftSession *session = ScriptDraftSession::session(f.project, true);
  session->setBackendClient(&client);
  f.docs[0]->setUpdatedAt(client.serverClock().now().addSecs(-(30 * 60 + 30)));
  const QString expected = relativeTimeText(f.docs[0]->updatedAt(), QDateTime::currentDateTimeUtc());
  ScriptDocumentList list(session, true, {});
  QStringList metas;
  for (const QLabel *label : list.findChildren<QLabel *>())
    if (label->text().contains(QStringLiteral(" · "))) metas << label->text();
  EXPECT_TRUE(metas.join(QLatin1Char('\n')).contains(expected)) << metas.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(metas.join(QLatin1Char('\n')).contains(relativeTimeText(f.docs[0]->updatedAt(), ahead.now())));

  ProjectScript *made = session->createDocument(QUuid::createUuid(), QStringLiteral("新文稿"), QString());
  ASSERT_NE(made, nullptr);
  EXPECT_LT(std::abs(made->updatedAt().msecsTo(QDateTime::currentDateTimeUtc())), 5 * 60 * 1000);
  session->setBackendClient(nullptr);
}

TEST(ScriptViews, ReadOnlyMembersSeeNoEditingCommands) {
  Fixture f(false);
  ScriptDraftSession *session = ScriptDraftSession::session(f.project, true);
  ScriptDocumentList list(session, false, {});
  const QList<MenuEntry> menu = list.rowMenu(session->rows().first());
  ASSERT_EQ(menu.size(), 2);
  EXPECT_EQ(menu[0].title, QStringLiteral("复制全文"));
  EXPECT_EQ(menu[1].title, QStringLiteral("导出"));

  ScriptDocSwitcher switcher(session, false, {});
  const QList<MenuEntry> entries = switcher.entries();
  EXPECT_EQ(entries.first().title, QStringLiteral("逐镜台词"));
  EXPECT_EQ(entries.first().shortcut, QStringLiteral("暂无台词"));
  EXPECT_EQ(entries.size(), 2 + 3);  // voiceover, divider, three documents; no new-document entry
  EXPECT_EQ(ScriptVoiceoverRow::subtitle(0), QStringLiteral("自动汇总 · 暂无台词"));
  EXPECT_EQ(ScriptVoiceoverRow::subtitle(12), QStringLiteral("自动汇总 · 12 镜"));

  ScriptViewHost host;
  host.demoMode = true;
  ScriptPage page(f.project, host);
  page.resize(900, 600);
  page.show();
  QApplication::processEvents();
  bool lock = false;
  for (QLabel *l : page.findChildren<QLabel *>())
    if (l->text() == QStringLiteral("只读") && l->isVisible()) lock = true;
  EXPECT_TRUE(lock);
}

TEST(ScriptViews, ThePanelAndThePageShareOneDraft) {
  Fixture f(false);
  ScriptViewHost host;
  host.canEdit = true;
  host.demoMode = true;
  QWidget window;
  window.resize(1400, 800);
  auto *page = new ScriptPage(f.project, host, &window);
  page->setGeometry(0, 0, 1000, 800);
  auto *panel = new ScriptCompanionPanel(f.project, host, false, &window);
  panel->setGeometry(1020, 0, 340, 800);
  window.show();
  QApplication::processEvents();
  ScriptTextView *panelView = panel->findChild<ScriptTextView *>();
  ScriptTextView *pageView = page->findChild<ScriptTextView *>();
  ASSERT_TRUE(panelView && pageView);
  panelView->setFocus();
  panelView->moveCursor(QTextCursor::End);
  QTest::keyClicks(panelView, QStringLiteral("!!"));
  QApplication::processEvents();
  EXPECT_EQ(page->session(), panel->session());
  EXPECT_TRUE(panel->session()->dirty());
  EXPECT_EQ(pageView->toPlainText(), QString::fromUtf8(kScript) + QStringLiteral("!!"));
  // Leaving the panel's editor saves at once.
  pageView->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(panel->session()->dirty());
  EXPECT_EQ(f.docs[0]->content(), QString::fromUtf8(kScript) + QStringLiteral("!!"));
}

TEST(ScriptViews, RenameInPlaceAndReorderFromTheList) {
  Fixture f(false);
  ScriptDraftSession *session = ScriptDraftSession::session(f.project, true);
  QWidget window;
  auto *list = new ScriptDocumentList(session, true, {}, &window);
  list->resize(ScriptDocumentList::kWidth, 600);
  window.resize(400, 600);
  window.show();
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();

  // Escape keeps the old title; Return renames once.
  const QUuid second = f.docs[1]->id();
  list->startRename(second);
  QApplication::processEvents();
  QLineEdit *field = list->findChild<QLineEdit *>();
  ASSERT_TRUE(field);
  field->setText(QStringLiteral("不要这个"));
  QTest::keyClick(field, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(list->renamingID().has_value());
  EXPECT_EQ(f.docs[1]->title(), QStringLiteral("分场大纲"));

  list->startRename(second);
  QApplication::processEvents();
  field = list->findChild<QLineEdit *>();
  ASSERT_TRUE(field);
  field->setText(QStringLiteral("  大纲 v2 "));
  QSignalSpy saves(&f.store->mainContext(), &ModelContext::didSave);
  QTest::keyClick(field, Qt::Key_Return);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(f.docs[1]->title(), QStringLiteral("大纲 v2"));
  EXPECT_EQ(saves.count(), 1);

  // While a row is being renamed nothing moves; afterwards the drop lands.
  list->startRename(second);
  list->moveRow(2, 0);
  EXPECT_EQ(f.project->orderedScripts().first()->id(), f.docs[0]->id());
  list->startRename(QUuid());
  list->moveRow(2, 0);
  EXPECT_EQ(f.project->orderedScripts().first()->id(), f.docs[2]->id());
}

struct LabelCase {
  qint64 count, seconds;
  const char *label;
};

// A save whose push failed is no failure once the text is in the store: it waits there for the
// backend, and a later sync may have sent it since. While the store's saves fail, the text is in
// memory only, which is a failure.
TEST(ScriptViews, AFailedPushOfAStoredTextSaysItIsSavedOnThisComputer) {
  using Text = ScriptPage::FailedSaveText;
  struct Case {
    const char *name;
    bool dirty, stored, pending, storeFailing;
    Text expected;
  };
  for (const Case &c : {Case{"draftNeverWritten", true, true, true, false, Text::failed},
                        Case{"documentGone", false, false, false, false, Text::failed},
                        Case{"waitingInTheStore", false, true, true, false, Text::savedLocally},
                        Case{"sentSinceBySync", false, true, false, false, Text::saved},
                        Case{"storeCannotBeWritten", false, true, true, true, Text::failed}})
    EXPECT_EQ(ScriptPage::failedSaveText(c.dirty, c.stored, c.pending, c.storeFailing), c.expected) << c.name;
}

TEST(ScriptViews, CountAndReadingTimeLabels) {
  for (const LabelCase &c : {LabelCase{236, 59, "236 字 · 不足 1 分钟"}, LabelCase{237, 60, "237 字 · 约 1 分钟"},
                             LabelCase{241, 61, "241 字 · 约 1 分 1 秒"}, LabelCase{800, 200, "800 字 · 约 3 分 20 秒"},
                             LabelCase{720, 180, "720 字 · 约 3 分钟"}, LabelCase{12345, 3087, "12,345 字 · 约 51 分 27 秒"}})
    EXPECT_EQ(characterCountText(c.count) + QStringLiteral(" · ") + readingTimeText(c.seconds),
              QString::fromUtf8(c.label));
}

struct FrameCase {
  const char *stored;
  qreal shotAreaWidth;
  QSizeF container;
  QRectF expected;
};

TEST(ScriptViews, FloatingFrameGeometry) {
  for (const FrameCase &c : {FrameCase{"", 1000, {1200, 800}, {24, 16, 300, 560}},
                             FrameCase{"", 600, {1200, 800}, {24, 16, 280, 560}},
                             FrameCase{"", 2000, {2400, 200}, {24, 8, 340, 240}},
                             FrameCase{"a,10,20,300,400", 1000, {1200, 800}, {10, 20, 300, 400}},
                             FrameCase{"10,20,300", 1000, {1200, 800}, {24, 16, 300, 560}},
                             // Stored and default frames alike are kept inside the area.
                             FrameCase{"nonsense", 1000, {1000, 200}, {24, 8, 300, 240}},
                             FrameCase{"900,10,300,400", 1000, {1000, 700}, {692, 10, 300, 400}},
                             FrameCase{"-100,5000,300,400", 1000, {1200, 800}, {8, 392, 300, 400}},
                             FrameCase{"10,20,300,400", 1000, {200, 800}, {8, 20, 260, 400}},
                             // No area yet: nothing to keep inside.
                             FrameCase{"", 1000, {0, 0}, {24, 16, 300, 240}}})
    EXPECT_EQ(FloatFrame::initial(QString::fromLatin1(c.stored), c.shotAreaWidth, c.container), c.expected)
        << c.stored;
  EXPECT_FALSE(FloatFrame::parse(QStringLiteral("0,0,300,-5")).has_value());
  EXPECT_EQ(FloatFrame::clamp({-100, 5000, 300, 400}, {1200, 800}), QRectF(8, 392, 300, 400));
  EXPECT_EQ(FloatFrame::clamp({0, 0, 300, 400}, {200, 800}).width(), 260);
  EXPECT_EQ(FloatFrame::resize({100, 100, 50, 50}, {1200, 800}), QRectF(100, 100, 260, 240));
  EXPECT_EQ(FloatFrame::resize({100, 100, 5000, 400}, {1200, 800}).width(), 1092);
  EXPECT_EQ(FloatFrame::format({412.4, 95.5, 300, 480}), QStringLiteral("412,96,300,480"));

  // Moving by the header stays inside the area and stores whole numbers once, at the end.
  Fixture f(false);
  Preferences::standard().setValue(QString::fromLatin1(ScriptFloatingCompanion::kFrameKey), QString());
  QWidget area;
  area.resize(1200, 800);
  ScriptViewHost host;
  host.demoMode = true;
  ScriptFloatingCompanion floating(f.project, host, 1000, &area);
  floating.dragBy({5000, 0}, true, false, false);
  EXPECT_EQ(floating.frame().right(), 1200 - 8);
  EXPECT_EQ(Preferences::standard().value(QString::fromLatin1(ScriptFloatingCompanion::kFrameKey)).toString(), QString());
  floating.endDrag();
  EXPECT_EQ(Preferences::standard().value(QString::fromLatin1(ScriptFloatingCompanion::kFrameKey)).toString(),
            QStringLiteral("892,16,300,560"));
}

}  // namespace

// The editor's format bar keeps to the visible text: the window leaves room above the editor, so
// only the editor's own visible area sends a bar below a selection or withholds it.
TEST(ScriptViews, FormatBarKeepsToTheVisibleText) {
  enum class Expect { above, below, none };
  struct Case {
    const char *name;
    int line;          // the selected line
    bool scrollAway;   // the editor is scrolled to its end after selecting
    Expect expect;
  };
  const Case cases[] = {
      {"top of the visible text", 0, false, Expect::below},
      {"room above inside the text", 12, false, Expect::above},
      {"scrolled out of view", 0, true, Expect::none},
  };
  QWidget window;
  window.resize(900, 800);
  auto *column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->addSpacing(240);
  auto *view = new ScriptTextView(&window);
  column->addWidget(view, 1);
  QStringList lines;
  for (int i = 0; i < 120; ++i) lines << QStringLiteral("第 %1 行台词").arg(i);
  view->setPlainText(lines.join(QLatin1Char('\n')));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  view->setFocus();
  MarkdownFormatBar *bar = view->formatBar();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    bar->hide(true);
    view->verticalScrollBar()->setValue(0);
    const QTextBlock block = view->document()->findBlockByNumber(c.line);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    const QRect selection(view->viewport()->mapToGlobal(view->cursorRect(cursor).topLeft()), view->cursorRect(cursor).size());
    if (c.scrollAway) view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    for (int i = 0; i < 300 && bar->isPending(); ++i) QTest::qWait(10);
    QApplication::processEvents();
    const bool shown = bar->bar() && bar->bar()->isOpen();
    if (c.expect == Expect::none) {
      EXPECT_FALSE(shown);
      continue;
    }
    ASSERT_TRUE(shown);
    const QRect frame = bar->bar()->visibleFrame();
    if (c.expect == Expect::above)
      EXPECT_LE(frame.bottom(), selection.top());
    else
      EXPECT_GE(frame.top(), selection.bottom());
  }
  bar->hide(true);
}

namespace {

// The texts the page shows: labels and the names of its controls.
QStringList shownTexts(QWidget &root) {
  QStringList texts;
  for (QLabel *label : root.findChildren<QLabel *>())
    if (label->isVisibleTo(&root)) texts << label->text();
  for (QWidget *w : root.findChildren<QWidget *>())
    if (w->isVisibleTo(&root) && !w->accessibleName().isEmpty()) texts << w->accessibleName();
  return texts;
}

// A language switch while the page is open re-localises it, and back; nothing is cut short.
TEST(ScriptLanguage, ThePageFollowsALiveSwitch) {
  LanguageGuard chinese(AppLanguage::simplified);
  Fixture f;
  for (int i = 4; i <= 10; ++i)  // ten lines by shot: the longest subtitle of the list
    addShot(f.store->mainContext(), f.project, i, QStringLiteral("镜头内容"), false)->setDialogue(QStringLiteral("台词"));
  f.store->mainContext().save();
  ScriptPage page(f.project, editingHost());
  page.resize(1180, 760);
  page.show();
  ASSERT_TRUE(Pictures::settle());
  const auto shows = [&page](const char *text) {
    const QStringList texts = shownTexts(page);
    return std::any_of(texts.cbegin(), texts.cend(), [text](const QString &t) { return t.contains(QString::fromUtf8(text)); });
  };
  EXPECT_TRUE(shows("逐镜台词"));
  EXPECT_TRUE(shows("批量拆镜"));
  LanguageGuard::use(AppLanguage::english);
  ASSERT_TRUE(Pictures::settle());
  EXPECT_TRUE(Pictures::take(page, QStringLiteral("script-page-switched-en")).saved);
  EXPECT_TRUE(shows("Lines by shot"));
  EXPECT_TRUE(shows("Split into shots"));
  EXPECT_TRUE(shows("Words:"));
  EXPECT_FALSE(shows("逐镜台词"));
  EXPECT_FALSE(shows("批量拆镜"));
  EXPECT_TRUE(Pictures::cutTexts(&page).isEmpty()) << qPrintable(Pictures::cutTexts(&page).join(QLatin1Char('|')));
  LanguageGuard::use(AppLanguage::korean);
  ASSERT_TRUE(Pictures::settle());
  EXPECT_TRUE(Pictures::take(page, QStringLiteral("script-page-switched-ko")).saved);
  EXPECT_TRUE(shows("샷별 대사"));
  EXPECT_TRUE(Pictures::cutTexts(&page).isEmpty()) << qPrintable(Pictures::cutTexts(&page).join(QLatin1Char('|')));
  LanguageGuard::use(AppLanguage::simplified);
  ASSERT_TRUE(Pictures::settle());
  EXPECT_TRUE(shows("逐镜台词"));
  EXPECT_FALSE(shows("Words:"));
  EXPECT_FALSE(shows("Lines by shot"));
}

TEST(ScriptTyping, ReturnInTheTitleMovesOnToTheText) {
  Fixture f(false);
  ScriptViewHost host;
  host.canEdit = true;
  host.demoMode = true;
  ScriptPage page(f.project, host);
  page.resize(1000, 700);
  page.show();
  QApplication::processEvents();
  QLineEdit *title = nullptr;
  for (QLineEdit *edit : page.findChildren<QLineEdit *>())
    if (edit->accessibleName() == QStringLiteral("文稿标题") && edit->isVisible()) title = edit;
  ASSERT_TRUE(title);
  title->setFocus();
  title->selectAll();
  QTest::keyClicks(title, QStringLiteral("Rain"));
  // A screen reader reads the placeholder as the field's description: only while it is empty.
  QAccessibleInterface *titleReader = QAccessible::queryAccessibleInterface(title);
  ASSERT_TRUE(titleReader);
  EXPECT_EQ(titleReader->text(QAccessible::Description), QString());
  QTest::keyClick(title, Qt::Key_Return);
  QApplication::processEvents();
  QWidget *focus = QApplication::focusWidget();
  ASSERT_TRUE(focus);
  QTest::keyClicks(focus, QStringLiteral("INT. "));
  QApplication::processEvents();
  EXPECT_EQ(title->text(), QStringLiteral("Rain"));
  ScriptTextView *text = page.findChild<ScriptTextView *>();
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("INT. "))) << text->toPlainText().left(40).toStdString();
}

// A companion beside the table with the dialogue of many shots, the active one far down.
struct DialogueFixture : Fixture {
  QList<Shot *> shots;
  DialogueFixture() : Fixture(false) {
    for (int i = 0; i < 40; ++i) {
      Shot *shot = addShot(store->mainContext(), project, i + 1, QStringLiteral("镜头内容"), false);
      shot->setDialogue(QStringLiteral("第 %1 句台词。").arg(i + 1));
      shots << shot;
    }
    store->mainContext().save();
    ScriptDraftSession::session(project, true)->setVoiceoverSelected(true);
  }
  ~DialogueFixture() { ScriptDraftSession::session(project, true)->setVoiceoverSelected(false); }
};

TEST(ScriptTyping, CompanionShowsTheActiveLineAndOpensAShotFromItsText) {
  DialogueFixture f;
  ScriptViewHost host;
  host.canEdit = true;
  host.demoMode = true;
  QList<Shot *> opened;
  host.openShot = [&](Shot *shot) { opened << shot; };
  QWidget area;
  area.resize(360, 500);
  auto *panel = new ScriptCompanionPanel(f.project, host, false, &area);
  panel->setGeometry(0, 0, 340, 500);
  panel->setActiveShotID(f.shots[35]->remoteID());  // set before the panel shows
  area.show();
  for (int i = 0; i < 6; ++i) QApplication::processEvents();
  auto *list = panel->findChild<ScriptVoiceoverView *>();
  ASSERT_TRUE(list);
  QWidget *line = list->lineFor(f.shots[35]->remoteID());
  ASSERT_TRUE(line && line->isVisible());
  QScrollArea *scroll = list->scrollArea();
  const QRect inViewport(line->mapTo(scroll->viewport(), QPoint(0, 0)), line->size());
  EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport)) << "the active line is out of sight";
  // A click on the words of a line opens its shot.
  QLabel *words = nullptr;
  for (QLabel *l : line->findChildren<QLabel *>())
    if (l->text().contains(QStringLiteral("第 36 句"))) words = l;
  ASSERT_TRUE(words);
  QTest::mouseClick(words, Qt::LeftButton, {}, words->rect().center());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first(), f.shots[35]);
}

// Each dialogue line is a Tab stop; Space or Return opens its shot as a click does.
TEST(ScriptTyping, TabMovesThroughTheDialogueLinesAndTheKeysOpenAShot) {
  DialogueFixture f;
  ScriptViewHost host;
  host.canEdit = true;
  host.demoMode = true;
  QList<Shot *> opened;
  host.openShot = [&](Shot *shot) { opened << shot; };
  QWidget area;
  area.resize(360, 500);
  auto *panel = new ScriptCompanionPanel(f.project, host, false, &area);
  panel->setGeometry(0, 0, 340, 500);
  area.show();
  QApplication::setActiveWindow(&area);
  for (int i = 0; i < 6; ++i) QApplication::processEvents();
  auto *list = panel->findChild<ScriptVoiceoverView *>();
  ASSERT_TRUE(list);
  QWidget *first = list->lineFor(f.shots[0]->remoteID());
  QWidget *second = list->lineFor(f.shots[1]->remoteID());
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->focusPolicy() & Qt::TabFocus);
  first->setFocus(Qt::TabFocusReason);
  QTest::keyClick(first, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), second);
  QTest::keyClick(second, Qt::Key_Return);
  QTest::keyClick(second, Qt::Key_Space);
  EXPECT_EQ(opened, (QList<Shot *>{f.shots[1], f.shots[1]}));
  QTest::keyClick(second, Qt::Key_A);  // other keys open nothing
  EXPECT_EQ(opened.size(), 2);
}

TEST(ScriptTyping, ReadOnlyCompanionShowsTheLockSymbolBesideItsWords) {
  Fixture f(false);
  ScriptViewHost host;
  host.demoMode = true;
  QWidget area;
  area.resize(360, 500);
  auto *panel = new ScriptCompanionPanel(f.project, host, false, &area);
  panel->setGeometry(0, 0, 340, 500);
  area.show();
  QApplication::processEvents();
  bool words = false;
  for (QLabel *l : panel->findChildren<QLabel *>()) {
    if (!l->isVisible()) continue;
    EXPECT_FALSE(l->text().contains(QStringLiteral("🔒")));
    if (l->text() == QStringLiteral("只读")) words = true;
  }
  EXPECT_TRUE(words);
  auto *lock = panel->findChild<QLabel *>(QStringLiteral("readOnlyLock"));
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->isVisible());
  EXPECT_FALSE(lock->pixmap().isNull());
}

// The companion's dialogue list (active line in view) and its read-only state, in the English and
// the Chinese interface.
class CompanionLanguagePictures : public ::testing::TestWithParam<AppLanguage> {};

TEST_P(CompanionLanguagePictures, DialogueAndReadOnly) {
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(GetParam());
  language.applyTranslations();
  const QString lang = GetParam() == AppLanguage::english ? QStringLiteral("en") : QStringLiteral("zh");
  {
    DialogueFixture f;
    ScriptViewHost host;
    host.demoMode = true;
    QWidget area;
    area.resize(360, 500);
    auto *panel = new ScriptCompanionPanel(f.project, host, false, &area);
    panel->setGeometry(8, 0, 340, 500);
    panel->setActiveShotID(f.shots[30]->remoteID());
    area.show();
    const ::Pictures::Picture dialogue = ::Pictures::take(area, QStringLiteral("script-companion-dialogue-") + lang);
    EXPECT_TRUE(dialogue.saved);
    EXPECT_GT(dialogue.colours, 10);
    EXPECT_TRUE(::Pictures::blankTexts(area, dialogue.image).isEmpty())
        << qPrintable(::Pictures::blankTexts(area, dialogue.image).join(QLatin1Char('|')));
    ScriptDraftSession::session(f.project, true)->setVoiceoverSelected(false);
    const ::Pictures::Picture readOnly = ::Pictures::take(area, QStringLiteral("script-companion-read-only-") + lang);
    EXPECT_TRUE(readOnly.saved);
    EXPECT_TRUE(::Pictures::blankTexts(area, readOnly.image).isEmpty())
        << qPrintable(::Pictures::blankTexts(area, readOnly.image).join(QLatin1Char('|')));
    EXPECT_NE(readOnly.image, dialogue.image) << "leaving the dialogue list changes the panel";
  }
  // Back to the interface every other test reads (its keys, no translator).
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
}

INSTANTIATE_TEST_SUITE_P(Languages, CompanionLanguagePictures, ::testing::Values(AppLanguage::english, AppLanguage::simplified),
                         [](const auto &info) { return info.param == AppLanguage::english ? std::string("en") : std::string("zh"); });

}  // namespace


// A shown companion panel over the dialogue fixture, for the motion tests.
struct ShownCompanion {
  DialogueFixture f;
  ScriptViewHost host;
  QList<Shot *> opened;
  QWidget area;
  ScriptCompanionPanel *panel = nullptr;
  ScriptVoiceoverView *list = nullptr;
  explicit ShownCompanion(std::optional<int> active = std::nullopt) {
    host.demoMode = true;
    host.openShot = [this](Shot *shot) { opened << shot; };
    area.resize(360, 500);
    panel = new ScriptCompanionPanel(f.project, host, false, &area);
    panel->setGeometry(0, 0, 340, 500);
    if (active) panel->setActiveShotID(f.shots[*active]->remoteID());
    area.show();
    for (int i = 0; i < 6; ++i) QApplication::processEvents();
    list = panel->findChild<ScriptVoiceoverView *>();
  }
};

// A project's dialogue is a widget a line: a list never shown (the page's, behind the editor)
// makes none; shown, it makes them, the active line in view.
TEST(ScriptViews, DialogueLinesAreMadeOnceTheListShows) {
  DialogueFixture f;
  ScriptVoiceoverView list(f.project, true);
  list.resize(340, 500);
  QList<VoiceoverSegment> segments;
  for (Shot *shot : f.shots) segments << VoiceoverSegment{shot->remoteID(), shot->shotNumber(), *shot->dialogue()};
  list.setSegments(segments);
  list.setActiveShot(f.shots[35]->remoteID());
  const QUuid active = f.shots[35]->remoteID();
  EXPECT_FALSE(list.lineFor(active));
  EXPECT_TRUE(list.scrollArea()->isVisibleTo(&list));  // not the empty state
  list.show();
  for (int i = 0; i < 6; ++i) QApplication::processEvents();
  QWidget *line = list.lineFor(active);
  ASSERT_TRUE(line && line->isVisible());
  QScrollArea *scroll = list.scrollArea();
  EXPECT_TRUE(scroll->viewport()->rect().contains(QRect(line->mapTo(scroll->viewport(), QPoint(0, 0)), line->size())))
      << "the active line is out of sight";
}

// A long dialogue list: its lines' words, in the companion's and in the page's form.
struct LongDialogue {
  const char *name;
  bool compact;
  QStringList texts;  // repeated over the rows
};

QList<VoiceoverSegment> longDialogueSegments(const QStringList &texts, int rows) {
  QList<VoiceoverSegment> segments;
  for (int i = 0; i < rows; ++i)
    segments << VoiceoverSegment{QUuid::createUuid(), QString::asprintf("%04d", i + 1), texts[i % texts.size()]};
  return segments;
}

// The lines made (in or near sight, or focused), in row order.
QList<QWidget *> madeLines(const ScriptVoiceoverView &list) {
  QList<QWidget *> lines;
  for (const VoiceoverSegment &segment : list.segments())
    if (QWidget *line = list.lineFor(segment.shotID)) lines << line;
  return lines;
}

class DialogueListLayout : public ::testing::TestWithParam<LongDialogue> {};

// Of a list of 3,000 lines only those in and near sight are widgets; each is as tall as its words
// need, below the one before it without overlap; a far active line is brought into sight and
// stays there while the lines above it are measured; at the end of the scroll the last line is
// in sight and the list's height ends below it; the lines gone out of sight are let go.
TEST_P(DialogueListLayout, OnlyTheLinesInSightAreMadeAndEachHasItsOwnHeight) {
  const LongDialogue &c = GetParam();
  Fixture f(false);
  ScriptVoiceoverView list(f.project, c.compact);
  list.resize(c.compact ? 340 : 1000, 500);
  const QList<VoiceoverSegment> segments = longDialogueSegments(c.texts, 3000);
  list.setSegments(segments);
  list.show();
  QApplication::processEvents();
  QScrollArea *scroll = list.scrollArea();
  auto inSight = [&](const QUuid &id) {
    QWidget *line = list.lineFor(id);
    return line && scroll->viewport()->rect().contains(QRect(line->mapTo(scroll->viewport(), QPoint(0, 0)), line->size()));
  };
  auto checkLines = [&](const char *where) {
    SCOPED_TRACE(where);
    const QList<QWidget *> lines = madeLines(list);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LT(lines.size(), 60);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      QWidget *line = lines[i];
      EXPECT_TRUE(line->isVisible());
      EXPECT_EQ(line->height(), line->heightForWidth(line->width())) << "row " << i;
      if (i > 0) {
        const int gap = line->y() - lines[i - 1]->geometry().bottom() - 1;
        EXPECT_GE(gap, 0) << "row " << i << " overlaps the one above";
        EXPECT_LE(gap, 8) << "row " << i;
      }
    }
  };
  checkLines("at the top");
  EXPECT_TRUE(list.lineFor(segments.first().shotID));
  if (QWidget *focused = QApplication::focusWidget()) focused->clearFocus();  // a focused line is kept
  AnimationClock clock;
  list.setActiveShot(segments[1500].shotID);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  clock.advance(300);
  EXPECT_TRUE(inSight(segments[1500].shotID)) << "the active line is out of sight";
  for (int i = 0; i < 200; ++i) {
    QApplication::processEvents();
    clock.advance(16);
  }
  clock.advance(300);
  EXPECT_TRUE(inSight(segments[1500].shotID)) << "the active line left the sight while the lines were measured";
  checkLines("at the active line");
  QScrollBar *bar = scroll->verticalScrollBar();
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  checkLines("at the end");
  EXPECT_FALSE(list.lineFor(segments.first().shotID));
  QWidget *last = list.lineFor(segments.last().shotID);
  ASSERT_TRUE(last);
  EXPECT_TRUE(inSight(segments.last().shotID)) << "the last line is out of sight at the end";
  const int below = scroll->widget()->height() - last->mapTo(scroll->widget(), QPoint(0, last->height())).y();
  EXPECT_GE(below, 0);
  EXPECT_LE(below, 40);
}

const QStringList kWrappingTexts{QStringLiteral("你终于来了。"),
                                 QStringLiteral("He looks at the harbour for a long time and says nothing at all, then turns "
                                                "back to the boat and starts the engine without a word."),
                                 QStringLiteral("第一句。\n第二句，换了一行。\n第三句。"),
                                 QStringLiteral("她没有回答，只是把信放回桌上，走到窗边看着外面的雨，很久都没有说话，直到天黑。")};
const QStringList kStyledTexts{QStringLiteral("**别动**，*听* 外面的声音。"),
                               QStringLiteral("- 第一项\n- 第二项，很长很长很长很长很长很长很长很长很长很长很长很长很长很长的一项"),
                               QStringLiteral("普通的一句。"), QStringLiteral("## 标题一样的台词")};

INSTANTIATE_TEST_SUITE_P(Forms, DialogueListLayout,
                         ::testing::Values(LongDialogue{"compact_plain", true, kWrappingTexts},
                                           LongDialogue{"page_plain", false, kWrappingTexts},
                                           LongDialogue{"compact_styled", true, kStyledTexts},
                                           LongDialogue{"page_styled", false, kStyledTexts}),
                         [](const auto &info) { return std::string(info.param.name); });

// The first line at the top of a list's viewport (below a gap between lines there) and where it
// lies in it.
std::pair<QUuid, int> lineAtTop(const ScriptVoiceoverView &list) {
  QWidget *viewport = list.scrollArea()->viewport();
  for (int y = 0; y < 40; ++y)
    for (QWidget *w = viewport->childAt(QPoint(viewport->width() / 2, y)); w && w != viewport; w = w->parentWidget())
      if (w->property("qvShotID").isValid()) return {w->property("qvShotID").toUuid(), w->mapTo(viewport, QPoint(0, 0)).y()};
  return {};
}

// Dragged to its middle right after it shows, while the rows above are still being measured, the
// list stays where the person put it: the line at the top stays there, to the pixel, however many
// turns the measuring takes.
TEST(ScriptMotion, AListScrolledWhileItsLinesAreMeasuredKeepsItsPlace) {
  Fixture f(false);
  ScriptVoiceoverView list(f.project, true);
  list.resize(340, 500);
  const QList<VoiceoverSegment> segments = longDialogueSegments(kWrappingTexts, 3000);
  list.setSegments(segments);
  list.show();
  QApplication::processEvents();
  QScrollBar *bar = list.scrollArea()->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  QApplication::processEvents();
  const std::pair<QUuid, int> top = lineAtTop(list);
  ASSERT_FALSE(top.first.isNull());
  for (int i = 0; i < 200; ++i) QApplication::processEvents();
  const std::pair<QUuid, int> after = lineAtTop(list);
  EXPECT_EQ(after.first, top.first);
  EXPECT_EQ(after.second, top.second);
}

// Tab and Shift+Tab walk a long list line by line past what was made, each line scrolled into
// sight as it takes the focus.
TEST(ScriptTyping, TabWalksALongDialogueListBeyondTheLinesInSight) {
  Fixture f(false);
  ScriptVoiceoverView list(f.project, true);
  list.resize(340, 400);
  const QList<VoiceoverSegment> segments = longDialogueSegments(kWrappingTexts, 300);
  list.setSegments(segments);
  list.show();
  QApplication::setActiveWindow(&list);
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  QScrollArea *scroll = list.scrollArea();
  auto focusedRowInSight = [&](int row) {
    QWidget *line = list.lineFor(segments[row].shotID);
    if (!line || QApplication::focusWidget() != line) return false;
    return scroll->viewport()->rect().contains(QRect(line->mapTo(scroll->viewport(), QPoint(0, 0)), line->size()));
  };
  list.lineFor(segments[0].shotID)->setFocus(Qt::TabFocusReason);
  for (int row = 1; row <= 60; ++row) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(focusedRowInSight(row)) << "row " << row;
  }
  EXPECT_FALSE(list.lineFor(segments[0].shotID)) << "the lines left behind are let go";
  for (int row = 59; row >= 0; --row) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_TRUE(focusedRowInSight(row)) << "row " << row;
  }
}

// Motion, driven by the animation clock: a new active shot scrolls its line into view in 0.28 s
// ease-in-out (a line set before the list shows is in view at once).
TEST(ScriptMotion, CompanionScrollsToANewActiveLineOnACurve) {
  ShownCompanion c(0);
  DialogueFixture &f = c.f;
  ScriptCompanionPanel *panel = c.panel;
  ScriptVoiceoverView *list = c.list;
  ASSERT_TRUE(list);
  QScrollBar *bar = list->scrollArea()->verticalScrollBar();
  ASSERT_EQ(bar->value(), 0);
  AnimationClock clock;
  panel->setActiveShotID(f.shots[35]->remoteID());
  for (int i = 0; i < 6 && !Motion::find(bar, "motion-scroll"); ++i) QApplication::processEvents();
  MotionValue *scroll = Motion::find(bar, "motion-scroll");
  ASSERT_TRUE(scroll && scroll->isRunning());
  EXPECT_EQ(scroll->curve(), MotionCurve::easeInOut(280));
  const int target = qRound(scroll->target());
  clock.advance(144);
  EXPECT_GT(bar->value(), 0);
  EXPECT_LT(bar->value(), target);
  clock.advance(160);
  EXPECT_EQ(bar->value(), target);
  QWidget *line = list->lineFor(f.shots[35]->remoteID());
  const QRect inViewport(line->mapTo(list->scrollArea()->viewport(), QPoint(0, 0)), line->size());
  EXPECT_TRUE(list->scrollArea()->viewport()->rect().contains(inViewport));
}

// The active line's bar fades over to the new active line, easing in and out over 0.2 s.
TEST(ScriptMotion, CompanionActiveBarMovesOnACurve) {
  ShownCompanion c(0);
  ASSERT_TRUE(c.list);
  QWidget *first = c.list->lineFor(c.f.shots[0]->remoteID());
  QWidget *second = c.list->lineFor(c.f.shots[1]->remoteID());
  ASSERT_TRUE(first && second);
  AnimationClock clock;
  c.panel->setActiveShotID(c.f.shots[1]->remoteID());
  EXPECT_EQ(c.list->lineFor(c.f.shots[1]->remoteID()), second);  // the lines stay
  MotionValue *on = Motion::find(second, "active");
  MotionValue *off = Motion::find(first, "active");
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->curve(), MotionCurve::easeInOut(200));
  clock.advance(100);
  EXPECT_GT(on->value(), 0);
  EXPECT_LT(on->value(), 1);
  EXPECT_LT(off->value(), 1);
  clock.advance(150);
  EXPECT_EQ(on->value(), 1);
  EXPECT_EQ(off->value(), 0);
}

// A shown, still script page with its document list, for the motion tests.
struct ShownScriptPage {
  Fixture f;
  ScriptViewHost host;
  std::unique_ptr<ScriptPage> page;
  ShownScriptPage() {
    host.demoMode = true;
    Preferences::standard().setValue(QString::fromLatin1(ScriptPage::kSidebarCollapsedKey), false);
    page = std::make_unique<ScriptPage>(f.project, host);
    page->resize(1180, 760);
    page->show();
    EXPECT_TRUE(Pictures::settle());
  }
};

// The document list slides in 0.2 s ease-out when it is shown again, and narrows away as a picture
// when it is hidden; the choice is stored at once.
TEST(ScriptMotion, DocumentListSlidesInAndNarrowsAway) {
  ShownScriptPage shown;
  ScriptPage &page = *shown.page;
  AnimationClock clock;
  ScriptDocumentList *list = page.findChild<ScriptDocumentList *>();
  ASSERT_TRUE(list && list->isVisible());
  QAbstractButton *collapse = nullptr;
  for (QAbstractButton *b : list->findChildren<QAbstractButton *>())
    if (b->toolTip() == QStringLiteral("收起文稿清单") || b->accessibleName() == QStringLiteral("收起文稿清单")) collapse = b;
  ASSERT_TRUE(collapse);
  collapse->click();
  EXPECT_TRUE(Preferences::standard().boolValue(QString::fromLatin1(ScriptPage::kSidebarCollapsedKey)).value_or(false));
  EXPECT_TRUE(list->isHidden());  // at once; its picture narrows
  clock.advance(220);
  QAbstractButton *show = nullptr;
  for (QAbstractButton *b : page.findChildren<QAbstractButton *>())
    if (b->toolTip() == QStringLiteral("显示文稿清单")) show = b;
  ASSERT_TRUE(show);
  show->click();
  MotionValue *width = Motion::find(list, "motion-width");
  ASSERT_TRUE(width);
  EXPECT_EQ(width->curve(), MotionCurve::easeOut(200));
  clock.advance(96);
  EXPECT_GT(list->width(), ScriptDocumentList::kWidth / 2);  // ease-out
  EXPECT_LT(list->width(), ScriptDocumentList::kWidth);
  clock.advance(120);
  EXPECT_EQ(list->width(), ScriptDocumentList::kWidth);
}

// A dialogue line's hover fill eases in over 0.12 s; a click on it opens its shot at once.
TEST(ScriptMotion, DialogueLineHoverEasesAndTheClickActsAtOnce) {
  ShownCompanion c;
  ASSERT_TRUE(c.list);
  QWidget *line = c.list->lineFor(c.f.shots[0]->remoteID());
  ASSERT_TRUE(line);
  AnimationClock clock;
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(line, &enter);
  MotionValue *hover = Motion::find(line, "hover");
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(120));
  clock.advance(48);
  EXPECT_GT(hover->value(), 0.3);
  EXPECT_LT(hover->value(), 1);
  QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
  EXPECT_EQ(c.opened.size(), 1);
  clock.advance(96);
  EXPECT_EQ(hover->value(), 1);
}

// The pill button: hover eases over 0.12 s and pressing over 0.08 s, while a click acts at once.
TEST(ScriptMotion, PillButtonHoverAndPressEase) {
  AnimationClock clock;
  ScriptPillButton button(QStringLiteral("导出"), false);
  int clicks = 0;
  QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
  button.resize(button.sizeHint());
  button.show();
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&button, &enter);
  MotionValue *hover = Motion::find(&button, "hover");
  MotionValue *press = Motion::find(&button, "press");
  ASSERT_TRUE(hover && press);
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(120));
  QTest::mousePress(&button, Qt::LeftButton);
  EXPECT_EQ(press->curve(), MotionCurve::easeOut(80));
  clock.advance(32);
  EXPECT_GT(press->value(), 0);
  EXPECT_LT(press->value(), 1);
  QTest::mouseRelease(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  clock.advance(130);
  EXPECT_EQ(hover->value(), 1);
  EXPECT_EQ(press->value(), 0);

  // Held down it draws at 98 % about its centre: a wide pill's edge comes in by 1 % of its width.
  button.resize(300, button.sizeHint().height());
  const auto leftEdge = [&] {
    const QImage image = button.grab().toImage();
    const QColor outside = image.pixelColor(0, 0);  // beyond the rounded corner
    const int mid = image.height() / 2;
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, mid) != outside) return x;
    return image.width();
  };
  const int resting = leftEdge();
  QTest::mousePress(&button, Qt::LeftButton);
  clock.advance(96);
  EXPECT_EQ(press->value(), 1);
  EXPECT_GE(leftEdge(), resting + 2);
  QTest::mouseRelease(&button, Qt::LeftButton);
  clock.advance(96);
  EXPECT_EQ(leftEdge(), resting);
  // Under reduced motion the press shows at once, and the click still acts.
  Motion::setReduced(true);
  QTest::mousePress(&button, Qt::LeftButton);
  EXPECT_EQ(press->value(), 1);
  EXPECT_GE(leftEdge(), resting + 2);
  QTest::mouseRelease(&button, Qt::LeftButton);
  Motion::setReduced(std::nullopt);
  EXPECT_EQ(press->value(), 0);
  EXPECT_EQ(clicks, 3);
}

// Document rows: the hover fill eases over 0.12 s.
TEST(ScriptMotion, DocumentRowHoverEases) {
  ShownScriptPage shown;
  ScriptPage &page = *shown.page;
  AnimationClock clock;
  QWidget *row = nullptr;
  for (QWidget *w : page.findChild<ScriptDocumentList *>()->findChildren<QWidget *>())
    if (Motion::find(w, "hover") && !row) row = w;
  ASSERT_TRUE(row);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(row, &enter);
  MotionValue *hover = Motion::find(row, "hover");
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(120));
  clock.advance(48);
  EXPECT_GT(hover->value(), 0);
  EXPECT_LT(hover->value(), 1);
  clock.advance(96);
  EXPECT_EQ(hover->value(), 1);
}

// "已复制" fades in over 0.15 s; 1.4 s after the copy (a second copy does not prolong it) it fades
// out over 0.2 s as a picture while the page shows its save state at once. The count's changed
// digits roll upward.
TEST(ScriptMotion, CopiedConfirmationFadesAndCountDigitsRoll) {
  Fixture f;
  const ScriptViewHost host = editingHost();
  Preferences::standard().setValue(QString::fromLatin1(ScriptPage::kSidebarCollapsedKey), false);
  ScriptPage page(f.project, host);
  page.resize(1180, 760);
  page.show();
  ASSERT_TRUE(Pictures::settle());
  ManualTimers timers;  // the confirmation's end
  AnimationClock clock;
  QAbstractButton *copy = nullptr;
  for (QAbstractButton *b : page.findChildren<QAbstractButton *>())
    if (b->toolTip() == QStringLiteral("复制全文")) copy = b;
  ASSERT_TRUE(copy);
  QWidget *copied = nullptr;
  for (QLabel *l : page.findChildren<QLabel *>())
    if (l->text() == QStringLiteral("已复制")) copied = l->parentWidget();
  ASSERT_TRUE(copied);
  copy->click();
  EXPECT_TRUE(page.copiedFlash());
  MotionValue *in = Motion::find(copied, "motion-fade");
  ASSERT_TRUE(in && in->isRunning());
  EXPECT_EQ(in->curve(), MotionCurve::easeOut(150));
  clock.advance(64);
  EXPECT_GT(in->value(), 0.4);
  EXPECT_LT(in->value(), 1);
  clock.advance(100);
  EXPECT_EQ(in->value(), 1);

  timers.advance(1000);
  copy->click();
  timers.advance(400);
  EXPECT_FALSE(page.copiedFlash());
  EXPECT_TRUE(copied->isHidden());
  MotionValue *out = nullptr;
  for (QWidget *w : copied->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    if (MotionValue *m = Motion::find(w, "motion-fade"); w != copied && m && m->isRunning()) out = m;
  ASSERT_TRUE(out);
  EXPECT_EQ(out->curve(), MotionCurve::easeOut(200));
  clock.advance(216);
  timers.advance(1000);  // the second copy's end changes nothing more
  EXPECT_FALSE(page.copiedFlash());
  EXPECT_TRUE(copied->isHidden());

  auto *count = page.findChild<RollingLabel *>();
  ASSERT_TRUE(count && count->isVisible());
  const QString before = count->text();
  ScriptTextView *text = page.findChild<ScriptTextView *>();
  ASSERT_TRUE(text);
  QTextCursor end(text->document());
  end.movePosition(QTextCursor::End);
  text->setTextCursor(end);
  QTest::keyClicks(text, QStringLiteral(" rain"));
  for (int i = 0; i < 4 && count->text() == before; ++i) QApplication::processEvents();
  ASSERT_NE(count->text(), before);
  EXPECT_TRUE(count->isRolling());
  EXPECT_EQ(count->rolling()->previousText(), before);
  EXPECT_TRUE(count->rolling()->rollsUp());
  EXPECT_EQ(count->rolling()->motion()->curve(), MotionCurve::standard(250));
  clock.advance(260);
  EXPECT_FALSE(count->isRolling());
}

// The switcher's chevron turns over as its menu opens and back as it closes, easing out over 0.18 s.
TEST(ScriptMotion, SwitcherChevronTurnsWithItsMenu) {
  Fixture f(true);
  ScriptDraftSession *session = ScriptDraftSession::session(f.project, true);
  QWidget window;
  window.resize(400, 300);
  auto *switcher = new ScriptDocSwitcher(session, true, {}, &window);
  switcher->setGeometry(20, 20, 160, 24);
  window.show();
  QApplication::processEvents();
  AnimationClock clock;
  switcher->toggleMenu();
  ASSERT_TRUE(switcher->isMenuOpen());
  MotionValue *turn = Motion::find(switcher, "chevron");
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->curve(), MotionCurve::easeOut(180));
  clock.advance(72);
  EXPECT_GT(turn->value(), 0.4);  // ease-out: more than the time's share
  EXPECT_LT(turn->value(), 1);
  clock.advance(150);
  EXPECT_EQ(turn->value(), 1);
  switcher->toggleMenu();
  EXPECT_FALSE(switcher->isMenuOpen());
  EXPECT_EQ(turn->target(), 0);
  clock.advance(200);
  EXPECT_EQ(turn->value(), 0);
}
