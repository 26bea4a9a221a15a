#pragma once

#include "export/BoardPDFExport.h"
#include "model/PermissionLevel.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;
class Preferences;
class SettingsSegmented;
class ShareTab;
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
  // The entry to client review (the comments folder's sheet); hidden while unset.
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
  // The message showing (success or failure); cleared 2.2 s after the last one was shown.
  QString statusText() const;
  void showToast(const QString &text, bool error = false);

private:
  void rebuild();
  std::function<void()> m_openReview;
  void startExport();
  void startPrint();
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
  QList<QAbstractButton *> m_cards;
  KitLabel *m_summary = nullptr;
  KitLabel *m_status = nullptr;
  SettingsButton *m_print = nullptr;
  SettingsButton *m_review = nullptr;
  SettingsButton *m_export = nullptr;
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
