#pragma once

#include "export/BoardPDFExport.h"
#include "export/LongStoryboardImage.h"
#include "model/PermissionLevel.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;
class ProductEventTracker;
class ExportStatusPill;
class Preferences;
class SettingsSegmented;
class SheetHeader;
class ShareTab;
class AlertRequest;
class QAbstractButton;
class Project;
class QLabel;
class QStackedLayout;
class SettingsButton;
class Shot;
class KitLabel;
class QVBoxLayout;

// "分享 / 交付": the export sheet of a project. Format cards, the settings of the chosen format
// with the board's page count, and the footer that starts the export or the print; for the
// project's owner and admins a second tab with the share links (`ShareTab`).
class ExportSheet final : public QWidget {
  Q_OBJECT
public:
  enum class Format { pdf, image, schedule, csv };
  enum class Layout { board, table };
  enum class Tab { exportFiles, share };

  // `scopeShots`: the filtered shots being exported, or nothing for all ordered shots.
  ExportSheet(Project &project, std::optional<QList<Shot *>> scopeShots, bool printIntent, Preferences &prefs,
              QWidget *parent = nullptr);

  std::function<void()> onClose;
  // What the share tab's client review "打开" opens (the comments folder's sheet).
  void setClientReview(std::function<void()> open);
  // Turns on the share tab's rules for the signed-in user (none without a session) and fetches
  // the user's level on the project; until it answers the local membership decides.
  void enableSharing(std::optional<QString> userID, ModelContext &context, BackendClient &client);
  // The owner (a project without an owner counts as owned) or a project admin.
  bool canManageSharing() const;
  std::optional<PermissionLevel> syncedPermission() const { return m_syncedPermission; }
  Tab tab() const { return m_tab; }
  void setTab(Tab tab);
  // The share tab is what shows: chosen and allowed.
  bool showsShareTab() const;
  ShareTab *shareTab() const { return m_shareTab; }
  QWidget *tabSwitch() const;

  Format format() const { return m_format; }
  void setFormat(Format format);
  Layout layout() const { return m_layout; }
  void setLayout(Layout layout);
  void setDensity(BoardGridDensity density);
  void setOrientation(BoardPageOrientation orientation);
  void setIncludeProgress(bool on);
  void setAllReferences(bool on);
  BoardExportOptions boardOptions() const;
  int estimatedPageCount() const;
  QList<Shot *> shotsInScope() const;
  QString suggestedFileName() const;
  QString footerSummary() const;
  QString exportButtonTitle() const;

  // Produces the chosen export and writes it to the path; the failure text, or nothing.
  std::optional<QString> exportTo(const QString &path);
  // The board's renderer value for printing.
  StoryboardBoardRenderer preparedBoard() const;
  // The message showing (success or failure); cleared 2.2 s after it was shown, together with
  // whatever message shows by then.
  QString statusText() const;
  void showToast(const QString &text);
  void announceWritten(const QString &path);
  // What a running export or print produces ("分镜板 PDF", ...); nothing while none runs.
  std::optional<QString> exporting() const { return m_exporting; }
  // The pill over the sheet: the running export, else the message.
  QWidget *statusPill() const;

  // The runs behind the footer's buttons. Each returns at once; the rendering runs on a worker
  // thread from values copied off the model, so the generating pill turns meanwhile.
  void startExport();
  void runBoardPrint();
  void runBoardPDFExport();
  void runShotListPDFExport();
  void runLongImageExport();
  void runSchedulePDFExport();
  void runCSVExport();

  // Where usage events go; the shared tracker unless set.
  void setEventTracker(ProductEventTracker *tracker) { m_events = tracker; }
  // Asks for a destination and calls back with it, not at all when cancelled; the file dialog
  // unless set.
  std::function<void(const QString &suggestedName, const QString &filter, std::function<void(const QString &)> onChoose)>
      chooseDestination;
  // Hands the board to the print panel; false when printing failed.
  std::function<bool(const StoryboardBoardRenderer &board, const QString &jobTitle)> printBoard;

signals:
  // A run has finished (written, printed, failed or handed to the save dialog).
  void runFinished();

private:
  void rebuild();
  std::function<void()> m_openReview;
  void recordExportEvent(const QString &format);
  void setExporting(std::optional<QString> label);
  void choose(const QString &suggestedName, const QString &filter, std::function<void(const QString &)> onChoose);
  // Runs `work` on the event loop once the pill has been drawn.
  void later(std::function<void()> work);
  // The rendering of an export as work for any thread: the model is read now, pictures are
  // decoded and pages drawn when the work runs.
  using RenderJob = std::function<std::optional<QByteArray>()>;
  RenderJob renderJob(Format format, Layout layout) const;
  std::optional<QString> exportBytesTo(const QString &path, const std::optional<QByteArray> &bytes);
  // The long image's input with its pictures listed, made on the thread that calls it.
  // With `readableOnly`, only the pictures there are to draw; without, every listed one (the
  // height before any is fetched).
  std::function<LongStoryboardImage::Input()> longImageInput(bool readableOnly = true) const;
  void renderLongImage();
  // The "长图太高" alert for an image `height` pixels high; confirmed, `proceed` runs.
  void warnTallLongImage(int height, std::function<void()> proceed);
  AlertRequest *m_alert = nullptr;
  // The board's renderer as work for any thread.
  std::function<StoryboardBoardRenderer()> boardJob() const;
  // Runs the job on the thread pool; `done` gets the bytes on this thread while the sheet exists.
  void renderAway(RenderJob job, std::function<void(std::optional<QByteArray>)> done);
  // A PDF of the board or the shot list written to a path as its pages are drawn, as work for any
  // thread; false when no file was written.
  using FileJob = std::function<bool(const QString &path)>;
  FileJob pdfJob(Layout layout) const;
  // Runs the job on the thread pool; `done` hears whether the file was written, on this thread while
  // the sheet exists.
  void writeAway(FileJob job, const QString &path, std::function<void(bool)> done);
  // Puts rendered schedule bytes in place through a private temporary folder.
  bool placeSchedule(const QString &path, const std::optional<QByteArray> &pdf);
  QString fileNameFor(Format format, Layout layout) const;
  void placePill();
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  QString headerSubtitle() const;
  void keyPressEvent(QKeyEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  // The footer's prominent button: busy while an export runs, pressed by Return.
  SettingsButton *defaultButton() const;
  void refreshTabs();
  QCoro::Task<> loadPermission(ModelContext &context, BackendClient &client);

  Project &m_project;
  std::optional<QList<Shot *>> m_scope;
  bool m_printIntent;
  Preferences &m_prefs;
  Format m_format = Format::pdf;
  Layout m_layout = Layout::board;
  BoardGridDensity m_density = BoardGridDensity::threeByTwo;
  BoardPageOrientation m_orientation = BoardPageOrientation::landscape;
  bool m_includeProgress = true;
  bool m_allRefs = false;
  QVBoxLayout *m_settings = nullptr;
  QList<QPointer<QWidget>> m_boardRows;  // density and orientation, while the board layout shows them
  bool m_fadeInBoardRows = false;
  QList<QAbstractButton *> m_cards;
  KitLabel *m_summary = nullptr;
  ExportStatusPill *m_pill = nullptr;
  QString m_toast;
  std::optional<QString> m_exporting;
  QPointer<QWidget> m_focusBeforeRun;  // the control that had the keys when the run started
  ProductEventTracker *m_events = nullptr;
  BackendClient *m_client = nullptr;  // the sharing client; the shared one unless set
  QWidget *m_cardGrid = nullptr;
  QWidget *m_settingsHost = nullptr;
  QVBoxLayout *m_scrollColumn = nullptr;
  SettingsButton *m_print = nullptr;
  SettingsButton *m_export = nullptr;  // the board PDF
  SettingsButton *m_single = nullptr;  // every other format
  SheetHeader *m_header = nullptr;
  QWidget *m_tabHost = nullptr;
  SettingsSegmented *m_tabs = nullptr;
  QWidget *m_exportBody = nullptr;
  QWidget *m_footer = nullptr;
  ShareTab *m_shareTab = nullptr;
  Tab m_tab = Tab::exportFiles;
  bool m_sharing = false;
  std::optional<QString> m_userID;
  std::optional<PermissionLevel> m_syncedPermission;
};
