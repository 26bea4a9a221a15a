#pragma once

#include "model/ProjectCustomColumn.h"

#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;
class TextField;

// The searchable option list beside a select cell: pick, clear, create from the typed text, or
// open the options editor. It changes nothing itself; the host closes it in every callback.
class SelectPicker final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWidth = 220;

  SelectPicker(const ProjectCustomColumn &column, std::optional<QString> current, bool canEdit,
               std::function<void(std::optional<QString>)> onPick, std::function<void(const QString &)> onCreate,
               std::function<void()> onEditOptions, QWidget *parent = nullptr);

  // The rules (pure).
  static QList<ProjectCustomColumn::Option> filteredOptions(const QList<ProjectCustomColumn::Option> &options,
                                                            const QString &query);
  static bool canCreate(const QList<ProjectCustomColumn::Option> &options, const QString &query, bool canEdit);
  // The panel height for `count` options.
  static int panelHeight(int count, bool canEdit);

  void setQuery(const QString &query);
  // Return in the search field.
  void submit();

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void rebuild();
  QString trimmedQuery() const;

  QList<ProjectCustomColumn::Option> m_options;
  std::optional<QString> m_current;
  bool m_canEdit;
  std::function<void(std::optional<QString>)> m_onPick;
  std::function<void(const QString &)> m_onCreate;
  std::function<void()> m_onEditOptions;
  QString m_query;
  TextField *m_search;
  QWidget *m_list;
  QVBoxLayout *m_listLayout;
};

// One option as a tinted chip.
class SelectChip final : public QWidget {
public:
  explicit SelectChip(const ProjectCustomColumn::Option &option, QWidget *parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  ProjectCustomColumn::Option m_option;
};
