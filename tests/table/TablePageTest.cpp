// The table page on the shot area's table host: inputs read on every change, requests handed back.
#include "TableTestSupport.h"
#include "TestEnv.h"

#include "model/Project.h"
#include "platform/AppBus.h"
#include "model/Shot.h"
#include "shots/ShotAreaHost.h"
#include "table/ShotTablePage.h"
#include "table/ShotTableView.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace tabletest;

namespace {

// Drives the table page through a test host that answers from the fixture and from a few public
// fields, and records what the page asks for. A test changes a field, emits changed() so that the
// page reads the host again, then looks at the table or at the recorded requests. The second test
// goes through the real file chooser and the application bus instead, and checks what the user is
// told when an image cannot be taken.
class FakeHost final : public ShotTableHost {
public:
  // Only a reference is kept, so the fixture must outlive the host. The tests declare fixture,
  // host and page in that order, which destroys the page first and the fixture last.
  explicit FakeHost(TableFixture &f) : m_f(f) {}
  Project *project() const override { return m_f.project; }
  ModelContext &context() const override { return m_f.context(); }
  QList<Shot *> shots() const override { return m_f.shots; }
  QList<ShotColumn> columns() const override { return m_f.columns; }
  bool showContent() const override { return true; }
  bool showThumbnail() const override { return thumbs; }
  QList<ProjectCustomColumn> customColumns() const override { return {}; }
  QString arrangementScope() const override { return m_f.projectKey(); }
  bool canEdit() const override { return true; }
  bool canStatus() const override { return true; }
  bool openInspectorOnAdd() const override { return false; }
  bool filterActive() const override { return filter; }
  bool manageMode() const override { return false; }
  QSet<QUuid> checked() const override { return {}; }
  Shot *selectedShot() const override { return nullptr; }
  std::optional<QUuid> activeShotID() const override { return active; }
  std::optional<ShotReveal::Request> revealRequest() const override { return reveal; }
  bool isLayoutCurrent() const override { return true; }
  void setChecked(const QSet<QUuid> &) override {}
  void setSelectedShot(Shot *) override {}
  // Stored and handed back by activeShotID(), so the page reads its own choice at the next change.
  // Checked rows and the selected shot are dropped instead.
  void setActiveShotID(const std::optional<QUuid> &id) override { active = id; }
  // The request stays in reveal, so a page that answered it again at a later change would leave
  // its token here twice.
  void revealConsumed(qint64 token) override { consumed << token; }
  QList<MenuEntry> shotMenuEntries(Shot *) override { return {}; }
  void revealColumns(const QList<ShotColumn> &) override {}
  // Recorded but not applied: columns() goes on returning the fixture's old order.
  void reorderVisibleColumns(const QList<ShotColumn> &order) override { reordered << order; }
  void hideColumn(const QString &) override {}
  void denied() override { ++denials; }
  void pasteError(const QString &) override {}
  void openLightbox(Shot *, int) override {}
  bool canOpenReview() const override { return true; }
  bool canAddCustomColumn() const override { return false; }
  void addCustomColumn(const QString &) override {}
  void renameCustomColumn(const QString &, const QString &) override {}
  void deleteCustomColumn(const QString &) override {}
  void editCustomOptions(const QString &) override {}
  std::optional<QString> createCustomOption(const QString &, const QString &) override { return std::nullopt; }

  bool filter = false;
  bool thumbs = false;
  std::optional<QUuid> active;
  std::optional<ShotReveal::Request> reveal;
  QList<qint64> consumed;
  QList<QList<ShotColumn>> reordered;
  int denials = 0;

private:
  TableFixture &m_f;
};

TEST(TablePage, ReadsTheHostAndAnswersIt) {
  TableFixture f(30);
  FakeHost host(f);
  std::unique_ptr<QWidget> page(ShotTablePage::make(host));
  page->resize(1000, 600);
  page->show();
  f.settle();
  // The cast is unchecked and holds only as long as make() builds a ShotTablePage behind the
  // QWidget pointer.
  ShotTableView *table = static_cast<ShotTablePage *>(page.get())->table();
  ASSERT_EQ(table->rowStrip().count(), 30);
  EXPECT_TRUE(table->canDragRows());
  // A click makes the shot active on the host.
  table->activateCell(3, QStringLiteral("lead"));
  EXPECT_EQ(host.active, f.shots[3]->remoteID());
  // Changes reach the table when the host announces them.
  host.filter = true;
  emit host.changed();
  EXPECT_FALSE(table->canDragRows());
  // The 3 is the token that must come back through revealConsumed(); it has nothing to do with the
  // row clicked above. The filter is still on at this point.
  host.reveal = ShotReveal::Request{f.shots[25]->remoteID(), 3, false};
  emit host.changed();
  f.settle();
  EXPECT_EQ(host.consumed, QList<qint64>{3});
  // Reordering built-in columns in the header goes to the host's column order.
  const int from = table->columnStrip().indexOf(QStringLiteral("col.size"));
  const int to = table->columnStrip().indexOf(QStringLiteral("col.note"));
  ASSERT_TRUE(table->moveColumn(from, to));
  ASSERT_EQ(host.reordered.size(), 1);
  // Size takes the place of note, the last built-in column, so it must end the reported order.
  EXPECT_EQ(host.reordered.first().last(), ShotColumn::size);
}

}  // namespace

namespace {

// The upload control of an empty thumbnail opens the images' chooser; a chosen file the intake
// cannot take is told in an error toast.
TEST(TablePage, TheImageChooserFeedsTheIntakeAndFailuresAreTold) {
  TableFixture f(2);
  FakeHost host(f);
  // Set before the page is made, so the thumbnail column is there from the first layout and no
  // changed() is needed.
  host.thumbs = true;
  std::unique_ptr<QWidget> page(ShotTablePage::make(host));
  page->resize(1000, 600);
  page->show();
  QApplication::setActiveWindow(page.get());
  f.settle();
  ShotTableView *table = static_cast<ShotTablePage *>(page.get())->table();
  QStringList toasts;
  QObject receiver;
  AppBus::instance().observe(QStringLiteral("qvToast"), &receiver, [&](const QVariant &, const QVariantMap &info) {
    toasts << info.value(QStringLiteral("message")).toString();
  });
  // The name ends like a picture's but the content is plain text, so the failure comes from
  // reading the file and not from choosing it.
  const QString file = TestEnv::tempDir() + QStringLiteral("/not-a-picture.png");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("plain text");
  out.close();
  // The click must return with the chooser still open. One that ran its own event loop would hold
  // the test here, with nobody to answer it.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellRect(0, QStringLiteral("thumb")).center());
  QFileDialog *chooser = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) chooser = d;
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->labelText(QFileDialog::Accept), QStringLiteral("选择"));
  chooser->selectFile(file);
  // accept() is protected in QFileDialog, so it is called by name as a slot.
  QMetaObject::invokeMethod(chooser, "accept");
  // The failure may be reported after accept() has returned, so the wait keeps events running
  // until a toast arrives.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }));
  // Comparing the whole list also proves that one bad file causes a single toast, with a count of
  // 1.
  EXPECT_EQ(toasts, QStringList{QStringLiteral("1 张参考图没有上传成功，请检查网络后重试。")});
  // A failed intake must leave nothing behind: no shot still marked as uploading and no path added
  // to the shot.
  EXPECT_FALSE(table->uploadingShot());
  EXPECT_TRUE(f.shots[0]->allRefImagePaths().isEmpty());
}

}  // namespace
