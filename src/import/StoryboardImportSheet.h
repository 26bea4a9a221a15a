#pragma once

#include "import/StoryboardTableImport.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QVBoxLayout;
class DialogPrimaryButton;
class KitLabel;

// The sheet "导入分镜表": a pasted table or a CSV/TSV file, parsed 0.2 s after the last change
// off the main thread, a field picker per column, the first problems and a preview of five
// shots. Confirming hands every accepted row to `onImport` and closes the sheet.
class StoryboardImportSheet final : public QWidget {
  Q_OBJECT
public:
  using OnImport = std::function<void(QList<StoryboardTableImport::Row>)>;
  explicit StoryboardImportSheet(OnImport onImport, QWidget *parent = nullptr);
  ~StoryboardImportSheet() override;

  // Shows the sheet in the window's sheet stack above `presentingView`.
  static void present(QWidget *presentingView, OnImport onImport);

  static QString templateText();

  void setSource(const QString &text);
  QString source() const { return m_source; }
  // Reads a chosen file into the paste area (or sets the error).
  void loadFile(const QString &path);
  void setField(int column, StoryboardTableImport::Field field);
  bool canImport() const;
  void importRows();
  void copyTemplate();
  std::optional<QString> error() const { return m_error; }
  const std::optional<StoryboardTableImport::Table> &table() const { return m_table; }
  const QList<StoryboardTableImport::Field> &fields() const { return m_fields; }
  bool isParsing() const { return m_parsedSource != m_source; }
  std::function<void()> onClose;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void scheduleParse();
  void parseNow();
  void refresh();
  void close();
  void chooseFile();

  OnImport m_onImport;
  QString m_source;
  std::optional<StoryboardTableImport::Table> m_table;
  QList<StoryboardTableImport::Field> m_fields;
  std::optional<QString> m_error;
  QString m_parsedSource;
  quint64 m_generation = 0;
  QTimer m_debounce;

  QPlainTextEdit *m_editor = nullptr;
  KitLabel *m_errorLabel = nullptr;
  QWidget *m_dynamic = nullptr;
  QVBoxLayout *m_dynamicLayout = nullptr;
  DialogPrimaryButton *m_primary = nullptr;
};
