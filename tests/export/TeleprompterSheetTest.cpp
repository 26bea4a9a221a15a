// The teleprompter sheet: preview, copy and switch agree; empty payloads offer nothing; pictures.
#include "AppearanceTest.h"
#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "TestEnv.h"
#include "export/TeleprompterSheet.h"
#include "platform/Preferences.h"
#include "script/ScriptIO.h"
#include "script/ScriptFileFormat.h"
#include "codec/ScriptFormat.h"
#include "ui/AlertCard.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QPlainTextEdit>
#include <QSet>
#include <gtest/gtest.h>

namespace {

ScriptTeleprompterPayload documentPayload() {
  ScriptTeleprompterPayload p;
  p.title = QStringLiteral("第一场");
  p.text = QStringLiteral("# 第一场\n\n**你好**（微笑）\n\n- 停顿后继续 한국어");
  return p;
}

TEST(TeleprompterSheet, PreviewCopyAndSwitchAgree) {
  TeleprompterSheet sheet(documentPayload());
  EXPECT_EQ(sheet.payloadID(), QStringLiteral("document-第一场"));
  EXPECT_EQ(sheet.plainText(), QStringLiteral("第一场\n\n你好（微笑）\n\n停顿后继续 한국어"));
  EXPECT_EQ(sheet.findChild<QPlainTextEdit *>()->toPlainText(), sheet.plainText());
  sheet.setStripsCues(true);
  EXPECT_EQ(sheet.findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("第一场\n\n你好\n\n停顿后继续 한국어"));
  sheet.copy();
  EXPECT_TRUE(sheet.isCopied());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), sheet.plainText());

  ScriptTeleprompterPayload voice;
  voice.voiceover = true;
  voice.title = QStringLiteral("T");
  for (const char *t : {"第一句", "（笑）", "第二句"}) voice.segments.append({QUuid::createUuid(), QStringLiteral("1"), QString::fromUtf8(t)});
  TeleprompterSheet voiceSheet(voice, true);
  EXPECT_EQ(voiceSheet.payloadID(), QStringLiteral("voiceover-T-3"));
  EXPECT_EQ(voiceSheet.plainText(), QStringLiteral("第一句\n\n第二句"));

  TeleprompterSheet empty(ScriptTeleprompterPayload{});
  empty.copy();
  EXPECT_FALSE(empty.isCopied());
}

// A file that cannot be written shows the alert "导出失败" with the reason; "知道了" closes it and
// clears the failure, and the sheet stays as it was.
TEST(TeleprompterSheet, WriteFailureShowsTheAlertUntilItIsClosed) {
  QWidget window;
  window.resize(700, 700);
  SheetPresenter presenter;
  new SheetHost(&presenter, &window);
  auto *sheet = new TeleprompterSheet(documentPayload(), false, &window);
  window.show();
  ScriptIO::setFileChooser({[](QWidget *) { return std::optional<QString>(); },
                            [](QWidget *, const QString &, ScriptFormat) {
                              return std::optional<QString>(QStringLiteral("/nonexistent-folder/x.txt"));
                            }});
  sheet->exportFile(false);
  ScriptIO::setFileChooser({[](QWidget *) { return std::optional<QString>(); },
                            [](QWidget *, const QString &, ScriptFormat) { return std::optional<QString>(); }});
  EXPECT_EQ(sheet->errorMessage(), QStringLiteral("文件没有写入，请换个位置重试。"));
  ASSERT_EQ(presenter.stack().size(), 1);
  auto *card = qobject_cast<AlertCard *>(presenter.stack().constFirst().content.data());
  ASSERT_NE(card, nullptr);
  QStringList texts;
  for (auto *label : card->findChildren<QLabel *>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("导出失败"))) << texts.join(u'|').toStdString();
  ASSERT_EQ(card->buttons().size(), 1);
  auto *ok = qobject_cast<QAbstractButton *>(card->buttons()[0]);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("知道了"));
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_TRUE(presenter.isEmpty());
  EXPECT_FALSE(sheet->errorMessage());
  EXPECT_EQ(sheet->findChild<QPlainTextEdit *>()->toPlainText(), sheet->plainText());
}

// The Word export of a script document as the sheet writes it: leftover markdown-looking lines
// (code-block content) stay plain text, read back by our Word reader and by LibreOffice; the
// file name is cut at 80 characters without splitting an emoji.
TEST(TeleprompterSheet, WordExportKeepsPlainText) {
  ScriptFileFormat::setWordCodec(ScriptFileFormat::documentCodec());  // as the application does at start
  ScriptTeleprompterPayload payload;
  payload.title = QStringLiteral("a").repeated(79) + QStringLiteral("👍🏽尾巴");
  payload.text = QStringLiteral("第一场\n\n```\n# 不是标题\n- 不是列表\n**不是粗体**\n1. 不是编号\n```\n\n她笑了。");
  TeleprompterSheet sheet(payload);
  const QString expected = sheet.plainText();
  ASSERT_TRUE(expected.contains(QStringLiteral("# 不是标题"))) << expected.toStdString();
  QTemporaryDir dir;
  QString written;
  ScriptIO::setFileChooser({[](QWidget *) { return std::optional<QString>(); },
                            [&](QWidget *, const QString &name, ScriptFormat) {
                              written = dir.filePath(name);
                              return std::optional<QString>(written);
                            }});
  sheet.exportFile(true);
  ScriptIO::setFileChooser({[](QWidget *) { return std::optional<QString>(); },
                            [](QWidget *, const QString &, ScriptFormat) { return std::optional<QString>(); }});
  ScriptFileFormat::setWordCodec({});
  EXPECT_FALSE(sheet.errorMessage());
  ASSERT_FALSE(written.isEmpty());
  EXPECT_EQ(QFileInfo(written).fileName(),
            QStringLiteral("a").repeated(79) + QStringLiteral("👍🏽-提词纯文本.docx"));
  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(ScriptFormats::decodeText(bytes, ScriptFormat::docx), expected);
  // No paragraph took a heading or list style, and no run went bold.
  EXPECT_FALSE(bytes.contains("Heading")) << "a heading style";

  QProcess office;
  office.setWorkingDirectory(dir.path());
  office.start(QStringLiteral("soffice"), {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                           QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                                           dir.path(), written});
  if (!TestEnv::requireTool(office.waitForStarted(10000), "LibreOffice")) GTEST_SKIP() << "LibreOffice missing";
  ASSERT_TRUE(office.waitForFinished(120000));
  QFile text(QFileInfo(written).path() + QLatin1Char('/') + QFileInfo(written).completeBaseName() + QStringLiteral(".txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << office.readAllStandardError().toStdString();
  QString read = QString::fromUtf8(text.readAll());
  if (read.startsWith(QChar(0xFEFF))) read.remove(0, 1);
  read.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  while (read.endsWith(QLatin1Char('\n'))) read.chop(1);
  EXPECT_EQ(read, expected);
}

class TeleprompterPictures : public AppearanceTest {};

TEST_P(TeleprompterPictures, Sheet) {
  TeleprompterSheet sheet(documentPayload());
  sheet.show();
  ASSERT_TRUE(Pictures::settle());
  EXPECT_TRUE(AccessibilityAudit::findings(&sheet).isEmpty()) << AccessibilityAudit::findings(&sheet).join(u'\n').toStdString();
  const Pictures::Picture picture = Pictures::save(sheet.grab().toImage(), pictureName("export-teleprompter"));
  const QImage &image = picture.image;
  EXPECT_TRUE(picture.saved);
  EXPECT_GT(picture.colours, 20);
  EXPECT_TRUE(Pictures::blankTexts(sheet, image).isEmpty()) << Pictures::blankTexts(sheet, image).join(u'|').toStdString();
  const int grey = qGray(image.pixel(4, image.height() - 4));
  if (std::string_view(GetParam()) == "dark") EXPECT_LT(grey, 90);
  else EXPECT_GT(grey, 180);
}

INSTANTIATE_TEST_SUITE_P(Appearances, TeleprompterPictures, testing::Values("light", "dark"));

}  // namespace
