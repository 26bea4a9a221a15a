#include "team/TeamMonogram.h"

#include "team/AvatarImage.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace {

// A member picture's 2 px ring in the window background colour, drawn over the picture.
class MemberRing final : public QWidget {
public:
  explicit MemberRing(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::strokeInside(p, QRectF(rect()), width() / 2.0, 2, ThemeColors::windowBackground());
  }
};

}  // namespace

TeamMonogram::TeamMonogram(const QString &name, int size, const std::optional<QString> &avatarPath, bool soft,
                           bool memberStyle, BackendClient *client, QWidget *parent)
    : QWidget(parent), m_initial(AvatarImage::initialOf(name)), m_size(size), m_soft(soft || memberStyle),
      m_member(memberStyle) {
  setFixedSize(size, size);
  if (avatarPath && !avatarPath->isEmpty()) {
    using ThemeColors::Role;
    const ColorPair fill = ThemeColors::pair(m_soft ? Role::teamAvatarFill : Role::accent);
    const ColorPair letter = ThemeColors::pair(m_soft ? Role::teamAvatarText : Role::onAccent);
    m_image = new AvatarImage(avatarPath, size, m_initial, fill, letter, this);
    m_image->setClient(client);
  }
  if (m_member) {
    auto *ring = new MemberRing(this);
    ring->setGeometry(0, 0, size, size);
    ring->raise();
  }
}

TeamMonogram *TeamMonogram::memberAvatar(const QString &name, int size, const std::optional<QString> &avatarPath,
                                         BackendClient *client, QWidget *parent) {
  return new TeamMonogram(name, size, avatarPath, true, true, client, parent);
}

qreal TeamMonogram::letterSize() const { return m_size * (m_member ? 0.42 : 0.45); }

void TeamMonogram::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, m_size, m_size);
  if (!m_image) {
    using ThemeColors::Role;
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::color(m_soft ? Role::teamAvatarFill : Role::accent));
    p.drawEllipse(r);
    const qreal letter = letterSize();
    const QFont::Weight weight = m_member || m_soft ? QFont::DemiBold : QFont::Black;
    p.setFont(m_member ? qvFont(letter, weight) : qvFont(letter, weight, letter * -0.02));
    p.setPen(ThemeColors::color(m_soft ? Role::teamAvatarText : Role::onAccent));
    p.drawText(r, Qt::AlignCenter, m_initial);
  }
}
