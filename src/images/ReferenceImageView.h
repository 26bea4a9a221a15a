#pragma once

#include <QImage>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class GifPlayer;

// One stored reference image of a shot, drawn fitted or filled into the widget. Still images go
// through the shared cache (a view never shows the result of a load for an older path); GIFs play
// from a decode loop shared by every view of the same file and size, and only while the view is
// visible. Until there is an image the
// placeholder painter draws (by default nothing).
class ReferenceImageView : public QWidget {
  Q_OBJECT

public:
  enum class ContentMode { fit, fill };
  using Placeholder = std::function<void(QPainter &, const QRect &)>;

  explicit ReferenceImageView(QWidget *parent = nullptr);
  ~ReferenceImageView() override;

  void setSource(const QUuid &shotID, const std::optional<QString> &path, std::optional<int> maxPixel = std::nullopt);
  void setContentMode(ContentMode mode);
  void setPlaceholder(Placeholder placeholder);
  // Draws the image (and placeholder) at this opacity.
  void setOpacity(qreal opacity);
  // Off: a GIF shows its first frame only.
  void setAnimatesGIF(bool animates) { m_animatesGIF = animates; }

  std::optional<QString> path() const { return m_path; }
  bool isGIF() const;
  QImage currentImage() const { return m_image; }
  bool isPlaying() const { return m_playing; }

  // Where an image of `imageSize` is drawn inside `bounds` for the mode.
  static QRectF placement(QSizeF imageSize, const QRectF &bounds, ContentMode mode);

signals:
  void imageChanged();

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void reload();
  void startGif();
  void stopGif();
  // Shows the frames of the shared loop of `file` at `maxPixel`, starting it when none runs.
  void joinGifLoop(const QString &file, int maxPixel);
  friend struct SharedGifLoop;
  void setImage(const QImage &image);

  QUuid m_shotID;
  std::optional<QString> m_path;
  std::optional<int> m_maxPixel;
  ContentMode m_mode = ContentMode::fit;
  qreal m_opacity = 1.0;
  bool m_animatesGIF = true;
  Placeholder m_placeholder;
  QImage m_image;
  quint64 m_generation = 0;

  std::shared_ptr<GifPlayer> m_player;
  std::shared_ptr<struct SharedGifLoop> m_gifLoop;  // the frames this view shows, shared by file and size
  bool m_playing = false;
};
