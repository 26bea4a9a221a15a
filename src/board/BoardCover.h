#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QWidget;
class ReferenceImageSource;

// A card's cover, drawn by the card itself into its image rectangle: the picture scaled and cut to
// the card's rounded top once per picture and size, then copied on every paint (scaling a
// thumbnail through a clip region on each paint was the largest part of a board repaint). The
// rounded top is cut from the frame itself, so the card's surface shows through the cut corners.
// Frames are shared by every card and board showing the same picture at the same size, within a
// memory bound. A still picture's frame is scaled on the image loader's threads as soon as the
// picture and the card's size are known; until it is ready a card that has not shown the picture
// yet draws its placeholder, and a card that has (a new size) scales it at once rather than go
// blank. A frame that every waiting card has left before its turn on the loader's threads is not
// scaled.
class BoardCover final : public QObject {
public:
  // Rows copied per call: the raster engine hands taller areas to helper threads and waits for them,
  // which costs more than copying a card's few pixels, most of all on a busy machine.
  static constexpr int kBandRows = 64;

  // `card` is the widget the cover is drawn in: its visibility, pixel ratio and repaints.
  explicit BoardCover(QWidget *card);
  ~BoardCover() override;

  void setSource(const QUuid &shotID, const std::optional<QString> &path);
  // Where the cover sits in the card.
  void setRect(const QRect &rect);
  QRect rect() const { return m_rect; }
  void setDrawOpacity(qreal opacity);
  // The placeholder's painting, and a key naming what it draws (its colours): drawn once per key
  // and size, then copied like a cover.
  void setEmpty(std::function<void(QPainter &, const QRect &)> paint, std::function<QString()> key) {
    m_empty = std::move(paint);
    m_emptyKey = std::move(key);
  }
  // The card was shown or hidden: a hidden card asks for no frame, keeps none and plays no GIF.
  void setShown(bool shown);

  // Draws the cover (or its placeholder) into the card at `rect()`.
  void paint(QPainter &p);
  // Draws the placeholder at `rect()`, whatever the picture (a card drawn off screen).
  void paintPlaceholder(QPainter &p);

  // The frame for the current picture and size is ready to copy (a picture without one shows
  // the placeholder until the loader's threads hand it over).
  bool frameReady() const;
  QImage currentImage() const;

  // Starts scaling a still picture's frame for a cover of `size` that is about to be built, unless
  // it is shared or on its way already; the cover joins it when it asks.
  static void prefetch(const QImage &image, QSize size, qreal dpr);
  // Forgets the frames scaled so far.
  static void dropShared();
  static qint64 sharedBytes();

  // The part of a cover of `size` that shows: the rectangle with its top corners rounded.
  static QRegion shapeFor(QSize size);

private:
  // Frames being scaled on the loader's threads, by key, with the covers waiting for each.
  struct Pending {
    QList<QPointer<BoardCover>> viewers;
    // Set on the main thread when the last viewer leaves; read by the loader's thread before it scales.
    std::shared_ptr<std::atomic<bool>> abandoned = std::make_shared<std::atomic<bool>>(false);
    // The scaled frame, written by the loader's thread before it sets `done`: a cover painting
    // before the hand-over (a turn of the event loop later) takes it at once.
    struct Finished {
      QImage result;
      std::atomic<bool> done = false;
    };
    std::shared_ptr<Finished> finished = std::make_shared<Finished>();
  };

  static QCache<QString, QImage> &frames();
  static QHash<QString, std::shared_ptr<Pending>> &pending();
  static int cost(const QImage &image) { return int(image.sizeInBytes() / 1024); }
  static QString keyFor(const QImage &image, QSize size, qreal dpr);

  QSize size() const { return m_rect.size(); }
  qreal dpr() const;
  bool isGIF() const;
  bool frameFits(const QImage &image, qreal dpr) const;
  void repaint();
  // In bands, like the covers: a fill of the whole area would wait for the painting helper threads.
  void drawEmpty(QPainter &p);
  // Starts scaling the current still picture for the current size off the main thread, unless
  // it is shown, shared or on its way already, or the card is hidden (a card is filled and placed
  // before it shows: asking earlier would scale for a size it never shows). A picture this cover
  // has shown already is rescaled as it paints, so it never waits here.
  void requestFrame();
  // Registers and starts a scaling job; the caller adds the covers waiting for it.
  static std::shared_ptr<Pending> startScaling(const QString &key, const QImage &image, QSize size, qreal dpr);
  // Stops waiting for a frame being scaled; the last cover to leave calls the scaling off.
  void leavePending();
  // The frame this cover waits for when the loader has scaled it but not handed it over yet.
  bool takeFinishedFrame(const QImage &image);
  // The picture filling `size`, cut to `shape`. Runs on any thread.
  static QImage frame(const QImage &image, QSize size, qreal dpr, const QRegion &shape);

  QWidget *m_card;
  ReferenceImageSource *m_source;
  QRect m_rect;
  bool m_shown = false;
  qreal m_drawOpacity = 1.0;
  std::function<void(QPainter &, const QRect &)> m_empty;
  std::function<QString()> m_emptyKey;
  QImage m_frame;
  qint64 m_frameKey = 0;
  qint64 m_shownKey = 0;  // the picture last drawn (kept while hidden)
  QString m_waitingFor;   // the key of the frame this cover waits for, if any
};
