#pragma once

#include "shots/ShotAreaHost.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class GhostButton;
class PrimaryButton;
class QHBoxLayout;
class QScrollArea;
class ViewTabStrip;

// The shot area's header: the view tabs on the left, the tool buttons of the table and board on
// the right. Of four layouts it shows the first that fits: titled buttons, then "加镜头" alone
// titled, then icons only, then icons with scrolling tabs (never narrower than 120 px).
class ShotAreaToolbar final : public QWidget {
  Q_OBJECT
public:
  struct State {
    ShotAreaMode mode = ShotAreaMode::table;
    bool scriptShown = false;      // the script companion is shown
    bool scriptAvailable = true;   // a companion exists (else the button is hidden)
    bool filterActive = false;
    bool filterOpen = false;
    bool columnsOpen = false;
    bool manage = false;
    bool operator==(const State &) const = default;
  };

  explicit ShotAreaToolbar(QWidget *parent = nullptr);

  void setState(const State &state);
  const State &state() const { return m_state; }
  int compactLevel() const { return m_level; }
  bool tabsScroll() const;

  std::function<void(ShotAreaMode)> onMode;
  std::function<void()> onAdd;
  std::function<void()> onScript;
  std::function<void()> onFilter;
  std::function<void()> onColumns;
  std::function<void()> onSelect;
  std::function<void()> onEmptyClick;  // a click no control took

  QWidget *filterButton() const;
  QWidget *columnsButton() const;

protected:
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  void applyLevel(int level);
  int toolsWidth(int level) const;
  void relayoutVariant();

  State m_state;
  int m_laidOutWidth = -1;  // the width the buttons were last laid out at (-1: none, or a new font or language)
  // Each button's natural width, full and compact, measured once per font, language and style.
  mutable QHash<std::pair<const QWidget *, bool>, int> m_naturalWidths;
  int m_level = 0;
  ViewTabStrip *m_tabs;
  QScrollArea *m_tabScroll;
  QWidget *m_tools;
  PrimaryButton *m_add;
  QWidget *m_divider;
  GhostButton *m_script;
  GhostButton *m_filter;
  GhostButton *m_columns;
  GhostButton *m_select;
};
