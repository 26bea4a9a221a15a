#pragma once

#include "schedule/ScheduleStyle.h"

#include "model/Shot.h"

#include <QPointer>
#include <QWidget>
#include <functional>



// One shot of the schedule: number, thumbnail in the project's frame, content (markdown), size ·
// movement · focal length, duration and status. A click opens the shot on the board unless the
// list is being reordered; cancelled shots are struck through and dimmed.
class ScheduleShotRow final : public QWidget {
  Q_OBJECT
public:
  ScheduleShotRow(Shot *shot, double aspect, bool sortMode, QString duration, std::function<void(Shot *)> onOpen,
                  ScheduleStyle::ThumbnailProvider thumbnails = {}, QWidget *parent = nullptr);

  Shot *shot() const { return m_shot; }
  bool isHovering() const { return m_hovering; }
  // Thumbnail size: 30 high, 30 × aspect wide with the aspect clamped to 0.56…2.4.
  static QSizeF thumbnailSize(double aspect);
  // The meta line: size, movement and focal length, empty ones left out, joined by " · ".
  static QString metaText(const Shot &shot);
  void click();

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void layoutChip();
  QPointer<Shot> m_shot;
  double m_aspect;
  bool m_sortMode;
  QString m_duration;
  std::function<void(Shot *)> m_onOpen;
  ScheduleStyle::ThumbnailProvider m_thumbnails;
  bool m_hovering = false;
};
