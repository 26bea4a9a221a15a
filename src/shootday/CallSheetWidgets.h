#pragma once

#include "ui/KitButton.h"
#include "ui/ThemeColors.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class GhostButton;
class KitLabel;
class MotionValue;
class QHBoxLayout;
class QVBoxLayout;
class SurfaceShadow;

// Looks of the call sheet that live with it (not in the shared kit).
namespace CallSheetStyle {
inline constexpr int pageMaxWidth = 960;
inline constexpr int pageSide = 32;
inline constexpr int pageTop = 24;
inline constexpr int pageBottom = 40;
inline constexpr int cardRadius = 12;
inline constexpr qreal cardBorderOpacity = 0.75;
inline constexpr int cardGap = 14;
inline constexpr int sectionSide = 18;
inline constexpr int titleBarHeight = 52;
inline constexpr int placeHeight = 92;
inline constexpr int mapWidth = 120;
}  // namespace CallSheetStyle

namespace CallSheetUi {

// A rounded card on the surface colour with the call sheet's border; content in `layout()`.
class Card final : public QWidget {
  Q_OBJECT
public:
  explicit Card(QWidget *parent = nullptr);
  QVBoxLayout *column() const { return m_column; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QVBoxLayout *m_column;
};

// A one-pixel line in a colour role at an opacity, inset from both ends.
class Rule final : public QWidget {
  Q_OBJECT
public:
  Rule(ThemeColors::Role role, qreal opacity, int inset = 0, Qt::Orientation orientation = Qt::Horizontal,
       QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  ThemeColors::Role m_role;
  qreal m_opacity;
  int m_inset;
  Qt::Orientation m_orientation;
};

// A symbol drawn in a colour role.
class SymbolIcon final : public QWidget {
  Q_OBJECT
public:
  SymbolIcon(const QString &symbol, qreal pt, ThemeColors::Role role, QWidget *parent = nullptr);
  void setSymbol(const QString &symbol, ThemeColors::Role role);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_symbol;
  qreal m_pt;
  ThemeColors::Role m_role;
};

// A transparent cover over a card of a user without edit rights: a click says so.
class ReadOnlyGuard final : public QWidget {
  Q_OBJECT
public:
  ReadOnlyGuard(QWidget *covered, std::function<void()> onClick);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  std::function<void()> m_onClick;
};

// A floating card (surface, hairline border, radius 10, soft shadow) over the top trailing corner
// of a widget of a scrolling content, so it scrolls with it: its top trailing corner sits `inset`
// in from the corner's (left and down), and it lies above every other part of the content. It
// follows the corner widget's moves, takes every click on itself, grows from 98.5 % about its top
// trailing corner as it fades in, and shrinks back as it fades out when dismissed (it goes at once).
class CornerCard final : public QWidget {
  Q_OBJECT
public:
  CornerCard(QWidget *content, QPoint inset);
  // Lies over `corner` inside `host` (an ancestor of `corner`); after a rebuild, the new corner.
  void follow(QWidget *corner, QWidget *host);
  // Replaces the content (the old one goes later) and places the card again.
  void setContent(QWidget *content);
  QWidget *content() const { return m_content; }
  void dismiss(bool animated);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;  // Escape dismisses it

private:
  // Scrolls the page that holds the card so the whole card shows.
  void revealInScroller();
  void place();

  QPointer<QWidget> m_content;
  QPointer<QWidget> m_corner;
  QPointer<SurfaceShadow> m_shadow;
  QList<QPointer<QWidget>> m_watched;
  QPoint m_inset;
};

KitLabel *label(const QString &text, qreal size, QFont::Weight weight, ThemeColors::Role role);
// The small spaced-out caption over the entries of a menu, 9 in from its sides.
KitLabel *menuCaption(const QString &text, int above = 6, int below = 4);
// A small tag: text on the subtle fill in a rounded rectangle (radius 5) with a soft border.
QWidget *badge(const QString &text, qreal size, int height);
// The heading of a section: symbol and title, 6 apart, in the tertiary colour.
QWidget *sectionHeader(const QString &symbol, const QString &title);
// The 52-high title bar with its bottom rule; `trailing` widgets after a stretch.
QWidget *titleBar(QWidget *heading, const QList<QWidget *> &beforeStretch, const QList<QWidget *> &trailing);
// A ghost button with a symbol and a text (or only a symbol when `text` is empty).
GhostButton *ghost(const QString &symbol, const QString &text, const QString &tip, bool capsule = false,
                   ThemeColors::Role role = ThemeColors::Role::textSecondary);
// A quiet icon button without chrome of its own.
GhostButton *iconButton(const QString &symbol, qreal pt, ThemeColors::Role role, const QString &tip, int side = 24);
// The "+" of a section's title bar, in its 26 x 24 frame.
GhostButton *addButton(const QString &tip);
// A symbol over its parent (an icon button) that turns one full turn every 0.8 s, linearly, while it
// spins, and stands upright otherwise.
class SpinningSymbol final : public QWidget {
  Q_OBJECT
public:
  SpinningSymbol(const QString &symbol, qreal pt, ThemeColors::Role role, QWidget *parent);
  void setSpinning(bool spinning);
  bool isSpinning() const { return m_spinning; }
  // Degrees turned in the current turn.
  qreal angle() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void turn();
  QString m_symbol;
  qreal m_pt;
  ThemeColors::Role m_role;
  bool m_spinning = false;
  MotionValue *m_turn;
};
// A vertical scroll area exactly as tall as `content` (at least 1), at most `maxHeight`.
QWidget *fitScroll(QWidget *content, int maxHeight);
// Centred muted text with 22 above and below (empty states of sections).
QWidget *emptyText(const QString &text);

}  // namespace CallSheetUi
