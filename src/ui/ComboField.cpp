/*
 * Runs a text field with a floating list of presets, where the input keeps the keyboard focus and
 * m_text holds the stored form of the value. Typing, a picked preset and the focal length clean-up
 * go through write(), which updates m_text before it calls onTextChanged; setText() takes the
 * value from the owner. The input may show a translation, so shownText() converts on the way in
 * and storedText() on the way back. eventFilter() opens and closes the list from the input's
 * focus, mouse and key events, and openMenu() builds it anew each time.
 */
#include "ui/ComboField.h"
#include "ui/KitElision.h"

#include "ui/Fonts.h"
#include "ui/HoverRowList.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/OverlayScrollers.h"
#include "ui/TextField.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <cmath>

namespace {

// Sizes are in pixels, opacities from 0 to 1. PresetList and listSize() each work out the list's
// height from these values, so a change to the layout has to reach both. maxHeight holds eight
// plain rows (2 * 5 + 8 * 30 + 7 * 2 = 264); nine need 296 and scroll.
struct ComboStyle {
  int rowHeight = 30;
  int rowSpacing = 2;
  int inset = 5;
  int rowPadding = 10;
  int dividerInsetX = 7;
  int dividerGap = 2;
  qreal dividerOpacity = 0.72;
  qreal rowRadius = Tokens::Radius::control;
  qreal listBorderOpacity = 0.9;
  qreal selectedTint = 0.055;
  int measurePadding = 54;
  int minWidth = 120;
  int maxWidth = 220;
  int maxHeight = 292;
  int gap = 6;
  int compactHeight = 26;
  int compactLeading = 6;
  int compactTrailing = 4;
  qreal compactRadius = Tokens::Radius::control;
  qreal compactBorderOpacity = 0.78;
};
const ComboStyle kCombo;

// A divider takes up a row index and a place in the layout like the others, but rowAt() and
// isPickable() leave it out and pickIndex() does not count it.
struct ListRow {
  QString title;
  bool selected;
  bool divider = false;
};

// The list of the combo field, drawn in one widget.
class PresetList final : public HoverRowList {
public:
  PresetList(QList<ListRow> rows, std::function<void(int)> onPick) : m_rows(std::move(rows)), m_onPick(std::move(onPick)) {
    setMouseTracking(true);
    // The input has to keep the focus: if a click here took it, the input's FocusOut would close
    // the list.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // One static description serves all instances, so the lambdas capture nothing and reach their
    // list through the widget passed in. One part is appended per row, dividers included, so a
    // part index is a row index and pressPart still has to convert it with pickIndex().
    static const KitAccessibility::Control accessible{
        .role = QAccessible::List,
        .parts =
            [](const QWidget *w) {
              const auto *list = static_cast<const PresetList *>(w);
              QList<KitAccessibility::Part> parts;
              for (int i = 0; i < list->m_rows.size(); ++i) {
                const ListRow &row = list->m_rows[i];
                parts.append({.role = row.divider ? QAccessible::Separator : QAccessible::ListItem,
                              .name = row.title,
                              .rect = list->rowRect(i),
                              .checkable = !row.divider,
                              .checked = row.selected});
              }
              return parts;
            },
        .pressPart =
            [](QWidget *w, int index) {
              auto *list = static_cast<PresetList *>(w);
              if (index < list->m_rows.size() && !list->m_rows[index].divider && list->m_onPick)
                list->m_onPick(list->pickIndex(index));
            }};
    KitAccessibility::describe(this, accessible);
    // Spacing goes before each row but the first. A typed row, the divider and three presets give
    // 10 + 4 * 30 + 5 + 4 * 2 = 143, the height listSize() computes for the same content.
    int h = 2 * kCombo.inset;
    for (int i = 0; i < m_rows.size(); ++i) h += rowHeight(i) + (i > 0 ? kCombo.rowSpacing : 0);
    setFixedHeight(h);
  }

protected:
  int rowHeight(int i) const { return m_rows[i].divider ? 1 + 2 * kCombo.dividerGap : kCombo.rowHeight; }
  // Adds up the rows above instead of multiplying, because a divider is 5 high and not 30. Below a
  // typed row and its divider the first preset starts at 5 + 32 + 7 = 44.
  QRect rowRect(int i) const {
    int y = kCombo.inset;
    for (int k = 0; k < i; ++k) y += rowHeight(k) + kCombo.rowSpacing;
    return QRect(kCombo.inset, y, width() - 2 * kCombo.inset, rowHeight(i));
  }
  // The gaps between rows and the divider belong to no row and give -1.
  int rowAt(const QPoint &pos) const override {
    for (int i = 0; i < m_rows.size(); ++i)
      if (!m_rows[i].divider && rowRect(i).contains(pos)) return i;
    return -1;
  }
  int rowCount() const override { return static_cast<int>(m_rows.size()); }
  bool isPickable(int row) const override { return !m_rows[row].divider; }
  // Index among the clickable rows.
  int pickIndex(int row) const {
    // With the rows typed value, divider, preset A, preset B, row 2 gives 1 and row 3 gives 2.
    // ComboField::pickRow() relies on this numbering.
    int n = 0;
    for (int i = 0; i < row; ++i) n += m_rows[i].divider ? 0 : 1;
    return n;
  }
  void pickRow(int row) override {
    if (m_onPick) m_onPick(pickIndex(row));
  }
  // The row under the pointer eases in, the one it left eases out.
  void hoveredRowChanged(int previous) override {
    const MotionCurve curve = MotionCurve::easeOut(Tokens::Duration::rowHover);
    MotionValue *in = hoverMotion("hover-in");
    MotionValue *out = hoverMotion("hover-out");
    // The row left was the one easing in; a row entered again goes on from where it was fading.
    const qreal left = previous >= 0 ? in->value() : 0;
    // Both levels are read before either motion is set, and m_leaving before it is overwritten.
    // Moving from row 2 to row 3 at level 0.6 starts the fade of row 2 at 0.6; coming back when it
    // has dropped to 0.4 lets row 2 rise from 0.4 instead of flashing to 0.
    const qreal entered = hoveredRow() >= 0 && hoveredRow() == m_leaving ? out->value() : 0;
    m_leaving = previous;
    out->setValue(left);
    out->animateTo(0, curve);
    in->setValue(entered);
    in->animateTo(1, curve);
  }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    for (int i = 0; i < m_rows.size(); ++i) {
      const QRectF r = rowRect(i);
      const ListRow &row = m_rows[i];
      if (row.divider) {
        // The row rectangle already starts 5 px in, so the inset is taken off again and the line
        // begins 7 px from the widget's edge.
        p.fillRect(QRectF(r.left() + kCombo.dividerInsetX - kCombo.inset, r.top() + kCombo.dividerGap,
                          r.width() - 2 * (kCombo.dividerInsetX - kCombo.inset), 1),
                   ThemeColors::color(ThemeColors::Role::border, kCombo.dividerOpacity));
        continue;
      }
      const qreal hover = hoverLevel(i);
      // The selected tint and the hover fill cross-fade: at hover 0.25 the tint is drawn at 0.75
      // and the hover fill at 0.25. At full hover only the hover fill is left.
      if (row.selected && hover < 1) {
        p.setOpacity(1 - hover);
        KitPaint::fillRounded(p, r, kCombo.rowRadius, ThemeColors::color(ThemeColors::Role::accent, kCombo.selectedTint));
      }
      if (hover > 0) {
        p.setOpacity(hover);
        KitPaint::fillRounded(p, r, kCombo.rowRadius, ThemeColors::fillHover());
      }
      p.setOpacity(1);
      const QFont font = qvFont(Tokens::Type::secondary, row.selected ? QFont::DemiBold : QFont::Medium);
      // The right limit moves inwards when there is a check mark, so a long title is elided before
      // it reaches the mark.
      qreal right = r.right() - kCombo.rowPadding;
      if (row.selected) {
        const qreal w = Tokens::Type::mark;
        Symbols::draw(p, QRectF(right - w, r.top(), w, r.height()), QString::fromLatin1(SymbolNames::checkmark),
                      Tokens::Type::mark, ThemeColors::accent());
        right -= w + Tokens::Space::lg;
      }
      p.setFont(font);
      p.setPen(ThemeColors::textPrimary());
      const QRectF text(r.left() + kCombo.rowPadding, r.top(), right - r.left() - kCombo.rowPadding, r.height());
      p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                 KitElision::elide(this, QFontMetricsF(font), row.title, Qt::ElideRight, text.width()));
    }
  }

private:
  MotionValue *hoverMotion(const char *name) {
    return Motion::value(this, name, 0, [this](qreal) { update(); });
  }
  // How far row `i` shows its hover fill (0 to 1).
  qreal hoverLevel(int i) const {
    const MotionValue *in = Motion::find(this, "hover-in");
    const MotionValue *out = Motion::find(this, "hover-out");
    // The motions are created on the first hover change. Until then a hovered row counts as fully
    // lit and the others as unlit.
    if (i == hoveredRow()) return in ? in->value() : 1;
    if (i == m_leaving) return out ? out->value() : 0;
    return 0;
  }
  QList<ListRow> m_rows;
  std::function<void(int)> m_onPick;
  // The row whose fill is fading out, -1 for none. Only one is tracked, so a further hover change
  // cuts an older fade short.
  int m_leaving = -1;
};

// Surface, border and scroll view around the list.
class PresetListFrame final : public QWidget {
public:
  explicit PresetListFrame(PresetList *list) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The list has a fixed height, so resizing only stretches it to the viewport's width, and a
    // list taller than the frame scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // indicators hidden; wheel still scrolls
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(list);
    list->setAutoFillBackground(false);
    OverlayScrollers::apply(scroll);
    layout->addWidget(scroll);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::fillRounded(p, rect(), Tokens::Radius::card, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), Tokens::Radius::card, Tokens::Line::regular,
                           ThemeColors::color(ThemeColors::Role::border, kCombo.listBorderOpacity));
  }
};

}  // namespace

ComboField::ComboField(const Config &config, QWidget *parent) : QWidget(parent), m_config(config) {
  setAttribute(Qt::WA_NoSystemBackground);
  auto *row = new QHBoxLayout(this);
  row->setSpacing(0);
  if (config.compactChrome)
    row->setContentsMargins(kCombo.compactLeading, 0, kCombo.compactTrailing, 0);
  else
    row->setContentsMargins(0, 0, 0, 0);
  TextField::Config fieldConfig;
  // With a font of its own the placeholder is drawn by a separate label, so the input gets none;
  // otherwise the two would overlap.
  fieldConfig.placeholder = config.placeholderFont ? QString() : config.placeholder;
  fieldConfig.color = config.textColor;
  fieldConfig.font = config.font == QFont() ? qvFont(Tokens::Type::body) : config.font;
  m_input = new TextField(fieldConfig, this);
  row->addWidget(m_input, config.hugContent ? 0 : 1);
  if (config.hugContent) row->addStretch(1);
  if (config.compactChrome) setFixedHeight(kCombo.compactHeight);
  if (config.placeholderFont) {
    m_placeholder = new KitLabel(config.placeholder, *config.placeholderFont, ThemeColors::Role::textTertiary, m_input);
    // Clicks on the label have to reach the input beneath it.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    KitAccessibility::suggestName(m_input, config.placeholder, KitAccessibility::Source::placeholder);
  }
  setFocusProxy(m_input);  // a label of the field names and focuses the input

  m_input->onTextChanged = [this](const QString &typed) {
    // Typing takes over from a highlight the keys or the pointer left: Return keeps what was typed.
    m_keyHighlight = -1;
    if (auto *list = static_cast<HoverRowList *>(m_list.data())) list->setHighlightedRow(-1);
    // The input already holds the typed text. Setting it again would move the cursor to the end
    // while the user types in the middle.
    write(storedText(typed, m_config.category), false);
  };
  if (config.hugContent) {
    // As wide as the text needs; the stretch after it takes the rest.
    m_input->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto fit = [this] {
      const QFontMetricsF fm(m_input->font());
      const QString shown = m_input->text().isEmpty() ? m_input->placeholderText() : m_input->text();
      m_input->setFixedWidth(qCeil(fm.horizontalAdvance(shown)) + Tokens::Space::md);
    };
    connect(m_input, &QLineEdit::textChanged, this, fit);
    fit();
  }
  // The list closes at once; losing the focus then leads through the FocusOut branch of
  // eventFilter(), which normalises the text and calls onBlur.
  m_input->onCancel = [this] {
    closeMenu();
    m_input->clearFocus();
  };
  m_input->onReturn = [this] { commitNormalisation(); };
  m_input->installEventFilter(this);
  updatePlaceholder();
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

ComboField::~ComboField() {
  if (m_menu) m_menu->close(false);
}

// Only a value that is one of the category's options is translated; free text is shown exactly as
// stored.
QString ComboField::shownText(const QString &stored, const std::optional<ShotFieldOptions::Category> &category) {
  if (category && ShotFieldOptions::options(*category).contains(stored)) return appLanguageText(stored);
  return stored;
}

QString ComboField::storedText(const QString &typed, const std::optional<ShotFieldOptions::Category> &category) {
  return category ? ShotFieldOptions::canonicalValue(typed, *category) : typed;
}

// Gives the text its own row only when no preset matches it after trimming. With the preset
// "50mm", " 50mm " and an empty text give nullopt, while " 60mm " gives "60mm".
std::optional<QString> ComboField::typedValue(const QString &text, const QStringList &presets) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || presets.contains(trimmed)) return std::nullopt;
  return trimmed;
}

QSize ComboField::listSize(const QStringList &presets, const std::optional<QString> &typed, int fieldWidth) {
  const QFontMetricsF fm(qvFont(Tokens::Type::secondary, QFont::DemiBold));  // the chosen row's weight
  qreal widest = -1;
  if (typed) widest = fm.horizontalAdvance(*typed);
  for (const QString &p : presets) widest = std::max(widest, fm.horizontalAdvance(p));
  const int measured = widest < 0 ? kCombo.measurePadding : int(std::ceil(widest + kCombo.measurePadding));
  // The list is at least as wide as the field, within 120 to 220. Text 100 px wide measures 154: a
  // 90 px field gives 154, a 300 px field gives 220.
  const int width = std::max(kCombo.minWidth, std::min(kCombo.maxWidth, std::max(measured, fieldWidth)));
  const int rows = int(presets.size()) + (typed ? 1 : 0);
  // The divider is one more child of the column, so it adds a spacing as well as its own 5 px.
  const int children = rows + (typed ? 1 : 0);
  const int height = 2 * kCombo.inset + kCombo.rowHeight * rows + kCombo.rowSpacing * std::max(children - 1, 0) +
                     (typed ? 2 * kCombo.dividerGap + 1 : 0);
  return {width, std::min(kCombo.maxHeight, height)};
}

void ComboField::setText(const QString &text) {
  m_text = text;
  m_input->setBoundText(shownText(text, m_config.category));
  updatePlaceholder();
}

// Pass updateInput as true when the new value did not come from the input, so that the input shows
// it too. m_text is set first, so a handler that reads the field sees the new value.
void ComboField::write(const QString &stored, bool updateInput) {
  m_text = stored;
  if (updateInput) m_input->setText(shownText(stored, m_config.category));
  updatePlaceholder();
  if (onTextChanged) onTextChanged(stored);
}

void ComboField::updatePlaceholder() {
  if (!m_placeholder) return;
  m_placeholder->setVisible(m_text.isEmpty() && !m_config.placeholder.isEmpty());
  m_placeholder->adjustSize();
  // Centred by hand because the label is in no layout; the Resize branch of eventFilter() calls
  // this again when the input's height changes.
  m_placeholder->move(0, (m_input->height() - m_placeholder->height()) / 2);
}

// The focus is set from the event loop, after the current event has done whatever it does to the
// focus. The reason given is not PopupFocusReason, so gaining the focus this way opens the list
// too.
void ComboField::focusSoon() {
  QPointer<ComboField> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->m_input->setFocus(Qt::OtherFocusReason);
  });
}

void ComboField::commitNormalisation() {
  // A field without a category also returns here, since an empty optional never equals a value.
  if (m_config.category != ShotFieldOptions::Category::focalLength) return;
  const QString n = ShotFieldOptions::normalizedFocalLength(m_text);
  // Writing only on a real change keeps onTextChanged quiet when Return, blur and hiding run this
  // one after another.
  if (n != m_text) write(n, true);
}

// The rows are a snapshot: typing while the list is open changes neither the typed row nor the
// check mark. m_menuTyped is kept so that pickRow() can tell how these rows were numbered, even if
// m_text has changed since.
void ComboField::openMenu() {
  if (m_config.presets.isEmpty() || m_showMenu) return;
  m_showMenu = true;
  m_keyHighlight = -1;
  m_menuTyped = typedValue(m_text, m_config.presets);
  QStringList titles;  // measured as shown: a translated title can be far wider than its stored value
  for (const QString &preset : m_config.presets) titles << shownText(preset, m_config.category);
  const QSize size = listSize(titles, m_menuTyped, width());
  QList<ListRow> rows;
  if (m_menuTyped) {
    // The typed value comes first and is marked as selected; no preset can equal it, since
    // typedValue() has ruled that out.
    rows.append({*m_menuTyped, true});
    rows.append({QString(), false, true});
  }
  for (const QString &preset : m_config.presets) rows.append({shownText(preset, m_config.category), m_text == preset});
  QPointer<ComboField> self(this);
  auto *list = new PresetList(rows, [self](int index) {
    if (self) self->pickRow(index);
  });
  m_list = list;
  auto *frame = new PresetListFrame(list);
  FloatingMenuHandle::Options options;
  options.anchor = QRect(mapToGlobal(QPoint(0, 0)), this->size());
  options.size = size;
  options.above = false;
  options.gap = kCombo.gap;
  options.margin = 0;
  options.makeKey = false;
  options.host = window();
  m_menu = std::make_unique<FloatingMenuHandle>(frame, options, [self] {
    if (!self) return;
    self->m_showMenu = false;
    if (self->m_menu) self->m_menu.release()->deleteLater();  // closing from inside its own callback
  });
}

void ComboField::closeMenu() {
  m_showMenu = false;
  if (m_menu) {
    // Moving the handle out empties m_menu first. If close() runs the callback given in
    // openMenu(), it finds nothing to release, and the handle is deleted once, at the end of this
    // block.
    auto menu = std::move(m_menu);
    menu->close(false);
  }
}

// The index counts pickable rows. With a typed value, 0 is that value and 1 is the first preset,
// hence the step down by one; without it, 0 is the first preset.
void ComboField::pickRow(int index) {
  int i = index;
  if (m_menuTyped) {
    if (i == 0) {  // the typed value stays as typed
      closeMenu();
      return;
    }
    --i;
  }
  if (i < 0 || i >= m_config.presets.size()) return;
  // The stored preset is written, not its translated title; write() translates it for the input.
  write(m_config.presets[i], true);
  closeMenu();
}

bool ComboField::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_input) {
    QPointer<ComboField> self(this);
    switch (event->type()) {
    case QEvent::FocusIn:
      // A popup taking or returning the focus is not the user entering or leaving the field, so
      // both focus branches ignore it.
      if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason) break;
      if (onFocus) onFocus();
      // The list opens only if the input still has the focus once the event loop runs, so focus
      // that merely passes through opens nothing.
      QTimer::singleShot(0, this, [self] {
        if (self && self->m_input->hasFocus()) self->openMenu();
      });
      break;
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason) break;
      QTimer::singleShot(0, this, [self] {
        if (!self || self->m_input->hasFocus()) return;  // focus came back in between
        // The text is normalised before onBlur, so a handler that saves the value gets the final
        // form.
        self->closeMenu();
        self->commitNormalisation();
        if (self->onBlur) self->onBlur();
      });
      break;
    case QEvent::MouseButtonRelease:
      // Reopens the list on a click into a field that already has the focus, as after picking a
      // row, when no FocusIn would come.
      if (m_input->hasFocus() && !m_showMenu) openMenu();
      break;
    case QEvent::KeyPress:
      if (handleKey(static_cast<QKeyEvent *>(event))) return true;
      break;
    case QEvent::Resize: updatePlaceholder(); break;
    default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The list follows the keys while the input keeps them: Down opens it, Up and Down move its
// highlight, Return picks the row the keys highlighted (else Return is the input's, also over a row
// the pointer lit or after typing). Escape stays the input's: it closes the list and gives up the focus.
bool ComboField::handleKey(QKeyEvent *key) {
  // The keypad modifier is not in this list, so Enter on the number pad still picks a row.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier)) return false;
  auto *list = static_cast<HoverRowList *>(m_list.data());
  const bool open = m_showMenu && m_menu && list;
  switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
      if (!open) {
        if (key->key() == Qt::Key_Down) openMenu();
        // False when nothing opened, as with Up or with no presets, so the key goes on to the
        // input.
        return m_showMenu;
      }
      if (!list->handleListKey(key->key())) return false;
      m_keyHighlight = list->highlightedRow();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // If the pointer has since moved the highlight to another row, the two indices differ and
      // Return is left to the input.
      if (!open || m_keyHighlight < 0 || list->highlightedRow() != m_keyHighlight) return false;
      return list->handleListKey(key->key());
    default:
      return false;
  }
}

void ComboField::paintEvent(QPaintEvent *) {
  if (!m_config.compactChrome) return;
  QPainter p(this);
  KitPaint::strokeInside(p, rect(), kCombo.compactRadius, Tokens::Line::regular,
                         ThemeColors::color(ThemeColors::Role::border, kCombo.compactBorderOpacity));
}

void ComboField::hideEvent(QHideEvent *event) {
  // A spontaneous hide comes from the window system, such as minimising the window, and leaves the
  // list and text alone. When the program hides the field, the list must not stay behind and a
  // pending focal length is normalised.
  if (!event->spontaneous()) {
    closeMenu();
    commitNormalisation();
  }
  QWidget::hideEvent(event);
}
