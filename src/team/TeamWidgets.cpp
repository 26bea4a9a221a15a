/*
 * Paints and lays out the small widgets of the team and member views: dividers, choice rows,
 * titled cards, link buttons, chips and a link box. Sizes come from sizeHint and heightForWidth,
 * which repeat the paddings and fonts that paintEvent uses, so the two have to change together. A
 * ChoiceRow shows a selection but does not change it on a click; TeamPermissionChoices holds that
 * state, pushes it to its rows and then reports the click through onSelectionChanged. PermSection
 * and TeamPermissionChoices both wrap their content in a SectionCard, which draws the common
 * surface and outline.
 */
#include "team/TeamWidgets.h"

#include "ui/Motion.h"

#include "platform/Tr.h"
#include "ui/FieldLabel.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// Side padding of menu and action rows when painted; option rows use kOptionPadH, and permission
// rows a literal 10.
constexpr int kRowPadH = 12;
constexpr int kOptionPadH = 14;
constexpr int kRowHoverMs = 100;

// Builds a rectangle whose two top corners share one radius and whose two bottom corners share
// another. Each corner is a quadratic curve with the rectangle's own corner as control point, so a
// radius of 0 collapses to a square corner: (r, 10, 0) rounds only the top.
QPainterPath roundedPath(const QRectF &r, qreal top, qreal bottom) {
  QPainterPath path;
  path.moveTo(r.left() + top, r.top());
  path.lineTo(r.right() - top, r.top());
  path.quadTo(r.right(), r.top(), r.right(), r.top() + top);
  path.lineTo(r.right(), r.bottom() - bottom);
  path.quadTo(r.right(), r.bottom(), r.right() - bottom, r.bottom());
  path.lineTo(r.left() + bottom, r.bottom());
  path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bottom);
  path.lineTo(r.left(), r.top() + top);
  path.quadTo(r.left(), r.top(), r.left() + top, r.top());
  return path;
}
}  // namespace

QString permissionDetail(PermissionLevel level) {
  switch (level) {
    case PermissionLevel::viewOnly: return qvtr("只能查看，不可修改");
    case PermissionLevel::canChangeStatus: return qvtr("可更改镜头拍摄状态");
    case PermissionLevel::canEdit: return qvtr("可添加、修改所有内容");
    // Leaves the switch so that the function ends in a return on every path. Without a default
    // label, compilers can warn when a new level has no case here.
    case PermissionLevel::projectAdmin: break;
  }
  return qvtr("可管理成员、邀请、分享与可见性");
}

// --- MemberDivider -----------------------------------------------------------------------------

MemberDivider::MemberDivider(ThemeColors::Role role, int inset, QWidget *parent)
    : QWidget(parent), m_role(role), m_inset(inset) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MemberDivider::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // The inset shortens the line from the left only: 14 on a 300 px wide divider paints x = 14 to
  // 300.
  p.fillRect(rect().adjusted(m_inset, 0, 0, 0), ThemeColors::color(m_role));
}

// --- ChoiceRow ---------------------------------------------------------------------------------

ChoiceRow::ChoiceRow(Config config, QWidget *parent) : QAbstractButton(parent), m_config(std::move(config)) {
  // Rows that pick a value tell assistive technology which one is picked (declared before
  // anything asks for the row's accessible interface).
  static const auto selected = [](const QWidget *w) { return static_cast<const ChoiceRow *>(w)->isSelected(); };
  // Static, so all rows share one pair of descriptions. The cast in the lambda holds because only
  // ChoiceRows are described with them. Action rows get neither, as they pick no value.
  static const KitAccessibility::Control pickRow{.role = QAccessible::RadioButton, .checked = selected};
  static const KitAccessibility::Control menuRow{.role = QAccessible::MenuItem, .checked = selected};
  if (m_config.kind == Kind::option || m_config.kind == Kind::permission) KitAccessibility::describe(this, pickRow);
  if (m_config.kind == Kind::menu) KitAccessibility::describe(this, menuRow);
  setText(m_config.title);
  // The picked state lives in m_selected, not in Qt's checked flag, so a click only emits
  // clicked() and the owner has to call setSelected.
  setCheckable(false);
  setCursor(Qt::ArrowCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(m_config.title);
  if (!m_config.subtitle.isEmpty()) setAccessibleDescription(m_config.subtitle);
  setAttribute(Qt::WA_Hover);
  // Eases the hover fill that paintEvent reads; m_hover is the plain on/off state behind
  // isHovered().
  m_hoverMotion = Motion::followHover(this, MotionCurve::easeOut(kRowHoverMs));
}

void ChoiceRow::setSelected(bool selected) {
  // Unchanged rows stop here, so an owner can set all its rows in a loop without sending needless
  // accessibility events.
  if (m_selected == selected) return;
  // Assigned before the event goes out, because the accessible checked state is read back through
  // isSelected().
  m_selected = selected;
  QAccessible::State changed;
  // In a state change event the flag marks which state changed, not its new value, so it is true
  // for deselection as well.
  changed.checked = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
  update();
}

int ChoiceRow::textWidth(int width) const {
  switch (m_config.kind) {
    case Kind::permission: return width - 2 * 10 - 14 - 10;
    // Must equal textW in paintEvent; 28 is the 16 px symbol plus its 12 px gap. At width 300 with
    // an 18 px indicator the text gets 300 - 28 - 18 - 8 = 246, or 218 with a symbol.
    case Kind::option: return width - 2 * kOptionPadH - m_config.indicator - 8 - (m_config.symbol.isEmpty() ? 0 : 28);
    default: return width - 2 * kRowPadH - 20;
  }
}

// Only option rows with a subtitle grow with their wrapped text; the other rows keep the
// configured height.
int ChoiceRow::heightForWidth(int width) const {
  if (m_config.kind != Kind::option || m_config.subtitle.isEmpty()) return m_config.height;
  const QFontMetrics title(qvFont(m_config.titleSize, QFont::Medium));
  const QFontMetrics sub(qvFont(12));
  // The floor of 80 keeps the measurement usable when a layout asks about a very narrow or zero
  // width.
  const int w = std::max(80, textWidth(width));
  // The 1000 px height is just room to wrap in; the returned rectangle has the height the text
  // really takes.
  const QRect subRect = sub.boundingRect(QRect(0, 0, w, 1000), Qt::TextWordWrap, m_config.subtitle);
  // Mirrors the painted stack: 11 above, title, 2 between, subtitle, 11 below. With a 17 px title
  // and two 15 px lines that is 71, which wins over a configured height of 40.
  return std::max(m_config.height, 11 + title.height() + 2 + subRect.height() + 11);
}

QSize ChoiceRow::sizeHint() const {
  const QFontMetrics fm(qvFont(14, QFont::Medium));
  // The 40 covers symbol and check. A menu row with a symbol paints 12 + 14 + 8 before its title
  // and keeps 12 + 16 after it, 62 in all, against the 64 added here.
  const int w = fm.horizontalAdvance(m_config.title) + 2 * kRowPadH + 40;
  // The height is worked out for at least 300 px, so that a short title does not make the subtitle
  // wrap into a tall, narrow hint.
  return {w, hasHeightForWidth() ? heightForWidth(std::max(w, 300)) : m_config.height};
}

void ChoiceRow::enterEvent(QEnterEvent *event) {
  m_hover = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ChoiceRow::leaveEvent(QEvent *event) {
  m_hover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void ChoiceRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  const bool enabled = isEnabled();
  // A disabled row fades as a whole unless it is the picked one, which stays readable; an option
  // row then greys only its indicator.
  if (!enabled && !m_selected) p.setOpacity(0.6);
  switch (m_config.kind) {
    case Kind::menu:
    case Kind::action:
    case Kind::permission: {
      // The hover fill eases over the resting one (the selection's, or none).
      const qreal hover = enabled ? m_hoverMotion->value() : 0;
      // Without a selection the resting colour is the hover colour at zero alpha, so the blend
      // fades in from transparent. Action rows never show a selected fill.
      const QColor rest = m_selected && m_config.kind != Kind::action
                              ? ThemeColors::color(ThemeColors::Role::fillSelected, 0.58)
                              : ThemeColors::color(ThemeColors::Role::fillHover, 0.0);
      // The alpha test keeps the fill of a selected row when the pointer is elsewhere.
      if (hover > 0 || rest.alpha() > 0) KitPaint::fillRounded(p, r, 8, KitPaint::blend(rest, ThemeColors::fillHover(), hover));
      break;
    }
    case Kind::option: {
      if (const qreal hover = m_hoverMotion->value(); hover > 0 && enabled && !m_selected) {
        // The radius of 10 matches SectionCard, so the fill of a first or last row follows the
        // card's corners instead of covering them.
        p.fillPath(roundedPath(r, m_config.roundTop ? 10 : 0, m_config.roundBottom ? 10 : 0),
                   ThemeColors::color(ThemeColors::Role::fillHover, hover));
      }
      // The row's own last pixel row: a line below the row would be outside it.
      if (m_config.divider)
        p.fillRect(QRectF(m_config.dividerInset, r.height() - 1, r.width() - m_config.dividerInset, 1),
                   ThemeColors::borderSoft());
      break;
    }
  }
  // Menu rows honour the configured colour as well as action rows; permission and option rows
  // below do not use it.
  const QColor primary = m_config.color.value_or(ThemeColors::textPrimary());
  if (m_config.kind == Kind::menu || m_config.kind == Kind::action) {
    qreal x = kRowPadH;
    if (!m_config.symbol.isEmpty()) {
      Symbols::draw(p, QRectF(x, (r.height() - 14) / 2, 14, 14), m_config.symbol, 13, primary);
      x += 14 + 8;
    }
    p.setPen(primary);
    p.setFont(qvFont(13, QFont::Medium));
    // The title stops 28 px before the right edge and the check starts at 25, which leaves a 3 px
    // gap. The room is kept even when no check is drawn, so selecting a row does not move or cut
    // its title.
    p.drawText(QRectF(x, 0, r.width() - x - kRowPadH - 16, r.height()), Qt::AlignVCenter | Qt::AlignLeft, m_config.title);
    if (m_selected && m_config.kind == Kind::menu)
      Symbols::draw(p, QRectF(r.width() - kRowPadH - 13, (r.height() - 13) / 2, 13, 13), QStringLiteral("checkmark"), 13,
                    ThemeColors::accent());
    return;
  }
  if (m_config.kind == Kind::permission) {
    if (m_selected)
      Symbols::draw(p, QRectF(10, 10, 14, 14), QStringLiteral("checkmark"), 12, ThemeColors::textPrimary());
    // The check's column is reserved whether or not the row is selected, so titles line up at x =
    // 34.
    const qreal x = 10 + 14 + 10;
    p.setPen(ThemeColors::textPrimary());
    p.setFont(qvFont(14, QFont::Medium));
    p.drawText(QRectF(x, 8, r.width() - x - 10, 20), Qt::AlignLeft | Qt::AlignVCenter, m_config.title);
    p.setPen(ThemeColors::textTertiary());
    p.setFont(qvFont(12));
    const qreal detailWidth = r.width() - x - 10;
    // Permission rows have a fixed height, so the detail is cut with an ellipsis rather than
    // wrapped. The metrics come from p.font() and therefore need the 12 px font set above.
    p.drawText(QRectF(x, 28, detailWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(m_config.subtitle, Qt::ElideRight, detailWidth));
    return;
  }
  // Option rows.
  qreal x = kOptionPadH;
  if (!m_config.symbol.isEmpty()) {
    Symbols::draw(p, QRectF(x, 13, 16, 16), m_config.symbol, 12, ThemeColors::textSecondary());
    x += 16 + 12;
  }
  const int indicator = m_config.indicator;
  // The same sum as textWidth(). If they differ, the subtitle wraps at another width than the one
  // heightForWidth measured, and its last line can fall outside the row.
  const qreal textW = r.width() - x - kOptionPadH - indicator - 8;
  const QFontMetrics title(qvFont(m_config.titleSize, QFont::Medium));
  p.setPen(ThemeColors::textPrimary());
  p.setFont(qvFont(m_config.titleSize, QFont::Medium));
  p.drawText(QRectF(x, 11, textW, title.height()), Qt::AlignLeft | Qt::AlignVCenter, m_config.title);
  p.setPen(ThemeColors::textTertiary());
  p.setFont(qvFont(12));
  // The rectangle may reach below the row; with top alignment only its upper edge matters, as the
  // height was already fitted to the text.
  p.drawText(QRectF(x, 11 + title.height() + 2, textW, r.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             m_config.subtitle);
  // Right-aligned and vertically centred: in a 300 px row an 18 px indicator starts at 300 - 14 -
  // 18 = 268.
  const QRectF ind(r.width() - kOptionPadH - indicator, (r.height() - indicator) / 2, indicator, indicator);
  if (m_selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? ThemeColors::accent() : ThemeColors::textTertiary());
    p.drawEllipse(ind);
    Symbols::draw(p, ind.adjusted(4, 4, -4, -4), QStringLiteral("checkmark"), m_config.checkPt, ThemeColors::onAccent());
  } else if (enabled) {
    // Half the diameter as radius turns the stroke into a circle. A disabled row that is not
    // picked gets no ring at all.
    KitPaint::strokeInside(p, ind, indicator / 2.0, m_config.ringWidth, ThemeColors::border());
  }
}

// --- PermSection -------------------------------------------------------------------------------

namespace {
// Surface for the content of a section. The content becomes its child and is painted on top, and
// the 1 px margins keep it from covering the outline.
class SectionCard final : public QWidget {
public:
  explicit SectionCard(QWidget *content, QWidget *parent = nullptr) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(content);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), 10, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), 10, 1, ThemeColors::borderSoft());
  }
};
}  // namespace

PermSection::PermSection(const QString &title, std::optional<int> count, const QString &subtitle, QWidget *trailing,
                         QWidget *content, QWidget *parent)
    : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  auto *header = new QHBoxLayout;
  header->setSpacing(8);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto *titleLine = new QHBoxLayout;
  titleLine->setSpacing(6);
  titleLine->addWidget(new KitLabel(title, qvFont(13, QFont::DemiBold), ThemeColors::Role::textPrimary));
  m_count = new KitLabel(QString(), qvFont(12, QFont::Medium), ThemeColors::Role::textTertiary);
  titleLine->addWidget(m_count);
  titleLine->addStretch();
  texts->addLayout(titleLine);
  m_subtitle = new KitLabel(subtitle, qvFont(12), ThemeColors::Role::textTertiary);
  m_subtitle->setWordWrap(true);
  texts->addWidget(m_subtitle);
  header->addLayout(texts, 1);
  // The trailing widget is optional and may be null, whereas content is added unconditionally.
  // Both end up owned by this widget through the layouts.
  if (trailing) header->addWidget(trailing, 0, Qt::AlignVCenter);
  layout->addLayout(header);
  layout->addWidget(new SectionCard(content));
  // These calls come after the header has joined the main layout, which is what gives the labels a
  // parent. Making a label visible before that would open it as a window of its own.
  setCount(count);
  setSubtitle(subtitle);
}

// No value hides the label, while a count of 0 is a value and shows "0".
void PermSection::setCount(std::optional<int> count) {
  m_count->setText(count ? QString::number(*count) : QString());
  m_count->setVisible(count.has_value());
}

void PermSection::setSubtitle(const QString &subtitle) {
  m_subtitle->setText(subtitle);
  m_subtitle->setVisible(!subtitle.isEmpty());
}

// isVisibleTo asks whether the label is hidden within this section, so both getters give the right
// text even before the section itself is on screen.
QString PermSection::countText() const { return m_count->isVisibleTo(this) ? m_count->text() : QString(); }
QString PermSection::subtitle() const { return m_subtitle->isVisibleTo(this) ? m_subtitle->text() : QString(); }

// --- TextLinkButton ----------------------------------------------------------------------------

TextLinkButton::TextLinkButton(const QString &title, ThemeColors::Role color, QWidget *parent)
    : QAbstractButton(parent), m_color(color) {
  setTitle(title);
  setAttribute(Qt::WA_Hover);
}

void TextLinkButton::setTitle(const QString &title) {
  setText(title);
  setAccessibleName(title);
  // The size hint depends on the text, so the layout has to ask for it again.
  updateGeometry();
  update();
}

QSize TextLinkButton::sizeHint() const {
  const QFontMetrics fm(qvFont(13, QFont::Medium));
  return {fm.horizontalAdvance(text()) + 2, fm.height() + 2};
}

void TextLinkButton::enterEvent(QEnterEvent *event) {
  m_hover = true;
  update();
  QAbstractButton::enterEvent(event);
}

void TextLinkButton::leaveEvent(QEvent *event) {
  m_hover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void TextLinkButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QFont font = qvFont(13, QFont::Medium);
  // Enabled is tested at paint time, so a link disabled under the pointer loses its underline
  // although m_hover is still true.
  font.setUnderline(m_hover && isEnabled());
  p.setFont(font);
  p.setPen(ThemeColors::color(m_color, isEnabled() ? 1.0 : 0.45));
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// --- TeamPermissionChoices ---------------------------------------------------------------------

TeamPermissionChoices::TeamPermissionChoices(PermissionLevel selection, const QString &footnote, QWidget *parent)
    : QWidget(parent), m_selection(selection) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(new FieldLabel(qvtr("成员默认权限")));
  auto *rows = new QWidget;
  auto *rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(0);
  struct Spec {
    PermissionLevel level;
    const char *title;
    const char *subtitle;
  };
  // The literals are only marked for translation here; qvtr looks them up when each row is built.
  // The loop below relies on there being three entries, first to last as shown.
  const Spec specs[] = {
      {PermissionLevel::canEdit, QV_TR_NOOP("可编辑"), QV_TR_NOOP("成员默认能编辑团队项目的镜头内容和状态。")},
      {PermissionLevel::canChangeStatus, QV_TR_NOOP("可改状态"), QV_TR_NOOP("成员只能标记镜头状态，不能改内容。")},
      {PermissionLevel::viewOnly, QV_TR_NOOP("仅查看（推荐）"), QV_TR_NOOP("成员只能查看，不能改动。")},
  };
  for (int i = 0; i < 3; ++i) {
    ChoiceRow::Config config;
    config.kind = ChoiceRow::Kind::option;
    config.title = qvtr(specs[i].title);
    config.subtitle = qvtr(specs[i].subtitle);
    // A minimum only, since option rows grow to fit their wrapped subtitle.
    config.height = 40;
    // Row 0 gets the round top and row 2 the round bottom, with dividers under rows 0 and 1, so no
    // line doubles the card's outline.
    config.roundTop = i == 0;
    config.roundBottom = i == 2;
    config.divider = i < 2;
    config.dividerInset = 0;
    config.ringWidth = 1;
    config.checkPt = 12;
    auto *row = new ChoiceRow(config);
    // A copy for the lambda to capture, because specs is gone once the constructor returns.
    const PermissionLevel level = specs[i].level;
    connect(row, &QAbstractButton::clicked, this, [this, level] {
      // The selection is updated first, so the callback already sees the new value in selection().
      // Clicking the picked row again calls it too.
      setSelection(level);
      if (onSelectionChanged) onSelectionChanged(level);
    });
    rowsLayout->addWidget(row);
    m_rows.append({level, row});
  }
  layout->addWidget(new SectionCard(rows));
  auto *note = new KitLabel(footnote, qvFont(12), ThemeColors::Role::textTertiary);
  note->setWordWrap(true);
  layout->addWidget(note);
  // Needs m_rows to be filled; the initialiser only stored the value and left the rows unmarked.
  setSelection(selection);
}

// Does not call onSelectionChanged, so an owner can set the level from code without being called
// back. projectAdmin has no row and leaves all three unselected.
void TeamPermissionChoices::setSelection(PermissionLevel level) {
  m_selection = level;
  for (const auto &[l, row] : m_rows) row->setSelected(l == level);
}

ChoiceRow *TeamPermissionChoices::rowFor(PermissionLevel level) const {
  for (const auto &[l, row] : m_rows)
    if (l == level) return row;
  return nullptr;
}

// --- ChipLabel ---------------------------------------------------------------------------------

ChipLabel::ChipLabel(const QString &text, ThemeColors::Role color, qreal fontSize, bool outlined, const QString &symbol,
                     QWidget *parent)
    : QWidget(parent), m_text(text), m_color(color), m_fontSize(fontSize), m_outlined(outlined), m_symbol(symbol) {
  // Fixed in both directions, so a layout gives the chip exactly its size hint; the setters
  // therefore call updateGeometry.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(text);
}

void ChipLabel::setText(const QString &text) {
  m_text = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

// Replaces the capsule's metrics but not its outline, which still depends on the constructor's
// outlined flag.
void ChipLabel::setShape(const Shape &shape) {
  m_shape = shape;
  updateGeometry();
  update();
}

QSize ChipLabel::sizeHint() const {
  const QFontMetrics fm(qvFont(m_fontSize, QFont::Medium));
  // The 9 px symbol and a 4 px gap, the same 13 that paintEvent advances by. A 40 px text with a
  // symbol gives a capsule of 40 + 13 + 16 = 69, or 65 with the default Shape's padding of 6.
  const int symbol = m_symbol.isEmpty() ? 0 : 9 + 4;
  if (m_shape) return {fm.horizontalAdvance(m_text) + symbol + 2 * m_shape->paddingH, m_shape->height};
  return {fm.horizontalAdvance(m_text) + symbol + 16, fm.height() + 6};
}

void ChipLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  // Half the height as radius gives the capsule its round ends.
  const qreal radius = m_shape ? m_shape->radius : r.height() / 2;
  const qreal padding = m_shape ? m_shape->paddingH : 8;
  KitPaint::fillRounded(p, r, radius, ThemeColors::fillSubtle());
  if (m_outlined)
    KitPaint::strokeInside(p, r, radius, 1,
                           ThemeColors::color(ThemeColors::Role::border, m_shape ? m_shape->borderOpacity : 1.0));
  qreal x = padding;
  const QColor color = ThemeColors::color(m_color);
  if (!m_symbol.isEmpty()) {
    Symbols::draw(p, QRectF(x, (r.height() - 9) / 2, 9, 9), m_symbol, 9, color);
    x += 13;
  }
  p.setPen(color);
  p.setFont(qvFont(m_fontSize, QFont::Medium));
  p.drawText(QRectF(x, 0, r.width() - x - padding, r.height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

InviteLinkBox::InviteLinkBox(const QString &text, const QString &accessibleName, const Style &style, QWidget *parent)
    : QLabel(parent), m_full(text), m_fillOpacity(style.fillOpacity) {
  setFixedHeight(30);
  setContentsMargins(10, 0, 10, 0);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (style.monospace) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    setFont(font);
  } else {
    setFont(qvFont(12, QFont::Medium));
  }
  QPalette pal = palette();
  // QLabel draws its text in the palette's WindowText colour.
  pal.setColor(QPalette::WindowText, ThemeColors::color(style.text));
  setPalette(pal);
  setText(text);
  setAccessibleName(accessibleName);
}

void InviteLinkBox::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  // Elides from m_full, not from the current text, so a box that grows again regains the hidden
  // characters. The 20 is both side margins: width 200 leaves 180 for text, and below 60 the floor
  // of 40 applies.
  setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, std::max(40, width() - 20)));
}

void InviteLinkBox::paintEvent(QPaintEvent *event) {
  {
    // The inner block ends this painter before QLabel opens its own, since a widget can have only
    // one active painter. Filling first keeps the text on top.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), 7, ThemeColors::color(ThemeColors::Role::fillSubtle, m_fillOpacity));
  }
  QLabel::paintEvent(event);
}
