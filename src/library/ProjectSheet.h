#pragma once

#include "import/FeishuImportSheet.h"
#include "import/StoryboardTableImport.h"
#include "library/ProjectSave.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class AlertRequest;
class BackendClient;
class DateField;
class DialogPrimaryButton;
class KitLabel;
class ModelContext;
class Project;
class QAbstractButton;
class QStackedWidget;
class RatioViewfinder;
class Shot;
class TextField;

// The sheet that creates a project or edits one: "新建项目" (seed choices and the form),
// "编辑项目" (tabs "项目信息" and "权限") or "项目权限" (the members panel only). A save writes the
// local store at once, then pushes the project and its shots in a task that outlives the sheet.
// A refused save shows "无法保存" with its message and keeps everything typed.
class ProjectSheet final : public QWidget {
  Q_OBJECT
public:
  enum class Tab { info, visibility };

  struct Services {
    ModelContext &context;
    BackendClient &client;
    // The signed-in user now; none when signed out.
    std::function<std::optional<QUuid>()> currentUser;
    // Builds the members and visibility panel of a project (the members folder's); unset: the
    // permission tab is left out and the permission mode shows an empty panel.
    std::function<QWidget *(Project *, ModelContext &)> membersPanel = {};
    // Opens the storyboard table import and hands its rows to `apply`; unset: "导入分镜表" is hidden.
    std::function<void(QWidget *sheet, std::function<void(QList<StoryboardTableImport::Row>)> apply)> openTableImport =
        {};
    // Opens the online-document and Office file import and hands its result to `apply`; unset:
    // "从飞书导入" is hidden.
    std::function<void(QWidget *sheet, std::function<void(FeishuImportSheet::Result)> apply)> openFeishuImport = {};
    // Takes each new shot's image files in (shots in row order) once the project and its shots
    // were pushed; the import's folder is removed after it.
    std::function<QCoro::Task<>(QList<QPointer<Shot>> shots, QList<QStringList> images)> importImages = {};
  };

  ProjectSheet(Services services, Project *editing, bool startOnPermission, std::function<void(Project *)> onCreated,
               QWidget *parent = nullptr);
  ~ProjectSheet() override;

  // Seeds.
  void loadExample();
  void applyTableImport(const QList<StoryboardTableImport::Row> &rows);
  void applyFeishuImport(const FeishuImportSheet::Result &result);
  const QList<StoryboardTableImport::Row> &importedRows() const { return m_rows; }
  const QList<QStringList> &importedImages() const { return m_images; }
  QString summaryText() const;

  // The form.
  ProjectForm form() const;
  void setName(const QString &name);
  void setType(ProjectType type);
  void setOrientation(ProjectOrientation orientation);
  bool canSave() const;
  bool isSaving() const { return m_saving; }
  std::optional<QString> saveError() const { return m_saveError; }

  // The primary button's action (save, or close in the permission mode).
  void primary();
  void close();

  // The permission panel's height: min(H − 220, 440), at least 240, for a window content height
  // H; 440 without a window.
  static int scrollHeight(std::optional<int> windowContentHeight);

  QString title() const;
  QString primaryTitle() const;
  Tab tab() const { return m_tab; }
  void setTab(Tab tab);
  bool hasTabBar() const;
  bool showsSeeds() const;

  TextField *nameField() const { return m_name; }
  TextField *clientField() const { return m_client; }
  DialogPrimaryButton *primaryButton() const { return m_primary; }
  RatioViewfinder *viewfinder() const { return m_viewfinder; }
  QAbstractButton *exampleButton() const { return m_example; }
  QAbstractButton *tableImportButton() const { return m_tableImport; }
  QAbstractButton *feishuImportButton() const { return m_feishuImport; }
  QList<QAbstractButton *> typeSegments() const { return m_typeButtons; }
  QList<QAbstractButton *> ratioChips() const { return m_ratioButtons; }

protected:
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void save();
  void refresh();
  void showError(const QString &message);

  Services m_services;
  QPointer<Project> m_editing;
  bool m_startOnPermission;
  std::function<void(Project *)> m_onCreated;

  ProjectForm m_form;
  QList<StoryboardTableImport::Row> m_rows;
  QList<QStringList> m_images;
  QString m_importFolder;  // the held images' folder until a save hands it on
  std::optional<QString> m_saveError;
  bool m_saving = false;
  Tab m_tab = Tab::info;

  QWidget *m_tabBar = nullptr;
  QList<QAbstractButton *> m_tabButtons;
  QStackedWidget *m_stack = nullptr;
  QWidget *m_formPage = nullptr;
  QWidget *m_permissionPage = nullptr;
  QWidget *m_seedRow = nullptr;
  QAbstractButton *m_example = nullptr;
  QAbstractButton *m_tableImport = nullptr;
  QAbstractButton *m_feishuImport = nullptr;
  KitLabel *m_summary = nullptr;
  TextField *m_name = nullptr;
  TextField *m_client = nullptr;
  QList<QAbstractButton *> m_typeButtons;
  QList<QAbstractButton *> m_ratioButtons;
  RatioViewfinder *m_viewfinder = nullptr;
  DateField *m_date = nullptr;
  DialogPrimaryButton *m_primary = nullptr;
  AlertRequest *m_alert = nullptr;
};
