#pragma once

#include "ui/ThemeColors.h"

#include <QImage>
#include <QWidget>
#include <optional>

class BackendClient;

// The round avatar of a person or team: the picture at a storage path of the bucket "avatars",
// else an initial letter on a coloured disc, with a 1.5 px ring in the border colour. Shows what
// the caches hold at once and downloads the picture again each time it is shown or its path
// changes (a failure keeps what is shown).
class AvatarImage final : public QWidget {
  Q_OBJECT
public:
  AvatarImage(const std::optional<QString> &path, int size, const QString &initial, ColorPair background,
              ColorPair letter, QWidget *parent = nullptr);

  void setPath(const std::optional<QString> &path);
  std::optional<QString> path() const { return m_path; }
  void setInitial(const QString &initial);
  QString initial() const { return m_initial; }
  // The client that downloads (the process's by default).
  void setClient(BackendClient *client) { m_client = client; }
  bool hasImage() const { return !m_image.isNull(); }
  QSize sizeHint() const override { return {m_size, m_size}; }

  // The first character of a name trimmed of white space, upper-cased; "?" when nothing is left.
  static QString initialOf(const QString &name);

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void load();

  std::optional<QString> m_path;
  int m_size;
  QString m_initial;
  ColorPair m_background;
  ColorPair m_letter;
  QImage m_image;
  BackendClient *m_client = nullptr;
  int m_generation = 0;
};
