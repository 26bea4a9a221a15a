#pragma once

#include <QString>
#include <QWidget>

class MotionValue;
class QPainter;

class Toast;

// The toast's banner: a capsule in the accent colour at the top centre of the window, a check or
// an exclamation mark and the message. A new message drops in (scale from 0.97, fade, 8 px from
// above) as the one it replaces leaves; the same message again keeps the banner in place; hiding
// fades it out 6 px upwards.
// Clicks pass through to whatever lies below.
class ToastBanner final : public QWidget {
  Q_OBJECT
public:
  explicit ToastBanner(Toast &toast, QWidget *parent = nullptr);

  // The message on screen (also while it fades out); empty when none.
  QString shownMessage() const { return m_shown; }
  // The message a new one replaced, while it still fades out upwards; empty when none.
  QString leavingMessage() const { return m_replaced.message; }
  bool showsError() const { return m_error; }
  // Where the banner is drawn in this widget's coordinates (at rest).
  QRectF bannerRect() const;
  // Keeps the widget over the top of `area` (parent coordinates).
  void place(const QRect &area);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void follow();
  QRectF bannerRect(const QString &message) const;
  // One banner: entering (scaled, from above) or leaving (upwards), as far as `progress` (0 gone .. 1 in place).
  void paintBanner(QPainter &p, const QString &message, bool error, qreal progress, bool leaving) const;

  Toast &m_toast;
  QString m_shown;
  bool m_error = false;
  bool m_leaving = false;
  qreal m_progress = 0;  // 0 gone .. 1 in place
  MotionValue *m_motion;
  // The banner a new message replaced, leaving as the new one comes.
  struct Replaced {
    QString message;
    bool error = false;
    qreal progress = 0;
  } m_replaced;
  MotionValue *m_replacedMotion;
};
