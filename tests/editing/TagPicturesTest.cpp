// Pictures of the tag views in the light and the dark appearance, saved under the build folder
// (screenshots/), each checked for real content by pixel probes and for nameless controls.
#include "AccessibilityAudit.h"
#include "AppearanceTest.h"
#include "Pictures.h"
#include "SyncTestSupport.h"

#include "editing/BatchTagsPanel.h"
#include "editing/ShotTagLibrary.h"
#include "editing/TagChip.h"
#include "editing/TagField.h"
#include "editing/TagLibrarySection.h"
#include "editing/TagMenu.h"
#include "editing/TagViewStyle.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// Gives the views a plain ground of a known colour, so a probe in the margin can tell whether the
// right appearance was painted.
class Backdrop final : public QWidget {
public:
  Backdrop() { resize(380, 300); }

protected:
  // The colour is looked up at each paint, so it follows the theme in force at that time.
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), ThemeColors::windowBackground()); }
};

using Capture = Pictures::Picture;

// Lets pending work settle before grabbing, so the picture shows the finished layout. A failed
// settle is reported, but the picture is still saved for inspection.
Capture capture(QWidget &view, const QString &name) {
  EXPECT_TRUE(Pictures::settle()) << qPrintable(name);
  return Pictures::save(view.grab().toImage(), name);
}

// Whether the text of the control under `root` named `text` (a chip, a menu row, a label) is drawn:
// the left half of its inside, clear of rounded corners and trailing buttons, holds more than a fill.
bool textDrawn(QWidget &root, const QImage &image, const QString &text) {
  // An empty area means no control carries the text, which counts as not drawn.
  const QRect area = Pictures::textArea(root, text);
  if (area.isEmpty()) return false;
  // For a control 80 wide and 24 high at (100, 50) this gives x 112, y 53, width 28 and height 18.
  // The control must be wider than it is high, or no width remains.
  const QRect inside(area.left() + area.height() / 2, area.top() + 3, area.width() / 2 - area.height() / 2, area.height() - 6);
  const qreal dpr = image.devicePixelRatio();
  // Widget coordinates are scaled to image pixels: at a ratio of 2 the example becomes (224, 106)
  // with size 56 by 36.
  return Pictures::inked(image, QRect(QPoint(int(inside.left() * dpr), int(inside.top() * dpr)), inside.size() * dpr));
}

// Whether the image holds a pixel of exactly `colour` inside `area`.
bool holds(const QImage &image, const QRect &area, const QColor &colour) {
  // The area is in image pixels. Clipping keeps the reads inside the image, and an area wholly
  // outside it leaves nothing to scan, so the answer is false.
  const QRect r = area.intersected(image.rect());
  // right() and bottom() are the last pixels inside the rectangle, hence <=. Colours are compared
  // as #rrggbb, so alpha plays no part, and a blended edge pixel does not match.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (QColor(image.pixel(x, y)).name() == colour.name()) return true;
  return false;
}

// A library with fixed answers: two hidden tags for the hidden list, and the one suggestion "夜戏"
// for any other procedure. It captures nothing and never pauses, so a reply is ready as soon as it
// is asked for.
struct Library {
  ShotTagLibrary library{[](QString name, QJsonObject) -> QCoro::Task<QJsonValue> {
    if (name == QLatin1String("get_hidden_shot_tags"))
      co_return QJsonArray{QJsonObject{{"tag", "空镜"}}, QJsonObject{{"tag", "B-Roll"}}};
    co_return QJsonArray{QJsonObject{{"tag", "夜戏"}}};
  }};
};

class TagPictures : public AppearanceTest {
protected:
  // Joins view and appearance, as in "tags-field-dark", so the two runs of a test do not overwrite
  // each other's picture.
  QString name(const char *view) const { return QStringLiteral("tags-%1-%2").arg(QString::fromLatin1(view), QString::fromLatin1(GetParam())); }
  // Audits the whole tree under root and prints the findings one per line, so a failure tells
  // which controls lack a name.
  void expectNamed(QWidget &root) {
    const QStringList nameless = AccessibilityAudit::findings(&root);
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
  }
};

}  // namespace

TEST_P(TagPictures, TagFieldWithChipsAndItsSuggestionMenu) {
  // Confirms that the fixture has applied the appearance; otherwise the picture would be saved
  // under the wrong name.
  EXPECT_EQ(Theme::instance().isDark(), dark);
  // Declared before the window so that it is destroyed after it: the field inside is handed a
  // pointer to this library.
  Library lib;
  Backdrop window;
  auto *column = new QVBoxLayout(&window);
  column->setContentsMargins(20, 20, 20, 20);
  TagField::Options options;
  // Two of these begin with "夜", the text typed below, and "外景" does not contain it.
  options.projectTags = {QStringLiteral("夜景"), QStringLiteral("外景"), QStringLiteral("夜晚街道")};
  options.placeholder = QStringLiteral("添加标签");
  options.library = &lib.library;
  auto *field = new TagField({QStringLiteral("A-Roll"), QStringLiteral("雨戏"), QStringLiteral("Night")}, options, &window);
  column->addWidget(field);
  column->addStretch();
  window.show();
  // A widget gets the keyboard focus only in the active window, so the window is activated before
  // the input is focused.
  QApplication::setActiveWindow(&window);
  field->input()->setFocus();
  ASSERT_TRUE(Pictures::settle());
  field->input()->insert(QStringLiteral("夜"));
  // Waits for the menu itself, since the picture below must include it.
  ASSERT_TRUE(Pictures::settle([&] { return field->isMenuOpen(); }));
  const Capture shot = capture(window, name("field"));
  EXPECT_GT(shot.colours, 30);
  // The pixel lies within the 20-pixel margin, where only the backdrop paints.
  EXPECT_EQ(QColor(shot.image.pixel(3, 3)).name(), ThemeColors::windowBackground().name());
  const QRect fieldRect = field->geometry();
  EXPECT_TRUE(holds(shot.image, fieldRect, ThemeColors::fillSubtle())) << "chip fill";
  // A strip 120 high that starts just below the field. grab() draws a widget and its children, so
  // the menu has to live inside this window to be found here.
  EXPECT_TRUE(holds(shot.image, QRect(fieldRect.left(), fieldRect.bottom() + 4, fieldRect.width(), 120),
                    ThemeColors::fillHover()))
      << "the highlighted suggestion row under the field";
  for (const char *chip : {"A-Roll", "雨戏", "Night"}) EXPECT_TRUE(textDrawn(window, shot.image, QString::fromUtf8(chip))) << chip;
  EXPECT_TRUE(textDrawn(window, shot.image, QStringLiteral("夜景"))) << "a suggestion";
  expectNamed(window);
}

TEST_P(TagPictures, ChipsAndMenu) {
  Backdrop window;
  auto *column = new QVBoxLayout(&window);
  column->setContentsMargins(20, 20, 20, 20);
  auto *chips = new TagChips(&window);
  chips->setTags({QStringLiteral("夜景"), QStringLiteral("外景"), QStringLiteral("A-Roll"), QStringLiteral("手持"),
                  QStringLiteral("雨戏"), QStringLiteral("航拍")},
                 4);
  column->addWidget(chips);
  TagMenuModel model;
  model.setItems({{QStringLiteral("夜景"), false}, {QStringLiteral("夜戏"), false}, {QStringLiteral("A-Roll"), false},
                  {QStringLiteral("夜"), true}});
  // Rows count from zero, so the highlight falls on "夜戏", the row probed as highlighted below.
  model.setActive(1);
  // Both callbacks are empty because nothing is chosen here; the menu is laid out directly in the
  // window, without a field.
  auto *menu = new TagMenu(model, [](const TagMenuModel::Item &) {}, [](const QString &) {}, &window);
  // Sized for four rows, matching the four items in the model.
  menu->setFixedSize(220, TagViewStyle::menuHeight(4));
  column->addWidget(menu);
  column->addStretch();
  window.setGeometry(3000, 3000, 380, 260);
  window.show();
  const Capture shot = capture(window, name("chips-menu"));
  EXPECT_GT(shot.colours, 30);
  // The chips and the menu are direct children of the window, so their geometry is already in the
  // coordinates of the picture.
  EXPECT_TRUE(holds(shot.image, chips->geometry(), ThemeColors::fillSubtle()));
  EXPECT_TRUE(holds(shot.image, menu->geometry(), ThemeColors::surface()));
  EXPECT_TRUE(holds(shot.image, menu->geometry(), ThemeColors::fillHover())) << "highlighted row";
  EXPECT_TRUE(textDrawn(window, shot.image, QStringLiteral("外景"))) << "a chip";
  EXPECT_TRUE(textDrawn(window, shot.image, QStringLiteral("夜戏"))) << "the highlighted row";
  expectNamed(window);
}

TEST_P(TagPictures, BatchTagsPanelInBothModes) {
  auto store = ModelStore::openInMemory();
  QList<Shot *> shots;
  // "Night" and "night" sit on different shots and differ only in case, while "航拍" is on one shot
  // alone.
  for (const QStringList &tags : {QStringList{"外景", "Night"}, QStringList{"night", "雨戏"}, QStringList{"航拍"}}) {
    auto *s = new Shot(1, "01", {}, {}, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt,
                       std::nullopt, std::nullopt, tags, ShotStatus::pending, std::nullopt,
                       QDateTime::currentDateTimeUtc(), false);
    store->mainContext().insert(s);
    shots.append(s);
  }
  Library lib;
  // The store and the library are declared earlier and so outlive the panel, which is given
  // pointers to the shots and to the library. The callback is empty, as no change is applied.
  BatchTagsPanel panel(shots, {QStringLiteral("外景")}, [](const QStringList &, const QStringList &) {}, &lib.library);
  panel.show();
  ASSERT_TRUE(Pictures::settle());
  // Commits the tag directly, without typing or opening the suggestion menu.
  panel.tagField()->commit({QStringLiteral("夜景")});
  const Capture add = capture(panel, name("batch-add"));
  EXPECT_GT(add.colours, 30);
  EXPECT_TRUE(textDrawn(panel, add.image, QStringLiteral("夜景"))) << "the tag to add";
  // The panel is grabbed without a backdrop, so its own surface colour must reach the corner.
  EXPECT_EQ(QColor(add.image.pixel(2, 2)).name(), ThemeColors::surface().name());
  // The same panel serves both pictures, so the one for adding has to be taken before this switch.
  panel.setMode(BatchTagsPanel::Mode::remove);
  // Chooses one chip and leaves the others, so a single picture shows both states. The colour
  // probes below search the whole panel, while the text probes look at the named chips.
  panel.toggleRemoval(QStringLiteral("Night"));
  const Capture remove = capture(panel, name("batch-remove"));
  EXPECT_TRUE(textDrawn(panel, remove.image, QStringLiteral("Night"))) << "the chosen removal chip";
  EXPECT_TRUE(textDrawn(panel, remove.image, QStringLiteral("航拍"))) << "a removal chip not chosen";
  EXPECT_TRUE(holds(remove.image, panel.rect(), ThemeColors::accent())) << "the chosen removal chip";
  EXPECT_TRUE(holds(remove.image, panel.rect(), ThemeColors::fillSubtle())) << "a removal chip not chosen";
  expectNamed(panel);
}

TEST_P(TagPictures, TagLibrarySection) {
  Library lib;
  Backdrop window;
  auto *column = new QVBoxLayout(&window);
  column->setContentsMargins(20, 20, 20, 20);
  auto *section = new TagLibrarySection(false, [](const QString &) {}, &lib.library, &window);
  column->addWidget(section);
  window.resize(460, 320);
  window.show();
  // The section fetches the hidden list itself; the test waits for the two tags the scripted
  // library returns before taking the picture.
  ASSERT_TRUE(waitUntil([&] { return section->listedTags().size() == 2; }));
  const Capture shot = capture(window, name("library-section"));
  EXPECT_GT(shot.colours, 30);
  EXPECT_TRUE(holds(shot.image, section->geometry(), ThemeColors::surface())) << "the card";
  // Checks the texts of the whole window at once, and lists the blank ones if it fails.
  EXPECT_TRUE(Pictures::blankTexts(window, shot.image).isEmpty()) << qPrintable(Pictures::blankTexts(window, shot.image).join(u'|'));
  // Probes the full area of the text, without the inset textDrawn applies.
  for (const char *tag : {"空镜", "B-Roll"}) EXPECT_TRUE(Pictures::inked(shot.image, Pictures::textArea(window, QString::fromUtf8(tag)))) << tag;
  expectNamed(window);
}

// Runs each test of the fixture twice. The parameter becomes the end of the test name, as in
// ChipsAndMenu/dark, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Appearances, TagPictures, ::testing::Values("light", "dark"),
                         [](const auto &info) { return std::string(info.param); });
