#include "shots/ShotAreaToolbar.h"

#include "platform/Tr.h"
#include "shots/ShotAreaStyle.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/PrimaryButton.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace {

struct ModeInfo {
  ShotAreaMode mode;
  const char *title;
};

constexpr ModeInfo kModes[] = {
    {ShotAreaMode::script, QV_TR_NOOP("脚本")},      {ShotAreaMode::table, QV_TR_NOOP("分镜表")},
    {ShotAreaMode::board, QV_TR_NOOP("分镜板")},     {ShotAreaMode::schedule, QV_TR_NOOP("拍摄计划")},
    {ShotAreaMode::callsheet, QV_TR_NOOP("通告单")}, {ShotAreaMode::ideaBoard, QV_TR_NOOP("灵感板")},
};

QFont tabFont(bool semibold) { return qvFont(ShotAreaStyle::tabFont, semibold ? QFont::DemiBold : QFont::Normal, -0.15); }

// One mode tab: as wide as its semibold title, whichever weight it shows.
class ViewTab final : public QAbstractButton {
public:
  ViewTab(const char *titleKey, QWidget *parent) : QAbstractButton(parent), m_titleKey(titleKey) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    m_hover = Motion::followHover(this, ShotAreaStyle::tabHoverCurve);
    retranslate();
  }
  QSize sizeHint() const override {
    const QFontMetrics fm(tabFont(true));
    return {fm.horizontalAdvance(text()) + 2 * ShotAreaStyle::tabPadding, ShotAreaStyle::headerHeight};
  }

protected:
  void changeEvent(QEvent *event) override {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QAbstractButton::changeEvent(event);
  }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal hover = m_hover->value();
    if (hover > 0 && !isChecked()) {
      const QRectF fill = QRectF(rect()).adjusted(2, 6.5, -2, -5.5);
      QColor color = ThemeColors::fillHover();
      color.setAlphaF(color.alphaF() * hover);
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawRoundedRect(fill, 6, 6);
    }
    p.setFont(tabFont(isChecked()));
    p.setPen(isChecked() ? ThemeColors::textPrimary()
                         : KitPaint::blend(ThemeColors::textTertiary(), ThemeColors::textSecondary(), hover));
    p.drawText(rect(), Qt::AlignCenter, text());
  }

private:
  void retranslate() {
    setText(qvtr(m_titleKey));
    setAccessibleName(text());
    updateGeometry();
  }
  const char *m_titleKey;
  MotionValue *m_hover;
};

}  // namespace

// The row of mode tabs with the selection line under the current one. The line springs between
// tabs: its place is a tab index, fractional while it moves, so it follows the tabs' layout.
class ViewTabStrip final : public QWidget {
public:
  explicit ViewTabStrip(QWidget *parent) : QWidget(parent) {
    m_indicator = Motion::value(this, "tabIndicator", indexOf(m_mode), [this](qreal) { update(); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ShotAreaStyle::tabSpacing);
    for (const auto &m : kModes) {
      auto *tab = new ViewTab(m.title, this);
      tab->setObjectName(QStringLiteral("tab-") + QString::fromUtf8(m.title));
      row->addWidget(tab);
      m_tabs.append(tab);
      const ShotAreaMode mode = m.mode;
      connect(tab, &QAbstractButton::clicked, this, [this, mode] {
        setMode(m_mode);  // the owner decides; keep the checked state in step
        if (onMode) onMode(mode);
      });
    }
  }
  void setMode(ShotAreaMode mode) {
    m_mode = mode;
    for (int i = 0; i < m_tabs.size(); ++i) m_tabs[i]->setChecked(kModes[i].mode == mode);
    // Where it stands before the strip is first shown.
    if (isVisible()) m_indicator->animateTo(indexOf(mode), ShotAreaStyle::tabIndicatorCurve);
    else m_indicator->setValue(indexOf(mode));
    update();
  }
  std::function<void(ShotAreaMode)> onMode;

protected:
  void paintEvent(QPaintEvent *) override {
    if (m_tabs.size() < 2) return;
    // Between the two tabs around the index (past the ends while the spring overshoots).
    const qreal at = m_indicator->value();
    const int i = std::clamp(int(std::floor(at)), 0, int(m_tabs.size()) - 2);
    const qreal f = at - i;
    const QRect a = m_tabs[i]->geometry(), b = m_tabs[i + 1]->geometry();
    const qreal centre = a.center().x() + (b.center().x() - a.center().x()) * f;
    const qreal width = std::max(a.width() + (b.width() - a.width()) * f - 16, 0.0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::textPrimary());
    p.drawRoundedRect(QRectF(centre + 0.5 - width / 2, height() - 2, width, 2), 1, 1);
  }

private:
  static int indexOf(ShotAreaMode mode) {
    for (int i = 0; i < int(std::size(kModes)); ++i)
      if (kModes[i].mode == mode) return i;
    return 0;
  }
  MotionValue *m_indicator;
  QList<ViewTab *> m_tabs;
  ShotAreaMode m_mode = ShotAreaMode::table;
};

namespace {

ButtonLabel toolLabel(const QString &symbol, const QString &title, bool compact) {
  ButtonLabel label;
  label.symbol = symbol;
  label.symbolPt = 12;
  label.text = compact ? QString() : title;
  label.font = qvFont(13, QFont::Medium);
  label.color = ThemeColors::Role::textSecondary;
  label.paddingH = compact ? 0 : ShotAreaStyle::toolPadding;
  label.height = ShotAreaStyle::toolHeight;
  label.minWidth = compact ? ShotAreaStyle::toolHeight : 0;
  return label;
}

}  // namespace

ShotAreaToolbar::ShotAreaToolbar(QWidget *parent) : QWidget(parent) {
  setFixedHeight(ShotAreaStyle::headerHeight);
  m_tabs = new ViewTabStrip(this);
  m_tabs->onMode = [this](ShotAreaMode mode) {
    if (onMode) onMode(mode);
  };
  m_tabScroll = new QScrollArea(this);
  m_tabScroll->setFrameShape(QFrame::NoFrame);
  m_tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_tabScroll->setWidget(m_tabs);
  m_tabScroll->setWidgetResizable(false);
  m_tabs->setAutoFillBackground(false);  // setWidget() turned it on
  m_tabScroll->viewport()->setAutoFillBackground(false);
  m_tabScroll->setAutoFillBackground(false);
  m_tabScroll->setFocusPolicy(Qt::NoFocus);

  m_tools = new QWidget(this);
  auto *tools = new QHBoxLayout(m_tools);
  tools->setContentsMargins(0, 0, 0, 0);
  tools->setSpacing(ShotAreaStyle::toolSpacing);
  ButtonLabel add = toolLabel(QStringLiteral("plus"), qvtr("加镜头"), false);
  add.color = ThemeColors::Role::onAccent;
  add.paddingH = ShotAreaStyle::addPadding;
  m_add = new PrimaryButton(add, m_tools);
  m_divider = new QWidget(m_tools);
  m_divider->setFixedSize(1 + 12, ShotAreaStyle::dividerHeight);
  m_divider->setObjectName(QStringLiteral("toolDivider"));
  m_script = new GhostButton(toolLabel(QStringLiteral("doc.text"), qvtr("脚本"), false), false, false, m_tools);
  m_filter = new GhostButton(toolLabel(QStringLiteral("line.3.horizontal.decrease"), qvtr("筛选"), false), false,
                             false, m_tools);
  m_columns = new GhostButton(toolLabel(QStringLiteral("slider.horizontal.3"), qvtr("列"), false), false, false, m_tools);
  m_select = new GhostButton(toolLabel(QStringLiteral("checklist"), qvtr("选择"), false), false, false, m_tools);
  const struct {
    QAbstractButton *button;
    const char *name;
    QString title;
    QString tip;
    std::function<void()> ShotAreaToolbar::*handler;
  } buttons[] = {
      {m_add, "add", qvtr("加镜头"), qvtr("加镜头"), &ShotAreaToolbar::onAdd},
      {m_script, "script", qvtr("脚本"), qvtr("在分镜表旁查看脚本"), &ShotAreaToolbar::onScript},
      {m_filter, "filter", qvtr("筛选"), qvtr("筛选 / 排序镜头"), &ShotAreaToolbar::onFilter},
      {m_columns, "columns", qvtr("列"), qvtr("选择显示的列 / 字段"), &ShotAreaToolbar::onColumns},
      {m_select, "select", qvtr("选择"), qvtr("选择：勾选镜头后改状态、加标签、移动、复制或删除"),
       &ShotAreaToolbar::onSelect},
  };
  tools->addWidget(m_add);
  tools->addWidget(m_divider);
  for (const auto &b : buttons) {
    b.button->setObjectName(QString::fromLatin1(b.name));
    b.button->setAccessibleName(b.title);
    b.button->setToolTip(b.tip);
    if (b.button != m_add) tools->addWidget(b.button);
    const auto handler = b.handler;
    connect(b.button, &QAbstractButton::clicked, this, [this, handler] {
      if (this->*handler) (this->*handler)();
    });
  }
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  setState(m_state);
}

QWidget *ShotAreaToolbar::filterButton() const { return m_filter; }
QWidget *ShotAreaToolbar::columnsButton() const { return m_columns; }
bool ShotAreaToolbar::tabsScroll() const { return m_tabScroll->width() < m_tabs->sizeHint().width(); }

void ShotAreaToolbar::setState(const State &state) {
  // The shot area passes its state on every change of its own: the buttons as they are stay.
  if (state == m_state && m_laidOutWidth == width()) return;
  m_state = state;
  m_tabs->setMode(state.mode);
  const bool table = state.mode == ShotAreaMode::table;
  const bool board = state.mode == ShotAreaMode::board;
  m_add->setVisible(table);
  m_divider->setVisible(table);
  m_script->setVisible(table && state.scriptAvailable);
  m_filter->setVisible(table || board);
  m_columns->setVisible(table || board);
  m_select->setVisible(table || board);
  m_script->setActive(state.scriptShown);
  m_filter->setActive(state.filterActive);
  m_columns->setActive(state.columnsOpen);
  m_select->setActive(state.manage);
  m_select->setToolTip(state.manage ? qvtr("完成选择") : qvtr("选择：勾选镜头后改状态、加标签、移动、复制或删除"));
  relayoutVariant();
}

int ShotAreaToolbar::toolsWidth(int level) const {
  int width = 0;
  int count = 0;
  const auto add = [&](QWidget *w, int natural) {
    if (!w->isVisibleTo(this)) return;
    width += natural;
    ++count;
  };
  const auto measure = [&](KitButton *b, const QString &symbol, const QString &title, bool compact) {
    const auto known = m_naturalWidths.constFind({b, compact});
    if (known != m_naturalWidths.cend()) return *known;
    ButtonLabel label = toolLabel(symbol, title, compact);
    if (b == m_add && !compact) label.paddingH = ShotAreaStyle::addPadding;
    return *m_naturalWidths.insert({b, compact}, GhostButton(label).sizeHint().width());
  };
  add(m_add, measure(m_add, QStringLiteral("plus"), qvtr("加镜头"), level >= 2));
  add(m_divider, m_divider->width());
  add(m_script, measure(m_script, QStringLiteral("doc.text"), qvtr("脚本"), level >= 1));
  add(m_filter, measure(m_filter, QStringLiteral("line.3.horizontal.decrease"), qvtr("筛选"), level >= 1));
  add(m_columns, measure(m_columns, QStringLiteral("slider.horizontal.3"), qvtr("列"), level >= 1));
  add(m_select, measure(m_select, QStringLiteral("checklist"), qvtr("选择"), level >= 1));
  return width + std::max(0, count - 1) * ShotAreaStyle::toolSpacing;
}

void ShotAreaToolbar::applyLevel(int level) {
  m_level = level;
  ButtonLabel add = toolLabel(QStringLiteral("plus"), qvtr("加镜头"), level >= 2);
  add.color = ThemeColors::Role::onAccent;
  add.paddingH = level >= 2 ? 0 : ShotAreaStyle::addPadding;
  m_add->setLabel(add);
  m_script->setLabel(toolLabel(QStringLiteral("doc.text"), qvtr("脚本"), level >= 1));
  m_filter->setLabel(toolLabel(QStringLiteral("line.3.horizontal.decrease"), qvtr("筛选"), level >= 1));
  m_columns->setLabel(toolLabel(QStringLiteral("slider.horizontal.3"), qvtr("列"), level >= 1));
  m_select->setLabel(toolLabel(QStringLiteral("checklist"), qvtr("选择"), level >= 1));
}

void ShotAreaToolbar::relayoutVariant() {
  const int available = width() - 2 * ShotAreaStyle::headerPadding;
  const int tabs = m_tabs->sizeHint().width();
  const int gap = 16;
  int level = 2;
  for (int candidate = 0; candidate <= 2; ++candidate) {
    if (tabs - ShotAreaStyle::tabPadding + gap + toolsWidth(candidate) <= available) {
      level = candidate;
      break;
    }
  }
  applyLevel(level);
  m_laidOutWidth = width();
  m_tools->adjustSize();
  const QSize tools = m_tools->sizeHint();
  const int left = ShotAreaStyle::headerPadding - ShotAreaStyle::tabPadding;
  const int room = width() - ShotAreaStyle::headerPadding - tools.width() - gap - left;
  const int stripWidth = std::max(std::min(tabs, room), ShotAreaStyle::tabStripMinWidth);
  m_tabs->resize(tabs, ShotAreaStyle::headerHeight);
  m_tabScroll->setGeometry(left, 0, stripWidth, ShotAreaStyle::headerHeight - 1);
  m_tools->setGeometry(width() - ShotAreaStyle::headerPadding - tools.width(),
                       (ShotAreaStyle::headerHeight - tools.height()) / 2, tools.width(), tools.height());
}

void ShotAreaToolbar::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  relayoutVariant();
}

void ShotAreaToolbar::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange ||
      event->type() == QEvent::StyleChange) {
    m_laidOutWidth = -1;  // the next state lays the buttons out again
    m_naturalWidths.clear();
  }
  QWidget::changeEvent(event);
}

void ShotAreaToolbar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::windowBackground());
  p.fillRect(QRect(0, height() - 1, width(), 1), ThemeColors::border());
  if (m_divider->isVisibleTo(this)) {
    const QRect d = m_divider->geometry().translated(m_tools->pos());
    p.fillRect(QRect(d.center().x(), d.top(), 1, d.height()), ThemeColors::border());
  }
}

void ShotAreaToolbar::mousePressEvent(QMouseEvent *event) {
  if (onEmptyClick) onEmptyClick();
  QWidget::mousePressEvent(event);
}
