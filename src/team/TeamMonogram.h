#pragma once

#include <QWidget>
#include <optional>

class AvatarImage;
class BackendClient;

// The round picture of a team: its avatar, else its initial on a disc (strong: accent colours;
// soft: the team avatar colours). With `memberStyle` it is a team member's picture: always soft,
// a smaller letter and a 2 px ring in the window background colour.
class TeamMonogram final : public QWidget {
  Q_OBJECT
public:
  TeamMonogram(const QString &name, int size, const std::optional<QString> &avatarPath, bool soft,
               bool memberStyle = false, BackendClient *client = nullptr, QWidget *parent = nullptr);
  // A team member's picture.
  static TeamMonogram *memberAvatar(const QString &name, int size, const std::optional<QString> &avatarPath,
                                    BackendClient *client = nullptr, QWidget *parent = nullptr);

  QString initial() const { return m_initial; }
  qreal letterSize() const;
  bool showsImage() const { return m_image != nullptr; }
  QSize sizeHint() const override { return {m_size, m_size}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_initial;
  int m_size;
  bool m_soft;
  bool m_member;
  AvatarImage *m_image = nullptr;
};
