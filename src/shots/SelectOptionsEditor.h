#pragma once

#include "model/ProjectCustomColumn.h"

#include <QList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

// Edits the options of one select column on a working copy: rename, colour, reorder by dragging,
// add and delete; the cleaned list goes to onSave. The host stores it and closes the sheet.
class SelectOptionsEditor final : public QWidget {
  Q_OBJECT
public:
  using Options = QList<ProjectCustomColumn::Option>;
  static constexpr int kMaxOptions = 30;

  SelectOptionsEditor(const ProjectCustomColumn &column, std::function<void(const Options &)> onSave,
                      std::function<void()> onCancel, QWidget *parent = nullptr);

  const Options &workingCopy() const { return m_options; }

  // The working-copy rules (pure).
  static Options withNewOption(Options options);          // red, orange, … pink, then red again
  static Options cleaned(const Options &options);         // names trimmed and cut to 20; blanks dropped
  static Options moved(Options options, int from, int to);  // `to`: the gap before row `to`

  void addOption();
  void removeOption(const QString &id);
  void renameOption(const QString &id, const QString &name);
  void recolorOption(const QString &id, const QString &color);
  void moveOption(int from, int to);
  void save();

  // The localized name of a colour key (灰 for unknown keys).
  static QString colorName(const QString &key);

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void rebuildRows();

  Options m_options;
  std::function<void(const Options &)> m_onSave;
  std::function<void()> m_onCancel;
  QWidget *m_rows;
  QVBoxLayout *m_rowsLayout;
  QWidget *m_add;
  int m_dragFrom = -1;
};
