/*
 * Declares a panel that is built once around a ShotLightboxView and brought up to date through
 * refresh, which reads the view's current shot and calls rebuildDetails when the fields have to be
 * laid out again.
 */
#pragma once

#include <QList>
#include <QWidget>

class LightboxComments;
class LightboxLegend;
class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class Shot;
class ShotLightboxView;

// The lightbox's side bar: header with number and status, status chooser, details with comments, legend.
class LightboxSideBar final : public QWidget {
public:
  LightboxSideBar(ShotLightboxView *view, QWidget *parent);

  LightboxComments *comments() const { return m_comments; }
  void refresh(bool shotChanged);
  void rebuildDetails(Shot *shot);

protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;

private:
  class StatusPill;
  class StatusChipButton;
  class HeaderButton;

  ShotLightboxView *m_view;
  QLabel *m_number;
  StatusPill *m_pill;
  QWidget *m_chooser;
  QGridLayout *m_chooserGrid;
  QList<StatusChipButton *> m_chips;
  bool m_grid = false;
  QScrollArea *m_scroll;
  QVBoxLayout *m_details;
  QWidget *m_fieldsHost;
  // The shot whose fields are laid out now, null before the first build; refresh uses it only for
  // comparison.
  Shot *m_fieldsShot = nullptr;
  LightboxComments *m_comments;
  QWidget *m_legendBar;
  LightboxLegend *m_legend;
};
