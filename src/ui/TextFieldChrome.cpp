/*
 * Frames an input widget with padding, a rounded surface and a border. The shorter constructors
 * delegate to the last one, which does the wiring; an event filter on the input triggers repaints,
 * and the paint asks borderColor() for the state at that moment.
 */
#include "ui/TextFieldChrome.h"

#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

TextFieldChrome::TextFieldChrome(QWidget *input, QWidget *parent)
    : TextFieldChrome(input, FocusBorder::follows, parent) {}

TextFieldChrome::TextFieldChrome(QWidget *input, FocusBorder focusBorder, QWidget *parent)
    : TextFieldChrome(input, focusBorder, Look{}, parent) {}

TextFieldChrome::TextFieldChrome(QWidget *input, FocusBorder focusBorder, const Look &look, QWidget *parent)
    : QWidget(parent), m_input(input), m_focusBorder(focusBorder), m_look(look) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(m_look.paddingH, m_look.paddingV, m_look.paddingH, m_look.paddingV);
  // The layout makes the frame the input's parent, so the input is destroyed with it.
  layout->addWidget(input);
  input->installEventFilter(this);
  // A row around its field (a prefix, a field) passes its focus on; the frame follows that field.
  if (QWidget *field = input->focusProxy()) field->installEventFilter(this);
  setFocusProxy(input);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

// The frame is returned without a parent; the caller places it in a layout or owns it.
TextFieldChrome *TextFieldChrome::settingsField(QWidget *input) {
  static constexpr int kHeight = 28;
  auto *chrome = new TextFieldChrome(input, FocusBorder::fixed, Look{.paddingH = 9, .paddingV = 0, .radius = 7});
  chrome->setFixedHeight(kHeight);
  return chrome;
}

// hasFocus() follows focus proxies, so a row that hands its focus to an inner field counts as
// focused.
bool TextFieldChrome::showsFocus() const { return m_focusBorder == FocusBorder::follows && m_input->hasFocus(); }

QColor TextFieldChrome::borderColor() const {
  return showsFocus() ? ThemeColors::color(ThemeColors::Role::textTertiary, m_look.focusedBorderOpacity)
                      : ThemeColors::border();
}

bool TextFieldChrome::eventFilter(QObject *watched, QEvent *event) {
  // Only watches: the event still goes on to the input. The proxy is read once in the constructor,
  // so a row must set its own before being framed.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  return QWidget::eventFilter(watched, event);
}

void TextFieldChrome::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF r = rect();
  KitPaint::fillRounded(p, r, m_look.radius, ThemeColors::surface());
  KitPaint::strokeInside(p, r, m_look.radius, Tokens::Line::regular, borderColor());
}
