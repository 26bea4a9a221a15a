#pragma once

#include "collab/NotificationTexts.h"

#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

// The notifications card (360 wide, as high as its rows need up to 480): header with the count
// of new rows and "全部已读", then the rows of today and earlier, or the empty state.
class NotificationsPanel final : public QWidget {
  Q_OBJECT
public:
  explicit NotificationsPanel(QWidget *parent = nullptr);

  void setData(const QList<NotificationTexts::Row> &items, const NotificationTexts::Profiles &profiles, double lastSeen);
  std::function<void(const NotificationTexts::Row &)> onTap;
  std::function<void()> onMarkAllRead;

  std::optional<QUuid> hovered() const { return m_hovered; }
  void setHovered(bool inside, const QUuid &row);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void rebuild();

  QList<NotificationTexts::Row> m_items;
  NotificationTexts::Profiles m_profiles;
  double m_lastSeen = 0;
  std::optional<QUuid> m_hovered;
  QVBoxLayout *m_root;
};
