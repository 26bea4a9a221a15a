#pragma once

#include "export/BoardPDFExport.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class Preferences;
class QAbstractButton;
class Project;
class QLabel;
class QStackedLayout;
class SettingsButton;
class Shot;
class KitLabel;
class QVBoxLayout;

// "分享 / 交付": the export sheet of a project. Format cards, the settings of the chosen format
// with the board's page count, and the footer that starts the export or the print.
class ExportSheet final : public QWidget {
  Q_OBJECT
public:
  enum class Format { pdf, image, schedule, csv };
  enum class Layout { board, table };

  // `scopeShots`: the filtered shots being exported, or nothing for all ordered shots.
  ExportSheet(Project &project, std::optional<QList<Shot *>> scopeShots, bool printIntent, Preferences &prefs,
              QWidget *parent = nullptr);

  std::function<void()> onClose;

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
  // Last message shown (success or failure).
  QString statusText() const;

private:
  void rebuild();
  void startExport();
  void startPrint();
  void showStatus(const QString &text, bool error);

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
  SettingsButton *m_export = nullptr;
};
