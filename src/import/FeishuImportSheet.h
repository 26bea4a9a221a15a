#pragma once

#include "import/FeishuAuthorization.h"
#include "import/FeishuDocImport.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class DialogPrimaryButton;
class GhostButton;
class KitLabel;
class QLineEdit;
class QVBoxLayout;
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

  // The online route's jobs; each reports through the sheet's methods below and checks job()
  // against the number it started with. Unset `read`: "读取" says the route is not configured.
  struct LinkReader {
    std::function<void(FeishuImportSheet *, const QString &link)> read;
    // Exchanges the sign-in callback of the pending authorisation, then reads the link again.
    std::function<void(FeishuImportSheet *, const QUrl &callback, const FeishuAuthorization::Authorization &)>
        finishAuthorization;
    // Downloads the missing pictures again and adds them to the result.
    std::function<void(FeishuImportSheet *, const QStringList &tokens)> downloadMissing;
    // Forgets the stored platform tokens.
    std::function<void(FeishuImportSheet *)> signOut;
    // Sets authorized() from the stored tokens once, when the sheet is made.
    std::function<void(FeishuImportSheet *)> checkAuthorization;
    // The sign-in view for the authorisation page; it hands the callback address over once.
    std::function<QWidget *(const QUrl &url, const QString &redirectPrefix, std::function<void(QUrl)> onCallback)>
        signInView;
    QString redirectPrefix;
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
  void completeAuthorization(const QUrl &callback);
  void retryMissingImages();
  void signOut();

  // Results of a route; also used by the online reader.
  void setWorking(const QString &text);
  void showResult(const FeishuDocImport::Storyboard &storyboard, const QMap<QString, QString> &files,
                  bool fromFile, const QString &folder = {});
  void showError(const QString &message);
  void showInput();
  void showAuthorization(const FeishuAuthorization::Authorization &authorization);
  void setAuthorized(bool authorized);
  // In the working phase only: "正在下载参考图（done/total）…".
  void showDownloadProgress(int done, int total);
  // Adds re-downloaded files (a token that has a file keeps it) and shows the result again.
  void addFiles(const QMap<QString, QString> &files);

  Phase phase() const { return m_phase; }
  // The current job's number; a job whose number changed was cancelled or replaced.
  quint64 job() const { return m_job; }
  std::optional<QString> error() const { return m_error; }
  bool authorized() const { return m_authorized; }
  const FeishuAuthorization::Authorization &authorization() const { return m_authorization; }
  QString workingText() const { return m_workingText; }
  QString link() const { return m_link; }
  QString folder() const { return m_folder; }
  // The distinct tokens without a file, in order of first appearance.
  QStringList missingTokens() const;
  // The shot numbers of rows with a token without a file, each once, in row order.
  static QStringList missingImageShotNumbers(const QList<StoryboardTableImport::Row> &rows,
                                             const QList<QStringList> &imageTokens, const QMap<QString, QString> &files);
  const FeishuDocImport::Storyboard &storyboard() const { return m_storyboard; }
  const QMap<QString, QString> &files() const { return m_files; }
  // The texts the preview shows (for tests).
  QStringList previewLines() const;
  std::function<void()> onClose;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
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
  bool m_authorized = false;
  FeishuAuthorization::Authorization m_authorization;

  QWidget *m_form = nullptr;
  QWidget *m_signInPane = nullptr;
  QVBoxLayout *m_signInLayout = nullptr;
  GhostButton *m_signOutButton = nullptr;
  GhostButton *m_cancelButton = nullptr;
  QLineEdit *m_linkField = nullptr;
  ImportDropZone *m_dropZone = nullptr;
  GhostButton *m_chooseButton = nullptr;
  QWidget *m_errorRow = nullptr;
  KitLabel *m_errorLabel = nullptr;
  QWidget *m_status = nullptr;
  QVBoxLayout *m_statusLayout = nullptr;
  DialogPrimaryButton *m_primary = nullptr;
};
