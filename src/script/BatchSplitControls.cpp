/*
 * Draws the controls for splitting a script into shots and turns clicks and keys on them into
 * callbacks. The mode picker applies a choice itself and then reports it, while a row only reports
 * a toggle and waits for setIncluded to change its look. The setters setSelection, setIncluded and
 * setBoundText never call back, so an owner can push state in without starting a loop. Animated
 * looks live in values that Motion keeps on the widget under a name, such as "on", "pill" or
 * "hover"; the paint code looks them up by the same name and draws whatever they hold at that
 * moment.
 */
#include "script/BatchSplitControls.h"

#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "script/ScriptViewKit.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/Motion.h"
#include "ui/MotionValue.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using Role = ThemeColors::Role;

namespace {
// `a` turned `t` of the way (0…1) to `b`.
QColor blend(const QColor &a, const QColor &b, qreal t) {
  // Each channel moves on its own straight line, alpha included: from 0.2 to 0.6 at t = 0.5 gives
  // 0.4. Nothing is clamped here, so t has to stay within 0…1.
  const auto mix = [t](qreal x, qreal y) { return x + (y - x) * t; };
  return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                          mix(a.alphaF(), b.alphaF()));
}
}  // namespace

namespace {

QPainterPath rounded(const QRectF &rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

}  // namespace

QString formatDraftDuration(double seconds) {
  // Rounding comes before the split into minutes, so 59.5 becomes 60 and fills the minutes form
  // with 1 and "00". Choosing the form from the raw value would show 60 seconds instead. The
  // seconds are padded to two digits only beside minutes: 125 gives 2 and "05", 5 gives a plain
  // "5".
  const long long n = std::llround(seconds);  // halves away from zero
  if (n > 59) return qvtr("%lldm %@s", qint64(n / 60), QStringLiteral("%1").arg(n % 60, 2, 10, QLatin1Char('0')));
  return qvtr("%@s", QString::number(n));
}

QString spacedLines(const QString &text, int spacing) {
  // Escaping has to come before the line breaks go in, or the inserted <br> tags would be escaped
  // too and show as text.
  QString html = text.toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  // The number is filled in first and the text last, so a "%1" or "%2" inside the text stays as it
  // was written.
  return QStringLiteral("<p style=\"margin:0; -qt-line-height-type:line-distance; line-height:%1px\">%2</p>")
      .arg(spacing)
      .arg(html);
}

// ---- Checkbox -----------------------------------------------------------------------------

BatchSplitCheckbox::BatchSplitCheckbox(bool on, QWidget *parent) : QWidget(parent), m_on(on) {
  setFixedSize(15, 15);
  // Mouse events pass through to the widget below, so a click on the box counts as a click on the
  // whole row.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The animated value starts from the opposite of the new state, which is the state being left,
// because the early return has ruled out an unchanged one. A hidden box takes the end value at
// once.
void BatchSplitCheckbox::setOn(bool on) {
  if (m_on == on) return;
  m_on = on;
  // The fill and the check mark ease over 0.12 s.
  MotionValue *shown = Motion::value(this, "on", on ? 0 : 1, [this](qreal) { update(); });
  if (isVisible()) shown->animateTo(on ? 1 : 0, MotionCurve::easeOut(120));
  else shown->setValue(on ? 1 : 0);
  update();
}

void BatchSplitCheckbox::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the centre of the 1 px outline on pixel centres, so the line stays
  // sharp and fits inside the 15 px widget.
  const QRectF box(0.5, 0.5, 14, 14);
  const MotionValue *motion = Motion::find(this, "on");
  // No "on" value exists until the first setOn that changes something; until then the plain flag
  // decides between 0 and 1.
  const qreal on = motion ? std::clamp<qreal>(motion->value(), 0, 1) : m_on ? 1 : 0;
  p.fillPath(rounded(box, 4), blend(ThemeColors::surface(), ThemeColors::accent(), on));
  p.setPen(QPen(blend(ThemeColors::fieldBorder(), ThemeColors::accent(), on), 1));
  p.drawPath(rounded(box, 4));
  if (on > 0) {
    p.setOpacity(on);
    Symbols::draw(p, QRectF(0, 0, 15, 15), QStringLiteral("checkmark"), 8.5, ThemeColors::onAccent());
  }
}

// ---- Mode picker --------------------------------------------------------------------------

const QList<BatchSplitModePicker::Option> &BatchSplitModePicker::options() {
  // The order of this list is the order on screen, and its index is shared by the segments, the
  // pill position, the arrow keys and the accessible parts. Titles and help texts are stored as
  // translation keys and go through translated() when they are used.
  static const QList<Option> list{
      {ScriptSplitMode::paragraph, QStringLiteral(QV_TR_NOOP("按段落")), QStringLiteral(QV_TR_NOOP("每个自然段一镜（默认）"))},
      {ScriptSplitMode::sentence, QStringLiteral(QV_TR_NOOP("按句子")),
       QStringLiteral(QV_TR_NOOP("按句号、问号、感叹号逐句一镜"))},
      {ScriptSplitMode::headingAndParagraph, QStringLiteral(QV_TR_NOOP("按标题分场")),
       QStringLiteral(QV_TR_NOOP("识别「# 标题」「第一场：」「INT.」等场次，场名写入拍摄场景"))},
  };
  return list;
}

namespace {
QString translated(const QString &key) { return qvtr(key.toUtf8().constData()); }
}  // namespace

BatchSplitModePicker::BatchSplitModePicker(ScriptSplitMode selection, QWidget *parent)
    : QWidget(parent), m_selection(selection) {
  setFont(qvFont(12.5, QFont::Medium));
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);  // Tab reaches it; Left and Right choose the mode
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The description is static and shared by every picker, so its functions capture nothing and
  // take the widget as an argument. A press on a part goes through choose(), the same path as a
  // click.
  static const KitAccessibility::Control traits{
      .role = QAccessible::PageTabList,
      .name = [](const QWidget *) { return qvtr("拆分方式"); },
      .parts =
          [](const QWidget *w) {
            const auto *picker = static_cast<const BatchSplitModePicker *>(w);
            QList<KitAccessibility::Part> parts;
            for (int i = 0; i < options().size(); ++i)
              parts.append({QAccessible::PageTab, translated(options()[i].title), picker->segmentRect(i), true,
                            options()[i].mode == picker->selection(), false});
            return parts;
          },
      .pressPart = [](QWidget *w, int index) { static_cast<BatchSplitModePicker *>(w)->choose(index); },
  };
  KitAccessibility::describe(this, traits);
  // The pill value has to be made here: setSelection and paintEvent look it up and use it without
  // a null check.
  Motion::value(this, "pill", indexOf(selection), [this](qreal) { update(); });
}

int BatchSplitModePicker::indexOf(ScriptSplitMode mode) {
  for (int i = 0; i < options().size(); ++i)
    if (options()[i].mode == mode) return i;
  // A mode that is not in the list falls back to the first segment.
  return 0;
}

// Changes the mode without calling onChanged; choose() is the entry for the user's own choices.
void BatchSplitModePicker::setSelection(ScriptSplitMode mode) {
  if (m_selection == mode) return;
  m_selection = mode;
  // The pill slides to the selected segment on a spring.
  MotionValue *pill = Motion::find(this, "pill");
  if (isVisible()) pill->animateTo(indexOf(mode), MotionCurve::spring(0.32, 0.82));
  else pill->setValue(indexOf(mode));
  update();
}

// Ignores an index outside the list and the mode already selected, so onChanged fires only on a
// real change. The selection is updated first, so a handler that reads it sees the new mode.
void BatchSplitModePicker::choose(int index) {
  if (index < 0 || index >= options().size()) return;
  const ScriptSplitMode mode = options()[index].mode;
  if (mode == m_selection) return;
  setSelection(mode);
  if (onChanged) onChanged(mode);
}

void BatchSplitModePicker::keyPressEvent(QKeyEvent *event) {
  if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) return QWidget::keyPressEvent(event);
  int at = 0;
  for (int i = 0; i < options().size(); ++i)
    if (options()[i].mode == m_selection) at = i;
  // The step stops at both ends and does not wrap. Right on the last segment gives the same index
  // again, choose() then does nothing, and the accessible focus is still reported on that part.
  const int next = std::clamp(at + (event->key() == Qt::Key_Right ? 1 : -1), 0, int(options().size()) - 1);
  choose(next);
  KitAccessibility::focusPart(this, next);
}

QList<int> BatchSplitModePicker::segmentWidths() const {
  QList<int> widths;
  const QFontMetrics fm(font());
  // The 24 px are 12 px of padding on each side of the title. Measuring, painting and hit testing
  // all use these widths, so they agree as long as the widget's font is the one painted with.
  for (const Option &o : options()) widths << fm.horizontalAdvance(translated(o.title)) + 24;
  return widths;
}

QSize BatchSplitModePicker::sizeHint() const {
  // The 4 px are the 2 px inset of the track at the left and right; the height of 30 is a 26 px
  // segment with the same inset above and below.
  int w = 4;
  for (int s : segmentWidths()) w += s;
  return {w, 30};
}

// Adds up the widths before the index: with widths 60 and 80, segment 1 starts at 62 and is 80
// wide. An index past the end gives an empty-width rectangle after the last segment.
QRect BatchSplitModePicker::segmentRect(int index) const {
  const QList<int> widths = segmentWidths();
  int x = 2;
  for (int i = 0; i < index && i < widths.size(); ++i) x += widths[i];
  return {x, 2, index < widths.size() ? widths[index] : 0, 26};
}

void BatchSplitModePicker::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.fillPath(rounded(track, 8), ThemeColors::fillSubtle());
  p.setPen(QPen(ThemeColors::color(Role::border, 0.6), 1));
  p.drawPath(rounded(track, 8));
  p.setFont(font());
  // The pill between the segments it moves across.
  const qreal at = std::clamp<qreal>(Motion::find(this, "pill")->value(), 0, options().size() - 1);
  // A fractional position lies between two segments, and both x and width are interpolated. At
  // 0.25 between x 2, width 60 and x 62, width 80, the slot has x 17 and width 65. On the last
  // segment `to` is held at the same index and t is 0. The clamp above matters because a spring
  // can run past its target, which would ask for a segment that does not exist.
  const int from = int(std::floor(at));
  const int to = std::min<int>(from + 1, options().size() - 1);
  const QRectF a(segmentRect(from)), b(segmentRect(to));
  const qreal t = at - from;
  const QRectF slot(a.x() + (b.x() - a.x()) * t, a.y(), a.width() + (b.width() - a.width()) * t, a.height());
  const QRectF pill = slot.adjusted(0.5, 0.5, -0.5, -0.5);
  p.fillPath(rounded(pill.translated(0, 0.5), 6), QColor(0, 0, 0, 15));
  p.fillPath(rounded(pill, 6), ThemeColors::surface());
  p.setPen(QPen(ThemeColors::border(), 1));
  p.drawPath(rounded(pill, 6));
  for (int i = 0; i < options().size(); ++i) {
    const QRect seg = segmentRect(i);
    const bool selected = options()[i].mode == m_selection;
    p.setPen(selected ? ThemeColors::textPrimary() : ThemeColors::textSecondary());
    p.drawText(seg, Qt::AlignCenter, translated(options()[i].title));
  }
}

void BatchSplitModePicker::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  // Neighbouring segments share no pixel, so at most one of them matches a click.
  for (int i = 0; i < options().size(); ++i)
    if (segmentRect(i).contains(event->position().toPoint())) choose(i);
}

bool BatchSplitModePicker::event(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    // The help text of the segment under the pointer is set before the base class handles the
    // event, since that is where the tooltip gets shown.
    const QPoint pos = static_cast<QHelpEvent *>(event)->pos();
    for (int i = 0; i < options().size(); ++i)
      if (segmentRect(i).contains(pos)) setToolTip(translated(options()[i].help));
  }
  return QWidget::event(event);
}

// ---- Merge button -------------------------------------------------------------------------

BatchSplitMergeButton::BatchSplitMergeButton(QWidget *parent) : QAbstractButton(parent) {
  setText(qvtr("合并上镜"));
  setToolTip(qvtr("把这一句的台词合并到上一镜（时长自动重算）"));
  setFont(qvFont(11.5, QFont::Medium));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // paintEvent reads the "hover" value without a null check, so this has to run before the first
  // paint.
  Motion::followHover(this, MotionCurve::easeOut(120));
}

QSize BatchSplitMergeButton::sizeHint() const {
  // Left padding 8, icon 10, gap 4, text, right padding 8. The first three add up to 22, the x at
  // which paintEvent starts the text; change them together.
  return {8 + 10 + 4 + fontMetrics().horizontalAdvance(text()) + 8, 22};
}

void BatchSplitMergeButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal hover = Motion::find(this, "hover")->value();
  // A pressed button takes the selected fill at once, whatever the hover value is.
  const QColor fill = isDown() ? ThemeColors::fillSelected() : blend(ThemeColors::surface(), ThemeColors::fillHover(), hover);
  p.fillPath(rounded(r, 6), fill);
  p.setPen(QPen(ThemeColors::border(), 1));
  p.drawPath(rounded(r, 6));
  const QColor ink = blend(ThemeColors::textSecondary(), ThemeColors::textPrimary(), hover);
  Symbols::draw(p, QRectF(8, (height() - 10) / 2.0, 10, 10), QStringLiteral("arrow.turn.left.up"), 10, ink);
  p.setPen(ink);
  p.setFont(font());
  p.drawText(QRect(22, 0, width() - 22, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}


// ---- Row ----------------------------------------------------------------------------------

namespace {

// A text on a small rounded fill (scene and duration chips).
class Chip final : public QLabel {
public:
  Chip(const QString &text, Role fill, qreal fillOpacity, QFont font, Role ink, QMargins padding, QWidget *parent)
      : QLabel(text, parent), m_fill(fill), m_opacity(fillOpacity) {
    setFont(font);
    // The padding is set as contents margins, so the label counts it in its size hint and keeps
    // the text clear of the rounded edge.
    setContentsMargins(padding);
    ScriptViewKit::setRole(this, ink);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  }

protected:
  void paintEvent(QPaintEvent *event) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(rounded(QRectF(rect()), 4), ThemeColors::color(m_fill, m_opacity));
    // The painter must end before QLabel paints, because a widget can have only one active painter
    // at a time. The fill goes first so that the text lies on top.
    p.end();
    QLabel::paintEvent(event);
  }

private:
  Role m_fill;
  qreal m_opacity;
};

}  // namespace

// The row keeps its own copy of the draft. A missing number shows as a dash, and either callback
// may be empty.
BatchSplitRow::BatchSplitRow(const ScriptShotDraft &draft, const std::optional<QString> &number, bool showsDuration,
                             bool canMerge, std::function<void()> onToggle, std::function<void()> onMerge,
                             bool forceHover, QWidget *parent)
    : QWidget(parent), m_draft(draft), m_canMerge(canMerge), m_forceHover(forceHover),
      m_onToggle(std::move(onToggle)), m_onMerge(std::move(onMerge)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);  // a check box for the keys: Space or Return toggles it
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(10, 9, 10, 9);
  row->setSpacing(12);

  // The holder adds 2 px above the box to bring it level with the first line of text. It lets
  // mouse events through as well, or it would stand between the pointer and the row.
  auto *checkBox = new QWidget(this);
  m_check = new BatchSplitCheckbox(draft.included, checkBox);
  auto *checkLayout = new QVBoxLayout(checkBox);
  checkLayout->setContentsMargins(0, 2, 0, 0);
  checkLayout->addWidget(m_check);
  checkBox->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(checkBox, 0, Qt::AlignTop);

  m_number = new QLabel(number.value_or(QStringLiteral("\u2013")), this);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(12);
  mono.setWeight(QFont::Medium);
  m_number->setFont(mono);
  m_number->setFixedWidth(34);
  m_number->setAlignment(Qt::AlignRight | Qt::AlignTop);
  ScriptViewKit::setRole(m_number, Role::textTertiary);
  row->addWidget(m_number, 0, Qt::AlignTop);

  auto *column = new QVBoxLayout;
  column->setSpacing(5);
  if (draft.sceneTitle && !draft.sceneTitle->isEmpty()) {
    auto *chip = new Chip(*draft.sceneTitle, Role::fillSelected, 0.75, qvFont(10.5, QFont::DemiBold),
                          Role::textSecondary, QMargins(6, 2, 6, 2), this);
    chip->setMaximumWidth(360);
    // The text is cut at 348 px because the 6 px padding on both sides takes 12 of the 360 px
    // maximum.
    chip->setText(chip->fontMetrics().elidedText(*draft.sceneTitle, Qt::ElideRight, 348));
    column->addWidget(chip, 0, Qt::AlignLeft);
  }
  auto *dialogue = new QLabel(this);
  dialogue->setWordWrap(true);
  dialogue->setTextInteractionFlags(Qt::NoTextInteraction);
  dialogue->setFont(qvFont(13.5));
  // Dialogue with markup is turned into HTML for the label. Other text is set explicitly as plain,
  // so that characters such as "<b>" in a script are shown and not guessed to be rich text.
  if (ShotMarkdown::containsMarkup(draft.dialogue)) {
    const AttributedText styled = ShotMarkdown::cellText(draft.dialogue, ShotMarkdown::Design::standard,
                                                         ThemeColors::textPrimary(), 13.5, QFont::Normal);
    dialogue->setTextFormat(Qt::RichText);
    dialogue->setText(styled.toDocument()->toHtml());
  } else {
    dialogue->setTextFormat(Qt::PlainText);
    dialogue->setText(draft.dialogue);
  }
  ScriptViewKit::setRole(dialogue, Role::textPrimary);
  column->addWidget(dialogue);
  row->addLayout(column, 1);

  if (showsDuration && draft.estimatedDuration) {
    m_duration = new Chip(formatDraftDuration(*draft.estimatedDuration), Role::fillSubtle, 1.0,
                          qvFont(11.5, QFont::Medium), Role::textTertiary, QMargins(6, 1, 6, 1), this);
    row->addWidget(m_duration, 0, Qt::AlignTop);
  }

  m_merge = new BatchSplitMergeButton(this);
  QSizePolicy policy = m_merge->sizePolicy();
  // The hidden button keeps its place in the layout; otherwise the dialogue would change width and
  // wrap again whenever the pointer enters or leaves the row.
  policy.setRetainSizeWhenHidden(true);
  m_merge->setSizePolicy(policy);
  connect(m_merge, &QAbstractButton::clicked, this, [this] {
    if (m_onMerge) m_onMerge();
  });
  row->addWidget(m_merge, 0, Qt::AlignTop);
  // The keys reach the merge button: it shows while the row or the button has the focus.
  m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this] { showMerge(); });

  // One description serves all rows, so the functions read the draft from the widget they are
  // given. The checked state comes from m_draft, which setIncluded has to keep current.
  static const KitAccessibility::Control traits{
      .role = QAccessible::CheckBox,
      .name = [](const QWidget *w) { return static_cast<const BatchSplitRow *>(w)->draft().dialogue; },
      .press = [](QWidget *w) { static_cast<BatchSplitRow *>(w)->toggle(); },
      .checked = [](const QWidget *w) { return static_cast<const BatchSplitRow *>(w)->draft().included; },
  };
  KitAccessibility::describe(this, traits);
  // Only an excluded row gets the opacity effect here; for an included one, setIncluded makes it
  // when the state first changes.
  if (!draft.included) {
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.42);
    setGraphicsEffect(fade);
  }
  // Comes last because it calls showMerge(), which needs m_merge to exist. It also sets the
  // button's first visibility.
  setHover(false);
}

// Focus moves while the children go; the button is not shown again then.
BatchSplitRow::~BatchSplitRow() { disconnect(m_focusWatch); }

// Leaves the draft and the check mark alone. The row changes its look only when setIncluded is
// called with the new state.
void BatchSplitRow::toggle() {
  if (m_onToggle) m_onToggle();
}

void BatchSplitRow::setIncluded(bool included, const std::optional<QString> &number) {
  // The number is set before the early return, because it can change while the row's own state
  // stays the same.
  m_number->setText(number.value_or(QStringLiteral("\u2013")));
  if (m_draft.included == included) return;
  m_draft.included = included;
  m_check->setOn(included);
  auto *fade = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
  if (!fade) {
    // The widget owns the effect, and the animation below holds a plain pointer to it. Setting
    // another effect on the row would delete this one and leave that pointer dangling.
    fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(1.0);
    setGraphicsEffect(fade);
  }
  const qreal target = included ? 1.0 : 0.42;
  MotionValue *shown = Motion::value(this, "included", fade->opacity(), [fade](qreal v) { fade->setOpacity(v); });
  if (isVisible())
    shown->animateTo(target, MotionCurve::easeOut(140));
  else
    shown->setValue(target);
  QAccessible::State state;
  // In this event the state names the flags that changed, not their new values, so checked is set
  // for unchecking too. Assistive tools then ask the row for the current value, which is why
  // m_draft is updated earlier.
  state.checked = true;
  QAccessibleStateChangeEvent event(this, state);
  QAccessible::updateAccessibility(&event);
}

void BatchSplitRow::setHover(bool hover) {
  m_hover = hover;
  // The value is made at 0 on the first call, from the constructor, and later calls ease it from
  // wherever it stands.
  Motion::value(this, "hover", 0, [this](qreal) { update(); })->animateTo(hover ? 1 : 0, MotionCurve::easeOut(120));
  showMerge();
  update();
}

void BatchSplitRow::showMerge() {
  const QWidget *focus = QApplication::focusWidget();
  // Focus on the button itself has to count: when Tab moves from the row to the button, hiding it
  // would take the focus away again.
  m_merge->setVisible(m_canMerge && (isHovered() || focus == this || focus == m_merge));
}

void BatchSplitRow::paintEvent(QPaintEvent *) {
  // The fill eases in and out over 0.12 s with the hover.
  const MotionValue *hover = Motion::find(this, "hover");
  // A forced hover paints the full fill regardless of the animation. Otherwise the value scales
  // the opacity: halfway, 0.65 × 0.5 gives 0.325.
  const qreal shown = m_forceHover ? 1 : hover ? hover->value() : 0;
  if (shown <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(rounded(QRectF(rect()), 9), ThemeColors::color(Role::fillHover, 0.65 * shown));
}

// Moving onto a child such as the merge button sends the row no leave event, so the fill and the
// button stay while the pointer is on it.
void BatchSplitRow::enterEvent(QEnterEvent *) { setHover(true); }
void BatchSplitRow::leaveEvent(QEvent *) { setHover(false); }

void BatchSplitRow::mouseReleaseEvent(QMouseEvent *event) {
  // Releasing outside the row after a press cancels the toggle. The merge button handles its own
  // clicks, so merging does not toggle the row as well.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggle();
}

void BatchSplitRow::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    toggle();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- Source editor ------------------------------------------------------------------------

BatchSplitSourceEditor::BatchSplitSourceEditor(QWidget *parent) : QTextEdit(parent) {
  // Pasted text comes in without its formatting, which keeps the single look set by applyLook().
  setAcceptRichText(false);
  setFrameShape(QFrame::NoFrame);
  // Only a click gives the editor the focus; moving with Tab skips it.
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
  document()->setDocumentMargin(0);
  setFont(qvFont(13));
  applyLook();
  document()->clearUndoRedoStacks();  // the look of the empty page is no step to undo
  connect(this, &QTextEdit::textChanged, this, [this] {
    // Format changes raise textChanged as well, so the flag keeps the editor's own edits from
    // being reported as typing.
    if (m_applying) return;
    if (onTextChanged) onTextChanged(toPlainText());
  });
  ScriptViewKit::followTheme(this);
}

void BatchSplitSourceEditor::applyLook() {
  ScriptViewKit::setRole(this, Role::textPrimary);  // the text colour follows the appearance
  QTextCharFormat chars;
  chars.setFont(qvFont(13));
  QTextBlockFormat block;
  // Adds 5 px between lines on top of the font's own height.
  block.setLineHeight(5, QTextBlockFormat::LineDistanceHeight);
  m_applying = true;
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(block);
  all.setCharFormat(chars);
  // Sets the format for text typed next; the call above covers only what is already in the
  // document.
  setCurrentCharFormat(chars);
  m_applying = false;
}

void BatchSplitSourceEditor::setBoundText(const QString &text) {
  // Compares composed forms, so "é" as one character equals "e" plus a combining accent. Equal
  // text leaves the document, the cursor and the undo steps untouched.
  if (toPlainText().normalized(QString::NormalizationForm_C) == text.normalized(QString::NormalizationForm_C)) return;
  // One undo step that replaces the text with its look, so Undo brings the earlier text back.
  QTextCharFormat chars;
  chars.setFont(qvFont(13));
  QTextBlockFormat block;
  block.setLineHeight(5, QTextBlockFormat::LineDistanceHeight);
  m_applying = true;
  QTextCursor all(document());
  all.beginEditBlock();
  all.select(QTextCursor::Document);
  all.insertText(text, chars);
  // Inserting drops the selection, so everything is selected again to give each new paragraph the
  // line spacing.
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(block);
  // The document reports its change when the edit block closes, so m_applying must stay set until
  // after this call.
  all.endEditBlock();
  setCurrentCharFormat(chars);
  m_applying = false;
}

void BatchSplitSourceEditor::setEditable(bool editable) {
  setReadOnly(!editable);
  // Has to follow setReadOnly, which picks interaction flags of its own. A read-only editor still
  // lets text be selected with the mouse and the keyboard.
  setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}
