#pragma once

#include <QImage>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class ReferenceImageSource;

// One stored reference image of a shot, drawn fitted or filled into the widget; the image comes
// from a `ReferenceImageSource` (a GIF plays only while the view is visible). Until there is an
// image the placeholder painter draws (by default nothing).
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
  void setAnimatesGIF(bool animates);

  std::optional<QString> path() const;
  bool isGIF() const;
  QImage currentImage() const;
  bool isPlaying() const;

  // Where an image of `imageSize` is drawn inside `bounds` for the mode.
  static QRectF placement(QSizeF imageSize, const QRectF &bounds, ContentMode mode);

signals:
  void imageChanged();

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  ReferenceImageSource *m_source;
  ContentMode m_mode = ContentMode::fit;
  qreal m_opacity = 1.0;
  Placeholder m_placeholder;
};
