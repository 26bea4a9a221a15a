/*
 * Builds a fixed-size panel of self-painted colour buttons and reports each click as a `Change`.
 * The constructor does all the wiring: it lays out the rows from the swatch table, marks the tiles
 * that match the given keys and binds to each tile the change it stands for. A click only calls
 * `m_pick`; the marks stay as built, so showing a new selection takes a new panel.
 */
#include "richtext/TextColorPanel.h"

#include "platform/Tr.h"
#include "richtext/MarkdownFormat.h"
#include "richtext/RichTextViewStyle.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/HoverTip.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using Change = ShotTextColor::Change;

// One 24 x 24 tile: a letter "A" in a text colour, a background fill, or the crossed "none".
class ColorTile final : public QAbstractButton {
public:
  enum class Look { letter, fill, crossed };
  ColorTile(Look look, std::optional<QString> key, bool marked, QWidget *parent)
      : QAbstractButton(parent), m_look(look), m_key(std::move(key)) {
    const auto &st = RichTextViewStyle::colorPanel();
    setFixedSize(st.tileSize, st.tileSize);
    // Must come before `setChecked`, which has no effect on a button that is not checkable.
    setCheckable(true);
    setChecked(marked);
    setCursor(Qt::PointingHandCursor);
    // Without a focus policy, a click on the tile leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
  }

protected:
  void nextCheckState() override {}  // the mark shows the selection's colour, not the click

  void paintEvent(QPaintEvent *) override {
    const auto &st = RichTextViewStyle::colorPanel();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // Looked up at each paint, so a repaint after an appearance change shows the matching colour.
    // An unknown key gives none, like a missing one.
    const std::optional<QColor> keyColor = m_key ? ShotTextColor::colorForKey(*m_key) : std::nullopt;
    switch (m_look) {
      case Look::fill:
        // Without a colour the tile shows just its outline.
        if (keyColor) KitPaint::fillRounded(p, r, st.tileRadius, *keyColor);
        break;
      case Look::letter:
        p.setFont(qvFont(st.letterPt, QFont::Medium));
        // The default tile has no key and shows its letter in the normal text colour.
        p.setPen(keyColor.value_or(ThemeColors::textPrimary()));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("A"));
        break;
      case Look::crossed: {
        // From the top-right corner to the bottom-left, 3 px inside.
        p.setPen(QPen(ThemeColors::textTertiary(), st.border));
        const qreal inset = 3;
        p.drawLine(QPointF(r.right() - inset, r.top() + inset), QPointF(r.left() + inset, r.bottom() - inset));
        break;
      }
    }
    // Drawn last so that the outline lies over the fill.
    if (isChecked()) {
      KitPaint::strokeInside(p, r, st.tileRadius, st.markedBorder, ThemeColors::accent());
    } else {
      KitPaint::strokeInside(p, r, st.tileRadius, st.border, ThemeColors::border());
    }
  }

private:
  Look m_look;
  std::optional<QString> m_key;
};

// Draws its own outline and label, because `QAbstractButton` supplies no painting. It is not
// checkable and so never appears marked.
class ResetButton final : public QAbstractButton {
public:
  explicit ResetButton(QWidget *parent) : QAbstractButton(parent) {
    setFixedHeight(RichTextViewStyle::colorPanel().resetHeight);
    setText(qvtr("恢复默认"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    const auto &st = RichTextViewStyle::colorPanel();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::strokeInside(p, rect(), st.resetRadius, st.border, ThemeColors::border());
    p.setFont(qvFont(st.titlePt, QFont::Medium));
    p.setPen(ThemeColors::textPrimary());
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

QLabel *sectionTitle(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setFont(qvFont(RichTextViewStyle::colorPanel().titlePt, QFont::Medium));
  QPalette pal = label->palette();
  // `QLabel` draws its text in the WindowText role; the palette is changed as a copy and must be
  // set back to take effect.
  pal.setColor(QPalette::WindowText, ThemeColors::textSecondary());
  label->setPalette(pal);
  return label;
}

}  // namespace

// An absent key marks the default tile of its section, while a key outside the table marks no tile
// there. `pick` may be empty, in which case clicks do nothing.
TextColorPanel::TextColorPanel(std::optional<QString> font, std::optional<QString> background,
                                     std::function<void(const Change &)> pick, QWidget *parent)
    : QWidget(parent), m_pick(std::move(pick)) {
  const auto &st = RichTextViewStyle::colorPanel();
  setFixedSize(st.width, st.height);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(st.padding, st.padding, st.padding, st.padding);
  column->setSpacing(st.spacing);

  // Creates one tile and adds it to the row. The object name is how a tile can be found from
  // outside, so it has to stay unique within the panel.
  auto addTile = [this](QHBoxLayout *row, ColorTile::Look look, std::optional<QString> key, bool marked,
                        const QString &tip, const QString &name, Change change) {
    auto *tile = new ColorTile(look, std::move(key), marked, this);
    tile->setObjectName(name);
    HoverTip::attach(tile, tip);
    // The change is captured by value, since clicks arrive long after the constructor's locals are
    // gone.
    connect(tile, &QAbstractButton::clicked, this, [this, change] {
      if (m_pick) m_pick(change);
    });
    row->addWidget(tile);
  };
  // Captures locals by reference, which is fine only because it runs inside the constructor.
  auto makeRow = [&] {
    auto *row = new QHBoxLayout;
    row->setSpacing(st.tileSpacing);
    row->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    return row;
  };

  column->addWidget(sectionTitle(qvtr("字体颜色"), this));
  QHBoxLayout *fontRow = makeRow();
  addTile(fontRow, ColorTile::Look::letter, std::nullopt, !font, qvtr("默认"), QStringLiteral("font:default"),
          Change::font(std::nullopt));
  for (const auto &swatch : ShotTextColor::textColorRow()) {
    const QString key = QString::fromLatin1(swatch.key);
    // Comparing an empty optional with a key is false, so with no font colour only the default
    // tile is marked. For "red" the name becomes "font:red".
    addTile(fontRow, ColorTile::Look::letter, key, font == key, MarkdownCommands::swatchDisplayName(key),
            QStringLiteral("font:") + key, Change::font(key));
  }

  column->addSpacing(st.sectionExtra);
  column->addWidget(sectionTitle(qvtr("背景颜色"), this));
  QHBoxLayout *lightRow = makeRow();
  addTile(lightRow, ColorTile::Look::crossed, std::nullopt, !background, qvtr("默认"),
          QStringLiteral("background:default"), Change::background(std::nullopt));
  for (const auto &swatch : ShotTextColor::lightBackgroundRow()) {
    const QString key = QString::fromLatin1(swatch.key);
    addTile(lightRow, ColorTile::Look::fill, key, background == key, MarkdownCommands::swatchDisplayName(key),
            QStringLiteral("background:") + key, Change::background(key));
  }
  // This row has no "none" tile: its eight swatches match the default tile plus seven swatches of
  // the rows above, so all three hold eight tiles.
  QHBoxLayout *strongRow = makeRow();
  for (const auto &swatch : ShotTextColor::strongBackgroundRow()) {
    const QString key = QString::fromLatin1(swatch.key);
    addTile(strongRow, ColorTile::Look::fill, key, background == key, MarkdownCommands::swatchDisplayName(key),
            QStringLiteral("background:") + key, Change::background(key));
  }

  column->addSpacing(st.sectionExtra);
  auto *reset = new ResetButton(this);
  reset->setObjectName(QStringLiteral("reset"));
  // Reset clears both colours in a single change, unlike the two default tiles, which each clear
  // one.
  connect(reset, &QAbstractButton::clicked, this, [this] {
    if (m_pick) m_pick(Change::resetAll());
  });
  column->addWidget(reset);
  // Takes up leftover height of the fixed-size panel, keeping the rows together at the top.
  column->addStretch(1);
}

void TextColorPanel::paintEvent(QPaintEvent *) {
  // The surface goes first and the border over it; child tiles paint on top afterwards.
  const auto &st = RichTextViewStyle::colorPanel();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  KitPaint::fillRounded(p, rect(), st.radius, ThemeColors::surface());
  KitPaint::strokeInside(p, rect(), st.radius, st.border, ThemeColors::color(ThemeColors::Role::border, 0.9));
}
