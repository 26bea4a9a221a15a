// The two import sheets: the table sheet (typing, pickers, file refusals, confirmation) and the
// Office file sheet (reading off the main thread, preview, hand-over, cancel, folder cleanup),
// with their pictures in both appearances.
#include "AppearanceTest.h"
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "OfficePackages.h"
#include "TestEnv.h"
#include "FeishuImportFunction.h"
#include "import/FeishuImportService.h"
#include "import/FeishuImportSheet.h"
#include "import/StoryboardImportSheet.h"
#include "Pictures.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace sti = StoryboardTableImport;

namespace {

// Drives both sheets as live widgets and waits on their state, because parsing and file reading
// end after the call that starts them. Fixture workbooks are assembled in memory, saved to the
// test folder and handed over by path. Three helpers bring a sheet to a named state and pass it to
// a callback, so the picture suite and the language suite examine the same states. The closing
// tests cover the texts for failed online calls and the server function, whose credentials are
// environment variables of the process; a test that sets them has to remove them again.
QString u8s(const char *s) { return QString::fromUtf8(s); }

// Returns the path of the written file. The QFile closes as it leaves scope, so the bytes are on
// disk before the caller can open the path. WriteOnly truncates, so a second call with the same
// name replaces the first file.
QString saveFile(const QString &name, const QByteArray &bytes) {
  const QString path = TestEnv::tempDir() + u'/' + name;
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

// A storyboard workbook of `rows` shots, each with a picture in its reference column.
QByteArray pictureWorkbook(int rows) {
  // Shared strings are addressed by position: index 0 is 镜号 and index 4 is 备注列. The header cells
  // below carry those indexes as their values, so the two lists must keep the same order.
  QString shared = QStringLiteral("<si><t>镜号</t></si><si><t>参考图</t></si><si><t>画面</t></si><si><t>景别</t></si><si><t>备注列</t></si>");
  QString data = QStringLiteral("<row><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
                                "<c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c></row>");
  QString anchors, rels;
  QList<officetest::Entry> more;
  const QStringList sizes{u8s("远景"), u8s("中景"), u8s("特写"), u8s("近景")};
  // Shots count from 0, sheet rows from 1, and row 1 is the header. Shot r therefore sits in sheet
  // row r + 2 and carries the number r + 1. Column B gets no cell, since its content is the
  // floating picture.
  for (int r = 0; r < rows; ++r) {
    // For r = 0 this writes A2 = 1, the scene text in C2 and 远景 in D2. The last arg call takes
    // both strings at once, so a percent sign inside the first could not swallow the second.
    data += QStringLiteral("<row><c r=\"A%1\"><v>%2</v></c><c r=\"C%1\" t=\"inlineStr\"><is><t>%3</t></is></c>"
                           "<c r=\"D%1\" t=\"inlineStr\"><is><t>%4</t></is></c></row>")
                .arg(r + 2)
                .arg(r + 1)
                .arg(u8s("镜头画面 %1：雨夜街角，人物走过霓虹").arg(r + 1), sizes.at(r % 4));
    // Drawing anchors count rows and columns from zero: column 1 is B, and row r + 1 is sheet row
    // r + 2, the row of the shot itself.
    anchors += QStringLiteral("<xdr:twoCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:row>%1</xdr:row></xdr:from>"
                              "<xdr:pic><a:blip r:embed=\"p%2\"/></xdr:pic></xdr:twoCellAnchor>")
                   .arg(r + 1)
                   .arg(r);
    // The target is relative to the folder of the drawing part, xl/drawings, so ../media resolves
    // to xl/media, where the entry below is stored.
    rels += officetest::rel(QStringLiteral("p%1").arg(r), QStringLiteral("../media/image%1.png").arg(r));
    // 37 and 360 share no factor, so the hues stay distinct for up to 360 rows and no two shots
    // carry the same picture.
    more.append({QStringLiteral("xl/media/image%1.png").arg(r), officetest::png(QColor::fromHsv((r * 37) % 360, 160, 220))});
  }
  // A picture is reached in steps: the sheet's relationship d1 names this drawing, an anchor in it
  // names p0, p1 and so on, and the drawing's own relationship part turns those ids into media
  // files. A break at one step loses the pictures.
  more.append({QStringLiteral("xl/drawings/drawing1.xml"),
               (QStringLiteral("<xdr:wsDr xmlns:xdr=\"x\" xmlns:a=\"a\" xmlns:r=\"r\">") + anchors + QStringLiteral("</xdr:wsDr>")).toUtf8()});
  more.append({QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
               (QStringLiteral("<Relationships>") + rels + QStringLiteral("</Relationships>")).toUtf8()});
  return officetest::xlsx(data, shared, more, {}, officetest::rel("d1", "../drawings/drawing1.xml"));
}


}  // namespace

// ---- Table sheet --------------------------------------------------------------------------------

TEST(StoryboardImportSheet, ParsesAfterTypingAndHandsOverEveryAcceptedRow) {
  QList<sti::Row> received;
  int calls = 0;
  // The callback keeps the rows and counts its calls, so a second delivery of the same import
  // would show as well as a missing one.
  StoryboardImportSheet sheet([&](QList<sti::Row> rows) {
    received = rows;
    ++calls;
  });
  bool closed = false;
  sheet.onClose = [&] { closed = true; };
  EXPECT_FALSE(sheet.canImport());

  // Setting the text starts a parse that ends later. Until then the sheet reports that it is
  // parsing and refuses to import, so rows of an older text cannot be taken.
  sheet.setSource(StoryboardImportSheet::templateText());
  EXPECT_TRUE(sheet.isParsing());
  EXPECT_FALSE(sheet.canImport());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isParsing() && sheet.table().has_value(); }, 5000));
  // The fields stand in column order, so index 2 is dialogue; the mapping steps below rely on
  // that.
  EXPECT_EQ(sheet.fields(), (QList<sti::Field>{sti::Field::number, sti::Field::content, sti::Field::dialogue, sti::Field::size,
                                               sti::Field::movement, sti::Field::scene, sti::Field::time, sti::Field::duration,
                                               sti::Field::note}));
  ASSERT_TRUE(sheet.canImport());

  // Two columns on one field block the import until one is set back.
  sheet.setField(2, sti::Field::content);
  // Column 1 already holds content, so giving it to column 2 as well makes the mapping ambiguous.
  EXPECT_FALSE(sheet.canImport());
  sheet.setField(2, sti::Field::dialogue);
  // The import runs within this call: the callback and onClose have both fired by the time it
  // returns, so no wait is needed.
  sheet.importRows();
  EXPECT_EQ(calls, 1);
  // A fatal check, because the indexed reads below would be out of range with fewer rows.
  ASSERT_EQ(received.size(), 2);
  EXPECT_EQ(received.at(0).value(sti::Field::number), QStringLiteral("01"));
  EXPECT_EQ(received.at(1).value(sti::Field::dialogue), u8s("早上好"));
  EXPECT_TRUE(closed);

  // White space only: no table, no error.
  sheet.setSource(QStringLiteral("  \n\t "));
  // The sheet still holds the template's table from before, so the wait is for that table to go.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.table().has_value(); }, 5000));
  EXPECT_FALSE(sheet.error().has_value());
}

TEST(StoryboardImportSheet, FilesAreCheckedBeforeTheyReplaceTheText) {
  // None of the loads below may deliver rows, so a call of the callback is itself a failure.
  StoryboardImportSheet sheet([](QList<sti::Row>) { FAIL(); });
  // This short text is the marker for a refused file: it must still be there afterwards.
  sheet.setSource(QStringLiteral("a"));
  // The limit is counted in decimal megabytes: 2,000,001 bytes are refused although they are fewer
  // than 2 MiB, which is 2,097,152.
  sheet.loadFile(saveFile(QStringLiteral("big.csv"), QByteArray(2'000'001, 'a')));
  EXPECT_EQ(sheet.error(), u8s("每次请选择不超过 2 MB 的文件。"));
  EXPECT_EQ(sheet.source(), QStringLiteral("a"));
  // A workbook saved under a .csv name is not text.
  sheet.loadFile(saveFile(QStringLiteral("book.csv"), pictureWorkbook(1)));
  ASSERT_TRUE(sheet.error().has_value());
  EXPECT_TRUE(sheet.error()->contains(QStringLiteral("CSV UTF-8")));
  // UTF-16 with its mark is text.
  QByteArray utf16("\xff\xfe", 2);
  const QString table = u8s("镜号\t画面\n1\t雨\n");
  // size() counts 16-bit units, hence the factor of two. The ten units of this table make 20
  // bytes, 22 with the mark. They are written in the machine's own byte order, which agrees with
  // the FF FE mark on a little-endian machine.
  utf16.append(reinterpret_cast<const char *>(table.utf16()), table.size() * 2);
  sheet.loadFile(saveFile(QStringLiteral("u16.txt"), utf16));
  // A file that loads clears the error left by the refused one, and the byte order mark does not
  // become part of the text.
  EXPECT_FALSE(sheet.error().has_value());
  EXPECT_EQ(sheet.source(), table);
  StoryboardImportSheet copying([](QList<sti::Row>) {});
  copying.copyTemplate();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), StoryboardImportSheet::templateText());
}

// ---- Office file sheet -------------------------------------------------------------------------

TEST(FeishuImportSheet, FileRouteReadsPreviewsAndHandsOverImages) {
  // Stays empty until the callback runs, which tells "not called" apart from "called with an empty
  // result".
  std::optional<FeishuImportSheet::Result> received;
  // Held by pointer so that the sheet can be destroyed in the middle of the test, while the result
  // it delivered lives on.
  auto sheet = std::make_unique<FeishuImportSheet>([&](FeishuImportSheet::Result r) { received = r; });
  EXPECT_FALSE(sheet->canProceed());
  sheet->importFile(TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/import/board.xlsx"));
  // The phase changes inside importFile itself, while the reading goes on in the background. A
  // caller can rely on seeing working straight after the call.
  EXPECT_EQ(sheet->phase(), FeishuImportSheet::Phase::working);
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->phase() != FeishuImportSheet::Phase::working; }, 10000));
  // The wait above ends on any phase other than working, so this separates success from a failed
  // read.
  ASSERT_EQ(sheet->phase(), FeishuImportSheet::Phase::ready);
  // The file name without its suffix comes first, then the counts. Pictures are counted once each:
  // two of the three shots share one, which leaves two.
  EXPECT_EQ(sheet->previewLines().mid(0, 2), (QStringList{QStringLiteral("board"), u8s("共 3 个镜头，2 张参考图。")}));
  ASSERT_TRUE(sheet->canProceed());

  // Editing the link keeps a file's result.
  sheet->setLink(QStringLiteral("x"));
  EXPECT_EQ(sheet->phase(), FeishuImportSheet::Phase::ready);
  sheet->primaryAction();
  ASSERT_TRUE(received.has_value());
  ASSERT_EQ(received->rows.size(), 3);
  // One list of paths per row, so images.at(i) belongs to rows.at(i) even when a row has no
  // picture.
  ASSERT_EQ(received->images.size(), 3);
  EXPECT_EQ(received->images.at(0).size(), 1);
  EXPECT_EQ(received->images.at(0), received->images.at(1));  // merged picture, one file
  // value(0) gives an empty string for an empty list, so a lost picture fails this check instead
  // of reading out of range.
  EXPECT_TRUE(QFile::exists(received->images.at(2).value(0)));
  sheet.reset();
  EXPECT_TRUE(QDir(received->folder).exists()) << "the receiver owns the folder once handed over";
  FeishuImportSheet::removeImportFolder(received->folder);
  EXPECT_FALSE(QDir(received->folder).exists());
}

// Return in the link field reads the link; it does not also take the result on show.
TEST(FeishuImportSheet, ReturnInTheLinkFieldReadsTheLinkOnly) {
  bool imported = false;
  QStringList read;
  FeishuImportSheet::LinkReader reader;
  // Records the link and reports nothing back, so the test needs no network and the sheet keeps
  // the result it had.
  reader.read = [&read](FeishuImportSheet *, const QString &link) { read << link; };
  FeishuImportSheet sheet([&](FeishuImportSheet::Result) { imported = true; }, reader);
  // A finished file result comes first. Without it the primary action would have nothing to
  // deliver, and a Return that leaked through could go unnoticed.
  sheet.importFile(TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/import/board.xlsx"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.phase() != FeishuImportSheet::Phase::working; }, 10000));
  ASSERT_TRUE(sheet.canProceed());
  auto *field = sheet.findChild<QLineEdit *>();
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, QStringLiteral("https://example.feishu.cn/docx/abc"));
  QTest::keyClick(field, Qt::Key_Return);
  // Comparing the whole list also catches a second read of the same link.
  EXPECT_EQ(read, QStringList{QStringLiteral("https://example.feishu.cn/docx/abc")});
  EXPECT_FALSE(imported);
  // Return elsewhere in the sheet is the primary button's.
  QTest::keyClick(&sheet, Qt::Key_Return);
  // The file's result is still the one on show, so this Return delivers it.
  EXPECT_TRUE(imported);
}

// Follows a cancelled read to its end, then reuses the same sheet for a refused file and a link,
// and finally checks who removes the image folder when a result is never taken.
TEST(FeishuImportSheet, CancelDropsTheOutcomeAndClosingRemovesTheFolder) {
  const QString path = TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/import/board.docx");
  FeishuImportSheet sheet([](FeishuImportSheet::Result) { FAIL(); });
  // Cancelled at once, while the read is still running. The phase is back at input immediately;
  // the background work is left to finish by itself.
  sheet.importFile(path);
  sheet.cancelOrClose();
  EXPECT_EQ(sheet.phase(), FeishuImportSheet::Phase::input);
  // The cancelled read runs to its end and hands its outcome back, which is dropped.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.findChildren<QFutureWatcherBase *>().isEmpty(); }, 10000));
  EXPECT_EQ(sheet.phase(), FeishuImportSheet::Phase::input);

  // Unsupported files and the unconfigured online route show their messages.
  sheet.importFile(saveFile(QStringLiteral("old.doc"), "x"));
  // The refusal of an unsupported suffix arrives through the same delayed path as a real read, so
  // it has to be waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.error().has_value(); }, 5000));
  EXPECT_EQ(*sheet.error(), u8s("只支持 Word（.docx）或 Excel（.xlsx）文件。旧版 .doc / .xls 请在飞书里重新导出。"));
  // Blanks around a pasted link do not keep the sheet from proceeding.
  sheet.setLink(QStringLiteral("  https://example.feishu.cn/docx/abc "));
  EXPECT_TRUE(sheet.canProceed());
  // No LinkReader was passed to this sheet, so a valid link ends in the message that the online
  // route is not configured.
  sheet.primaryAction();
  EXPECT_TRUE(sheet.error()->contains(u8s("没有配置")));

  // Declared outside the block so that the path outlives the sheet and can be checked after its
  // destructor has run.
  QString folder;
  {
    FeishuImportSheet reading([](FeishuImportSheet::Result) {});
    reading.importFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reading.phase() == FeishuImportSheet::Phase::ready; }, 10000));
    const QString file = reading.files().first();
    // The folder is derived from one of the extracted files, and must be read before the sheet and
    // its map are gone.
    folder = QFileInfo(file).absolutePath();
    EXPECT_TRUE(QFile::exists(file));
  }
  // Nobody took the result, so the folder went with the sheet. After a hand-over it stays, as the
  // file route test above shows.
  EXPECT_FALSE(QDir(folder).exists());
}

TEST(FeishuImportSheet, PreviewNamesShotsWithMissingImagesAndIgnoredColumns) {
  FeishuImportSheet sheet([](FeishuImportSheet::Result) {});
  FeishuDocImport::Storyboard s;
  s.title = u8s("雨夜");
  // The number 2 appears twice on purpose: the message about missing pictures must name it once.
  for (const char *n : {"1", "2", "2"}) {
    sti::Row row;
    row.values.insert(sti::Field::number, QString::fromLatin1(n));
    row.values.insert(sti::Field::content, QStringLiteral("c"));
    s.rows << row;
  }
  // One token list per row. Only a has a file below, so b and c are missing: two pictures, needed
  // by the shots 1, 2 and 2, which gives "镜号 1、2 有 2 张".
  s.imageTokens = {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("b")}, {QStringLiteral("c")}};
  s.ignoredHeaders = {u8s("机位"), u8s("道具")};
  // Six issues, of which the preview shows the first five.
  s.issues = {QStringLiteral("i1"), QStringLiteral("i2"), QStringLiteral("i3"), QStringLiteral("i4"), QStringLiteral("i5"), QStringLiteral("i6")};
  // The last argument picks the wording for missing pictures: true gives the text for a file,
  // false the online one that offers another download.
  sheet.showResult(s, {{QStringLiteral("a"), QStringLiteral("/x/a.png")}}, true);
  EXPECT_EQ(sheet.previewLines(),
            (QStringList{u8s("雨夜"), u8s("共 3 个镜头，1 张参考图。"), u8s("镜号 1、2 有 2 张参考图读不出来，导入后可以手动补上。"),
                         u8s("这些列没有对应的Velmora字段，不会导入：机位、道具"), QStringLiteral("i1"), QStringLiteral("i2"),
                         QStringLiteral("i3"), QStringLiteral("i4"), QStringLiteral("i5")}));
  // Open issues block the import, while missing pictures and ignored columns alone do not: the
  // online preview further down lacks two pictures as well.
  EXPECT_FALSE(sheet.canProceed());
  s.issues.clear();
  s.title.clear();
  s.imageTokens.clear();
  sheet.showResult(s, {}, false);
  // Without a title the count moves up to the first line; no empty line is left in its place.
  EXPECT_EQ(sheet.previewLines().first(), u8s("共 3 个镜头，0 张参考图。"));
  EXPECT_TRUE(sheet.canProceed());
}

// ---- Pictures -----------------------------------------------------------------------------------

class ImportPictures : public AppearanceTest {
protected:
  // Shows the sheet, waits until it has settled, writes the picture and then judges that same
  // image. The checks are non-fatal and come after the saving, so a failing run still leaves its
  // picture to look at.
  void save(QWidget *view, const char *screen) {
    view->show();
    EXPECT_TRUE(Pictures::settle()) << screen;
    const QImage image = view->grab().toImage();
    const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // GetParam() is the appearance, so the two runs write separate files, such as
    // import-office-sheet-light and import-office-sheet-dark.
    const QString name = QStringLiteral("import-%1-%2").arg(QString::fromLatin1(screen), QString::fromLatin1(GetParam()));
    image.save(QStringLiteral("%1/%2.png").arg(dir, name));
    // Every third pixel in both directions is enough to tell a drawn sheet from a blank one, which
    // would show hardly any colours.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << name.toStdString();
    const QStringList blank = Pictures::blankTexts(*view, image);
    EXPECT_TRUE(blank.isEmpty()) << name.toStdString() << ": " << blank.join(QLatin1Char('|')).toStdString();
    // The sheet's surface fills the lower right corner; text reaches the middle band.
    EXPECT_EQ(QColor(image.pixel(image.width() - 3, image.height() / 2)), ThemeColors::surface()) << name.toStdString();
    // Counts sampled pixels between row 60 and the middle whose lightness is more than 60 away
    // from the surface. The absolute difference makes it work for dark text on light and light
    // text on dark.
    int inked = 0;
    const QColor surface = ThemeColors::surface();
    for (int x = 24; x < image.width() - 24; ++x)
      for (int y = 60; y < image.height() / 2; y += 2)
        if (qAbs(QColor(image.pixel(x, y)).lightness() - surface.lightness()) > 60) ++inked;
    EXPECT_GT(inked, 200) << name.toStdString();
    const QStringList nameless = AccessibilityAudit::findings(view);
    EXPECT_TRUE(nameless.isEmpty()) << name.toStdString() << ":\n" << nameless.join(QLatin1Char('\n')).toStdString();
  }
};

// The sheets in the states their pictures show; `at` is called with each state's sheet and name.
// The office sheet: a workbook of twenty picture rows, read.
void officeSheet(const QString &workbook, const std::function<void(FeishuImportSheet &, const char *)> &at) {
  FeishuImportSheet sheet([](FeishuImportSheet::Result) {});
  sheet.importFile(workbook);
  // A timeout returns from this helper before `at` is called, so callers never see a half-read
  // sheet.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.phase() == FeishuImportSheet::Phase::ready; }, 10000));
  sheet.resize(520, 520);
  // The sheet lives on this stack frame; `at` must finish with it before returning and must not
  // keep the reference.
  at(sheet, "office-sheet");
}

// Same pattern as officeSheet, with the built-in template as source. The sheet keeps its own size
// here.
void tableSheet(const std::function<void(StoryboardImportSheet &, const char *)> &at) {
  StoryboardImportSheet sheet([](QList<sti::Row>) {});
  sheet.setSource(StoryboardImportSheet::templateText());
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.table().has_value(); }, 5000));
  at(sheet, "table-sheet");
}

// The online route's states: sign-in needed, download progress, and the preview of a read document
// of 20 shots with two pictures missing (offered again), signed in.
void onlineSheet(const std::function<void(FeishuImportSheet &, const char *)> &at) {
  FeishuImportSheet::LinkReader reader;
  // The hooks are empty because the states are set by hand through the sheet's public methods;
  // none of them comes from a real request.
  reader.read = [](FeishuImportSheet *, const QString &) {};
  reader.downloadMissing = [](FeishuImportSheet *, const QStringList &) {};
  reader.signOut = [](FeishuImportSheet *) {};
  reader.redirectPrefix = QStringLiteral("https://app.example.test/feishu-callback");
  // Stands in for a browser page. It prints the host of the address it receives, so the picture
  // shows that the authorization's URL arrived. The redirect callback is ignored, so the sign-in
  // never completes.
  reader.signInView = [](const QUrl &url, const QString &, std::function<void(QUrl)>) -> QWidget * {
    auto *page = new QLabel(QStringLiteral("飞书开放平台 · 授权\n") + url.host());
    page->setAlignment(Qt::AlignCenter);
    page->setStyleSheet(QStringLiteral("QLabel{background:#3370FF;color:white;font-size:18px;}"));
    return page;
  };
  FeishuImportSheet sheet([](FeishuImportSheet::Result) {}, reader);
  sheet.setLink(QStringLiteral("https://example.feishu.cn/docx/AbCdEf"));
  FeishuAuthorization::Authorization authorization;
  authorization.url = QUrl(QStringLiteral("https://open.feishu.cn/open-apis/authen/v1/authorize"));
  sheet.showAuthorization(authorization);
  // The sheet widens itself for the sign-in page; this has to be read before the resize below sets
  // the same width.
  EXPECT_EQ(sheet.width(), 560);
  sheet.resize(560, 660);
  at(sheet, "online-sign-in");

  sheet.setWorking(qvtr("正在读取文档…"));
  // Must follow setWorking: the progress text replaces the one set there, and the state test
  // expects the 7/20 text.
  sheet.showDownloadProgress(7, 20);
  sheet.resize(520, 420);
  at(sheet, "online-progress");

  QStringList headers{u8s("镜号"), u8s("参考图"), u8s("画面"), u8s("景别"), u8s("机位说明")};
  QList<FeishuDocImport::Document::Row> rows;
  QMap<QString, QString> files;
  for (int r = 1; r <= 20; ++r) {
    FeishuDocImport::Document::Row row;
    row.cells = {QString::number(r), QString(), u8s("第 %1 个镜头").arg(r), u8s("中景"), QString()};
    // Picture lists are indexed by column: an empty one for 镜号, then one for 参考图. The list may be
    // shorter than the cells.
    row.images = {{}, {QStringLiteral("img%1").arg(r)}};
    rows << row;
    // Shots 4 and 9 get no file, so 18 of 20 pictures count as present. The paths do not exist on
    // disk; the preview counts the entries of this map.
    if (r != 4 && r != 9) files.insert(QStringLiteral("img%1").arg(r), QStringLiteral("/nowhere/%1.png").arg(r));
  }
  sheet.setAuthorized(true);
  // The rows pass through the same makeStoryboard step as a read document, so mapping and picture
  // tokens are real; only the reading is skipped.
  sheet.showResult(FeishuDocImport::makeStoryboard(u8s("咖啡短片 · 分镜表"), headers, rows), files, false);
  sheet.resize(520, 520);
  at(sheet, "online-preview");
}

TEST_P(ImportPictures, OfficeSheetWithTwentyPictureRows) {
  const QString path = saveFile(QStringLiteral("twenty-%1.xlsx").arg(QString::fromLatin1(GetParam())), pictureWorkbook(20));
  officeSheet(path, [&](FeishuImportSheet &sheet, const char *screen) {
    EXPECT_EQ(sheet.previewLines().at(1), u8s("共 20 个镜头，20 张参考图。"));
    save(&sheet, screen);
  });
}

TEST_P(ImportPictures, TableSheetWithMappingAndPreview) {
  tableSheet([&](StoryboardImportSheet &sheet, const char *screen) { save(&sheet, screen); });
}

TEST_P(ImportPictures, OnlineSheetStates) {
  onlineSheet([&](FeishuImportSheet &sheet, const char *screen) {
    // Compared as a string_view, because == on two const char pointers would compare addresses
    // instead of text.
    const std::string_view name(screen);
    if (name == "online-progress") EXPECT_EQ(sheet.workingText(), u8s("正在下载参考图（7/20）…"));
    if (name == "online-preview") {
      EXPECT_EQ(sheet.previewLines().at(1), u8s("共 20 个镜头，18 张参考图。"));
      EXPECT_EQ(sheet.previewLines().at(2), u8s("镜号 4、9 有 2 张参考图没有下载成功，可以重新下载，或导入后手动补上。"));
    }
    save(&sheet, screen);
  });
}

// The two values serve both as the appearance of a run and as the suffix of its pictures.
INSTANTIATE_TEST_SUITE_P(Appearances, ImportPictures, ::testing::Values("light", "dark"));

// English and Japanese texts run longer than the Chinese ones: every state of the sheets shows
// them whole, and the sheet's content fills the sheet's width.
class ImportSheetLanguages : public ::testing::TestWithParam<std::pair<AppLanguage, const char *>> {
protected:
  // Runs before the test body, and so before a sheet is built, which lets the sheets create their
  // texts in the chosen language.
  void SetUp() override {
    LanguagePreferences::shared().setSelection(GetParam().first);
    LanguagePreferences::shared().applyTranslations();
  }
  // The preferences are shared by the whole process, and other tests compare Chinese texts, so the
  // language has to be put back.
  void TearDown() override {
    LanguagePreferences::shared().setSelection(AppLanguage::simplified);
    LanguagePreferences::shared().applyTranslations();
  }
  // Sizes the sheet from its own hints, saves its picture, then looks for cut texts and for
  // content that leaves the width unused.
  void check(QWidget &sheet, const char *screen) {
    sheet.show();
    EXPECT_TRUE(Pictures::settle()) << screen;  // the rebuilt rows settle before the host measures the sheet
    // The size the sheet host gives it.
    QSize size = sheet.sizeHint().expandedTo(sheet.minimumSizeHint()).expandedTo(sheet.minimumSize());
    // Applied last, so a maximum size wins over the hints and the minimum.
    size = size.boundedTo(sheet.maximumSize());
    // The height depends on the final width, so it is worked out after the width has been bounded.
    if (sheet.hasHeightForWidth()) size.setHeight(sheet.heightForWidth(size.width()));
    sheet.resize(size);
    sheet.show();
    EXPECT_TRUE(Pictures::settle()) << screen;  // layouts and fades
    const QString name = QStringLiteral("import-%1-%2").arg(QString::fromLatin1(screen), QString::fromLatin1(GetParam().second));
    Pictures::save(sheet.grab().toImage(), name);
    const QStringList cut = Pictures::cutTexts(&sheet);
    EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << ":\n" << cut.join(u'\n').toStdString();
    // The layout spans the sheet: no child column ends short of its right edge by more than its margin.
    for (QWidget *child : sheet.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      // Hidden children and those narrower than half the sheet are not content columns. In a sheet
      // 520 wide, a child of at least 260 must end at 480 or beyond.
      if (!child->isVisible() || child->width() < sheet.width() / 2) continue;
      EXPECT_GE(child->geometry().right(), sheet.width() - 40) << name.toStdString() << " " << child->metaObject()->className();
    }
  }
};

// Covers five states in each language: the office sheet, the table sheet and the three online
// ones.
TEST_P(ImportSheetLanguages, NoTextIsCut) {
  const QString path = saveFile(QStringLiteral("twenty-%1.xlsx").arg(QString::fromLatin1(GetParam().second)), pictureWorkbook(20));
  officeSheet(path, [&](FeishuImportSheet &sheet, const char *screen) { check(sheet, screen); });
  tableSheet([&](StoryboardImportSheet &sheet, const char *screen) { check(sheet, screen); });
  onlineSheet([&](FeishuImportSheet &sheet, const char *screen) { check(sheet, screen); });
}

INSTANTIATE_TEST_SUITE_P(Languages, ImportSheetLanguages,
                         ::testing::Values(std::pair{AppLanguage::english, "en"}, std::pair{AppLanguage::japanese, "ja"}),
                         [](const auto &info) { return std::string(info.param.second); });

// ---- Online route -------------------------------------------------------------------------------

TEST(FeishuImportService, FailuresOfTheFunctionBecomeUserTexts) {
  // The arguments are status, error code and message. A 404 without a code means that the function
  // is not deployed; with a code, as in the last line, it gets the general text. A message from
  // the server is passed on as it is.
  EXPECT_EQ(FeishuImportService::failureText(404, {}, {}), u8s("飞书导入还没有在服务器上开通。"));
  EXPECT_EQ(FeishuImportService::failureText(401, QStringLiteral("token_expired"), u8s("授权过期")), u8s("授权过期"));
  EXPECT_EQ(FeishuImportService::failureText(500, {}, {}), u8s("飞书导入失败，请稍后重试。"));
  EXPECT_EQ(FeishuImportService::failureText(404, QStringLiteral("doc_missing"), {}), u8s("飞书导入失败，请稍后重试。"));
}

TEST(FeishuImportFunction, AnswersNotFoundWithoutCredentials) {
  // Cleared first, so that values from the surrounding environment cannot turn the first answer
  // into a success.
  qunsetenv("QV_FEISHU_APP_ID");
  qunsetenv("QV_FEISHU_APP_SECRET");
  HttpRequest request;
  request.body = R"({"action":"config"})";
  const HttpResponse missing = feishuImportFunction()(request, Caller{});
  EXPECT_EQ(missing.status, 404);
  // The empty object carries no error code, which is the case failureText reports as "not opened
  // on the server".
  EXPECT_EQ(missing.body, QByteArray("{}"));
  qputenv("QV_FEISHU_APP_ID", "cli_test");
  qputenv("QV_FEISHU_APP_SECRET", "s3cret");
  // The function is obtained anew after the change, so the new variables are seen whether they are
  // read on creation or on the call.
  const HttpResponse config = feishuImportFunction()(request, Caller{});
  EXPECT_EQ(config.status, 200);
  EXPECT_TRUE(config.body.contains("cli_test"));
  // The app id may reach the client, but the secret must not appear anywhere in the answer.
  EXPECT_FALSE(config.body.contains("s3cret"));
  // Later tests in the same process must not find credentials.
  qunsetenv("QV_FEISHU_APP_ID");
  qunsetenv("QV_FEISHU_APP_SECRET");
}
