#pragma once

#include <QWidget>
#include <memory>

class ShotTableCard;
class ShotTableHost;
class ShotTableView;
class ThumbnailProvider;

// The table page of a shot area: the card with the table, fed by the shot area's table host and
// read again whenever the host announces a change. The host's calls back (selection, checks,
// columns, permissions, the lightbox) go through a delegate made here.
class ShotTablePage final : public QWidget {
  Q_OBJECT
public:
  explicit ShotTablePage(ShotTableHost &host, ThumbnailProvider *thumbnails = nullptr, QWidget *parent = nullptr);
  ~ShotTablePage() override;
  ShotTableView *table() const { return m_table; }
  // Reads every input of the host again; hidden under another page, once it shows again.
  void refresh();

  // The factory the shot area's pages take: `pages.table = &ShotTablePage::make`.
  static QWidget *make(ShotTableHost &host);

protected:
  void showEvent(QShowEvent *event) override;

private:
  class HostDelegate;
  ShotTableHost &m_host;
  std::unique_ptr<HostDelegate> m_delegate;
  ShotTableView *m_table;
  ShotTableCard *m_card;
  bool m_stale = false;  // the host changed while the page was hidden
};
