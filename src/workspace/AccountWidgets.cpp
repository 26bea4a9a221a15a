/*
 * Paints the account button, the menu rows and the three-way appearance switch by hand, with theme
 * colours read at each paint. The button and the row keep their content and repaint when it or the
 * theme changes; the row also works out its wrapped height from the measurements its painting
 * uses. The switch does not own the setting: a click on a segment goes through the write function,
 * and sync() reads the value back, checks the matching segment and moves the knob. The segments
 * are child widgets, so their symbols appear above the track and knob that the switch paints.
 */
#include "workspace/AccountWidgets.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

// --- Avatar --------------------------------------------------------------------------------------

QString avatarInitial(const QString &name) {
  if (name.isEmpty()) return QStringLiteral("?");
  // QString counts UTF-16 units, so a character outside the basic plane takes two; cutting after
  // one would leave half a pair. The result can be longer than one character, as upper-casing "ß"
  // gives "SS".
  const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(length).toUpper();
}

// The painter's state is saved and restored, so the caller's pen, brush, font and clip survive the
// call.
void paintAccountAvatar(QPainter &p, const QRectF &circle, const QImage &avatar, const QString &name) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addEllipse(circle);
  if (!avatar.isNull()) {
    p.setClipPath(clip);
    // Expanding scales by the larger ratio, so the image covers the circle and the surplus is
    // clipped. A 60 x 40 image in a circle of 30 becomes 45 x 30, centred, losing 7.5 px on the
    // left and on the right.
    const QSizeF scaled = QSizeF(avatar.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(circle.center().x() - scaled.width() / 2, circle.center().y() - scaled.height() / 2,
                        scaled.width(), scaled.height());
    p.drawImage(target, avatar);
    // The clip ends before the border is drawn, so that it does not cut into the ring's smooth
    // outer edge.
    p.setClipping(false);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::color(ThemeColors::Role::teamAvatarFill));
    p.drawEllipse(circle);
    p.setFont(qvFont(14, QFont::Medium));
    p.setPen(ThemeColors::color(ThemeColors::Role::teamAvatarText));
    p.drawText(circle, Qt::AlignCenter, avatarInitial(name));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ThemeColors::border(), 1.5));
  // A pen is centred on its path, so moving the path in by half of 1.5 keeps the whole ring inside
  // the circle.
  p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
  p.restore();
}

// --- Account button ------------------------------------------------------------------------------

namespace {
struct ButtonStyle {
  qreal avatar = 30;
  qreal spacing = 9;
  qreal paddingH = 12;
  qreal paddingV = 10;
  qreal namePx = 14;
  qreal chevronPt = 12;
};
const ButtonStyle kButton;
}  // namespace

AccountButton::AccountButton(QWidget *parent) : QAbstractButton(parent) {
  setCursor(Qt::ArrowCursor);
  // Tab reaches the button, while a click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::TabFocus);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

// The name is kept as the button's text, from which paintEvent takes both the label and the
// initial drawn when the avatar is null.
void AccountButton::setAccount(const QString &name, const QImage &avatar) {
  setText(name);
  setAccessibleName(name);
  m_avatar = avatar;
  update();
}

// The height is the avatar plus its padding: 30 + 2 * 10 = 50.
QSize AccountButton::sizeHint() const { return {200, int(kButton.avatar + 2 * kButton.paddingV)}; }

void AccountButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Avatar and chevron are placed from the two ends and the name gets what is left. At a width of
  // 200 the circle ends at 42, the text starts at 51, the chevron starts at 176 and the name has
  // 176 - 9 - 51 = 116 px before it is elided.
  const QRectF circle(kButton.paddingH, (height() - kButton.avatar) / 2, kButton.avatar, kButton.avatar);
  paintAccountAvatar(p, circle, m_avatar, text());
  const QRectF chevron(width() - kButton.paddingH - kButton.chevronPt, 0, kButton.chevronPt, height());
  Symbols::draw(p, chevron, QStringLiteral("chevron.down"), kButton.chevronPt, ThemeColors::textTertiary());
  const QFont font = qvFont(kButton.namePx, QFont::Medium);
  const qreal x = circle.right() + kButton.spacing;
  const qreal w = chevron.left() - kButton.spacing - x;
  p.setFont(font);
  p.setPen(ThemeColors::textPrimary());
  p.drawText(QRectF(x, 0, w, height()), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(font).elidedText(text(), Qt::ElideRight, w));
}

// --- Account menu row ----------------------------------------------------------------------------

namespace {
struct MenuRowStyle {
  qreal spacing = 11;
  qreal iconFrame = 20;
  qreal iconPt = 15;
  qreal titlePx = 14;
  qreal trailingPx = 14;
  qreal trailingFaintPx = 12.5;
  qreal faintOpacity = 0.75;
  qreal chevronPt = 12;
  qreal minGap = 6;
  qreal paddingH = 10;
  qreal paddingV = 4.5;
  qreal radius = 8;
  qreal disabledOpacity = 0.4;
  qreal minHeight = 28;
};
const MenuRowStyle kMenuRow;

// Shared by heightForWidth() and paintEvent(), so that the width measured for the trailing text is
// the width it is drawn with.
QFont trailingFont(bool faint) { return qvFont(faint ? kMenuRow.trailingFaintPx : kMenuRow.trailingPx); }
}  // namespace

QColor AccountMenuRow::destructiveRed() { return QColor(217, 84, 78); }

AccountMenuRow::AccountMenuRow(Content content, QWidget *parent) : QAbstractButton(parent) {
  // Without this attribute Qt does not send the hover events that event() turns into the
  // highlight.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::TabFocus);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Tells layouts that the height follows from the width; AccountMenu relies on this to make room
  // for a title that wraps.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setContent(std::move(content));
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

// The trailing text is exposed as the accessible description, since it is only painted.
// updateGeometry() makes the parent layout ask for the height again, as a new title may wrap
// differently.
void AccountMenuRow::setContent(Content content) {
  m_content = std::move(content);
  setText(m_content.title);
  setAccessibleName(m_content.title);
  setAccessibleDescription(m_content.trailing.value_or(QString()));
  updateGeometry();
  update();
}

// Records the hover and passes the event on to the base class. Disabling a row under the pointer
// leaves m_hover set, which is why isHighlighted() tests isEnabled() as well.
bool AccountMenuRow::event(QEvent *event) {
  if ((event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) && isEnabled()) {
    m_hover = event->type() == QEvent::HoverEnter;
    update();
  }
  return QAbstractButton::event(event);
}

QSize AccountMenuRow::sizeHint() const { return {220, heightForWidth(220)}; }

// Takes from the width what paintEvent() places around the title, so a change to one must be made
// in the other. At 220 with neither trailing text nor chevron, both leave 220 - 20 - 20 - 11 - 6 =
// 163 px for the title.
int AccountMenuRow::heightForWidth(int width) const {
  qreal textWidth = width - 2 * kMenuRow.paddingH - kMenuRow.iconFrame - kMenuRow.spacing - kMenuRow.minGap;
  if (m_content.trailing)
    textWidth -= QFontMetricsF(trailingFont(m_content.trailingFaint)).horizontalAdvance(*m_content.trailing) + kMenuRow.spacing;
  if (m_content.showChevron) textWidth -= kMenuRow.chevronPt + kMenuRow.spacing;
  // The floor of 20 keeps the wrapping width positive in a very narrow row; the height of 1000 is
  // just room for the lines to flow into.
  const QRectF bound = QFontMetricsF(qvFont(kMenuRow.titlePx))
                           .boundingRect(QRectF(0, 0, qMax(20.0, textWidth), 1000), Qt::TextWordWrap, m_content.title);
  // A title measuring 17 px needs 17 + 9 + 8 = 34, and one of 40 needs 57; the minimum of 28
  // matters only for text lower than 11 px.
  return qCeil(qMax(kMenuRow.minHeight, bound.height() + 2 * kMenuRow.paddingV + 8));
}

void AccountMenuRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Set once on the painter, so fill, symbols and text are all dimmed together.
  p.setOpacity(isEnabled() ? 1.0 : kMenuRow.disabledOpacity);
  if (isHighlighted()) KitPaint::fillRounded(p, rect(), kMenuRow.radius, ThemeColors::fillSelected());
  const QColor iconInk = m_content.destructive ? destructiveRed() : ThemeColors::textSecondary();
  const QColor titleInk = m_content.destructive ? destructiveRed() : ThemeColors::textPrimary();
  const QRectF icon(kMenuRow.paddingH, 0, kMenuRow.iconFrame, height());
  Symbols::draw(p, icon, m_content.icon, kMenuRow.iconPt, iconInk);
  // The row is filled from the right: this edge moves left past the chevron and then the trailing
  // text, and the title wraps in the space up to it.
  qreal right = width() - kMenuRow.paddingH;
  if (m_content.showChevron) {
    const QRectF chevron(right - kMenuRow.chevronPt, 0, kMenuRow.chevronPt, height());
    Symbols::draw(p, chevron, QStringLiteral("chevron.right"), kMenuRow.chevronPt, ThemeColors::textTertiary());
    right = chevron.left() - kMenuRow.spacing;
  }
  if (m_content.trailing) {
    const QFont font = trailingFont(m_content.trailingFaint);
    const qreal w = QFontMetricsF(font).horizontalAdvance(*m_content.trailing);
    p.save();
    p.setFont(font);
    QColor ink = ThemeColors::textTertiary();
    // The theme colour's own alpha is multiplied, not replaced, so a translucent ink keeps its
    // proportion.
    if (m_content.trailingFaint) ink.setAlphaF(ink.alphaF() * kMenuRow.faintOpacity);
    p.setPen(ink);
    // The extra pixel gives rounding some room, so that the text is not clipped at its measured
    // width.
    p.drawText(QRectF(right - w, 0, w + 1, height()), Qt::AlignRight | Qt::AlignVCenter, *m_content.trailing);
    p.restore();
    right -= w + kMenuRow.spacing;
  }
  const qreal x = icon.right() + kMenuRow.spacing;
  p.setFont(qvFont(kMenuRow.titlePx));
  p.setPen(titleInk);
  p.drawText(QRectF(x, 0, right - kMenuRow.minGap - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
             m_content.title);
}

// --- Appearance switch ---------------------------------------------------------------------------

namespace {
struct SwitchStyle {
  qreal segmentW = 26;
  qreal segmentH = 20;
  qreal inset = 2;
  qreal iconPt = 11.5;
  qreal outline = 0.5;
  qreal outlineOpacity = 0.7;
  ShadowSpec knobShadow{QColor(0, 0, 0, 26), 1.5, {0, 0.5}};
  MotionCurve slide = MotionCurve::spring(0.28, 0.86);
};
const SwitchStyle kSwitch;

// One segment: a plain button drawn by the switch, selected state exposed to accessibility.
class AppearanceSegment final : public QAbstractButton {
public:
  AppearanceSegment(QWidget *parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    // Being checkable, a segment toggles itself on each click before clicked() is sent; the
    // switch's sync() then sets the state that matches the stored value.
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    // The pointer lights the symbol on a 0.12 s ease-out.
    m_hover = Motion::followHover(this, MotionCurve::easeOut(120));
  }
  QString symbol;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A checked segment is fully lit whatever the pointer does; the others blend from the tertiary
    // to the primary text colour with the hover value.
    const qreal lit = isChecked() ? 1 : m_hover->value();
    Symbols::draw(p, rect(), symbol, kSwitch.iconPt,
                  KitPaint::blend(ThemeColors::textTertiary(), ThemeColors::textPrimary(), lit));
  }

private:
  MotionValue *m_hover;
};
}  // namespace

// The order here is the index used for the segments, for m_selected and for the knob's position.
// The labels are source strings, translated only in retranslate().
const QList<AppearanceSwitch::Option> &AppearanceSwitch::options() {
  static const QList<Option> list{{QStringLiteral("light"), QStringLiteral("sun.max"), QV_TR_NOOP("浅色")},
                                  {QStringLiteral("dark"), QStringLiteral("moon"), QV_TR_NOOP("深色")},
                                  {QStringLiteral("system"), QStringLiteral("laptopcomputer"), QV_TR_NOOP("跟随系统")}};
  return list;
}

AppearanceSwitch::AppearanceSwitch(std::function<QString()> read, std::function<void(const QString &)> write,
                                   QWidget *parent)
    : QWidget(parent), m_read(std::move(read)), m_write(std::move(write)) {
  setFixedSize(sizeHint());
  for (int i = 0; i < options().size(); ++i) {
    auto *segment = new AppearanceSegment(this);
    segment->symbol = options().at(i).symbol;
    // The segments are placed by hand in a widget of fixed size, at x 2, 28 and 54.
    segment->setGeometry(QRect(qRound(kSwitch.inset + i * kSwitch.segmentW), qRound(kSwitch.inset),
                               qRound(kSwitch.segmentW), qRound(kSwitch.segmentH)));
    // Clicking the selected segment writes nothing, yet sync() must still run: the click has just
    // unchecked that segment, and sync() checks it again.
    connect(segment, &QAbstractButton::clicked, this, [this, i] {
      const QString value = options().at(i).value;
      if (m_read() != value) m_write(value);
      sync();
    });
    m_segments.append(segment);
  }
  // Has to exist before the first sync(), which sets the knob through it. Each step stores the
  // knob's x and repaints.
  m_slide = Motion::value(this, "knob", m_knobX, [this](qreal v) {
    m_knobX = v;
    update();
  });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  retranslate();
  sync();
}

// Three segments and the inset on both sides: 3 * 26 + 2 * 2 = 82 wide, and 20 + 2 * 2 = 24 high.
QSize AppearanceSwitch::sizeHint() const {
  return {qRound(3 * kSwitch.segmentW + 2 * kSwitch.inset), qRound(kSwitch.segmentH + 2 * kSwitch.inset)};
}

void AppearanceSwitch::retranslate() {
  for (int i = 0; i < m_segments.size(); ++i) {
    const QString label = qvtr(options().at(i).labelKey);
    m_segments[i]->setToolTip(label);
    m_segments[i]->setAccessibleName(label);
  }
}

// The checked states are set on every call, even when the selection is unchanged, because a click
// may have toggled one.
void AppearanceSwitch::sync() {
  const QString stored = m_read();
  int selected = -1;
  for (int i = 0; i < options().size(); ++i)
    if (options().at(i).value == stored) selected = i;
  for (int i = 0; i < m_segments.size(); ++i) {
    m_segments[i]->setChecked(i == selected);
    m_segments[i]->update();
  }
  // Returning here also leaves a slide towards this segment running undisturbed.
  if (selected == m_selected) return;
  // Index 2 gives 2 + 2 * 26 = 54. With no matching option the target is -1, at which paintEvent
  // draws no knob.
  const qreal target = selected < 0 ? -1 : kSwitch.inset + selected * kSwitch.segmentW;
  // The knob slides only between two real segments and while it can be seen. In other cases, such
  // as the first sync() in the constructor, it jumps, so it never travels in from -1.
  if (m_selected >= 0 && selected >= 0 && isVisible()) {
    m_slide->animateTo(target, kSwitch.slide);
  } else {
    m_slide->setValue(target);
  }
  m_selected = selected;
  update();
}

void AppearanceSwitch::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  KitPaint::fillRounded(p, r, r.height() / 2, ThemeExtras::appearanceSwitchTrack.current());
  KitPaint::strokeInside(p, r, r.height() / 2, kSwitch.outline,
                         ThemeColors::color(ThemeColors::Role::border, kSwitch.outlineOpacity));
  if (m_selected >= 0 && m_knobX >= 0) {
    const QRectF knob(m_knobX, kSwitch.inset, kSwitch.segmentW, kSwitch.segmentH);
    KitPaint::paintShadow(p, knob, knob.height() / 2, kSwitch.knobShadow);
    KitPaint::fillRounded(p, knob, knob.height() / 2, ThemeExtras::appearanceSwitchThumb.current());
  }
}
