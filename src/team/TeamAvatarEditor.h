#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class TextLinkButton;

// The avatar row of the team forms: a 72 px circle (click or drop a picture on it), a title, a
// hint, and the links to choose or remove a picture. It only reads the file into an image and
// hands it over through onPick; cropping, encoding and uploading are the host's.
class TeamAvatarEditor final : public QWidget {
  Q_OBJECT
public:
  TeamAvatarEditor(const QString &title, QWidget *avatar, QWidget *parent = nullptr);

  void setState(bool hasAvatar, bool isPlaceholder, bool busy);
  std::function<void(const QImage &)> onPick;
  std::function<void()> onRemove;

  // The file panel (JPEG, PNG, WebP, HEIC; one file). Tests replace the chooser.
  void pickImage();
  static std::function<QString(QWidget *)> &fileChooser();
  // A drop of file URLs: the first one is read; false (refused) while busy or when unreadable.
  bool acceptDroppedImage(const QList<QUrl> &urls);

  QString chooseTitle() const;
  bool showsRemove() const;
  bool isBusy() const { return m_busy; }
  // A drag of files is over the circle.
  bool isDropTargeted() const { return m_dropTargeted; }

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dragLeaveEvent(QDragLeaveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  class Circle;
  void refresh();
  void setDropTargeted(bool targeted);
  Circle *m_circle;
  TextLinkButton *m_choose;
  TextLinkButton *m_remove;
  bool m_hasAvatar = false;
  bool m_isPlaceholder = true;
  bool m_busy = false;
  bool m_dropTargeted = false;
  bool m_hover = false;
};

// The dashed placeholder disc of a form without a picture yet.
class AvatarPlaceholder final : public QWidget {
  Q_OBJECT
public:
  explicit AvatarPlaceholder(QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;
};

// A picture shown in a circle (a fresh avatar before upload).
class AvatarPreview final : public QWidget {
  Q_OBJECT
public:
  explicit AvatarPreview(const QImage &image, QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QImage m_image;
};
