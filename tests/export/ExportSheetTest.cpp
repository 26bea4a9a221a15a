// The export sheet: stored choices, page-count preview equal to the board's pages, every format
// written to a chosen file, accessibility, and pictures in both appearances.
#include "AppearanceTest.h"
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "ExportTestSupport.h"
#include "LanguageGuard.h"
#include "TestDisplay.h"
#include "export/ExportSheet.h"
#include "export/ShotCsvExport.h"
#include "Pictures.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "ui/AlertCard.h"
#include "ui/Announcement.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/SheetRequest.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QAbstractButton>
#include <QAccessible>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace ExportTest;

struct SheetFixture {
  QTemporaryDir dir;
  std::unique_ptr<Preferences> prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
  Fixture fx{QStringLiteral("导出项目")};
  SheetFixture() {
    fx.addMultilingualShots();
    for (int i = 0; i < 9; ++i) fx.addShot(QStringLiteral("镜头 %1 的画面").arg(i + 4));
  }
};

// The sheet as the app presents it: a sheet request in a shown, active window.
struct PresentedSheet {
  QWidget window;
  SheetPresenter presenter;
  SheetHost *host = new SheetHost(&presenter, &window);
  QPointer<ExportSheet> sheet;
  SheetRequest request;
  explicit PresentedSheet(SheetFixture &s)
      : request(&window, [this, &s]() -> QWidget * {
          sheet = new ExportSheet(*s.fx.project, std::nullopt, false, *s.prefs);
          return sheet;
        }, SheetRequest::Options{}) {
    window.resize(900, 800);
  }
  // False when the sheet did not come up.
  bool show() {
    window.show();
    request.setPresented(true);
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([&] { return sheet && sheet->isVisible(); }, 10000))
      return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  }
};

// The PDF layout switch the keys can reach, by its name in the interface language.
QWidget *shownLayoutSwitch(ExportSheet &sheet) {
  for (QWidget *w : sheet.findChildren<QWidget *>())
    if (w->accessibleName() == qvtr("版式") && w->focusPolicy() != Qt::NoFocus && w->isVisible()) return w;
  return nullptr;
}

TEST(ExportSheet, ChoicesAreStoredAndThePreviewCountsTheBoardPages) {
  SheetFixture s;
  {
    ExportSheet sheet(*s.fx.project, std::nullopt, false, *s.prefs);
    sheet.setDensity(BoardGridDensity::twoByTwo);
    sheet.setIncludeProgress(false);
    sheet.setLayout(ExportSheet::Layout::table);
    sheet.setFormat(ExportSheet::Format::csv);
  }
  EXPECT_EQ(s.prefs->stringValue(QStringLiteral("qv.boardDensity")), QStringLiteral("twoByTwo"));
  EXPECT_EQ(s.prefs->stringValue(QStringLiteral("qv.exportFormat")), QStringLiteral("csv"));
  EXPECT_EQ(s.prefs->stringValue(QStringLiteral("qv.pdfLayout")), QStringLiteral("table"));
  EXPECT_EQ(s.prefs->boolValue(QStringLiteral("qv.pdfIncludeProgress")), false);
  ExportSheet sheet(*s.fx.project, std::nullopt, true, *s.prefs);  // printing opens on the board
  EXPECT_EQ(sheet.format(), ExportSheet::Format::pdf);
  EXPECT_EQ(sheet.layout(), ExportSheet::Layout::board);
  // ... and keeps it as the stored choice.
  EXPECT_EQ(s.prefs->stringValue(QStringLiteral("qv.exportFormat")), QStringLiteral("pdf"));
  EXPECT_EQ(s.prefs->stringValue(QStringLiteral("qv.pdfLayout")), QStringLiteral("board"));
  for (auto d : {BoardGridDensity::twoByTwo, BoardGridDensity::threeByTwo, BoardGridDensity::threeByThree})
    for (auto o : {BoardPageOrientation::landscape, BoardPageOrientation::portrait}) {
      sheet.setDensity(d);
      sheet.setOrientation(o);
      EXPECT_EQ(sheet.estimatedPageCount(), sheet.preparedBoard().layout.pageCount());
      EXPECT_TRUE(sheet.footerSummary().contains(QString::number(sheet.estimatedPageCount())));
    }
}

// The layout switch keeps the keys when Right and Left make the settings below it again.
TEST(ExportSheet, TheLayoutSwitchKeepsTheKeys) {
  SheetFixture s;
  ExportSheet sheet(*s.fx.project, std::nullopt, false, *s.prefs);
  sheet.setFormat(ExportSheet::Format::pdf);
  sheet.setLayout(ExportSheet::Layout::board);
  sheet.resize(720, 800);
  sheet.show();
  QApplication::setActiveWindow(&sheet);
  ASSERT_NE(shownLayoutSwitch(sheet), nullptr);
  shownLayoutSwitch(sheet)->setFocus(Qt::TabFocusReason);
  for (auto [key, layout] : {std::pair{Qt::Key_Right, ExportSheet::Layout::table}, std::pair{Qt::Key_Left, ExportSheet::Layout::board}}) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.layout(), layout);
    ASSERT_NE(shownLayoutSwitch(sheet), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), shownLayoutSwitch(sheet)) << int(key);
  }
}

TEST(ExportSheet, WritesEveryFormat) {
  if (!hasPoppler()) GTEST_SKIP() << "poppler-utils missing";
  SheetFixture s;
  ExportSheet sheet(*s.fx.project, std::nullopt, false, *s.prefs);
  sheet.setFormat(ExportSheet::Format::pdf);
  sheet.setLayout(ExportSheet::Layout::board);
  EXPECT_EQ(sheet.suggestedFileName(), QStringLiteral("导出项目-分镜板.pdf"));
  const QString board = s.dir.filePath(sheet.suggestedFileName());
  ASSERT_FALSE(sheet.exportTo(board));
  EXPECT_EQ(pdfPageCount(board), sheet.estimatedPageCount());
  EXPECT_TRUE(pdfText(board).contains(kKorean));
  sheet.setLayout(ExportSheet::Layout::table);
  const QString list = s.dir.filePath(sheet.suggestedFileName());
  ASSERT_FALSE(sheet.exportTo(list));
  EXPECT_TRUE(pdfText(list).contains(QStringLiteral("SHOT LIST")));
  sheet.setFormat(ExportSheet::Format::image);
  const QString png = s.dir.filePath(sheet.suggestedFileName());
  ASSERT_FALSE(sheet.exportTo(png));
  EXPECT_EQ(QImage(png).width(), 1170);
  sheet.setFormat(ExportSheet::Format::schedule);
  const QString schedule = s.dir.filePath(sheet.suggestedFileName());
  ASSERT_FALSE(sheet.exportTo(schedule));
  EXPECT_TRUE(pdfText(schedule).contains(QStringLiteral("SHOOTING SCHEDULE")));
  sheet.setFormat(ExportSheet::Format::csv);
  const QString csv = s.dir.filePath(sheet.suggestedFileName());
  ASSERT_FALSE(sheet.exportTo(csv));
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(ShotCsvExport::parseCsv(QString::fromUtf8(f.readAll())).size(), 13);
  // A destination that cannot be written reports the failure.
  EXPECT_TRUE(sheet.exportTo(s.dir.filePath(QStringLiteral("missing/folder/x.csv"))));
}

// Each run: the label of the generating pill while it renders (none for the schedule and the CSV),
// the controls locked meanwhile, the file written, and the message afterwards.
TEST(ExportSheet, RunsShowWhatTheyProduceThenTheirMessage) {
  struct Case {
    ExportSheet::Format format;
    ExportSheet::Layout layout;
    const char *fileName;
    std::optional<QString> label;
    QString message;
    QString heard;  // what the run announces at its end (a file written without a message: its name)
  };
  const Case cases[] = {
      {ExportSheet::Format::pdf, ExportSheet::Layout::board, "导出项目-分镜板.pdf", QStringLiteral("分镜板 PDF"),
       QStringLiteral("分镜板 PDF 已导出"), QStringLiteral("分镜板 PDF 已导出")},
      {ExportSheet::Format::pdf, ExportSheet::Layout::table, "导出项目-分镜表.pdf", QStringLiteral("PDF 分镜表"), {},
       QStringLiteral("已导出：导出项目-分镜表.pdf")},
      {ExportSheet::Format::image, ExportSheet::Layout::board, "导出项目-分镜.png", QStringLiteral("长图"), {},
       QStringLiteral("已导出：导出项目-分镜.png")},
      {ExportSheet::Format::schedule, ExportSheet::Layout::board, nullptr, std::nullopt, {}, QStringLiteral("已导出：")},
      {ExportSheet::Format::csv, ExportSheet::Layout::board, "导出项目-分镜表.csv", std::nullopt, {},
       QStringLiteral("已导出：导出项目-分镜表.csv")},
  };
  for (const Case &c : cases) {
    SheetFixture s;
    ExportSheet sheet(*s.fx.project, std::nullopt, false, *s.prefs);
    sheet.setFormat(c.format);
    sheet.setLayout(c.layout);
    QString target;
    std::optional<QString> labelWhileRendering;
    bool lockedWhileRendering = false;
    auto observe = [&] {
      if (labelWhileRendering) return;
      labelWhileRendering = sheet.exporting();
      QAbstractButton *card = nullptr;
      for (auto *b : sheet.findChildren<QAbstractButton *>())
        if (b->accessibleName() == QStringLiteral("PDF 分镜")) card = b;
      lockedWhileRendering = !sheet.statusPill()->isHidden() && card && !card->isEnabled();
    };
    sheet.chooseDestination = [&](const QString &name, const QString &, std::function<void(const QString &)> onChoose) {
      if (c.fileName) {
        EXPECT_EQ(name, QString::fromUtf8(c.fileName));
      }
      target = s.dir.filePath(name);
      onChoose(target);
      observe();
    };
    QSignalSpy finished(&sheet, &ExportSheet::runFinished);
    QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
    sheet.startExport();
    observe();  // the long image renders before it asks for a destination
    const std::string name = c.fileName ? c.fileName : "schedule";
    ASSERT_TRUE(finished.count() == 1 || finished.wait(30000)) << name;
    EXPECT_EQ(labelWhileRendering, c.label) << name;
    EXPECT_EQ(lockedWhileRendering, c.label.has_value()) << name;
    EXPECT_FALSE(sheet.exporting()) << name;
    EXPECT_EQ(sheet.statusText(), c.message) << name;
    EXPECT_GT(QFileInfo(target).size(), 0) << name;
    ASSERT_FALSE(heard.isEmpty()) << name;
    EXPECT_TRUE(heard.last().at(0).toString().startsWith(c.heard)) << name << ": " << heard.last().at(0).toString().toStdString();
  }
}

// A long image taller than common viewers open is said so before anything is written: cancelled,
// nothing is asked or written; confirmed, it is written as usual.
TEST(ExportSheet, ALongImageTallerThanViewersOpenIsSaidSoFirst) {
  SheetFixture s;
  for (int i = 0; i < 400; ++i) s.fx.addShot(QStringLiteral("长镜头 %1").arg(i));
  QWidget window;
  window.resize(700, 700);
  SheetPresenter presenter;
  new SheetHost(&presenter, &window);
  auto *sheet = new ExportSheet(*s.fx.project, std::nullopt, false, *s.prefs, &window);
  window.show();
  sheet->setFormat(ExportSheet::Format::image);
  int asked = 0;
  QString target;
  sheet->chooseDestination = [&](const QString &name, const QString &, std::function<void(const QString &)> onChoose) {
    ++asked;
    target = s.dir.filePath(name);
    onChoose(target);
  };
  const auto alert = [&]() -> AlertCard * {
    if (!QTest::qWaitFor([&] { return presenter.stack().size() == 1; }, 30000)) return nullptr;
    return qobject_cast<AlertCard *>(presenter.stack().constFirst().content.data());
  };
  const auto button = [](AlertCard *card, const QString &title) -> QAbstractButton * {
    for (QWidget *b : card->buttons())
      if (auto *button = qobject_cast<QAbstractButton *>(b); button && button->text() == title) return button;
    return nullptr;
  };
  QSignalSpy finished(sheet, &ExportSheet::runFinished);
  sheet->startExport();
  AlertCard *card = alert();
  ASSERT_NE(card, nullptr);
  QStringList texts;
  for (auto *label : card->findChildren<QLabel *>()) texts << label->text();
  EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("65535"))) << texts.join(u'|').toStdString();
  QAbstractButton *cancel = button(card, QStringLiteral("取消"));
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(sheet->exporting());

  sheet->startExport();
  card = alert();
  ASSERT_NE(card, nullptr);
  QAbstractButton *anyway = button(card, QStringLiteral("仍然导出"));
  ASSERT_NE(anyway, nullptr);
  QTest::mouseClick(anyway, Qt::LeftButton);
  ASSERT_TRUE(finished.count() == 2 || finished.wait(60000));
  EXPECT_EQ(asked, 1);
  EXPECT_GT(QImageReader(target).size().height(), LongStoryboardImage::kViewerPixelLimit);
}

// Presented as the app presents it, a sheet in the window: the tall-image alert comes over it,
// visible and taking the keys; Escape cancels, Return exports. Each click answers: the generating
// pill or the alert.
TEST(ExportSheet, TheTallImageAlertComesOnTopOfTheSheetAndTakesTheKeys) {
  SheetFixture s;
  for (int i = 0; i < 400; ++i) s.fx.addShot(QStringLiteral("长镜头 %1").arg(i));
  PresentedSheet shown(s);
  ASSERT_TRUE(shown.show());
  SheetPresenter &presenter = shown.presenter;
  SheetHost *host = shown.host;
  QPointer<ExportSheet> &sheet = shown.sheet;
  sheet->setFormat(ExportSheet::Format::image);
  int asked = 0;
  sheet->chooseDestination = [&](const QString &name, const QString &, std::function<void(const QString &)> onChoose) {
    ++asked;
    onChoose(s.dir.filePath(name));
  };
  const auto alertOnTop = [&]() -> AlertCard * {
    if (!QTest::qWaitFor([&] { return presenter.stack().size() == 2; }, 30000)) return nullptr;
    auto *card = qobject_cast<AlertCard *>(presenter.stack().constLast().content.data());
    if (!card || !QTest::qWaitFor([&] { return card->isVisible(); }, 10000)) return nullptr;
    return card;
  };
  QSignalSpy finished(sheet.data(), &ExportSheet::runFinished);
  sheet->startExport();
  EXPECT_TRUE(sheet->exporting()) << "the click answers at once";
  AlertCard *card = alertOnTop();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(host->cardFor(presenter.stack().constLast().id)->isVisible());
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : card, Qt::Key_Escape);
  ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(presenter.stack().size(), 1) << "Escape closed the alert, not the sheet";

  sheet->startExport();
  card = alertOnTop();
  ASSERT_NE(card, nullptr);
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : card, Qt::Key_Return);
  ASSERT_TRUE(finished.count() == 2 || finished.wait(60000));
  EXPECT_EQ(asked, 1);
}

// After a save dialog (a window of its own) has chosen the file and the PDF is written, the keys
// are back on the sheet: Escape closes it.
TEST(ExportSheet, TheKeysComeBackToTheSheetAfterTheSaveDialogAndTheRun) {
  SheetFixture s;
  PresentedSheet shown(s);
  ASSERT_TRUE(shown.show());
  QWidget &window = shown.window;
  QPointer<ExportSheet> &sheet = shown.sheet;
  sheet->setFormat(ExportSheet::Format::pdf);
  sheet->setLayout(ExportSheet::Layout::table);
  QAbstractButton *exportButton = nullptr;
  for (QAbstractButton *b : sheet->findChildren<QAbstractButton *>())
    if (b->isVisible() && b->isEnabled() && b->text().startsWith(QStringLiteral("导出"))) exportButton = b;
  ASSERT_TRUE(exportButton);
  exportButton->setFocus(Qt::TabFocusReason);
  const auto inSheet = [&] {
    QWidget *focus = QApplication::focusWidget();
    return sheet && focus && (focus == sheet || sheet->isAncestorOf(focus));
  };
  ASSERT_TRUE(inSheet());
  QString target;
  sheet->chooseDestination = [&](const QString &name, const QString &, std::function<void(const QString &)> onChoose) {
    auto dialog = std::make_unique<QLineEdit>();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->setFocus();
    target = s.dir.filePath(name);
    onChoose(target);  // chosen while the dialog still has the keys
  };
  QSignalSpy finished(sheet.data(), &ExportSheet::runFinished);
  sheet->startExport();
  ASSERT_TRUE(finished.count() == 1 || finished.wait(60000));
  EXPECT_TRUE(QFileInfo::exists(target));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(QTest::qWaitFor(inSheet, 5000)) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.request.isPresented(); }, 5000));
}

TEST(ExportSheet, GeneratingPillLocksTheSheetAndBoardRunsDoNotStackUp) {
  SheetFixture s;
  ExportSheet sheet(*s.fx.project, std::nullopt, true, *s.prefs);
  int printed = 0;
  int asked = 0;
  sheet.printBoard = [&](const StoryboardBoardRenderer &board, const QString &title) {
    EXPECT_EQ(title, QStringLiteral("导出项目"));
    EXPECT_EQ(board.layout.pageCount(), sheet.estimatedPageCount());
    ++printed;
    return false;  // a failed print
  };
  sheet.chooseDestination = [&](const QString &, const QString &, std::function<void(const QString &)>) { ++asked; };
  QSignalSpy finished(&sheet, &ExportSheet::runFinished);
  QTest::keyClick(&sheet, Qt::Key_Return);  // opened for printing, Return prints
  EXPECT_EQ(sheet.exporting(), QStringLiteral("分镜板"));
  EXPECT_FALSE(sheet.statusPill()->isHidden());
  EXPECT_EQ(sheet.statusPill()->accessibleName(), QStringLiteral("正在生成分镜板…请勿关闭窗口"));
  // While it runs, neither board run starts again.
  sheet.runBoardPrint();
  sheet.runBoardPDFExport();
  EXPECT_EQ(asked, 0);
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(sheet.statusText(), QStringLiteral("分镜板生成失败，请重试"));
  EXPECT_EQ(sheet.statusPill()->accessibleName(), QStringLiteral("分镜板生成失败，请重试"));
  // A cancelled destination: nothing runs and nothing shows.
  sheet.runBoardPDFExport();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(sheet.exporting());
  EXPECT_TRUE(sheet.statusText().isEmpty());
  EXPECT_TRUE(sheet.statusPill()->isHidden());
  // A board that cannot be written is a failed board.
  sheet.chooseDestination = [&](const QString &, const QString &, std::function<void(const QString &)> onChoose) {
    onChoose(s.dir.filePath(QStringLiteral("missing/folder/x.pdf")));
  };
  sheet.runBoardPDFExport();
  ASSERT_TRUE(finished.wait(30000));
  EXPECT_EQ(sheet.statusText(), QStringLiteral("分镜板生成失败，请重试"));
  // Opened for sharing, Return exports the board PDF; with another format, that format.
  ExportSheet sharing(*s.fx.project, std::nullopt, false, *s.prefs);
  QStringList names;
  sharing.chooseDestination = [&](const QString &name, const QString &, std::function<void(const QString &)>) {
    names << name;
  };
  QTest::keyClick(&sharing, Qt::Key_Return);
  sharing.setFormat(ExportSheet::Format::csv);
  QTest::keyClick(&sharing, Qt::Key_Enter);
  EXPECT_EQ(names, (QStringList{QStringLiteral("导出项目-分镜板.pdf"), QStringLiteral("导出项目-分镜表.csv")}));
  EXPECT_FALSE(sharing.exporting());
}

TEST(ExportSheet, HeaderCountsTheShotsInScope) {
  SheetFixture s;
  const QList<Shot *> five = s.fx.project->orderedShots().mid(0, 5);
  const std::pair<std::optional<QList<Shot *>>, QString> cases[] = {
      {five, QStringLiteral("导出项目 · 筛选结果 5 个镜头")}, {std::nullopt, QStringLiteral("导出项目 · 全部 12 个镜头")}};
  for (const auto &[scope, subtitle] : cases) {
    ExportSheet sheet(*s.fx.project, scope, false, *s.prefs);
    QStringList texts;
    for (auto *label : sheet.findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains(subtitle)) << texts.join(u'|').toStdString();
  }
}

// The footer reads from left to right: the summary at the leading edge, room, then the buttons at
// the trailing edge, for the board's two buttons and for the one of every other format.
TEST(ExportSheet, FooterSummaryLeadsAndButtonsTrail) {
  SheetFixture s;
  ExportSheet sheet(*s.fx.project, std::nullopt, false, *s.prefs);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  for (const auto format : {ExportSheet::Format::pdf, ExportSheet::Format::csv}) {
    sheet.setFormat(format);
    sheet.setLayout(ExportSheet::Layout::board);
    QWidget *footer = nullptr;
    for (QWidget *w : sheet.findChildren<QWidget *>())
      if (w->inherits("SheetFooter")) footer = w;
    ASSERT_NE(footer, nullptr);
    footer->layout()->activate();
    QWidget *summary = nullptr;
    int buttonsLeft = footer->width(), buttonsRight = 0;
    for (QWidget *part : footer->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!part->isVisibleTo(&sheet)) continue;
      if (part->inherits("KitLabel")) {
        summary = part;
        continue;
      }
      buttonsLeft = std::min(buttonsLeft, part->geometry().left());
      buttonsRight = std::max(buttonsRight, part->geometry().right());
    }
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->geometry().left(), 24) << "the summary leads";
    EXPECT_EQ(buttonsRight, footer->width() - 24 - 1) << "the buttons trail";
    EXPECT_GE(buttonsLeft - summary->geometry().right() - 1, 8) << "room between them";
    EXPECT_EQ(footer->height(), 56);
  }
}

// What the sheet shows and tells the accessibility bus: every shown object's name, description and
// value, sorted.
QStringList busTexts(QWidget *sheet) {
  QStringList texts;
  std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
    if (!node || node->state().invisible) return;
    for (const auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
      if (const QString text = node->text(t); !text.isEmpty()) texts << text;
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
  };
  walk(QAccessible::queryAccessibleInterface(sheet));
  texts.sort();
  return texts;
}

// An open sheet follows a change of the interface language as a sheet opened in it reads, and the
// keys stay on the control that had them.
TEST(ExportSheet, AnOpenSheetFollowsALanguageChange) {
  LanguagePreferences::shared().setSelection(AppLanguage::japanese);
  LanguagePreferences::shared().applyTranslations();
  SheetFixture s;
  PresentedSheet presented(s);
  ASSERT_TRUE(presented.show());
  ExportSheet &sheet = *presented.sheet;
  sheet.setClientReview([] {});
  ASSERT_NE(shownLayoutSwitch(sheet), nullptr);
  shownLayoutSwitch(sheet)->setFocus(Qt::TabFocusReason);
  const QStringList japanese = busTexts(&sheet);

  LanguagePreferences::shared().setSelection(AppLanguage::traditional);
  ExportSheet fresh(*s.fx.project, std::nullopt, false, *s.prefs);
  fresh.setClientReview([] {});
  fresh.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
  const QStringList traditional = busTexts(&fresh);
  ASSERT_NE(traditional, japanese);
  EXPECT_TRUE(QTest::qWaitFor([&] { return busTexts(&sheet) == traditional; }, 10000))
      << busTexts(&sheet).join(u'|').toStdString() << "\n" << traditional.join(u'|').toStdString();
  // The settings rows are made again in the new language: the keys are on the new layout switch.
  EXPECT_EQ(presented.window.focusWidget(), shownLayoutSwitch(sheet));
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  LanguagePreferences::shared().applyTranslations();
}

class ExportSheetPictures : public AppearanceTest {};

TEST_P(ExportSheetPictures, BoardAndCsvSettings) {
  SheetFixture s;
  ExportSheet sheet(*s.fx.project, std::nullopt, false, *s.prefs);
  sheet.setFormat(ExportSheet::Format::pdf);
  sheet.setLayout(ExportSheet::Layout::board);
  sheet.resize(520, 640);
  sheet.show();
  ASSERT_TRUE(Pictures::settle());
  EXPECT_TRUE(AccessibilityAudit::findings(&sheet).isEmpty()) << AccessibilityAudit::findings(&sheet).join(u'\n').toStdString();
  const Pictures::Picture board = Pictures::save(sheet.grab().toImage(), pictureName("export-sheet"));
  const QImage &image = board.image;
  EXPECT_TRUE(board.saved);
  EXPECT_GT(board.colours, 20);
  EXPECT_TRUE(Pictures::blankTexts(sheet, image).isEmpty()) << Pictures::blankTexts(sheet, image).join(u'|').toStdString();
  // The background follows the appearance.
  const int grey = qGray(image.pixel(image.width() - 6, image.height() / 2));
  if (std::string_view(GetParam()) == "dark") EXPECT_LT(grey, 90);
  else EXPECT_GT(grey, 180);
  sheet.setFormat(ExportSheet::Format::csv);
  ASSERT_TRUE(Pictures::settle());
  const QImage csv = Pictures::save(sheet.grab().toImage(), pictureName("export-sheet-csv")).image;
  EXPECT_TRUE(Pictures::blankTexts(sheet, csv).isEmpty()) << Pictures::blankTexts(sheet, csv).join(u'|').toStdString();
  EXPECT_NE(csv, image) << "the format's settings replace the board's";
}

// The generating pill over the sheet while printing renders, then the message pill on the accent.
TEST_P(ExportSheetPictures, GeneratingAndMessagePills) {
  SheetFixture s;
  ExportSheet sheet(*s.fx.project, std::nullopt, true, *s.prefs);
  sheet.printBoard = [](const StoryboardBoardRenderer &, const QString &) { return false; };
  sheet.show();
  ASSERT_TRUE(Pictures::settle());
  const QImage before = sheet.grab().toImage();
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  sheet.runBoardPrint();
  const QImage running = sheet.grab().toImage();  // before the rendering's turn on the event loop
  running.save(QStringLiteral("%1/export-sheet-generating-%2.png").arg(dir, QString::fromLatin1(GetParam())));
  const QRect pill = sheet.statusPill()->geometry();
  ASSERT_GT(pill.width(), 150);
  int changed = 0;
  int ink = 0;  // spinner and text: dark on the light surface, light on the dark one
  for (int y = pill.top(); y <= pill.bottom(); ++y)
    for (int x = pill.left(); x <= pill.right(); ++x) {
      changed += running.pixel(x, y) != before.pixel(x, y);
      const int grey = qGray(running.pixel(x, y));
      ink += dark ? grey > 200 : grey < 80;
    }
  EXPECT_GT(changed, pill.width() * pill.height() / 3);
  EXPECT_GT(ink, 60);
  QSignalSpy finished(&sheet, &ExportSheet::runFinished);
  ASSERT_TRUE(finished.wait(30000));
  ASSERT_TRUE(Pictures::settle());
  const QImage message = sheet.grab().toImage();
  EXPECT_TRUE(Pictures::blankTexts(sheet, message).isEmpty()) << Pictures::blankTexts(sheet, message).join(u'|').toStdString();
  message.save(QStringLiteral("%1/export-sheet-message-%2.png").arg(dir, QString::fromLatin1(GetParam())));
  const QRect toast = sheet.statusPill()->geometry();
  const QColor accent = ThemeColors::accent();
  // Just inside the capsule's top edge (16 below the sheet's top), above the text.
  const QColor probe = message.pixelColor(toast.center().x(), 16 + 3);
  EXPECT_LT(std::abs(probe.red() - accent.red()) + std::abs(probe.green() - accent.green()) +
                std::abs(probe.blue() - accent.blue()),
            30);
}

INSTANTIATE_TEST_SUITE_P(Appearances, ExportSheetPictures, testing::Values("light", "dark"));

// English and Japanese titles run longer than the Chinese ones: every format's settings, the
// footer and the cards show their texts whole.
class ExportSheetLanguages : public testing::TestWithParam<std::pair<AppLanguage, const char *>> {
protected:
  void TearDown() override {
    LanguagePreferences::shared().setSelection(AppLanguage::simplified);
    LanguagePreferences::shared().applyTranslations();
  }
};

TEST_P(ExportSheetLanguages, NoTextIsCut) {
  LanguagePreferences::shared().setSelection(GetParam().first);
  LanguagePreferences::shared().applyTranslations();
  SheetFixture s;
  for (const bool print : {false, true}) {
    ExportSheet sheet(*s.fx.project, std::nullopt, print, *s.prefs);
    sheet.show();
    const std::pair<ExportSheet::Format, const char *> formats[] = {{ExportSheet::Format::pdf, "pdf"},
                                                                     {ExportSheet::Format::image, "image"},
                                                                     {ExportSheet::Format::schedule, "schedule"},
                                                                     {ExportSheet::Format::csv, "csv"}};
    for (const auto &[format, name] : formats) {
      for (const auto layout : {ExportSheet::Layout::board, ExportSheet::Layout::table}) {
        sheet.setFormat(format);
        sheet.setLayout(layout);
        ASSERT_TRUE(Pictures::settle());  // the cards' selection has eased to the new format
        const QString picture = QStringLiteral("export-sheet-%1%2%3-%4")
                                    .arg(QString::fromLatin1(name), layout == ExportSheet::Layout::table ? QStringLiteral("-table") : QString(),
                                         print ? QStringLiteral("-print") : QString(), QString::fromLatin1(GetParam().second));
        Pictures::save(sheet.grab().toImage(), picture);
        const QStringList cut = Pictures::cutTexts(&sheet);
        EXPECT_TRUE(cut.isEmpty()) << picture.toStdString() << ":\n" << cut.join(u'\n').toStdString();
        if (format != ExportSheet::Format::pdf) break;  // the layout is a choice of the PDF only
      }
    }
  }
}

// The footer shows every button and the summary whole, in every language and at every scale the
// run is given (QT_SCALE_FACTOR 1, 1.5 and 2 run this test): what does not fit one row moves up a
// row. Client review opens from the share tab, never from the footer.
TEST_P(ExportSheetLanguages, FooterIsWholeAtThisScale) {
  LanguagePreferences::shared().setSelection(GetParam().first);
  LanguagePreferences::shared().applyTranslations();
  SheetFixture s;
  const QString scale = QString::fromLatin1(qgetenv("QT_SCALE_FACTOR")).replace(u'.', u'_');
  for (const bool print : {false, true}) {
    ExportSheet sheet(*s.fx.project, std::nullopt, print, *s.prefs);
    sheet.setClientReview([] {});
    sheet.show();
    for (const auto format : {ExportSheet::Format::pdf, ExportSheet::Format::csv}) {
      sheet.setFormat(format);
      sheet.setLayout(ExportSheet::Layout::board);
      ASSERT_TRUE(Pictures::settle());
      const QString name = QStringLiteral("export-sheet-footer-%1%2-%3-x%4")
                               .arg(format == ExportSheet::Format::pdf ? QStringLiteral("board") : QStringLiteral("csv"),
                                    print ? QStringLiteral("-print") : QString(), QString::fromLatin1(GetParam().second),
                                    scale.isEmpty() ? QStringLiteral("1") : scale);
      SCOPED_TRACE(name.toStdString());
      const QImage picture = Pictures::save(sheet.grab().toImage(), name).image;
      QWidget *footer = nullptr;
      for (QWidget *w : sheet.findChildren<QWidget *>())
        if (w->inherits("SheetFooter")) footer = w;
      ASSERT_NE(footer, nullptr);
      EXPECT_TRUE(sheet.rect().contains(footer->geometry())) << "the footer lies inside the sheet";
      EXPECT_TRUE(Pictures::cutTexts(footer).isEmpty()) << Pictures::cutTexts(footer).join(u'\n').toStdString();
      const qreal dpr = picture.devicePixelRatio();
      int shown = 0;
      for (QWidget *part : footer->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!part->isVisible()) continue;
        ++shown;
        const QRect inFooter = part->geometry();
        EXPECT_TRUE(footer->rect().contains(inFooter)) << part->metaObject()->className();
        EXPECT_GE(inFooter.width(), part->sizeHint().width()) << part->metaObject()->className();
        const QRect inSheet(footer->mapTo(&sheet, inFooter.topLeft()), inFooter.size());
        const QRect pixels(QPoint(qRound(inSheet.x() * dpr), qRound(inSheet.y() * dpr)),
                           QSize(qRound(inSheet.width() * dpr), qRound(inSheet.height() * dpr)));
        EXPECT_TRUE(Pictures::inked(picture, pixels)) << part->metaObject()->className() << " drawn";
      }
      EXPECT_EQ(shown, format == ExportSheet::Format::pdf ? 3 : 2);  // summary, print and export or the one
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ExportSheetLanguages,
                         testing::Values(std::pair{AppLanguage::english, "en"}, std::pair{AppLanguage::japanese, "ja"}),
                         [](const auto &info) { return std::string(info.param.second); });

}  // namespace

namespace {

// On a real display server (Weston, a bare X server, each at 1x and 2x): the English sheet's
// footer, the longest, shows whole where it belongs, as the server's picture of the screen shows.
TEST(ExportSheetOnDisplay, FooterShownWhole) {
  ASSERT_FALSE(TestDisplay::kind().isEmpty());
  LanguageGuard english(AppLanguage::english);
  SheetFixture s;
  PresentedSheet p(s);
  TestDisplay::paintFill(&p.window);
  p.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window));
  QPoint origin;  // found before the sheet's backdrop dims the fill
  ASSERT_FALSE(TestDisplay::screenshotShowing(TestDisplay::kFill, &origin).isNull()) << "the window is not on the screen";
  p.request.setPresented(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.sheet && p.sheet->isVisible(); }, 10000));
  p.sheet->setClientReview([] {});
  p.sheet->setFormat(ExportSheet::Format::pdf);
  ASSERT_TRUE(Pictures::settle());
  QWidget *footer = nullptr;
  for (QWidget *w : p.sheet->findChildren<QWidget *>())
    if (w->inherits("SheetFooter")) footer = w;
  ASSERT_NE(footer, nullptr);
  EXPECT_TRUE(Pictures::cutTexts(footer).isEmpty()) << Pictures::cutTexts(footer).join(u'\n').toStdString();
  const QRect inWindow(footer->mapTo(&p.window, QPoint(0, 0)), footer->size());
  EXPECT_TRUE(p.window.rect().contains(inWindow));
  const QImage shot = TestDisplay::screenshot().convertToFormat(QImage::Format_RGB32);
  Pictures::save(shot, QStringLiteral("export-sheet-footer-") + TestDisplay::label());
  // The window's own picture of the footer's place: the card over the backdrop, as composed.
  const QImage footerPicture = p.window.grab(inWindow).toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(TestDisplay::shownShare(shot, footerPicture, origin + inWindow.topLeft()), 0.95);
}

}  // namespace
