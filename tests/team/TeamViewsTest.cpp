// Behaviour of the team views that needs no backend: the role menu layer over the members sheet,
// the avatar editor's picks and drops, and the crop view's zoom and drag limits.
#include "TeamTestSupport.h"

#include "AppearanceTest.h"

#include "model/ModelStore.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "ui/AvatarCropView.h"
#include "ui/SettingsSegmented.h"
#include "ui/TextFieldChrome.h"
#include "team/AddMemberSheet.h"
#include "team/AvatarImage.h"
#include "team/CreateTeamSheet.h"
#include "team/MemberRow.h"
#include "team/TeamAvatarEditor.h"
#include "team/TeamMembersSheet.h"
#include "team/TeamRoleMenu.h"
#include "team/TeamWidgets.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace TeamTestSupport;

namespace {

TEST(TeamRoleMenuLayer, OneMenuAtATimeAndAClickOutsideOnlyCloses) {
  auto machine = SyncTestSupport::signedOutMachine();
  auto store = ModelStore::openInMemory();
  ModelContext &context = store->mainContext();
  Team *t = team(context, QStringLiteral("组"), PermissionLevel::viewOnly, QStringLiteral("admin"));
  teamMember(context, t, QStringLiteral("U1"), QStringLiteral("主"), QStringLiteral("owner"), 0);
  teamMember(context, t, QStringLiteral("U2"), QStringLiteral("甲"), QStringLiteral("admin"), 1);
  teamMember(context, t, QStringLiteral("U3"), QStringLiteral("乙"), QStringLiteral("member"), 2);
  TeamMembersSheet sheet(t, context, *machine->client);
  sheet.resize(560, 640);
  sheet.show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QList<TeamRoleDropdown *> dropdowns = sheet.findChildren<TeamRoleDropdown *>();
  // The add form's dropdown and one per member but the owner.
  ASSERT_EQ(dropdowns.size(), 3);
  TeamRoleDropdown *add = nullptr;
  QList<TeamRoleDropdown *> rows;
  for (TeamRoleDropdown *d : dropdowns)
    if (d->id() == QLatin1String("add")) add = d;
  for (TeamRoleDropdown *d : dropdowns)
    if (d != add) rows << d;
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(rows[0], Qt::LeftButton);
  ASSERT_EQ(sheet.activeRoleMenuID(), rows[0]->id());
  EXPECT_TRUE(rows[0]->isOpen());
  // A click on another dropdown lands on the layer: the menu closes, nothing else opens.
  const QPoint there = add->mapTo(&sheet, add->rect().center());
  QWidget *hit = sheet.childAt(there);
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit, add);
  EXPECT_FALSE(sheet.roleMenu()->isAncestorOf(hit));
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&sheet, there));
  EXPECT_FALSE(sheet.activeRoleMenuID().has_value());
  EXPECT_FALSE(rows[0]->isOpen());
  // The add form's menu sets the role of the next member; owner is never offered.
  QTest::mouseClick(add, Qt::LeftButton);
  ASSERT_EQ(sheet.activeRoleMenuID(), QStringLiteral("add"));
  QStringList offered;
  for (ChoiceRow *row : sheet.roleMenu()->findChildren<ChoiceRow *>()) offered << row->title();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("管理员"), QStringLiteral("成员")}));
  sheet.chooseRole(TeamRole::admin);
  EXPECT_EQ(sheet.addRole(), TeamRole::admin);
  EXPECT_FALSE(sheet.activeRoleMenuID().has_value());
  // An admin viewer is offered removal only.
  auto *more = sheet.findChild<TeamMemberMoreButton *>();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->entries(), QStringList{QStringLiteral("移除成员")});
}

// A 40 x 30 picture file in `dir`; empty when it could not be written.
QString savedPicture(const QTemporaryDir &dir) {
  const QString path = dir.filePath(QStringLiteral("a.png"));
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::green);
  return image.save(path) ? path : QString();
}

// A drag of files that comes in over the hint and moves onto the circle targets it there; a drop
// beside the circle is refused.
TEST(TeamAvatarEditor, DragsTargetTheCircleWhereverTheyEnterTheRow) {
  QTemporaryDir dir;
  const QString picture = savedPicture(dir);
  ASSERT_FALSE(picture.isEmpty());
  TeamAvatarEditor editor(QStringLiteral("头像"), new AvatarPlaceholder);
  editor.resize(360, 80);
  editor.show();
  int picks = 0;
  editor.onPick = [&](const QImage &) { ++picks; };
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(picture)});
  const QPoint beside(300, 40);
  const QPoint onCircle(36, 40);
  QDragEnterEvent enter(beside, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&editor, &enter);
  EXPECT_TRUE(enter.isAccepted());  // so that the moves that follow come here
  EXPECT_FALSE(editor.isDropTargeted());
  QDragMoveEvent onto(onCircle, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&editor, &onto);
  EXPECT_TRUE(editor.isDropTargeted());
  EXPECT_TRUE(onto.isAccepted());
  QDragMoveEvent away(beside, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&editor, &away);
  EXPECT_FALSE(editor.isDropTargeted());
  EXPECT_FALSE(away.isAccepted());
  QDropEvent besideDrop(QPointF(beside), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&editor, &besideDrop);
  EXPECT_EQ(picks, 0);
  QDragEnterEvent again(onCircle, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&editor, &again);
  EXPECT_TRUE(editor.isDropTargeted());
  QDropEvent circleDrop(QPointF(onCircle), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&editor, &circleDrop);
  EXPECT_EQ(picks, 1);
  EXPECT_FALSE(editor.isDropTargeted());
}

// The members panel's link box is set in a fixed-pitch face; the team sheet's in the medium UI face.
TEST(InviteLinkBox, MonospacedOnlyWhenAsked) {
  const QString link = QStringLiteral("https://velmora.app/invite/Ab3dEf6hIj9kLm2n");
  InviteLinkBox mono(link, link, {ThemeColors::Role::textTertiary, 0.6, true});
  EXPECT_TRUE(QFontInfo(mono.font()).fixedPitch());
  EXPECT_EQ(mono.font().weight(), QFont::Normal);
  InviteLinkBox plain(link, link, {});
  EXPECT_FALSE(QFontInfo(plain.font()).fixedPitch());
  EXPECT_EQ(plain.font().weight(), QFont::Medium);
  EXPECT_EQ(mono.height(), 30);
}

// A member row's avatar letter is the name's first whole character, as the name has it.
TEST(MemberRow, AvatarLetterIsTheFirstWholeCharacter) {
  const struct {
    QString name;
    QString letter;
  } cases[] = {{QStringLiteral("\U0001F600 Mia"), QStringLiteral("\U0001F600")},
               {QStringLiteral("e\u0301mile"), QStringLiteral("e\u0301")},
               {QStringLiteral("mia"), QStringLiteral("m")},
               {QString(), QString()}};
  for (const auto &c : cases) {
    MemberRow::Inputs inputs;
    inputs.member.displayName = c.name;
    MemberRow row(inputs);
    auto *avatar = row.findChild<AvatarImage *>();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->initial(), c.letter) << c.name.toStdString();
  }
}

TEST(AddMemberSheet, PermissionSegmentsShareTheRowAndSwitchAtOnce) {
  auto machine = SyncTestSupport::signedOutMachine();
  Project *project = SyncTestSupport::addProject(machine->context());
  const QList<PermissionLevel> levels{PermissionLevel::viewOnly, PermissionLevel::canChangeStatus,
                                      PermissionLevel::canEdit, PermissionLevel::projectAdmin};
  AddMemberSheet sheet(project, levels, machine->context(), *machine->client);
  sheet.show();
  auto *segments = sheet.findChild<SettingsSegmented *>();
  ASSERT_NE(segments, nullptr);
  EXPECT_EQ(segments->width(), 420 - 2 * 20);  // the body's whole width
  // The account and role fields wear the same chrome around one line each.
  const QList<TextFieldChrome *> chromes = sheet.findChildren<TextFieldChrome *>();
  ASSERT_EQ(chromes.size(), 2);
  EXPECT_EQ(chromes[0]->height(), chromes[1]->height());
  const int share = (segments->width() - 4) / int(levels.size());
  EXPECT_EQ(segments->segmentRect(0).left(), 2);
  EXPECT_EQ(segments->segmentRect(int(levels.size()) - 1).right() + 1, segments->width() - 2);
  for (int i = 0; i < levels.size(); ++i) EXPECT_LE(std::abs(segments->segmentRect(i).width() - share), 1) << i;
  // One click moves the pill there at once and shows that level's description.
  QTest::mouseClick(segments, Qt::LeftButton, {}, segments->segmentRect(2).center());
  EXPECT_EQ(segments->pillRect(), QRectF(segments->segmentRect(2)));
  EXPECT_EQ(sheet.detailText(), permissionDetail(PermissionLevel::canEdit));
}

TEST(CreateTeamSheet, ReturnOutsideTheNameFieldCreatesTooOnceTheNameIsGiven) {
  auto machine = SyncTestSupport::signedOutMachine();
  CreateTeamSheet sheet(machine->context(), *machine->client);
  sheet.show();
  sheet.setFocus();
  QTest::keyClick(&sheet, Qt::Key_Return);  // no name yet: refused
  EXPECT_FALSE(sheet.isCreating());
  EXPECT_FALSE(sheet.errorMessage().has_value());
  sheet.setName(QStringLiteral("  外景组 "));
  sheet.setFocus();
  QTest::keyClick(&sheet, Qt::Key_Return);
  // Started at once; signed out, it is refused and the form says so.
  EXPECT_TRUE(sheet.isCreating() || sheet.errorMessage().has_value());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isCreating(); }, 10000));
  EXPECT_TRUE(sheet.errorMessage().value_or(QString()).startsWith(QStringLiteral("创建团队失败：")));
  EXPECT_FALSE(sheet.isCreating());
}

TEST(TeamAvatarEditor, PicksReadableFilesAndRefusesWhileBusy) {
  QTemporaryDir dir;
  const QString picture = savedPicture(dir);
  ASSERT_FALSE(picture.isEmpty());
  const QString text = dir.filePath(QStringLiteral("b.png"));
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("no picture");
  f.close();

  TeamAvatarEditor editor(QStringLiteral("头像"), new AvatarPlaceholder);
  int picks = 0;
  editor.onPick = [&](const QImage &img) {
    ++picks;
    EXPECT_EQ(img.size(), QSize(40, 30));
  };
  EXPECT_EQ(editor.chooseTitle(), QStringLiteral("选择图片"));
  EXPECT_FALSE(editor.showsRemove());
  EXPECT_FALSE(editor.acceptDroppedImage({QUrl::fromLocalFile(text)}));
  EXPECT_TRUE(editor.acceptDroppedImage({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(text)}));
  auto chooser = TeamAvatarEditor::fileChooser();
  TeamAvatarEditor::fileChooser() = [&](QWidget *) { return picture; };
  editor.pickImage();
  EXPECT_EQ(picks, 2);
  editor.setState(true, false, true);
  EXPECT_EQ(editor.chooseTitle(), QStringLiteral("上传中…"));
  EXPECT_TRUE(editor.showsRemove());
  EXPECT_FALSE(editor.acceptDroppedImage({QUrl::fromLocalFile(picture)}));
  editor.pickImage();
  EXPECT_EQ(picks, 2);
  editor.setState(true, false, false);
  EXPECT_EQ(editor.chooseTitle(), QStringLiteral("更换头像"));
  TeamAvatarEditor::fileChooser() = chooser;
}

TEST(AvatarCropView, ZoomStaysWithinLimitsAndDragsSpringBack) {
  QImage wide(800, 400, QImage::Format_RGB32);
  wide.fill(Qt::gray);
  std::optional<QSize> cropped;
  int cancels = 0;
  AvatarCropView view(wide, [&] { ++cancels; }, [&](const QImage &img) { cropped = img.size(); });
  view.setScale(8);
  EXPECT_EQ(view.scale(), 6);
  view.setScale(1);
  view.dragBy(QPointF(500, 40));
  EXPECT_EQ(view.offset(), QPointF(500, 40));  // free while dragging
  view.endDrag();
  EXPECT_EQ(view.offset(), QPointF(150, 0));  // (600 - 300) / 2 sideways, none vertically
  view.confirm();
  ASSERT_TRUE(cropped.has_value());
  EXPECT_EQ(*cropped, QSize(400, 400));
  view.cancel();
  EXPECT_EQ(cancels, 1);
}

QImage widePicture() {
  QImage wide(800, 400, QImage::Format_RGB32);
  wide.fill(Qt::gray);
  return wide;
}

// The 420 x 360 area under the circle, where the pointer and the pinch act.
QWidget *cropCanvas(AvatarCropView &view) {
  for (QWidget *child : view.findChildren<QWidget *>())
    if (child->size() == QSize(420, 360)) return child;
  return nullptr;
}

TEST(AvatarCropView, TrackpadPinchZoomsFromTheZoomItStartedAt) {
  AvatarCropView view(widePicture(), [] {}, [](const QImage &) {});
  QWidget *canvas = cropCanvas(view);
  ASSERT_NE(canvas, nullptr);
  auto *slider = view.findChild<QSlider *>();
  ASSERT_NE(slider, nullptr);
  // Qt hands a pinch over as zoom steps, each the change of magnification since the last one.
  const auto send = [&](Qt::NativeGestureType type, qreal value = 0) {
    const QPointF at(210, 180);
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at, canvas->mapToGlobal(at), value,
                              QPointF());
    QCoreApplication::sendEvent(canvas, &event);
  };
  const auto pinch = [&](std::initializer_list<qreal> steps) {
    send(Qt::BeginNativeGesture);
    for (const qreal step : steps) send(Qt::ZoomNativeGesture, step);
  };

  pinch({0.5, 0.5});
  EXPECT_DOUBLE_EQ(view.scale(), 2);
  EXPECT_EQ(slider->value(), 200);  // the slider follows the pinch
  send(Qt::EndNativeGesture);
  pinch({3});  // by 4 from 2
  EXPECT_DOUBLE_EQ(view.scale(), 6);
  send(Qt::EndNativeGesture);
  view.setScale(2);
  pinch({-0.9});  // by 0.1 from 2
  EXPECT_DOUBLE_EQ(view.scale(), 1);
  send(Qt::EndNativeGesture);

  // Zooming out off-centre: the offset stays while pinching and is brought within the new limits
  // when the pinch ends.
  view.setScale(2);
  view.dragBy(QPointF(1000, 1000));
  view.endDrag();
  EXPECT_EQ(view.offset(), QPointF(450, 150));
  pinch({-0.5});
  EXPECT_DOUBLE_EQ(view.scale(), 1);
  EXPECT_EQ(view.offset(), QPointF(450, 150));
  send(Qt::EndNativeGesture);
  EXPECT_EQ(view.offset(), QPointF(150, 0));
  // The next pinch starts from the zoom the last one ended at.
  pinch({1});
  EXPECT_DOUBLE_EQ(view.scale(), 2);
  send(Qt::EndNativeGesture);
}

// A press that moves less than 10 px is no drag; past that the picture follows from the press.
TEST(AvatarCropView, PointerDragsBeginTenPixelsFromThePress) {
  AvatarCropView view(widePicture(), [] {}, [](const QImage &) {});
  QWidget *canvas = cropCanvas(view);
  ASSERT_NE(canvas, nullptr);
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
  };
  send(QEvent::MouseButtonPress, {210, 180}, Qt::LeftButton);
  send(QEvent::MouseMove, {216, 186}, Qt::LeftButton);  // 8.5 px away
  EXPECT_EQ(view.offset(), QPointF(0, 0));
  send(QEvent::MouseButtonRelease, {216, 186}, Qt::NoButton);
  EXPECT_EQ(view.offset(), QPointF(0, 0));

  send(QEvent::MouseButtonPress, {210, 180}, Qt::LeftButton);
  send(QEvent::MouseMove, {220, 180}, Qt::LeftButton);
  EXPECT_EQ(view.offset(), QPointF(10, 0));
  send(QEvent::MouseMove, {214, 190}, Qt::LeftButton);  // once begun, small moves count
  EXPECT_EQ(view.offset(), QPointF(4, 10));
  send(QEvent::MouseButtonRelease, {214, 190}, Qt::NoButton);
  EXPECT_EQ(view.offset(), QPointF(4, 0));  // no room vertically
}

// The three default-permission rows are parted by lines that show, in both appearances.
class TeamChoicePictures : public AppearanceTest {};

TEST_P(TeamChoicePictures, RowsArePartedByVisibleLines) {
  TeamPermissionChoices choices(PermissionLevel::viewOnly, QStringLiteral("成员默认权限"));
  choices.resize(420, choices.sizeHint().height());
  choices.show();
  const Pictures::Picture picture = takePicture(choices, pictureName("team-permission-choices"));
  ASSERT_TRUE(picture.saved);
  for (const PermissionLevel level : {PermissionLevel::canEdit, PermissionLevel::canChangeStatus}) {
    const QWidget *row = choices.rowFor(level);
    ASSERT_NE(row, nullptr);
    const QPoint line(row->mapTo(&choices, QPoint(4, row->height() - 1)));
    const QPoint inside(row->mapTo(&choices, QPoint(4, row->height() - 4)));
    EXPECT_NE(picture.image.pixelColor(line), picture.image.pixelColor(inside)) << int(level);
  }
}

INSTANTIATE_TEST_SUITE_P(Appearances, TeamChoicePictures, ::testing::Values("light", "dark"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
