// The ZIP layer of the Word codec: strict structure checks, sizes bounded before any
// allocation, and the stored-archive writer reading back unchanged.
#include "ZipFixture.h"

#include "codec/ScriptDocxCodec.h"

#include <gtest/gtest.h>

using namespace ScriptDocxCodec;
using Kind = ScriptDocxError::Kind;

namespace {

Kind failureOf(const QByteArray &archive, const QSet<QString> &names) {
  try {
    readZipEntries(archive, names);
  } catch (const ScriptDocxError &e) {
    return e.kind();
  }
  ADD_FAILURE() << "the archive was read";
  return Kind::unsupportedFormat;
}

const QString kDoc = QStringLiteral("word/document.xml");

}  // namespace

TEST(Zip, WrittenArchivesReadBackForAnySubsetAndAreDeterministic) {
  const QList<QPair<QString, QString>> parts = {{QStringLiteral("a.xml"), QStringLiteral("<a/>")},
                                                {QStringLiteral("目录/名.txt"), QStringLiteral("文本 ✓")},
                                                {QStringLiteral("empty"), QString()}};
  const QByteArray zip = makeStoredZip(parts);
  EXPECT_EQ(zip, makeStoredZip(parts));
  const auto all = readZipEntries(zip, {QStringLiteral("a.xml"), QStringLiteral("目录/名.txt"), QStringLiteral("empty"),
                                        QStringLiteral("missing")});
  ASSERT_EQ(all.size(), 3);
  EXPECT_EQ(all.value(QStringLiteral("目录/名.txt")), QStringLiteral("文本 ✓").toUtf8());
  EXPECT_TRUE(all.value(QStringLiteral("empty")).isEmpty());
  EXPECT_EQ(readZipEntries(zip, {QStringLiteral("a.xml")}).keys(), QList<QString>{QStringLiteral("a.xml")});
  EXPECT_EQ(makeStoredZip({}).size(), 22);
  EXPECT_TRUE(readZipEntries(makeStoredZip({}), {kDoc}).isEmpty());
}

TEST(Zip, DeflatedEntriesAndCommentsAreRead) {
  const QByteArray text = QByteArray("<w:document>").repeated(500);
  const QByteArray comment(65535, 'c');
  const QByteArray zip = makeFixtureZip({{kDoc, text, 8}}, comment);
  EXPECT_EQ(readZipEntries(zip, {kDoc}).value(kDoc), text);

  // A stray end signature inside the comment, whose own comment length does not reach the end.
  QByteArray tricky = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') + QByteArray(100, 'x');
  EXPECT_EQ(readZipEntries(makeFixtureZip({{kDoc, text, 8}}, tricky), {kDoc}).value(kDoc), text);
}

TEST(Zip, StructuralFaultsAreRefused) {
  const QByteArray body("<w:document/>");
  struct Case {
    const char *what;
    QByteArray archive;
    Kind kind;
  };
  QByteArray truncated = makeFixtureZip({{kDoc, body}});
  truncated.chop(5);
  QByteArray badCrc = makeFixtureZip({{kDoc, body}});
  badCrc[30 + kDoc.size()] = 'X';  // first content byte
  const Case cases[] = {
      {"21 bytes", QByteArray(21, '\0'), Kind::invalidArchive},
      {"32 MiB + 1 of anything", QByteArray(maxArchiveBytes + 1, 'z'), Kind::tooLarge},
      {"no end record", QByteArray(100, 'z'), Kind::invalidArchive},
      {"truncated", truncated, Kind::invalidArchive},
      {"crc mismatch", badCrc, Kind::invalidArchive},
      {"announced one byte short", makeFixtureZip({{kDoc, body, 8, 0, body.size() - 1}}), Kind::invalidArchive},
      {"announced one byte long", makeFixtureZip({{kDoc, body, 8, 0, body.size() + 1}}), Kind::invalidArchive},
      {"wanted twice", makeFixtureZip({{kDoc, body}, {kDoc, body}}), Kind::invalidArchive},
      {"encrypted", makeFixtureZip({{kDoc, body, 0, 1}}), Kind::invalidArchive},
      {"bzip2", makeFixtureZip({{kDoc, body, 12}}), Kind::invalidArchive},
      {"local method differs", makeFixtureZip({{kDoc, body, 0, 0, -1, 8}}), Kind::invalidArchive},
      {"multi-disk", makeFixtureZip({{kDoc, body}}, {}, 0x00010001), Kind::invalidArchive},
  };
  for (const Case &c : cases) EXPECT_EQ(failureOf(c.archive, {kDoc}), c.kind) << c.what;
}

TEST(Zip, SizesAreJudgedBeforeInflating) {
  // A bomb: 9 MiB of zeros deflate to a few KiB; the directory's size refuses it unread.
  const QByteArray zeros(9 * 1024 * 1024, '\0');
  const QByteArray bomb = makeFixtureZip({{kDoc, zeros, 8}});
  EXPECT_LT(bomb.size(), 64 * 1024);
  EXPECT_EQ(failureOf(bomb, {kDoc}), Kind::tooLarge);
  // The same bomb announcing a small size fails when the stream runs past it.
  EXPECT_EQ(failureOf(makeFixtureZip({{kDoc, zeros, 8, 0, 1000}}), {kDoc}), Kind::invalidArchive);
  // An entry of exactly one byte over the limit is refused only when wanted.
  const QByteArray big = makeFixtureZip({{QStringLiteral("media/big.bin"), QByteArray(maxEntryBytes + 1, 'a'), 8},
                                         {kDoc, QByteArray("<x/>")}});
  EXPECT_EQ(failureOf(big, {QStringLiteral("media/big.bin")}), Kind::tooLarge);
  EXPECT_EQ(readZipEntries(big, {kDoc}).value(kDoc), QByteArray("<x/>"));
}

TEST(Zip, WriterRefusesOverlongContent) {
  EXPECT_THROW(makeStoredZip({{kDoc, QString(maxEntryBytes + 1, QLatin1Char('a'))}}), ScriptDocxError);
  EXPECT_NO_THROW(makeStoredZip({{kDoc, QString(maxEntryBytes, QLatin1Char('a'))}}));
}
