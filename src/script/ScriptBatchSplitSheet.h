#pragma once

#include "codec/ScriptBatchSplit.h"
#include "script/BatchSplitRequest.h"
#include "ui/MenuEntry.h"

#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ModelContext;
class Project;
class ScriptDraftSession;
class Shot;

// The batch split sheet: a script (one of the project's documents, or text pasted or imported
// here) cut into proposed shots while the text, the split mode or the duration option change;
// the user toggles and merges the drafts and generates the shots as one undoable step ("从脚本拆镜"),
// optionally keeping pasted text as a new script document. Failures stay inline in the footer
// with a retry that never creates the shots twice. The created shots reach `onGenerated` once,
// when the sheet goes away (or closes itself). Shown by the shot area as an in-window sheet with
// backdrop dismissal off. Main thread only.
class ScriptBatchSplitSheet final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWidth = 880;
  static constexpr int kPreviewDelayMs = 160;  // pause in typing before a paste re-splits

  // Where the text comes from: a document row's id, or nothing for the pasted text.
  struct Source {
    std::optional<QUuid> document;
    bool isPaste() const { return !document; }
    bool operator==(const Source &) const = default;
  };

  ScriptBatchSplitSheet(Project *project, ModelContext &context, bool demoMode, const BatchSplitRequest &request,
                        std::function<void(const QList<Shot *> &)> onGenerated, QWidget *parent = nullptr);
  ~ScriptBatchSplitSheet() override;

  // Height for a window whose content area is `contentHeight` high (none: 620): 80 below it, at
  // most 620, at least 440.
  static int sheetHeight(std::optional<int> contentHeight);

  // Chooses the source, title and mode and splits at once; runs once (also called on first show).
  void prepareOnAppear();

  // State.
  Source source() const;
  QString pasteText() const;
  ScriptSplitMode mode() const;
  bool estimate() const;
  QString docTitle() const;
  bool saveAsDocument() const;
  const QList<ScriptShotDraft> &drafts() const;
  bool working() const;
  const std::optional<QList<Shot *>> &createdShots() const;
  std::optional<QUuid> savedScriptID() const;
  std::optional<QString> failure() const;
  std::optional<QString> importError() const;
  int splitRuns() const;           // splits performed so far (tests)
  bool previewPending() const;     // a paste edit waits for its pause

  // What the user does (the views call these).
  void setPasteText(const QString &text);
  void setMode(ScriptSplitMode mode);
  void setEstimate(bool on);
  void setDocTitle(const QString &title);
  void selectSource(const Source &source);
  void toggleSaveAsDocument();
  void importFile();
  void toggleDraft(const QString &id);
  void mergeDraft(const QString &id);
  void startGenerate();
  void closeIfIdle();
  void clearImportError();
  // Hands createdShots to onGenerated once (also run when the sheet is destroyed).
  void reportCreatedShots();

  // Derived values.
  QString sourceText() const;
  QString sourceTitle() const;
  QList<MenuEntry> sourceMenuEntries();
  QString defaultDocumentTitle() const;
  bool shouldSaveDocument() const;
  QList<std::optional<QString>> previewShotNumbers() const;
  QString selectionSummaryText() const;
  bool canGenerate() const;
  QString generateButtonTitle() const;

protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Parts;
  void followWindowHeight();
  void schedulePreview();
  void runPreview();
  void finishGenerate();
  bool generateShots();
  ScriptDraftSession *session() const;
  void refresh();
  void rebuildRows();
  void buildViews();
  QWidget *buildHeader();
  QWidget *buildOptionBar();
  QWidget *buildPasteColumn();
  QWidget *buildFooter();
  std::unique_ptr<Parts> d;
};
