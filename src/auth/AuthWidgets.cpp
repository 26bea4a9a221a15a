/*
 * Implements the small controls that the account forms are built from: coloured text, a framed
 * input row, a submit button with a busy mark, and text and symbol buttons. Colours are held as
 * roles or light/dark pairs and looked up again when Theme reports a change; most widgets just
 * repaint, while those with a stored palette or pixmap rebuild it. The input row and the submit
 * button wrap a kit widget and add the frame, focus look or spinner around it. Mouse, keyboard and
 * accessibility presses of the text and symbol buttons all meet in click(), which ignores them
 * while the button is disabled.
 */
#include "auth/AuthWidgets.h"

#include "auth/AuthStyle.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/PrimaryButton.h"
#include "ui/TextField.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

// --- AuthText -----------------------------------------------------------------------------------

AuthText::AuthText(const QFont &font, ThemeColors::Role role, QWidget *parent) : QLabel(parent), m_role(role) {
  // Keeps QLabel from guessing the format: text such as "<b>" is shown as written instead of being
  // read as markup.
  setTextFormat(Qt::PlainText);
  setFont(font);
  applyColor();
  // The palette stores a finished colour, so a repaint alone would keep the old theme's colour.
  connect(&Theme::instance(), &Theme::changed, this, [this] { applyColor(); });
}

void AuthText::setRole(ThemeColors::Role role) {
  m_role = role;
  applyColor();
}

void AuthText::setPair(const ColorPair &pair) {
  // applyColor() prefers a role over the pair, so the role must be emptied for the pair to show. A
  // later setRole() takes over again.
  m_role.reset();
  m_pair = pair;
  applyColor();
}

void AuthText::setOpacity(qreal opacity) {
  m_opacity = opacity;
  applyColor();
}

void AuthText::changeEvent(QEvent *event) {
  QLabel::changeEvent(event);
}

// Starts from the role's or pair's own colour each time, so repeated setOpacity() calls do not add
// up. The opacity multiplies the colour's alpha: 0.8 at opacity 0.5 gives 0.4.
void AuthText::applyColor() {
  QColor c = m_role ? ThemeColors::color(*m_role) : m_pair.current();
  c.setAlphaF(c.alphaF() * m_opacity);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  setPalette(p);
}

// --- AuthInputBox -------------------------------------------------------------------------------

AuthInputBox::AuthInputBox(const QString &symbol, const QString &placeholder, const Style &style, QWidget *parent)
    : QWidget(parent), m_style(style), m_symbol(symbol) {
  setFixedHeight(style.height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_row = new QHBoxLayout(this);
  m_row->setContentsMargins(style.padH, style.padV, style.padH, style.padV);
  m_row->setSpacing(style.spacing);
  m_symbolLabel = new QLabel(this);
  m_symbolLabel->setFixedWidth(AuthStyle::symbolSlot);
  m_symbolLabel->setAlignment(Qt::AlignCenter);
  m_row->addWidget(m_symbolLabel);
  TextField::Config config;
  config.placeholder = placeholder;
  config.size = style.textSize;
  config.weight = style.mediumText ? QFont::Medium : QFont::Normal;
  m_field = new TextField(config, this);
  // The focus belongs to the inner field while the box draws the border and symbol, so the box has
  // to watch the field's events.
  m_field->installEventFilter(this);
  m_row->addWidget(m_field, 1);
  updateSymbol();
  // The symbol is a pixmap already tinted, so it is rendered again; update() covers only the frame
  // and fill.
  connect(&Theme::instance(), &Theme::changed, this, [this] {
    updateSymbol();
    update();
  });
}

void AuthInputBox::addCountryPrefix(const QString &prefix) {
  auto *code = new AuthText(qvFont(AuthStyle::inputTextSize, QFont::Medium), ThemeColors::Role::textSecondary, this);
  code->setText(prefix);
  auto *rule = new QWidget(this);
  rule->setFixedSize(1, 18);
  // A plain QWidget paints no background by itself; with this flag it fills its area with the
  // palette's Window colour, which paintRule sets.
  rule->setAutoFillBackground(true);
  const auto paintRule = [rule] {
    QPalette p = rule->palette();
    p.setColor(QPalette::Window, ThemeColors::border());
    rule->setPalette(p);
  };
  paintRule();
  // With `rule` as the context object, the connection ends when the rule is destroyed and the
  // lambda never uses a dead pointer.
  connect(&Theme::instance(), &Theme::changed, rule, paintRule);
  // Index 0 is the symbol, so the prefix and the rule go to 1 and 2 and the field moves to 3. An
  // eye button at the end of the row is not disturbed, whichever is added first.
  m_row->insertWidget(1, code);
  m_row->insertWidget(2, rule);
}

// The button does not change the echo mode itself: `onToggle` has to lead to setSecure(). It must
// hold a callable, since calling an empty std::function throws.
void AuthInputBox::addEyeButton(std::function<void()> onToggle) {
  auto *eye = new AuthSymbolButton(QStringLiteral("eye"), m_style.eyeSize, ThemeColors::Role::textTertiary, 20, this);
  // "Show password", on while the password shows.
  static const KitAccessibility::Control accessible{
      .role = QAccessible::CheckBox,
      .press = [](QWidget *w) { static_cast<AuthSymbolButton *>(w)->click(); },
      .checked = [](const QWidget *w) {
        // One static description serves every eye button, so the lambda captures nothing and finds
        // its box through the parent; the button therefore has to stay a direct child of the box.
        const auto *box = qobject_cast<const AuthInputBox *>(w->parentWidget());
        return box && !box->isSecure();
      }};
  KitAccessibility::describe(eye, accessible);
  eye->setAccessibleName(qvtr("显示密码"));
  connect(eye, &AuthSymbolButton::clicked, this, [onToggle] { onToggle(); });
  m_eye = eye;
  m_row->addWidget(eye);
}

void AuthInputBox::setSecure(bool secure) {
  // Echo mode and symbol are set on each call, but assistive tools are told only of a real change.
  const bool changed = secure != m_secure;
  m_secure = secure;
  m_field->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
  // m_eye is empty in a box without an eye button; the cast then gives null and this part is
  // skipped.
  if (auto *eye = qobject_cast<AuthSymbolButton *>(m_eye)) {
    eye->setSymbol(secure ? QStringLiteral("eye") : QStringLiteral("eye.slash"));
    if (changed) {
      QAccessible::State state;
      // Names the flag that changed, not its new value; the value comes from the `checked`
      // callback given in addEyeButton().
      state.checked = true;
      QAccessibleStateChangeEvent event(eye, state);
      QAccessible::updateAccessibility(&event);
    }
  }
}

bool AuthInputBox::isFocused() const { return m_field->hasFocus(); }

void AuthInputBox::updateSymbol() {
  const bool focused = m_style.symbolTintFollowsFocus && isFocused();
  const QColor tint = focused ? ThemeColors::textSecondary() : ThemeColors::textTertiary();
  m_symbolLabel->setPixmap(Symbols::pixmap(m_symbol, AuthStyle::symbolPt, tint, devicePixelRatioF()));
}

// Qt moves the focus before it sends these events, so isFocused() already gives the new state. The
// event is passed on, and the field still handles it.
bool AuthInputBox::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    updateSymbol();
    update();
  }
  return QWidget::eventFilter(watched, event);
}

void AuthInputBox::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  // Fill first, border second, so that the fill does not cover the border.
  KitPaint::fillRounded(p, r, m_style.radius, ThemeColors::color(m_style.fill));
  const QColor border = isFocused() ? ThemeExtras::loginFocusBorder.current() : ThemeColors::color(m_style.idleBorder);
  KitPaint::strokeInside(p, r, m_style.radius, m_style.borderWidth, border);
}

// --- AuthSubmitButton ---------------------------------------------------------------------------

namespace {

constexpr int kSpinnerSide = 16;
constexpr int kSpinnerTitleGap = 8;

// The busy mark of a submit button; with a title it stands beside it, the two centred as a row.
class Spinner final : public QWidget {
public:
  explicit Spinner(QWidget *parent) : QWidget(parent) {
    // It lies over the button, so clicks have to pass through to the button below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kSpinnerSide, kSpinnerSide);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      // Twelve steps of 80 ms make one turn in 960 ms; step 11 is followed by 0.
      m_phase = (m_phase + 1) % 12;
      update();
    });
  }
  void setSpinning(bool on) {
    setVisible(on);
    // The timer runs only while the mark is shown, so a hidden spinner causes no repaints.
    if (on) m_timer.start(); else m_timer.stop();
  }
  void setTitle(const QString &title, const QFont &font) {
    m_title = title;
    m_font = font;
    update();
  }
  const QString &title() const { return m_title; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF mark(0, (height() - kSpinnerSide) / 2.0, kSpinnerSide, kSpinnerSide);
    if (!m_title.isEmpty()) {
      const qreal titleWidth = QFontMetricsF(m_font).horizontalAdvance(m_title);
      // Centres mark, gap and title as one row. At width 300 with a title 76 wide the row is 16 +
      // 8 + 76 = 100, so the mark starts at 100 and the title at 124.
      const qreal left = (width() - (kSpinnerSide + kSpinnerTitleGap + titleWidth)) / 2.0;
      mark.moveLeft(left);
      p.setFont(m_font);
      p.setPen(ThemeColors::onAccent());
      // The extra pixel of width is slack against rounding, so the last letter is not cut.
      p.drawText(QRectF(mark.right() + kSpinnerTitleGap, 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                 m_title);
    } else {
      mark.moveLeft((width() - kSpinnerSide) / 2.0);
    }
    KitPaint::spinner(p, mark.adjusted(1, 1, -1, -1), ThemeColors::onAccent(), m_phase);
  }

private:
  QTimer m_timer;
  int m_phase = 0;
  QString m_title;
  QFont m_font;
};

}  // namespace

AuthSubmitButton::AuthSubmitButton(const QString &title, qreal titleSize, QWidget *parent)
    : QWidget(parent), m_title(title), m_titleSize(titleSize) {
  setFixedHeight(AuthStyle::buttonHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ButtonLabel label;
  label.text = title;
  label.font = qvFont(titleSize, QFont::DemiBold, AuthStyle::submitTracking);
  label.color = ThemeColors::Role::onAccent;
  label.height = AuthStyle::buttonHeight;
  m_button = new PrimaryButton(label, this);  // Tab stops at it; Return or Space presses it
  // Set apart from the visible text, which is emptied while working; the button keeps its name for
  // screen readers.
  m_button->setAccessibleName(title);
  m_opacity = new QGraphicsOpacityEffect(this);
  m_opacity->setOpacity(1.0);
  // The effect sits on the whole widget, so it dims the button and the spinner together.
  setGraphicsEffect(m_opacity);
  m_spinner = new Spinner(this);
  static_cast<Spinner *>(m_spinner)->setSpinning(false);
  connect(m_button, &QAbstractButton::clicked, this, &AuthSubmitButton::clicked);
}

void AuthSubmitButton::setTitle(const QString &title) {
  m_title = title;
  m_button->setAccessibleName(title);
  // While working the visible text stays empty; the new title is kept in m_title and appears when
  // setWorking(false) restores it.
  m_button->setText(m_working ? QString() : title);
  if (m_titleBesideSpinner) static_cast<Spinner *>(m_spinner)->setTitle(title, m_button->label().font);
}

void AuthSubmitButton::setTitleBesideSpinner(bool beside) {
  m_titleBesideSpinner = beside;
  static_cast<Spinner *>(m_spinner)->setTitle(beside ? m_title : QString(), m_button->label().font);
  // The widget's size has not changed, so Qt would send no resize event; the direct call lays the
  // spinner out for the new mode. The handler must therefore never read its argument.
  resizeEvent(nullptr);
}

QString AuthSubmitButton::shownTitle() const {
  return m_working ? static_cast<const Spinner *>(m_spinner)->title() : m_button->text();
}

// Touches only the title and spinner. Whether the button can be pressed is decided separately by
// setButtonEnabled().
void AuthSubmitButton::setWorking(bool working) {
  if (m_working == working) return;
  m_working = working;
  m_button->setText(working ? QString() : m_title);
  static_cast<Spinner *>(m_spinner)->setSpinning(working);
  // Spinner and button are siblings, so the spinner has to be on top to be seen.
  m_spinner->raise();
}

void AuthSubmitButton::setButtonEnabled(bool enabled) {
  m_button->setEnabled(enabled);
  m_opacity->setOpacity(enabled ? 1.0 : AuthStyle::disabledOpacity);
}

bool AuthSubmitButton::isButtonEnabled() const { return m_button->isEnabled(); }

void AuthSubmitButton::click() {
  if (m_button->isEnabled()) emit clicked();
}

void AuthSubmitButton::resizeEvent(QResizeEvent *) {
  m_button->setGeometry(rect());
  // Beside a title the spinner covers the whole button, because it draws the title too and centres
  // both. Alone it is a 16-pixel square in the middle: at width 300 it starts at x = 142.
  if (m_titleBesideSpinner) {
    m_spinner->setFixedSize(size());
    m_spinner->move(0, 0);
  } else {
    m_spinner->setFixedSize(kSpinnerSide, kSpinnerSide);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
  }
}

// --- AuthLinkButton -----------------------------------------------------------------------------

AuthLinkButton::AuthLinkButton(const QString &title, const QFont &font, ThemeColors::Role role, QWidget *parent)
    : QWidget(parent), m_title(title), m_font(font), m_role(role) {
  setCursor(Qt::PointingHandCursor);
  // Reachable with Tab, but a mouse click does not take the focus from the input being edited.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  static const KitAccessibility::Control accessible{
      .name = [](const QWidget *w) { return static_cast<const AuthLinkButton *>(w)->title(); },
      .press = [](QWidget *w) { static_cast<AuthLinkButton *>(w)->click(); }};
  KitAccessibility::describe(this, accessible);
  // QWidget::update has several overloads; qOverload<>() picks the one without arguments.
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void AuthLinkButton::setTitle(const QString &title) {
  if (m_title == title) return;
  m_title = title;
  // The size policy is fixed to sizeHint(), which depends on the title, so the layout has to ask
  // for the size again.
  updateGeometry();
  update();
}

void AuthLinkButton::setRole(ThemeColors::Role role) {
  m_role = role;
  update();
}

QSize AuthLinkButton::sizeHint() const {
  const QFontMetrics fm(m_font);
  return {fm.horizontalAdvance(m_title) + 2, fm.height() + 2};
}

void AuthLinkButton::click() {
  if (isEnabled()) emit clicked();
}

void AuthLinkButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(m_font);
  QColor c = ThemeColors::color(m_role);
  if (!isEnabled()) c.setAlphaF(c.alphaF() * 0.45);
  p.setPen(c);
  p.drawText(rect(), Qt::AlignCenter, m_title);
}

void AuthLinkButton::mouseReleaseEvent(QMouseEvent *event) {
  // Counts only when the button is released inside, so dragging off the link before letting go
  // cancels the press.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void AuthLinkButton::keyPressEvent(QKeyEvent *event) {
  // Only Space presses a link; Return goes to the base class, which leaves it for the parent
  // widget. AuthSymbolButton takes Return and Enter as well.
  if (event->key() == Qt::Key_Space) {
    click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// --- AuthSymbolButton ---------------------------------------------------------------------------

AuthSymbolButton::AuthSymbolButton(const QString &symbol, qreal pt, ThemeColors::Role role, int side, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_pt(pt), m_role(role) {
  setFixedSize(side, side);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  static const KitAccessibility::Control accessible{
      .press = [](QWidget *w) { static_cast<AuthSymbolButton *>(w)->click(); }};
  KitAccessibility::describe(this, accessible);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void AuthSymbolButton::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AuthSymbolButton::setSymbol(const QString &symbol) {
  m_symbol = symbol;
  // The size is fixed at construction, so a new symbol needs only a repaint, no new layout.
  update();
}

void AuthSymbolButton::click() {
  if (isEnabled()) emit clicked();
}

void AuthSymbolButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = ThemeColors::color(m_role);
  if (!isEnabled()) c.setAlphaF(c.alphaF() * 0.45);
  Symbols::draw(p, rect(), m_symbol, m_pt, c);
}

void AuthSymbolButton::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

// Looks in the embedded resources for "png" first, then "jpg", so a PNG wins when both exist. With
// neither, the result is a null pixmap that callers can test with isNull().
QPixmap authImage(const QString &name) {
  for (const char *ext : {"png", "jpg"}) {
    QPixmap pm(QStringLiteral(":/auth/%1.%2").arg(name, QString::fromLatin1(ext)));
    if (!pm.isNull()) return pm;
  }
  return {};
}
