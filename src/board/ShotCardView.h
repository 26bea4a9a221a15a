#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class ReferenceImageView;
class Shot;

// Keyboard image steps (−1 previous, +1 next) from the presenter to whichever card is open.
class ShotCardImageSteps final : public QObject {
  Q_OBJECT
signals:
  void step(int offset);
};

// The floating shot card: the shot's images on top (arrows and dots with two or more), its number,
// status, camera details and texts, and a footer with "全屏" and "下载卡片". A view only.
class ShotCardView final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    Shot *shot = nullptr;
    double ratio = 16.0 / 9.0;
    std::optional<int> maxTextHeight;  // none: the text takes its full height; else it scrolls
    std::function<void(int index)> onFullscreen;
    std::function<void()> onDownload;
    std::function<void(bool inside)> onHover;
    bool canStep = false;
    ShotCardImageSteps *imageSteps = nullptr;
  };
  explicit ShotCardView(const Inputs &inputs, QWidget *parent = nullptr);

  int index() const { return m_index; }
  int imageCount() const;
  // The path shown (the index clamped to the list), none without images.
  std::optional<QString> currentPath() const;
  QString hintText() const;
  // Left or right by `offset` (wrapping); nothing with fewer than two images.
  void stepImage(int offset);
  // Makes the card the first stop of the keys, read as the texts it shows (a card opened from the keys).
  void takeKeys();
  // The card's texts in the order they show, one a line.
  QString spokenText() const;
  QWidget *imageArea() const { return m_imageArea; }
  QWidget *textArea() const { return m_textArea; }

protected:
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void showImage();
  QWidget *buildText();
  // The arrows and dots for the shot's images now (none with fewer than two).
  void buildImageControls();
  void refreshFromShot();

  Inputs m_in;
  QPointer<Shot> m_shot;
  int m_index = 0;
  QWidget *m_imageArea = nullptr;
  ReferenceImageView *m_image = nullptr;
  QToolButton *m_prev = nullptr;
  QToolButton *m_next = nullptr;
  QWidget *m_dots = nullptr;
  QWidget *m_textArea = nullptr;
  QPushButton *m_fullscreen = nullptr;
  bool m_refreshQueued = false;
};
