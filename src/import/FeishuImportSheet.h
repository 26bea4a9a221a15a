#pragma once

#include "import/FeishuDocImport.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class DialogPrimaryButton;
class KitLabel;
class QLineEdit;
class QVBoxLayout;
class SettingsButton;
class ImportDropZone;

// The sheet "从飞书导入分镜": a Word or Excel file exported from the online platform (picked or
// dropped) or a document link, read into a storyboard with its reference images, previewed, and
// handed to `onImport` by "使用这些镜头". Reading never runs on the main thread.
class FeishuImportSheet final : public QWidget {
  Q_OBJECT
public:
  enum class Phase { input, authorizing, working, ready };

  struct Result {
    QString title;
    QList<StoryboardTableImport::Row> rows;
    QList<QStringList> images;  // one list of image files per row
    // The private folder holding the files; the receiver removes it (removeImportFolder) once
    // it has taken the images in.
    QString folder;
  };
  using OnImport = std::function<void(Result)>;

  // Reads a document link for the online route; unset: "读取" says the route is not configured.
  // It reports a storyboard and token -> file map, or an error text, through the callbacks.
  struct LinkReader {
    std::function<void(FeishuImportSheet *, const QString &link)> read;
  };

  explicit FeishuImportSheet(OnImport onImport, LinkReader linkReader = {}, QWidget *parent = nullptr);
  ~FeishuImportSheet() override;

  static void present(QWidget *presentingView, OnImport onImport, LinkReader linkReader = {});
  static void removeImportFolder(const QString &folder);

  // Route entries (the buttons and the drop zone call them).
  void setLink(const QString &link);
  void startReading();
  void importFile(const QString &path);
  void chooseFile();
  void cancelOrClose();
  void primaryAction();
  bool canProceed() const;

  // Results of a route; also used by the online reader.
  void setWorking(const QString &text);
  void showResult(const FeishuDocImport::Storyboard &storyboard, const QMap<QString, QString> &files,
                  bool fromFile, const QString &folder = {});
  void showError(const QString &message);

  Phase phase() const { return m_phase; }
  // The current job's number; a job whose number changed was cancelled or replaced.
  quint64 job() const { return m_job; }
  std::optional<QString> error() const { return m_error; }
  const FeishuDocImport::Storyboard &storyboard() const { return m_storyboard; }
  const QMap<QString, QString> &files() const { return m_files; }
  // The texts the preview shows (for tests).
  QStringList previewLines() const;
  std::function<void()> onClose;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void refresh();
  void close();
  void dropFolder();

  OnImport m_onImport;
  LinkReader m_linkReader;
  Phase m_phase = Phase::input;
  QString m_link;
  QString m_workingText;
  std::optional<QString> m_error;
  bool m_fromFile = false;
  FeishuDocImport::Storyboard m_storyboard;
  QMap<QString, QString> m_files;
  QString m_folder;
  quint64 m_job = 0;

  QLineEdit *m_linkField = nullptr;
  ImportDropZone *m_dropZone = nullptr;
  SettingsButton *m_chooseButton = nullptr;
  KitLabel *m_errorLabel = nullptr;
  QWidget *m_status = nullptr;
  QVBoxLayout *m_statusLayout = nullptr;
  DialogPrimaryButton *m_primary = nullptr;
};
