#pragma once

#include <QBasicTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The full-window look at the images an embedded page asks to show: one at a time, with a counter,
// previous and next (wrapping), arrow keys and Escape. Only http(s) addresses are fetched, and only
// a successful answer that decodes as an image is shown.
class UrlImageViewer final : public QWidget {
  Q_OBJECT
public:
  UrlImageViewer(QList<QUrl> urls, int start, std::function<void()> onClose, QWidget *parent = nullptr);

  int index() const { return m_index; }
  void step(int delta);
  bool hasImage(const QUrl &url) const { return m_images.contains(url); }
  // The decoded size of a fetched picture (invalid when none).
  QSize imageSize(const QUrl &url) const { return m_images.value(url).size(); }
  QString counterText() const;
  // Whether the spinner is turning (the shown position has no picture yet).
  bool isSpinning() const { return m_spin.isActive(); }
  // Replaces the network access (tests).
  void setNetwork(QNetworkAccessManager *network) { m_network = network; }
  static bool isFetchable(const QUrl &url);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void timerEvent(QTimerEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void load();
  void fetchNext(QList<int> candidates, int generation);
  QRect imageArea() const;
  QRect closeButton() const;
  QRect previousButton() const;
  QRect nextButton() const;

  QList<QUrl> m_urls;
  int m_index = 0;
  std::function<void()> m_onClose;
  QHash<QUrl, QImage> m_images;
  QNetworkAccessManager *m_network = nullptr;
  QPointer<QNetworkReply> m_reply;
  int m_generation = 0;
  QBasicTimer m_spin;
  int m_spinPhase = 0;
};
