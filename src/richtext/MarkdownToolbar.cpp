/*
 * Builds and paints the format toolbar: a row with the heading button, the groups of format
 * buttons and the colour button, and below it an optional row of script-to-shot actions. The
 * constructor sets the look of the buttons from the active formats and colours in the parameters.
 * Clicks change no text here but go out through the apply and openColors callbacks. Headings are
 * chosen in a menu shared by all toolbars, whose entries call the same apply callback.
 */
#include "richtext/MarkdownToolbar.h"

#include "platform/Tr.h"
#include "richtext/RichTextViewStyle.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/ContextMenuController.h"
#include "ui/HoverTip.h"
#include "ui/MenuEntry.h"
#include "ui/ThemeColors.h"
#include "ui/Symbols.h"
#include "ui/Motion.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using F = MarkdownFormat;
constexpr int kMenuTurnMs = 180;

QRect globalFrame(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// A text stand-in for a symbol the kit does not carry.
QString glyphFor(const QString &symbol) {
  static const QHash<QString, QString> glyphs{
      {QStringLiteral("bold"), QStringLiteral("B")},
      {QStringLiteral("strikethrough"), QStringLiteral("S")},
      {QStringLiteral("italic"), QStringLiteral("I")},
      {QStringLiteral("link"), QStringLiteral("\u2197")},
      {QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("</>")},
      {QStringLiteral("list.bullet"), QStringLiteral("\u2022\u2261")},
      {QStringLiteral("list.number"), QStringLiteral("1.")},
      {QStringLiteral("checklist"), QStringLiteral("\u2611")},
      {QStringLiteral("text.quote"), QStringLiteral("\u275D")},
  };
  return glyphs.value(symbol, QStringLiteral("\u2022"));
}

// Buttons of the bar: a plain button with the selected fill when on, the hover fill while hovered.
class BarButton : public QAbstractButton {
public:
  BarButton(QSize size, QWidget *parent) : QAbstractButton(parent) {
    setFixedSize(size);
    // Makes Qt send the HoverEnter and HoverLeave events on which event() repaints the button.
    setAttribute(Qt::WA_Hover);
    // A click must not take the keyboard focus from the text view, as losing it hides the bar.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
  }
  bool isOn = false;

protected:
  // The selected fill wins over the hover fill, so an active button looks the same under the
  // mouse. The colour button passes false for selectable and shows only the hover fill.
  void paintBackground(QPainter &p, bool selectable) {
    const auto &st = RichTextViewStyle::toolbar();
    if (selectable && isOn) {
      KitPaint::fillRounded(p, rect(), st.buttonRadius, ThemeColors::fillSelected());
    } else if (underMouse()) {
      KitPaint::fillRounded(p, rect(), st.buttonRadius, ThemeColors::fillHover());
    }
  }
  bool event(QEvent *e) override {
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(e);
  }
};

// Draws its symbol from the kit if it is there. Otherwise a text glyph stands in, and the bold,
// italic and strikethrough glyphs also wear their own effect.
class ToolbarButton final : public BarButton {
public:
  ToolbarButton(const QString &symbol, QWidget *parent)
      : BarButton(QSize(RichTextViewStyle::toolbar().buttonSize, RichTextViewStyle::toolbar().buttonSize), parent),
        m_symbol(symbol) {}

protected:
  void paintEvent(QPaintEvent *) override {
    const auto &st = RichTextViewStyle::toolbar();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p, true);
    if (Symbols::contains(m_symbol)) {
      Symbols::draw(p, rect(), m_symbol, st.buttonSymbolPt, ThemeColors::textPrimary());
      return;
    }
    QFont font = qvFont(st.buttonSymbolPt, QFont::Medium);
    if (m_symbol == QLatin1String("bold")) font.setWeight(QFont::Bold);
    if (m_symbol == QLatin1String("italic")) font.setItalic(true);
    if (m_symbol == QLatin1String("strikethrough")) font.setStrikeOut(true);
    p.setFont(font);
    p.setPen(ThemeColors::textPrimary());
    p.drawText(rect(), Qt::AlignCenter, glyphFor(m_symbol));
  }

private:
  QString m_symbol;
};

// Shows the heading label with a chevron. The chevron's angle lives in m_turn: setMenuOpen()
// animates it, its callback asks for a repaint, and paintEvent() reads the current value.
class HeadingButton final : public BarButton {
public:
  HeadingButton(const QString &label, QWidget *parent)
      : BarButton(QSize(RichTextViewStyle::toolbar().headingWidth, RichTextViewStyle::toolbar().buttonSize), parent),
        m_label(label) {
    m_turn = Motion::value(this, "chevronTurn", 0, [this](qreal) { update(); });
  }
  // The chevron turns half round while the heading menu is open.
  void setMenuOpen(bool open) {
    m_menuOpen = open;
    m_turn->animateTo(open ? 180.0 : 0.0, MotionCurve::easeOut(kMenuTurnMs));
  }
  bool menuOpen() const { return m_menuOpen; }

protected:
  void paintEvent(QPaintEvent *) override {
    const auto &st = RichTextViewStyle::toolbar();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p, true);
    const QFont font = qvFont(st.headingPt, QFont::Bold);
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(m_label);
    const qreal total = textWidth + st.headingSpacing + st.chevronPt;
    // Label, gap and chevron are centred as one group: in a width of 44, parts of 14, 3 and 7 make
    // 24, so the label starts at 10.
    const qreal x = (width() - total) / 2;
    p.setFont(font);
    p.setPen(ThemeColors::textPrimary());
    p.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignCenter, m_label);
    Symbols::draw(p, QRectF(x + textWidth + st.headingSpacing, 0, st.chevronPt, height()), QStringLiteral("chevron.down"),
                  st.chevronPt, ThemeColors::textPrimary(), m_turn->value());
  }

private:
  QString m_label;
  bool m_menuOpen = false;
  MotionValue *m_turn;
};

// Previews the given colours on the letter "A": the background key as a rounded patch behind it,
// the font key as its own colour. With a missing or unknown key the patch is left out, or the
// letter takes the primary text colour.
class ColorButton final : public BarButton {
public:
  ColorButton(ShotTextColor::Keys keys, QWidget *parent)
      : BarButton(QSize(RichTextViewStyle::toolbar().colorWidth, RichTextViewStyle::toolbar().buttonSize), parent),
        m_keys(std::move(keys)) {}

protected:
  void paintEvent(QPaintEvent *) override {
    const auto &st = RichTextViewStyle::toolbar();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p, false);
    const qreal total = st.letterWidth + st.headingSpacing + st.chevronPt;
    const qreal x = (width() - total) / 2;
    const QRectF letter(x, (height() - st.letterHeight) / 2.0, st.letterWidth, st.letterHeight);
    if (m_keys.background) {
      if (auto bg = ShotTextColor::colorForKey(*m_keys.background)) KitPaint::fillRounded(p, letter, st.letterRadius, *bg);
    }
    std::optional<QColor> fg = m_keys.font ? ShotTextColor::colorForKey(*m_keys.font) : std::nullopt;
    p.setFont(qvFont(st.headingPt, QFont::DemiBold));
    p.setPen(fg.value_or(ThemeColors::textPrimary()));
    p.drawText(letter, Qt::AlignCenter, QStringLiteral("A"));
    Symbols::draw(p, QRectF(letter.right() + st.headingSpacing, 0, st.chevronPt, height()),
                  QStringLiteral("chevron.down"), st.chevronPt, ThemeColors::textPrimary());
  }

private:
  ShotTextColor::Keys m_keys;
};

QWidget *divider(QWidget *parent) {
  const auto &st = RichTextViewStyle::toolbar();
  auto *holder = new QWidget(parent);
  // The padding is part of the holder's fixed width, so the row layout keeps it clear: a line of 1
  // with a padding of 3 takes 7.
  holder->setFixedSize(st.dividerWidth + 2 * st.dividerPaddingH, st.dividerHeight);
  auto *line = new QWidget(holder);
  line->setGeometry(st.dividerPaddingH, 0, st.dividerWidth, st.dividerHeight);
  // A plain child widget paints no background unless this is on; it then fills itself with the
  // palette's Window colour set below.
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, ThemeColors::border());
  line->setPalette(pal);
  return holder;
}

}  // namespace

MarkdownToolbar::MarkdownToolbar(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)) {
  const auto &st = RichTextViewStyle::toolbar();
  // Read from m_params, as params has already been moved from.
  const bool withActions = m_params.shotActions.has_value();
  setFixedSize(st.width, heightFor(withActions));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto *formatRow = new QWidget(this);
  formatRow->setFixedSize(st.width, st.rowHeight);
  auto *row = new QHBoxLayout(formatRow);
  row->setContentsMargins(st.paddingH, 0, st.paddingH, 0);
  row->setSpacing(st.spacing);
  column->addWidget(formatRow);

  const MarkdownFormatSet active = m_params.active;
  auto *heading = new HeadingButton(headingLabel(active), formatRow);
  heading->setObjectName(QStringLiteral("heading"));
  // On whenever body is missing from the active set, even if that set holds no heading; the label
  // is then a bare "H".
  heading->isOn = !active.contains(F::body);
  const QString headingTip = MarkdownCommands::title(F::heading1) + QStringLiteral(" / ") + MarkdownCommands::title(F::body);
  HoverTip::attach(heading, headingTip);
  connect(heading, &QAbstractButton::clicked, this, [this, heading] {
    // False means the shared menu is already open, so its onClosed callback and this chevron are
    // left alone.
    if (!openHeadingMenu(globalFrame(heading))) return;
    heading->setMenuOpen(true);
    QPointer<HeadingButton> weak(heading);
    // The controller outlives the toolbar, so the callback may run after the button is gone and
    // holds it weakly. Assigning it replaces the callback of the previous opening.
    headingMenu().onClosed = [weak] {
      if (weak) weak->setMenuOpen(false);
    };
  });
  row->addWidget(heading);

  for (const auto &group : buttonGroups()) {
    row->addWidget(divider(formatRow));
    for (const auto &[format, symbol] : group) {
      auto *button = new ToolbarButton(symbol, formatRow);
      button->setObjectName(QStringLiteral("format:%1").arg(int(format)));
      button->isOn = active.contains(format);
      const QString tip = MarkdownCommands::shortcutCaption(format);
      HoverTip::attach(button, tip);
      // The init capture copies the format, as a structured binding cannot be captured by its
      // plain name before C++20.
      connect(button, &QAbstractButton::clicked, this, [this, f = format] {
        if (m_params.apply) m_params.apply(f);
      });
      row->addWidget(button);
    }
  }
  row->addWidget(divider(formatRow));
  auto *color = new ColorButton(m_params.colors, formatRow);
  color->setObjectName(QStringLiteral("color"));
  HoverTip::attach(color, qvtr("颜色"));
  connect(color, &QAbstractButton::clicked, this, [this, color] {
    if (m_params.openColors) m_params.openColors(globalFrame(color));
  });
  row->addWidget(color);
  row->addStretch(1);

  if (withActions) {
    // The layout places the full-width holder, and the line inside it can then be inset: a width
    // of 300 with a padding of 8 gives a line of 284. The holder's height of 1 is the + 1 in
    // heightFor().
    auto *separatorHolder = new QWidget(this);
    separatorHolder->setFixedSize(st.width, 1);
    auto *separator = new QWidget(separatorHolder);
    separator->setGeometry(st.separatorPaddingH, 0, st.width - 2 * st.separatorPaddingH, 1);
    separator->setAutoFillBackground(true);
    QPalette pal = separator->palette();
    pal.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::border, st.borderOpacity));
    separator->setPalette(pal);
    column->addWidget(separatorHolder);
    column->addWidget(ScriptShotActions::makeActionRow(*m_params.shotActions, m_params.selection, this));
  }
}

// Must match the rows the constructor adds, because the widget's size is fixed to this value. A
// format row of 36 and an action row of 32 give 69 with the separator.
int MarkdownToolbar::heightFor(bool withActions) {
  const auto &st = RichTextViewStyle::toolbar();
  return withActions ? st.rowHeight + 1 + RichTextViewStyle::actionRow().height : st.rowHeight;
}

// The order here is the order on screen, with a divider put before each group. A new symbol needs
// a drawing in the kit or an entry in glyphFor(), or it shows as a bullet.
const std::vector<std::vector<std::pair<MarkdownFormat, QString>>> &MarkdownToolbar::buttonGroups() {
  static const std::vector<std::vector<std::pair<MarkdownFormat, QString>>> groups{
      {{F::bold, QStringLiteral("bold")},
       {F::strikethrough, QStringLiteral("strikethrough")},
       {F::italic, QStringLiteral("italic")},
       {F::link, QStringLiteral("link")},
       {F::code, QStringLiteral("chevron.left.forwardslash.chevron.right")}},
      {{F::bullet, QStringLiteral("list.bullet")},
       {F::numbered, QStringLiteral("list.number")},
       {F::checklist, QStringLiteral("checklist")},
       {F::quote, QStringLiteral("text.quote")}},
  };
  return groups;
}

// One controller serves all toolbars, so a second heading menu cannot open while one is showing.
// Its callback and frames stay set until the next opening overwrites them.
ContextMenuController &MarkdownToolbar::headingMenu() {
  static ContextMenuController *controller = new ContextMenuController;  // lives for the run
  return *controller;
}

QString MarkdownToolbar::headingLabel(const MarkdownFormatSet &active) {
  // With several levels active the highest wins: headings 1 and 3 together show "H1".
  if (active.contains(F::heading1)) return QStringLiteral("H1");
  if (active.contains(F::heading2)) return QStringLiteral("H2");
  if (active.contains(F::heading3)) return QStringLiteral("H3");
  return QStringLiteral("H");
}

bool MarkdownToolbar::openHeadingMenu(const QRect &buttonFrame) {
  ContextMenuController &menu = headingMenu();
  if (menu.isOpen()) return false;
  QList<MenuEntry> entries;
  for (MarkdownFormat f : {F::body, F::heading1, F::heading2, F::heading3}) {
    // The entry holds its own copy of the apply callback and not the toolbar, so choosing it does
    // not depend on the toolbar still existing.
    MenuEntry entry = MenuEntry::makeAction(MarkdownCommands::title(f), [apply = m_params.apply, f] {
      if (apply) apply(f);
    });
    entry.shortcut = MarkdownCommands::shortcutText(f);
    entry.checked = m_params.active.contains(f);
    entries.append(entry);
  }
  const int grow = RichTextViewStyle::toolbar().menuGrow;
  // The anchor grows up and down only: a button 28 high with a grow of 4 becomes 36 high at the
  // same width.
  menu.present(entries, buttonFrame.adjusted(0, -grow, 0, grow), false, grow, window());
  menu.keepOpenFrames = {buttonFrame};
  return true;
}

void MarkdownToolbar::paintEvent(QPaintEvent *) {
  const auto &st = RichTextViewStyle::toolbar();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  KitPaint::fillRounded(p, rect(), st.radius, ThemeColors::surface());
  // Drawn after the fill and inside the edge, so the line is neither covered nor cut off by the
  // widget's bounds.
  KitPaint::strokeInside(p, rect(), st.radius, 1, ThemeColors::color(ThemeColors::Role::border, st.borderOpacity));
}
