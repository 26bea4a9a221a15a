#pragma once

#include "model/ProjectCustomColumn.h"
#include "shots/ShotFilter.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QVBoxLayout;
class TextField;

// The filter and sort panel of the shot area: search, status, tag and option chips, the sort
// modes with their direction, the counts, clearing and the export of the filtered shots. It edits
// the area's filter directly: every click or keystroke goes to onChange at once.
class ShotFilterPanel final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    ShotFilterState state;
    qsizetype resultCount = 0;
    qsizetype totalCount = 0;
    QStringList availableTags;
    QList<ProjectCustomColumn> selectColumns;  // active "select" columns with options
    bool canExport = true;
  };

  explicit ShotFilterPanel(QWidget *parent = nullptr);

  // The area's new state and counts (after each change it made).
  void setInputs(const Inputs &inputs);
  const Inputs &inputs() const { return m_inputs; }

  std::function<void(const ShotFilterState &)> onChange;
  std::function<void()> onExport;

  // The tags the panel lists: the available ones, then chosen ones no longer in the project.
  static QStringList panelTags(const QStringList &available, const QStringList &chosen);
  // What choosing another sort mode does (three modes start descending).
  static ShotFilterState choosingSort(ShotFilterState state, ShotSortMode mode);

  TextField *searchField() const { return m_search; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void rebuild();
  void change(const ShotFilterState &state);

  enum class CountToHear { no, changed, always };
  Inputs m_inputs;
  CountToHear m_countToHear = CountToHear::no;
  TextField *m_search;
  QWidget *m_body;
  QVBoxLayout *m_bodyLayout;
};
