#pragma once

#include "board/BoardLayout.h"

#include <QPointer>
#include <QStaticText>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class MotionValue;
class BoardCardText;
class BoardCover;
class QPainter;
class Shot;

// What the board gives one card.
struct BoardCardInputs {
  Shot *shot = nullptr;
  double aspectRatio = 16.0 / 9.0;
  double width = 240;
  CardFieldSet fields;
  CardFieldSet rowFields;
  bool selected = false;       // the shot area's selected shot
  bool focused = false;        // the board's reveal highlight
  int commentCount = 0;
  bool manageMode = false;
  bool isSelected = false;     // in the manage-mode pick
  // The text rows the board measured for this shot (none: the card lays them out itself).
  std::shared_ptr<const BoardCardText> text;
  bool operator==(const BoardCardInputs &) const = default;
};

// One shot on the board: its cover image with the number capsule, comment badge, status button,
// duration and image count, and below it the shot's text rows, all drawn by the card itself. Changes nothing itself: every
// click and hover goes to the board through the callbacks. In manage mode every click toggles.
// The widget is the card with a margin around it for the shadow (`margin` on every side).
class BoardCard final : public QWidget {
  Q_OBJECT
public:
  static constexpr int margin = 10;
  static constexpr qreal radius = 14;

  explicit BoardCard(QWidget *parent = nullptr);
  ~BoardCard() override;

  void setInputs(const BoardCardInputs &inputs);
  // Draws the card into `p` as a paint would, with the cover's placeholder (it asks for no picture):
  // a board built ahead draws its cards once so their first paint finds fonts and shapes ready.
  void drawOffScreen(QPainter &p);
  const BoardCardInputs &inputs() const { return m_in; }
  Shot *shot() const { return m_in.shot; }
  bool hovered() const { return m_hover; }
  // A card the board keeps for later, out of sight but not hidden (showing a widget again under the
  // pointer asks the display server where the pointer is, a round trip per card): it leaves its
  // hover, asks for no frame and plays no GIF until it is placed again.
  void setParked(bool parked);
  bool parked() const { return m_parked; }

  // The card shows its picture's cover (not the placeholder, nor a cover still being scaled).
  bool coverShown() const;
  // Starts scaling the cover a card of `width` will show for the shot when its picture is decoded
  // already, so the card finds it ready when it first paints.
  static void prefetchCover(const Shot &shot, double width, double aspectRatio, qreal dpr);
  // Forgets the covers scaled for cards so far (they are shared by picture and size across boards).
  static void dropSharedCovers();
  static qint64 sharedCoverBytes();

  // The card's height (without the shadow margin) for a shot at a width.
  static int heightFor(const Shot &shot, double width, double aspectRatio, const CardFieldSet &fields,
                       const CardFieldSet &rowFields);
  // The shot's text rows laid out once for measuring and drawing, and the height they give; `forCard`:
  // with the badges' texts too, for the card that will draw it.
  static std::shared_ptr<const BoardCardText> layoutText(const Shot &shot, double width, const CardFieldSet &fields,
                                                         const CardFieldSet &rowFields, bool forCard = false);
  static int heightFor(const BoardCardText &text, double width, double aspectRatio);
  // The card's own rectangle inside the widget.
  QRect cardRect() const;
  QRect imageRect() const;
  QRect numberRect() const;
  QRect commentRect() const;
  QRect statusRect() const;  // empty without the status field
  QRect infoRect() const;
  QString commentTip() const;

  std::function<void()> onToggle;
  std::function<void()> onOpenImages;
  std::function<void()> onComments;
  std::function<void(QRect screenRect)> onStatus;
  std::function<void()> onOpenCard;
  std::function<void()> onOpenFromKeys;  // Return while the card has the keys
  std::function<void(int key)> onMoveFromKeys;  // Alt with an arrow, Home or End while it has the keys
  std::function<void(bool last)> onEdgeFromKeys;  // Home (first card) or End (last card)
  std::function<void(std::optional<QRect> screenRect)> onNumberHover;

  // The text rows drawn below the image (for tests): each row's text.
  QStringList rowTexts() const;

  // A badge's text laid out once, with its width, until the text changes (the painter lays it out
  // again for another font or scale).
  struct BadgeText {
    QString text;
    int advance = 0;
    QStaticText laid;
  };

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool focusNextPrevChild(bool next) override;
  bool event(QEvent *event) override;

private:
  QString accessibleLabel() const;
  // The shadow, the surface and the text rows, where `region` needs them.
  void paintSurface(QPainter &p, const QRegion &region);
  // Over the cover: shade, badges, pick mark, border and hover ring.
  void paintOverlay(QPainter &p);
  void syncImage();
  const BoardCardText &text();
  QRect screenRect(const QRect &local) const;
  const BadgeText &numberText() const;
  const BadgeText &statusText() const;
  const BadgeText &commentText() const;  // the count, or the label while hovered without one
  // `ready`: the same badge laid out with the board's text for the shot, taken when its text is the same.
  static const BadgeText &laidOut(BadgeText &badge, const QString &text, const QFont &font, const QFontMetrics &metrics,
                                  const BadgeText *ready = nullptr);

  BoardCardInputs m_in;
  BoardCover *m_cover = nullptr;
  bool m_hover = false;
  bool m_parked = false;
  MotionValue *m_ring = nullptr;  // the hover ring's strength, made on the first hover
  bool m_numberHover = false;
  bool m_statusHover = false;
  QPoint m_pressPos;
  std::shared_ptr<const BoardCardText> m_ownText;
  mutable BadgeText m_number;
  mutable BadgeText m_status;
  mutable BadgeText m_comment;
  mutable BadgeText m_images;
  mutable BadgeText m_duration;
};
