#include "export/ExportSheet.h"

#include "export/BoardContent.h"
#include "export/ExportFiles.h"
#include "export/LongStoryboardImage.h"
#include "export/ShotCsvExport.h"
#include "export/SchedulePDF.h"
#include "export/ShareTab.h"
#include "export/ShotListPDF.h"
#include "model/ShootingScheduleGroup.h"
#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "sync/MembershipSync.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsSegmented.h"
#include "ui/SettingsToggle.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One format card: title and subtitle in a rounded frame; checked when chosen.
class FormatCard final : public QAbstractButton {
public:
  FormatCard(const QString &title, const QString &subtitle, QWidget *parent = nullptr)
      : QAbstractButton(parent), m_subtitle(subtitle) {
    setText(title);
    setCheckable(true);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setMinimumHeight(58);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
  }
  QSize sizeHint() const override { return {190, 58}; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor fill = Qt::transparent;
    if (isChecked()) fill = ThemeColors::color(ThemeColors::Role::fillSubtle, 0.7);
    else if (underMouse()) fill = ThemeColors::color(ThemeColors::Role::fillHover, 0.5);
    p.setBrush(fill);
    p.setPen(QPen(isChecked() ? ThemeColors::textPrimary() : ThemeColors::borderSoft(), isChecked() ? 1.5 : 1));
    p.drawRoundedRect(r, 10, 10);
    p.setPen(ThemeColors::textPrimary());
    p.setFont(qvFont(14, QFont::DemiBold));
    p.drawText(QRectF(12, 10, width() - 24, 20), Qt::AlignLeft | Qt::AlignVCenter, text());
    p.setPen(ThemeColors::textTertiary());
    p.setFont(qvFont(12));
    p.drawText(QRectF(12, 31, width() - 24, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(p.font()).elidedText(m_subtitle, Qt::ElideRight, width() - 24));
  }

private:
  QString m_subtitle;
};

const QString kFormatKey = QStringLiteral("qv.exportFormat");
const QString kLayoutKey = QStringLiteral("qv.pdfLayout");
const QString kDensityKey = QStringLiteral("qv.boardDensity");
const QString kProgressKey = QStringLiteral("qv.pdfIncludeProgress");

QString formatRaw(ExportSheet::Format f) {
  switch (f) {
    case ExportSheet::Format::pdf: return QStringLiteral("pdf");
    case ExportSheet::Format::image: return QStringLiteral("image");
    case ExportSheet::Format::schedule: return QStringLiteral("schedule");
    case ExportSheet::Format::csv: return QStringLiteral("csv");
  }
  return QStringLiteral("pdf");
}

}  // namespace

ExportSheet::ExportSheet(Project &project, std::optional<QList<Shot *>> scopeShots, bool printIntent, Preferences &prefs,
                         QWidget *parent)
    : QWidget(parent), m_project(project), m_scope(std::move(scopeShots)), m_printIntent(printIntent), m_prefs(prefs) {
  const QString format = prefs.stringValue(kFormatKey).value_or(QStringLiteral("pdf"));
  for (Format f : {Format::pdf, Format::image, Format::schedule, Format::csv})
    if (formatRaw(f) == format) m_format = f;
  if (printIntent) m_format = Format::pdf;
  m_layout = prefs.stringValue(kLayoutKey).value_or(QString()) == QLatin1String("table") && !printIntent ? Layout::table
                                                                                                        : Layout::board;
  m_density = boardGridDensityFromRaw(prefs.stringValue(kDensityKey).value_or(QString())).value_or(BoardGridDensity::threeByTwo);
  m_includeProgress = prefs.boolValue(kProgressKey).value_or(true);
  const double ratio = boardAspectRatio(project.orientationRawValue());
  m_orientation = ratio < 1 ? BoardPageOrientation::portrait : BoardPageOrientation::landscape;

  setFixedWidth(520);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(new SheetHeader(qvtr("分享 / 交付"), project.name(), [this] {
    if (onClose) onClose();
  }));
  m_tabHost = new QWidget;
  auto *tabRow = new QVBoxLayout(m_tabHost);
  tabRow->setContentsMargins(24, 12, 24, 0);
  m_tabs = new SettingsSegmented({{int(Tab::exportFiles), qvtr("导出文件")}, {int(Tab::share), qvtr("分享链接")}},
                                 int(m_tab));
  m_tabs->setAccessibleName(qvtr("分享 / 交付"));
  m_tabs->onSelectionChanged = [this](const QVariant &v) { setTab(Tab(v.toInt())); };
  tabRow->addWidget(m_tabs);
  m_tabHost->hide();
  outer->addWidget(m_tabHost);
  auto *body = new QWidget;
  m_exportBody = body;
  auto *bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(24, 18, 24, 18);
  bodyLayout->setSpacing(18);
  auto *grid = new QGridLayout;
  grid->setSpacing(10);
  const std::tuple<Format, const char *, const char *> cards[] = {
      {Format::pdf, QV_TR_NOOP("PDF 分镜"), QV_TR_NOOP("A4 分页，分镜板 / 分镜表")},
      {Format::image, QV_TR_NOOP("长图"), QV_TR_NOOP("一整张图，发微信 / 群聊")},
      {Format::schedule, QV_TR_NOOP("拍摄计划 PDF"), QV_TR_NOOP("按场景分组，给现场 / 制片")},
      {Format::csv, QV_TR_NOOP("CSV 表格"), QV_TR_NOOP("用 Excel / Numbers 打开")}};
  int i = 0;
  for (const auto &[f, title, subtitle] : cards) {
    auto *card = new FormatCard(qvtr(title), qvtr(subtitle));
    const Format chosen = f;
    connect(card, &QAbstractButton::clicked, this, [this, chosen] { setFormat(chosen); });
    grid->addWidget(card, i / 2, i % 2);
    m_cards << card;
    ++i;
  }
  bodyLayout->addLayout(grid);
  auto *settingsHost = new QWidget;
  m_settings = new QVBoxLayout(settingsHost);
  m_settings->setContentsMargins(0, 0, 0, 0);
  m_settings->setSpacing(0);
  bodyLayout->addWidget(settingsHost);
  bodyLayout->addStretch(1);
  outer->addWidget(body, 1);
  m_status = new KitLabel(QString(), qvFont(12.5), ThemeColors::Role::textSecondary);
  m_status->setWordWrap(true);
  m_status->setContentsMargins(24, 0, 24, 8);
  m_status->hide();
  outer->addWidget(m_status);

  m_summary = new KitLabel(QString(), qvFont(12.5), ThemeColors::Role::textTertiary);
  m_print = new SettingsButton(qvtr("打印"), QStringLiteral("printer"), printIntent);
  connect(m_print, &QAbstractButton::clicked, this, &ExportSheet::startPrint);
  m_export = new SettingsButton(exportButtonTitle(), QString(), !printIntent);
  connect(m_export, &QAbstractButton::clicked, this, &ExportSheet::startExport);
  m_review = new SettingsButton(qvtr("客户审阅"), QString(), false);
  m_review->hide();
  connect(m_review, &QAbstractButton::clicked, this, [this] {
    if (m_openReview) m_openReview();
  });
  m_footer = new SheetFooter({m_summary, m_review, m_print, m_export});
  outer->addWidget(m_footer);
  rebuild();
}

void ExportSheet::enableSharing(std::optional<QString> userID, ModelContext &context, BackendClient &client) {
  if (m_sharing) return;
  m_sharing = true;
  m_userID = std::move(userID);
  ShareTab::Hooks hooks;
  QPointer<ExportSheet> self(this);
  hooks.canManage = [self] { return self && self->canManageSharing(); };
  hooks.toast = [self](const QString &text) {
    if (self) self->showToast(text);
  };
  hooks.openReview = [self] {
    if (self && self->m_openReview) self->m_openReview();
  };
  m_shareTab = new ShareTab(m_project, client, m_prefs, std::move(hooks));
  m_shareTab->setContentsMargins(24, 18, 24, 18);
  m_shareTab->hide();
  auto *outer = static_cast<QVBoxLayout *>(QWidget::layout());
  outer->insertWidget(outer->indexOf(m_exportBody) + 1, m_shareTab, 1);
  refreshTabs();
  loadPermission(context, client);
}

QCoro::Task<> ExportSheet::loadPermission(ModelContext &context, BackendClient &client) {
  QPointer<ExportSheet> self(this);
  QPointer<Project> project(&m_project);
  const PermissionLevel level = co_await MembershipSync::fetchPermission(project, context, client);
  if (!self) co_return;
  self->m_syncedPermission = level;
  self->refreshTabs();
}

bool ExportSheet::canManageSharing() const {
  if (!m_sharing) return false;
  if (m_project.isOwned(m_userID)) return true;
  if (m_syncedPermission) return *m_syncedPermission == PermissionLevel::projectAdmin;
  return m_project.accessLevel(m_userID) == PermissionLevel::projectAdmin;
}

bool ExportSheet::showsShareTab() const { return m_tab == Tab::share && canManageSharing(); }

QWidget *ExportSheet::tabSwitch() const { return m_tabHost; }

void ExportSheet::setTab(Tab tab) {
  m_tab = tab;
  if (m_tabs->selection().toInt() != int(tab)) m_tabs->setSelection(int(tab));
  refreshTabs();
}

void ExportSheet::refreshTabs() {
  const bool manage = canManageSharing();
  const bool share = showsShareTab();
  const bool wasShown = m_shareTab && !m_shareTab->isHidden();
  m_tabHost->setVisible(manage);
  m_exportBody->setVisible(!share);
  m_footer->setVisible(!share);
  if (!m_shareTab) return;
  m_shareTab->setVisible(share);
  // The link's state is read each time the tab comes into view.
  if (share && !wasShown) m_shareTab->loadShareStatus();
}

void ExportSheet::showToast(const QString &text, bool error) {
  if (text.isEmpty()) {
    m_status->clear();
    m_status->hide();
    return;
  }
  m_status->setText(text);
  m_status->setRole(error ? ThemeColors::Role::danger : ThemeColors::Role::textSecondary);
  m_status->show();
  // Clears whatever message shows by then.
  QTimer::singleShot(2200, m_status, [label = m_status] {
    label->clear();
    label->hide();
  });
}

void ExportSheet::setClientReview(std::function<void()> open) {
  m_openReview = std::move(open);
  m_review->setVisible(bool(m_openReview));
}

QList<Shot *> ExportSheet::shotsInScope() const { return m_scope ? *m_scope : m_project.orderedShots(); }

void ExportSheet::setFormat(Format format) {
  m_format = format;
  m_prefs.setValue(kFormatKey, formatRaw(format));
  rebuild();
}

void ExportSheet::setLayout(Layout layout) {
  m_layout = layout;
  m_prefs.setValue(kLayoutKey, layout == Layout::table ? QStringLiteral("table") : QStringLiteral("board"));
  rebuild();
}

void ExportSheet::setDensity(BoardGridDensity density) {
  m_density = density;
  m_prefs.setValue(kDensityKey, rawValue(density));
  rebuild();
}

void ExportSheet::setOrientation(BoardPageOrientation orientation) {
  m_orientation = orientation;
  rebuild();
}

void ExportSheet::setIncludeProgress(bool on) {
  m_includeProgress = on;
  m_prefs.setValue(kProgressKey, on);
  rebuild();
}

void ExportSheet::setAllReferences(bool on) {
  m_allRefs = on;
  rebuild();
}

BoardExportOptions ExportSheet::boardOptions() const { return {m_density, m_orientation, m_includeProgress, m_allRefs}; }

StoryboardBoardRenderer ExportSheet::preparedBoard() const {
  const QList<Shot *> shots = shotsInScope();
  const std::optional<QString> scope = m_scope ? std::optional<QString>(qvtr("筛选结果")) : std::nullopt;
  const BoardSheetSummary summary = BoardSheetSummary::make(m_project, shots, scope, QDateTime::currentDateTime());
  QList<BoardShotSnapshot> snapshots;
  const auto columns = m_project.activeCustomColumns();
  for (const Shot *s : shots)
    snapshots << BoardShotSnapshot::make(*s, columns, int(BoardExport::referencePaths(*s, true).size()));
  return BoardPDFExport::prepare(summary, snapshots, BoardExport::loadReferenceThumbnails(shots, m_allRefs),
                                 boardOptions());
}

int ExportSheet::estimatedPageCount() const {
  const QList<Shot *> shots = shotsInScope();
  const std::optional<QString> scope = m_scope ? std::optional<QString>(qvtr("筛选结果")) : std::nullopt;
  const BoardSheetSummary summary = BoardSheetSummary::make(m_project, shots, scope, QDateTime::currentDateTime());
  QList<BoardShotSnapshot> snapshots;
  for (const Shot *s : shots) {
    BoardShotSnapshot snap;
    snap.referenceCount = int(BoardExport::referencePaths(*s, true).size());
    snapshots << snap;
  }
  return BoardPDFExport::prepare(summary, snapshots, {}, boardOptions()).layout.pageCount();
}

QString ExportSheet::suggestedFileName() const {
  const QString name = ExportFiles::sanitizedFileName(m_project.name(), QStringLiteral("project"));
  switch (m_format) {
    case Format::pdf: return name + (m_layout == Layout::board ? qvtr("-分镜板.pdf") : qvtr("-分镜表.pdf"));
    case Format::image: return name + qvtr("-分镜.png");
    case Format::schedule: return SchedulePDF::fileName(m_project);
    case Format::csv: return name + qvtr("-分镜表.csv");
  }
  return name;
}

QString ExportSheet::footerSummary() const {
  if (m_format == Format::pdf && m_layout == Layout::board)
    return qvtr("A4 %@ · 共 %lld 页", m_orientation == BoardPageOrientation::landscape ? qvtr("横向") : qvtr("纵向"),
                qint64(estimatedPageCount()));
  const QString scope = m_scope ? qvtr("筛选结果") : qvtr("全部");
  return qvtr("%@ %lld 个镜头", scope, qint64(shotsInScope().size()));
}

QString ExportSheet::exportButtonTitle() const {
  switch (m_format) {
    case Format::pdf: return m_layout == Layout::board ? qvtr("导出分镜板 PDF") : qvtr("导出 PDF 分镜表");
    case Format::image: return qvtr("导出长图");
    case Format::schedule: return qvtr("导出拍摄计划 PDF");
    case Format::csv: return qvtr("导出 CSV 表格");
  }
  return {};
}

std::optional<QString> ExportSheet::exportTo(const QString &path) {
  const QList<Shot *> shots = shotsInScope();
  const std::optional<QString> scope = m_scope ? std::optional<QString>(qvtr("筛选结果")) : std::nullopt;
  std::optional<QByteArray> bytes;
  QString failure;
  switch (m_format) {
    case Format::pdf:
      if (m_layout == Layout::board) {
        const StoryboardBoardRenderer board = preparedBoard();
        bytes = pdfdoc::write(boardPageSize(m_orientation), board.summary.projectName, board.layout.pageCount(),
                              [&](int page, QPainter &p) { board.drawPage(page, p); });
        failure = qvtr("分镜板生成失败，请重试");
      } else {
        ShotListPDF::Pictures pictures;
        for (const Shot *s : shots) {
          QList<std::optional<QImage>> list;
          for (const QString &path : BoardExport::referencePaths(*s, m_allRefs))
            list << decodeReferenceImage(s->remoteID(), path, 2000);
          pictures.insert(s->remoteID(), list);
        }
        bytes = ShotListPDF::makeData(ShotListPDF::inputOf(m_project, shots, pictures, scope, m_includeProgress,
                                                           QDateTime::currentDateTime()));
        failure = qvtr("PDF 生成失败，请重试");
      }
      break;
    case Format::image: {
      QHash<QUuid, QList<QImage>> images;
      for (const Shot *s : shots) {
        QList<QImage> list;
        for (const QString &path : BoardExport::referencePaths(*s, m_allRefs).mid(0, m_allRefs ? 1000 : 1))
          if (auto img = decodeReferenceImage(s->remoteID(), path, 0)) list << *img;
        images.insert(s->remoteID(), list);
      }
      bytes = LongStoryboardImage::exportLongImage(LongStoryboardImage::inputOf(m_project, shots, images));
      failure = qvtr("长图生成失败，请重试");
      break;
    }
    case Format::schedule: {
      // Rendered in a private temporary folder, then put in place; an existing file stays when
      // the rendering fails.
      const QStringList order = ShootingScheduleGroup::savedSceneOrder(m_project.remoteID(), m_prefs);
      const auto error = ExportFiles::produceAndCopy(path, SchedulePDF::fileName(m_project), [&](const QString &temp) {
        const auto pdf = SchedulePDF::makePDF(m_project, order);
        return pdf && !ExportFiles::writeFile(temp, *pdf);
      });
      return error ? std::optional<QString>(qvtr("拍摄计划 PDF 生成失败，请重试")) : std::nullopt;
    }
    case Format::csv: bytes = ShotCsvExport::exportShotsCSV(m_project, shots); break;
  }
  if (!bytes) return failure;
  return ExportFiles::writeFile(path, *bytes);
}

QString ExportSheet::statusText() const { return m_status->text(); }

void ExportSheet::startExport() {
  const QString filter = m_format == Format::csv ? QStringLiteral("CSV (*.csv)")
                         : m_format == Format::image ? QStringLiteral("PNG (*.png)")
                                                     : QStringLiteral("PDF (*.pdf)");
  QPointer<ExportSheet> self(this);
  ExportFiles::chooseDestination(this, suggestedFileName(), filter, [self](const QString &path) {
    if (!self) return;
    self->m_export->setBusy(true);
    const auto error = self->exportTo(path);
    self->m_export->setBusy(false);
    if (error) self->showToast(*error, true);
    else self->showToast(self->m_format == Format::pdf && self->m_layout == Layout::board ? qvtr("分镜板 PDF 已导出")
                                                                                            : qvtr("已导出"),
                          false);
  });
}

void ExportSheet::startPrint() {
  if (!BoardPDFExport::printBoard(preparedBoard(), m_project.name(), this)) showToast(qvtr("分镜板生成失败，请重试"), true);
}

void ExportSheet::rebuild() {
  for (int i = 0; i < m_cards.size(); ++i) m_cards[i]->setChecked(i == int(m_format));
  while (auto *item = m_settings->takeAt(0)) {
    if (QWidget *w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  auto *heading = new KitLabel(qvtr("导出设置"), qvFont(13, QFont::DemiBold), ThemeColors::Role::textSecondary);
  if (m_format == Format::csv || m_format == Format::schedule) {
    auto *note = new KitLabel(m_format == Format::csv ? qvtr("导出全部镜头字段与自定义列，可直接用 Excel / Numbers 打开。")
                                                      : qvtr("按场景分组并合计预估时长，A4 分页适合现场通告与制片统筹。"),
                              qvFont(12.5), ThemeColors::Role::textTertiary);
    note->setWordWrap(true);
    m_settings->addWidget(note);
    delete heading;
  } else {
    m_settings->addWidget(heading);
    auto addToggle = [this](const QString &title, const QString &detail, bool on, bool last, auto setter) {
      auto *toggle = new SettingsToggle(on);
      toggle->setAccessibleName(title);
      connect(toggle, &QAbstractButton::toggled, this, [this, setter](bool v) { (this->*setter)(v); });
      m_settings->addWidget(new SettingsRow(title, toggle, SettingsRow::detailText(detail), last));
    };
    if (m_format == Format::pdf) {
      auto *layout = new SettingsSegmented({{int(Layout::board), qvtr("分镜板")}, {int(Layout::table), qvtr("分镜表")}},
                                           int(m_layout));
      layout->setAccessibleName(qvtr("版式"));
      layout->onSelectionChanged = [this](const QVariant &v) { setLayout(Layout(v.toInt())); };
      const QString detail = m_layout == Layout::board ? qvtr("网格卡片 · A4 共 %lld 页", qint64(estimatedPageCount()))
                                                        : qvtr("表格清单 · 适合发客户审阅");
      m_settings->addWidget(new SettingsRow(qvtr("版式"), layout, SettingsRow::detailText(detail)));
      if (m_layout == Layout::board) {
        auto *density = new SettingsSegmented({{int(BoardGridDensity::twoByTwo), QStringLiteral("2×2")},
                                               {int(BoardGridDensity::threeByTwo), QStringLiteral("3×2")},
                                               {int(BoardGridDensity::threeByThree), QStringLiteral("3×3")}},
                                              int(m_density));
        density->setAccessibleName(qvtr("网格密度"));
        density->onSelectionChanged = [this](const QVariant &v) { setDensity(BoardGridDensity(v.toInt())); };
        m_settings->addWidget(new SettingsRow(qvtr("网格密度"), density));
        auto *orientation = new SettingsSegmented({{int(BoardPageOrientation::landscape), qvtr("横向")},
                                                   {int(BoardPageOrientation::portrait), qvtr("纵向")}},
                                                  int(m_orientation));
        orientation->setAccessibleName(qvtr("纸张方向"));
        orientation->onSelectionChanged = [this](const QVariant &v) { setOrientation(BoardPageOrientation(v.toInt())); };
        const QString ratio = ratioLabel(projectOrientationOrLandscape(m_project.orientationRawValue()));
        const bool recommendedLandscape = boardAspectRatio(m_project.orientationRawValue()) >= 1;
        const bool isRecommended = recommendedLandscape == (m_orientation == BoardPageOrientation::landscape);
        const QString hint = isRecommended ? qvtr("已按 %@ 推荐", ratio)
                                           : (recommendedLandscape ? qvtr("项目画幅 %@，推荐横向", ratio)
                                                                   : qvtr("项目画幅 %@，推荐纵向", ratio));
        m_settings->addWidget(new SettingsRow(qvtr("纸张方向"), orientation, SettingsRow::detailText(hint)));
      }
      addToggle(qvtr("包含项目进度"), qvtr("首页显示拍摄进度，发给客户时可关闭"), m_includeProgress, false,
                &ExportSheet::setIncludeProgress);
      addToggle(qvtr("全部参考图"),
                m_layout == Layout::board ? qvtr("其余参考图按续卡跟排印出，关闭仅导封面") : qvtr("逐图续排所有参考图，关闭仅导封面"),
                m_allRefs, true, &ExportSheet::setAllReferences);
    } else {
      addToggle(qvtr("全部参考图"), qvtr("带上所有参考图，关闭仅导封面"), m_allRefs, true, &ExportSheet::setAllReferences);
    }
  }
  const bool boardPdf = m_format == Format::pdf && m_layout == Layout::board;
  m_print->setVisible(boardPdf);
  m_export->setText(exportButtonTitle());
  m_export->setAccessibleName(exportButtonTitle());
  m_summary->setText(footerSummary());
  const bool any = !shotsInScope().isEmpty();
  m_print->setEnabled(any);
  m_export->setEnabled(any);
}
