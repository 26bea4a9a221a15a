/*
 * Shows the lightbox's current shot in a panel that is built once and refilled on demand. The
 * constructor lays out empty widgets; refresh then pulls the shot, its status and the permissions
 * from the view and pushes them into the pill, the chips, the details, the comments and the
 * legend. Clicks go the other way: they call the view and change nothing here, so a new status is
 * seen only after the next refresh. A resize also runs refresh, because the width decides how the
 * chips and the legend are laid out. The field widgets are costlier and are rebuilt only for
 * another shot or on request.
 */
#include "images/LightboxSideBar.h"

#include "images/LightboxComments.h"
#include "images/LightboxLegend.h"
#include "images/ShotLightboxView.h"
#include "model/Shot.h"
#include "model/ShotFieldOptions.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/Motion.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

using ThemeColors::Role;

namespace {

// One detail of the shot as a stop of the keys, read as its title with the value it shows.
QWidget *detailStop(const QString &title, const QString &value, QWidget *parent) {
  auto *stop = new QWidget(parent);
  static const KitAccessibility::Control traits{.role = QAccessible::StaticText};
  KitAccessibility::describe(stop, traits);
  stop->setAccessibleName(title);
  stop->setAccessibleDescription(value);
  // Tab reaches the stop but a click does not, so clicking a detail leaves the focus where it was.
  stop->setFocusPolicy(Qt::TabFocus);
  return stop;
}

// Plain text is forced because QLabel would otherwise guess the format, and a shot's text holding
// something like "<b>" would be drawn as markup. The colour goes into the label's own palette when
// the label is made.
QLabel *sideLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  return label;
}

}  // namespace

// The status pill of the side bar's header.
class LightboxSideBar::StatusPill final : public QWidget {
public:
  // The scale starts at 1, and its callback repaints the pill on each step of the spring.
  explicit StatusPill(QWidget *parent)
      : QWidget(parent), m_scale(Motion::value(this, "pulse", 1, [this](qreal) { update(); })) {}
  // Each status action flips the pulse: the pill grows to 1.08 or back to 1 on a spring.
  void set(ShotStatus status, bool pulse) {
    m_status = status;
    // The first call has no earlier pulse to compare with, so the scale jumps into place and
    // opening the side bar does not animate. Later calls animate only when the flag differs from
    // the last one: a refresh from a resize passes the same flag and leaves the pill still.
    if (!m_pulse) m_scale->setValue(pulse ? 1.08 : 1.0);
    else if (pulse != *m_pulse) m_scale->animateTo(pulse ? 1.08 : 1.0, MotionCurve::spring(0.3, 0.55));
    m_pulse = pulse;
    setAccessibleName(displayName(status));
    // The name's width feeds sizeHint, so the header's layout has to ask for it again.
    updateGeometry();
    update();
  }
  // Left padding 9, dot 7, gap 6, text, right padding 9, all at the largest scale set() asks for,
  // so the header need not be laid out anew as the pill pulses. A name 40 wide gives 71, and 71 *
  // 1.08 rounded up is 77. The pill's height of 22 becomes 23.76, within the 26.
  QSize sizeHint() const override {
    const int tw = QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(displayName(m_status));
    return {int(std::ceil((9 + 7 + 6 + tw + 9) * 1.08)), 26};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString name = displayName(m_status);
    const int tw = QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(name);
    QRectF pill(0, 0, 9 + 7 + 6 + tw + 9, 22);
    pill.moveCenter(QRectF(rect()).center());
    pill.moveLeft(0);
    const qreal scale = m_scale->value();
    // Moving the origin to the pill's centre and back makes the scale work from the centre instead
    // of the widget's corner.
    p.translate(pill.center());
    p.scale(scale, scale);
    p.translate(-pill.center());
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::fillSubtle());
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setBrush(shotStatusColor(m_status));
    p.drawEllipse(QRectF(pill.left() + 9, pill.center().y() - 3.5, 7, 7));
    p.setFont(qvFont(12, QFont::Medium));
    p.setPen(ThemeColors::textSecondary());
    // The text starts after 9 + 7 + 6 = 22; the 2 spare pixels keep rounding from cutting the last
    // glyph.
    p.drawText(QRectF(pill.left() + 22, pill.top(), tw + 2, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, name);
  }

private:
  ShotStatus m_status = ShotStatus::pending;
  // Empty until the first set(), which is how that call is told from the later ones.
  std::optional<bool> m_pulse;
  MotionValue *m_scale;
};

// One chip of the status chooser.
class LightboxSideBar::StatusChipButton final : public QAbstractButton {
public:
  StatusChipButton(ShotStatus status, int index, QWidget *parent)
      : QAbstractButton(parent), m_status(status), m_index(index) {
    setFixedHeight(30);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
  }
  void set(bool selected, bool enabled, bool gridVariant) {
    m_selected = selected;
    // Has to come before setChecked, which does nothing on a button that is not checkable. A click
    // flips the button's own checked state, but painting reads m_selected, which changes only
    // here, so the look follows the shot and not the click.
    setCheckable(true);
    setChecked(selected);
    m_grid = gridVariant;
    setEnabled(enabled);
    const QString tip = enabled ? displayName(m_status) + QStringLiteral(" · ") + QString::number(m_index + 1)
                                : qvtr("没有修改状态的权限");
    setToolTip(tip);
    setAccessibleName(displayName(m_status));
    update();
  }
  // Padding 9, dot 7, gap 5, name, gap 5, digit, padding 9. A name 40 wide with a digit 6 wide
  // gives 81. refresh adds these up to choose between one row and two.
  int naturalWidth() const {
    return 9 + 7 + 5 + QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(displayName(m_status)) + 5 +
           QFontMetrics(qvFont(10, QFont::Medium)).horizontalAdvance(QString::number(m_index + 1)) + 9;
  }
  QSize sizeHint() const override { return {naturalWidth(), 30}; }
  // In the two by two grid a chip may be squeezed below its natural width, and paintEvent then
  // shrinks or elides the name. In one row it may not.
  QSize minimumSizeHint() const override { return {m_grid ? 10 : naturalWidth(), 30}; }
  bool selected() const { return m_selected; }
  ShotStatus status() const { return m_status; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.5);
    // The half pixel inset puts the 1 pixel border on pixel centres, so it is drawn sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(m_selected ? ThemeColors::fillSelected() : ThemeColors::fillSubtle());
    p.setPen(m_selected ? QPen(ThemeColors::border(), 1) : QPen(Qt::NoPen));
    p.drawRoundedRect(r, 8, 8);
    const int pad = m_grid ? 10 : 9;
    QFont nameFont = qvFont(12, QFont::Medium);
    const QFont digitFont = qvFont(10, QFont::Medium);
    const QString name = displayName(m_status);
    const QString digit = QString::number(m_index + 1);
    int nameWidth = QFontMetrics(nameFont).horizontalAdvance(name);
    const int digitWidth = QFontMetrics(digitFont).horizontalAdvance(digit);
    // What is left for the name. A chip 90 wide with a digit 6 wide leaves 90 - 20 - 7 - 5 - 5 - 6
    // = 47.
    const int room = width() - 2 * pad - 7 - 5 - 5 - digitWidth;
    // A name 50 wide in a room of 47 gets the factor 0.94, so 12 becomes 11 pixels after
    // truncation. The factor stops at 0.8, which gives 9 pixels; a name still too wide is elided
    // when drawn. With no room at all the font is left alone.
    if (m_grid && nameWidth > room && room > 0) {
      nameFont.setPixelSize(qMax(1, int(12 * qMax(0.8, qreal(room) / nameWidth))));
      nameWidth = qMin(room, QFontMetrics(nameFont).horizontalAdvance(name));
    }
    const int total = 7 + 5 + nameWidth + 5 + digitWidth;
    // Dot, name and digit are centred as one group, so the spare width is split evenly on both
    // sides.
    qreal x = (width() - total) / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(shotStatusColor(m_status));
    p.drawEllipse(QRectF(x, height() / 2.0 - 3.5, 7, 7));
    x += 12;
    p.setFont(nameFont);
    p.setPen(m_selected ? ThemeColors::textPrimary() : ThemeColors::textSecondary());
    p.drawText(QRectF(x, 0, nameWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, nameWidth + 1));
    x += nameWidth + 5;
    p.setFont(digitFont);
    p.setPen(ThemeColors::textTertiary());
    p.drawText(QRectF(x, 0, digitWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, digit);
  }

private:
  ShotStatus m_status;
  int m_index;
  bool m_selected = false;
  bool m_grid = false;
};

// A ghost button of the side bar's header.
class LightboxSideBar::HeaderButton final : public QAbstractButton {
public:
  // The button draws only a symbol, so the tip also serves as its accessible name.
  HeaderButton(QString symbol, qreal pt, const QString &tip, QWidget *parent)
      : QAbstractButton(parent), m_symbol(std::move(symbol)), m_pt(pt) {
    setFixedSize(28, 28);
    setToolTip(tip);
    setAccessibleName(tip);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button as the pointer enters and leaves; paintEvent reads underMouse()
    // and would otherwise show a stale background.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(ThemeColors::fillHover());
      p.drawRoundedRect(QRectF(rect()), 7, 7);
    }
    Symbols::draw(p, rect(), m_symbol, m_pt, ThemeColors::textTertiary());
  }

private:
  QString m_symbol;
  qreal m_pt;
};

LightboxSideBar::LightboxSideBar(ShotLightboxView *view, QWidget *parent) : QWidget(parent), m_view(view) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto *header = new QHBoxLayout;
  header->setContentsMargins(16, 14, 16, 10);
  header->setSpacing(10);
  m_number = sideLabel(QString(), qvFont(18, QFont::DemiBold, -0.4), ThemeColors::textPrimary(), this);
  header->addWidget(m_number);
  m_pill = new StatusPill(this);
  header->addWidget(m_pill);
  header->addStretch(1);
  auto *collapse = new HeaderButton(QStringLiteral("sidebar.right"), 13, qvtr("收起信息栏（I）"), this);
  auto *close = new HeaderButton(QStringLiteral("xmark"), 14, qvtr("关闭（Esc）"), this);
  // The view is the connection's context and the lambda captures only the view, so the connection
  // ends with the view.
  QObject::connect(collapse, &QAbstractButton::clicked, view, [view] { view->toggleInfo(); });
  QObject::connect(close, &QAbstractButton::clicked, view, [view] { view->close(); });
  header->addWidget(collapse);
  header->addWidget(close);
  column->addLayout(header);

  m_chooser = new QWidget(this);
  m_chooserGrid = new QGridLayout(m_chooser);
  m_chooserGrid->setContentsMargins(16, 0, 16, 12);
  m_chooserGrid->setHorizontalSpacing(6);
  m_chooserGrid->setVerticalSpacing(6);
  // The chips are created here but put into no cell: refresh places them once it knows the width.
  // The index gives the digit shown on the chip, one higher than the index.
  for (int i = 0; i < 4; ++i) {
    auto *chip = new StatusChipButton(kAllShotStatuses[size_t(i)], i, m_chooser);
    QObject::connect(chip, &QAbstractButton::clicked, view,
                     [view, s = kAllShotStatuses[size_t(i)]] { view->setStatus(s); });
    m_chips.append(chip);
  }
  column->addWidget(m_chooser);
  auto *line = new QWidget(this);
  line->setFixedHeight(1);
  // A plain QWidget paints its palette's window colour only with this on; without it the line
  // would not show.
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, ThemeColors::color(Role::border, 0.7));
  line->setPalette(pal);
  column->addWidget(line);

  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setFocusPolicy(Qt::NoFocus);  // it follows the focus of the controls inside
  // The content follows the viewport's width, so long values wrap instead of needing the
  // horizontal bar that is switched off below.
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *content = new QWidget;
  m_details = new QVBoxLayout(content);
  m_details->setContentsMargins(16, 16, 16, 16);
  m_details->setSpacing(16);
  m_fieldsHost = new QWidget(content);
  m_details->addWidget(m_fieldsHost);
  m_comments = new LightboxComments(view->currentShot(), view->m_in.project, view->m_in.demoMode,
                                    view->m_in.comments, content);
  m_details->addWidget(m_comments);
  m_details->addStretch(1);
  m_scroll->setWidget(content);
  // Has to follow setWidget, which turns the background fill on. With both fills off, the surface
  // drawn by paintEvent shows through.
  content->setAutoFillBackground(false);
  m_scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(m_scroll, 1);

  m_legendBar = new QWidget(this);
  auto *legendRow = new QHBoxLayout(m_legendBar);
  legendRow->setContentsMargins(16, 10, 16, 10);
  m_legend = new LightboxLegend(false, m_legendBar);
  legendRow->addWidget(m_legend);
  legendRow->addStretch(1);
  column->addWidget(m_legendBar);
}

void LightboxSideBar::refresh(bool shotChanged) {
  Shot *shot = m_view->currentShot();
  // With no current shot the last contents stay as they are.
  if (!shot) return;
  m_number->setText(qvtr("镜号 %@", shot->shotNumber()));
  m_pill->set(shot->status(), m_view->statusPulse());
  // Chooser: one row when the chips fit at their natural widths, else two by two.
  int natural = 3 * 6;
  for (auto *chip : m_chips) natural += chip->naturalWidth();
  const bool grid = natural > width() - 32;
  // The cells are laid out again only when the arrangement flips. The count catches the first run,
  // where m_grid may already match while the layout is still empty.
  if (grid != m_grid || m_chooserGrid->count() == 0) {
    m_grid = grid;
    // This takes the chip out of its cell only; it stays a child of m_chooser and is placed again
    // below.
    for (auto *chip : m_chips) m_chooserGrid->removeWidget(chip);
    for (int i = 0; i < 4; ++i) {
      if (grid) m_chooserGrid->addWidget(m_chips[i], i / 2, i % 2);
      else m_chooserGrid->addWidget(m_chips[i], 0, i);
    }
  }
  for (auto *chip : m_chips) chip->set(chip->status() == shot->status(), m_view->m_in.canStatus, grid);
  // Shots are compared by address. A resize with the same shot keeps the field widgets, and with
  // them the focus and any selected text; edited fields of that shot appear only when the caller
  // passes shotChanged.
  if (shotChanged || m_fieldsShot != shot) rebuildDetails(shot);
  m_comments->setShot(shot);
  QList<ShotLightboxView::LegendItem> items = m_view->sideBarShortcutLegend(shot, true);
  // The second form replaces the first when that is wider than the bar less its margins, and is
  // not measured itself.
  if (LightboxLegend::naturalWidth(items) > width() - 32) items = m_view->sideBarShortcutLegend(shot, false);
  m_legend->setItems(items);
}

void LightboxSideBar::rebuildDetails(Shot *shot) {
  m_fieldsShot = shot;
  // The old layout has to go first, since a widget that still has one does not accept another.
  // Deleting a layout leaves its widgets alive, so they are deleted separately.
  delete m_fieldsHost->layout();
  // Direct children only: deleting a stop also deletes the labels inside it, and a recursive list
  // would then hold pointers to labels already gone.
  for (QWidget *child : m_fieldsHost->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) delete child;
  auto *v = new QVBoxLayout(m_fieldsHost);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(16);
  const auto fields = ShotLightboxView::infoFields(*shot);
  // Without fields no grid is added, so the texts start at the top with no empty gap above them.
  if (!fields.isEmpty()) {
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < fields.size(); ++i) {
      QWidget *stop = detailStop(fields[i].first, fields[i].second, m_fieldsHost);
      auto *cell = new QVBoxLayout(stop);
      cell->setContentsMargins(0, 0, 0, 0);
      cell->setSpacing(2);
      cell->addWidget(sideLabel(fields[i].first, qvFont(11, QFont::Medium), ThemeColors::textTertiary(), stop));
      auto *value = sideLabel(fields[i].second, qvFont(13, QFont::Medium), ThemeColors::textPrimary(), stop);
      value->setWordWrap(true);
      cell->addWidget(value);
      cell->addStretch(1);
      // Two to a row, filled from the left: five fields take three rows, the last with one cell.
      grid->addWidget(stop, i / 2, i % 2, Qt::AlignTop | Qt::AlignLeft);
    }
    v->addLayout(grid);
  }
  for (const auto &[label, text] : ShotLightboxView::infoTexts(*shot)) {
    const AttributedText styled =
        ShotMarkdown::cellText(text, ShotMarkdown::Design::standard, ThemeColors::textPrimary(), 14, QFont::Normal);
    // The spoken value is the styled document's plain text, so markup characters are not read out.
    QWidget *stop = detailStop(label, styled.toDocument()->toPlainText(), m_fieldsHost);
    auto *block = new QVBoxLayout(stop);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(5);
    block->addWidget(sideLabel(label, qvFont(11, QFont::Medium), ThemeColors::textTertiary(), stop));
    auto *body = new QLabel(stop);
    body->setTextFormat(Qt::RichText);
    const std::unique_ptr<QTextDocument> doc = styled.toDocument();
    body->setText(doc->toHtml());
    body->setWordWrap(true);
    // Selecting by mouse only keeps Tab on the surrounding stop instead of adding the label as
    // another one.
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    block->addWidget(body);
    v->addWidget(stop);
  }
}

void LightboxSideBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
  p.fillRect(QRect(0, 0, 1, height()), ThemeColors::border());
  // The legend bar is a direct child, so its geometry is already in this widget's coordinates and
  // gives the height of the separator.
  const QRect bar = m_legendBar->geometry();
  p.fillRect(QRect(0, bar.top(), width(), 1), ThemeColors::color(Role::border, 0.7));
}
// Passing false recomputes the chip arrangement and the legend for the new width without
// rebuilding the details.
void LightboxSideBar::resizeEvent(QResizeEvent *) { refresh(false); }
