#include "ui/TextFieldChrome.h"

#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace {
struct ChromeStyle {
  int paddingH = 11;
  int paddingV = 7;
  qreal radius = Tokens::Radius::field;
  qreal focusedBorderOpacity = 0.7;
};
const ChromeStyle kChrome;
}  // namespace

TextFieldChrome::TextFieldChrome(QWidget *input, QWidget *parent)
    : TextFieldChrome(input, FocusBorder::follows, parent) {}

TextFieldChrome::TextFieldChrome(QWidget *input, FocusBorder focusBorder, QWidget *parent)
    : QWidget(parent), m_input(input), m_focusBorder(focusBorder) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(kChrome.paddingH, kChrome.paddingV, kChrome.paddingH, kChrome.paddingV);
  layout->addWidget(input);
  input->installEventFilter(this);
  setFocusProxy(input);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

bool TextFieldChrome::showsFocus() const { return m_focusBorder == FocusBorder::follows && m_input->hasFocus(); }

QColor TextFieldChrome::borderColor() const {
  return showsFocus() ? ThemeColors::color(ThemeColors::Role::textTertiary, kChrome.focusedBorderOpacity)
                      : ThemeColors::border();
}

bool TextFieldChrome::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
  return QWidget::eventFilter(watched, event);
}

void TextFieldChrome::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF r = rect();
  KitPaint::fillRounded(p, r, kChrome.radius, ThemeColors::surface());
  KitPaint::strokeInside(p, r, kChrome.radius, Tokens::Line::regular, borderColor());
}
