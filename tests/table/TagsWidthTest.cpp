// The tags column of a table opened without tags widens to its widest row of chips once tags
// arrive, whether typed into the cell, brought back by undo or by redo.
#include "AppearanceTest.h"
#include "TableTestSupport.h"

#include "model/Shot.h"
#include "table/ShotTableStyle.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace tabletest;

namespace {

const QString kTags = QStringLiteral("col.tags");
const QStringList kAdded{QStringLiteral("exterior"), QStringLiteral("夜景"), QStringLiteral("crane")};

// The row of chips the cell draws: each tag and its padding, and the cell's own margins.
double chipsWidth(const QStringList &tags) {
  const QFontMetricsF metrics(ShotTableStyle::font(TableFont::chip));
  double sum = 0;
  for (const QString &tag : tags) sum += std::ceil(metrics.horizontalAdvance(tag)) + 14 + 4;
  return std::min(sum + 12, 360.0);
}

// Sets a shot's tags as one undo step whose undo sets them back.
void setTagsUndoably(UndoHistory &history, Shot *shot, const QStringList &tags) {
  const QStringList before = shot->tags();
  shot->setTags(tags);
  history.registerStep(QStringLiteral("编辑镜头"), [&history, shot, before] { setTagsUndoably(history, shot, before); });
  history.endGrouping();
}

void typeTags(TableFixture &f) {
  f.view->activateCell(0, kTags);
  f.settle();
  for (const QString &tag : kAdded) {
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "the tags editor has no focus";
    typeText(focus, tag);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    f.settle();
  }
  f.view->endInlineEdit();
}

struct Case {
  const char *name;
  // Brings kAdded onto the first shot of a table laid out without tags.
  std::function<void(TableFixture &)> add;
};

const Case kCases[]{
    {"edit", typeTags},
    {"undo",
     [](TableFixture &f) {
       f.shots[0]->setTags(kAdded);
       setTagsUndoably(f.history(), f.shots[0], {});
       f.settle();
       f.history().undo();
     }},
    {"redo",
     [](TableFixture &f) {
       setTagsUndoably(f.history(), f.shots[0], kAdded);
       f.settle();
       f.history().undo();
       f.settle();
       f.history().redo();
     }},
};

class TagsWidth : public AppearanceTest {};

TEST_P(TagsWidth, FollowsTagsAddedByEditUndoAndRedo) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    TableFixture f(3, QSize(900, 360));
    f.columns = {ShotColumn::size, ShotColumn::tags, ShotColumn::note};
    f.apply();
    f.settle();
    const double bare = f.view->columnStrip().column(kTags)->width;
    ASSERT_LT(bare, chipsWidth(kAdded)) << "the table opens with a narrow tags column";
    c.add(f);
    f.settle();
    ASSERT_EQ(f.shots[0]->tags(), kAdded);
    EXPECT_GE(f.view->columnStrip().column(kTags)->width, chipsWidth(kAdded));
    const ::Pictures::Picture shown =
        takePicture(*f.window, pictureName((QStringLiteral("table-tags-width-") + QLatin1String(c.name)).toLatin1().constData()));
    EXPECT_TRUE(shown.saved);
  }
}

INSTANTIATE_TEST_SUITE_P(Appearances, TagsWidth, ::testing::Values("light", "dark"));

}  // namespace
