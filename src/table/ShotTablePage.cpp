#include "table/ShotTablePage.h"

#include "backend/BackendClient.h"
#include "images/ReferenceImageIntake.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Preferences.h"
#include "shots/ShotAreaHost.h"
#include "table/ShotTableCard.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableView.h"

#include <QApplication>
#include <QShowEvent>
#include <QVBoxLayout>

class ShotTablePage::HostDelegate final : public ShotTableDelegate {
public:
  explicit HostDelegate(ShotTableHost &host) : m_host(host) {}
  void denied() override { m_host.denied(); }
  void selectShot(Shot *shot) override { m_host.setSelectedShot(shot); }
  void activeShotChanged(const std::optional<QUuid> &id) override { m_host.setActiveShotID(id); }
  void checkedChanged(const QSet<QUuid> &checked) override { m_host.setChecked(checked); }
  void openLightbox(Shot *shot, int index) override { m_host.openLightbox(shot, index); }
  bool canOpenReview() const override { return m_host.canOpenReview(); }
  QList<MenuEntry> rowMenu(Shot *shot) override { return m_host.shotMenuEntries(shot); }
  void revealColumns(const QList<ShotColumn> &columns) override { m_host.revealColumns(columns); }
  void hideColumn(const QString &columnID) override { m_host.hideColumn(columnID); }
  void columnOrderChanged(const QList<ShotColumn> &order) override { m_host.reorderVisibleColumns(order); }
  bool canAddCustomColumn() const override { return m_host.canAddCustomColumn(); }
  void addCustomColumn(const QString &type) override { m_host.addCustomColumn(type); }
  void renameCustomColumn(const QString &id, const QString &name) override { m_host.renameCustomColumn(id, name); }
  void deleteCustomColumn(const QString &id) override { m_host.deleteCustomColumn(id); }
  void editCustomOptions(const QString &id) override { m_host.editCustomOptions(id); }
  std::optional<QString> createCustomOption(const QString &id, const QString &name) override {
    return m_host.createCustomOption(id, name);
  }
  void pasteError(const QString &message) override { m_host.pasteError(message); }
  void revealConsumed(qint64 token) override { m_host.revealConsumed(token); }
  void pickImageFiles(Shot *, std::function<void(const QStringList &)> done) override {
    ReferenceImageIntake::pickReferenceImageFiles(QApplication::activeWindow(), std::move(done));
  }
  void openReview(Shot *shot) override {
    if (shot) AppBus::instance().post(QStringLiteral("qv.shot.openReview"), shot->remoteID());
  }
  void importImages(Shot *shot, const QStringList &files, std::function<void(int)> done) override {
    QPointer<Shot> target(shot);
    ModelContext *context = &m_host.context();
    [](QPointer<Shot> target, QStringList files, ModelContext *context, std::function<void(int)> done) -> QCoro::Task<> {
      int added = 0;
      if (target) {
        QCoro::Task<int> intake = ReferenceImageIntake::importReferenceImages(files, target, *context);
        added = co_await std::move(intake);
      }
      if (done) done(added);
    }(target, files, context, std::move(done));
  }
  void pasteImages(Shot *shot, const QMimeData *data, std::function<void(const QString &)> done) override {
    QPointer<Shot> target(shot);
    ModelContext *context = &m_host.context();
    // The clipboard's data is read before the first wait.
    [](QPointer<Shot> target, const QMimeData *data, ModelContext *context,
       std::function<void(const QString &)> done) -> QCoro::Task<> {
      const ReferenceImagePasteResult result =
          co_await ReferenceImageIntake::pasteReferenceImages(target, *context, data, backendClient());
      const QString message = ReferenceImageIntake::referenceImageErrorMessage(result).value_or(QString());
      if (done) done(message);
    }(target, data, context, std::move(done));
  }

private:
  ShotTableHost &m_host;
};

ShotTablePage::ShotTablePage(ShotTableHost &host, ThumbnailProvider *thumbnails, QWidget *parent)
    : QWidget(parent), m_host(host), m_delegate(std::make_unique<HostDelegate>(host)) {
  m_table = new ShotTableView(m_delegate.get(), thumbnails, nullptr);
  m_card = new ShotTableCard(m_table, this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_card);
  connect(&host, &ShotTableHost::changed, this, &ShotTablePage::refresh);
  refresh();
}

ShotTablePage::~ShotTablePage() = default;

void ShotTablePage::refresh() {
  // Hidden behind another page of the shot area: it reads the host again when it shows.
  for (const QWidget *w = this; w && !w->isWindow(); w = w->parentWidget())
    if (w->isHidden()) {
      m_stale = true;
      return;
    }
  m_stale = false;
  ShotTableInputs in;
  in.project = m_host.project();
  in.context = &m_host.context();
  in.shots = m_host.shots();
  in.columns = m_host.columns();
  in.showContent = m_host.showContent();
  in.showThumbnail = m_host.showThumbnail();
  in.customColumns = m_host.customColumns();
  in.arrangement = TableArrangement::load(m_host.arrangementScope());
  in.canEdit = m_host.canEdit();
  in.canStatus = m_host.canStatus();
  in.filterActive = m_host.filterActive();
  in.manageMode = m_host.manageMode();
  in.checked = m_host.checked();
  if (Shot *selected = m_host.selectedShot()) in.selectedID = selected->remoteID();
  in.activeShotID = m_host.activeShotID();
  if (const auto request = m_host.revealRequest())
    in.revealRequest = TableRevealRequest{request->shotID, request->token, request->focusTable};
  m_card->setCanAddColumn(m_host.canAddCustomColumn());
  m_table->setInputs(in);
  // A layout that is not current yet is laid out but not shown.
  m_card->setVisible(m_host.isLayoutCurrent());
}

void ShotTablePage::showEvent(QShowEvent *event) {
  if (m_stale && !event->spontaneous()) refresh();
  QWidget::showEvent(event);
}

QWidget *ShotTablePage::make(ShotTableHost &host) { return new ShotTablePage(host); }
