#pragma once

#include "palette/CommandPaletteLogic.h"

#include <QWidget>
#include <functional>

class QListWidget;
class QListWidgetItem;
class TextField;

// The palette card: a search field over one list of commands and, unless the text starts with
// ">", projects and shots. An empty search lists every command and the recent projects under
// their headings; a search lists at most 5 commands, 6 projects and 8 shots without headings.
// Enter runs the highlighted row, Up/Down move, Escape closes.
class CommandPalette final : public QWidget {
  Q_OBJECT
public:
  // A project or shot the palette can open.
  struct Item {
    QString id;
    QString title;
    QString subtitle;
    QVector<std::optional<QString>> fields;  // searchable texts
    QString accessory;                       // a shot's status name at the row's end
  };
  struct Inputs {
    std::function<QVector<CommandPaletteLogic::Command>()> commands;
    std::function<QVector<Item>()> projects;
    std::function<QVector<Item>()> shots;
    std::function<void(const QString &)> runCommand;
    std::function<void(const QString &)> openProject;
    std::function<void(const QString &)> openShot;
    std::function<void()> close;
    // Whether a project is open (the placeholder speaks of commands only then).
    std::function<bool()> hasProject;
  };
  static constexpr int kCommandLimit = 5;
  static constexpr int kProjectLimit = 6;
  static constexpr int kShotLimit = 8;

  explicit CommandPalette(Inputs inputs, QWidget *parent = nullptr);

  TextField *searchField() const { return m_field; }
  QListWidget *results() const { return m_list; }
  void setQuery(const QString &text);
  // Titles of the listed rows, headings included ("# " before a heading).
  QStringList listedRows() const;
  void runCurrent();
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void rebuild();
  void moveSelection(int step);

  Inputs m_in;
  TextField *m_field;
  QListWidget *m_list;
};
