#pragma once

#include <QImage>
#include <QObject>
#include <QUuid>
#include <memory>
#include <optional>

class GifPlayer;

// The image one stored reference image of a shot shows, without drawing it: still images come
// from the shared cache (a load for an older path never replaces the current one); GIFs play from
// a decode loop shared by every source of the same file and size, and only while shown. Views and
// cards that draw the image themselves hold one.
class ReferenceImageSource final : public QObject {
  Q_OBJECT

public:
  explicit ReferenceImageSource(QObject *parent = nullptr);
  ~ReferenceImageSource() override;

  void setSource(const QUuid &shotID, const std::optional<QString> &path, std::optional<int> maxPixel = std::nullopt);
  // A larger size loads a still again, which keeps showing until the sharper one is there.
  void setMaxPixel(std::optional<int> maxPixel) { setSource(m_shotID, m_path, maxPixel); }
  // Off: a GIF shows its first frame only.
  void setAnimatesGIF(bool animates) { m_animatesGIF = animates; }
  // A GIF plays only while its owner is shown.
  void setShown(bool shown);
  // On: a hidden owner keeps no picture (a card put back in its board's pool); shown again, it
  // takes the picture from the cache or loads it.
  void setReleasesWhileHidden(bool releases) { m_releasesWhileHidden = releases; }

  std::optional<QString> path() const { return m_path; }
  bool isGIF() const;
  QImage currentImage() const { return m_image; }
  bool isPlaying() const { return m_playing; }

signals:
  void imageChanged();

private:
  // `keepImage`: the image shown stays until the new one is there.
  void reload(bool keepImage = false);
  void startGif();
  void stopGif();
  // Shows the frames of the shared loop of `file` at `maxPixel`, starting it when none runs.
  void joinGifLoop(const QString &file, int maxPixel);
  friend struct SharedGifLoop;
  void setImage(const QImage &image);

  QUuid m_shotID;
  std::optional<QString> m_path;
  std::optional<int> m_maxPixel;
  bool m_animatesGIF = true;
  bool m_shown = false;
  bool m_releasesWhileHidden = false;
  QImage m_image;
  quint64 m_generation = 0;
  quint64 m_loading = 0;  // the generation whose still is being loaded (0: none)

  std::shared_ptr<struct SharedGifLoop> m_gifLoop;  // the frames this source shows, shared by file and size
  bool m_playing = false;
};
