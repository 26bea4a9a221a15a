#include "editing/TagMenu.h"

#include "editing/TagViewStyle.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/OverlayScrollers.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace S = TagViewStyle;

void TagMenuModel::setItems(const QList<Item> &items) {
  if (items == m_items) return;
  m_items = items;
  emit itemsChanged();
}

void TagMenuModel::setActive(int active) {
  if (active == m_active) return;
  m_active = active;
  emit activeChanged();
}

namespace {

// The "×" of the highlighted suggestion: hides the tag from every suggestion menu.
class HideButton final : public QAbstractButton {
public:
  HideButton(const QString &tag, QString &hoverX, QWidget *parent)
      : QAbstractButton(parent), m_tag(tag), m_hoverX(hoverX) {
    setFixedSize(S::hideSide, S::hideSide);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(qvtr("不再推荐"));
    setAccessibleName(qvtr("不再推荐 %@", tag));
  }
  QString tag() const { return m_tag; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hover = m_hoverX == m_tag;
    if (hover) KitPaint::fillRounded(p, rect(), S::removeRadius, ThemeColors::fillSubtle());
    Symbols::draw(p, rect(), QStringLiteral("xmark"), S::hideGlyph,
                  hover ? ThemeColors::textPrimary() : ThemeColors::textTertiary());
  }
  void enterEvent(QEnterEvent *e) override {
    m_hoverX = m_tag;
    QAbstractButton::enterEvent(e);
    update();
  }
  void leaveEvent(QEvent *e) override {
    if (m_hoverX == m_tag) m_hoverX.clear();
    QAbstractButton::leaveEvent(e);
    update();
  }

private:
  QString m_tag;
  QString &m_hoverX;
};

// One suggestion row: the whole rectangle picks; the pointer entering it moves the highlight.
class MenuRow final : public QAbstractButton {
public:
  MenuRow(TagMenuModel &model, int index, QWidget *parent) : QAbstractButton(parent), m_model(model), m_index(index) {
    setFixedHeight(S::menuRowHeight);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    const TagMenuModel::Item item = model.items().value(index);
    setAccessibleName(item.isNew ? qvtr("添加“%@”", item.tag) : item.tag);
  }
  // Keeps a hide control child at the trailing edge.
  void placeHide() {
    for (QObject *c : children())
      if (auto *w = qobject_cast<QWidget *>(c))
        w->move(width() - S::rowTrailing - S::hideSide, (height() - S::hideSide) / 2);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    const TagMenuModel::Item item = m_model.items().value(m_index);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_model.active() == m_index) KitPaint::fillRounded(p, rect(), S::rowRadius, ThemeColors::fillHover());
    int x = S::rowLeading;
    if (item.isNew) {
      const qreal side = S::plusGlyph + 2;
      Symbols::draw(p, QRectF(x, (height() - side) / 2.0, side, side), QStringLiteral("plus"), S::plusGlyph,
                    ThemeColors::textTertiary());
      x += int(side) + S::rowSpacing;
    }
    const QFont font = qvFont(S::rowFont, QFont::Medium);
    p.setFont(font);
    p.setPen(ThemeColors::textPrimary());
    // The text, a gap, a spacer of at least rowSpacerMin, then the hide control when it shows.
    const bool hasHide = !findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    const int right = width() - S::rowTrailing - S::rowSpacing - S::rowSpacerMin -
                      (hasHide ? S::hideSide + S::rowSpacing : 0);
    const QString text = item.isNew ? qvtr("添加“%@”", item.tag) : item.tag;
    const int room = std::max(0, right - x);
    p.drawText(QRect(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font).elidedText(text, Qt::ElideRight, room));
  }
  void enterEvent(QEnterEvent *e) override {
    QAbstractButton::enterEvent(e);
    m_model.setActive(m_index);
  }
  void resizeEvent(QResizeEvent *e) override {
    QAbstractButton::resizeEvent(e);
    placeHide();
  }

private:
  TagMenuModel &m_model;
  int m_index;
};

}  // namespace

TagMenu::TagMenu(TagMenuModel &model, std::function<void(const TagMenuModel::Item &)> onPick,
                 std::function<void(const QString &)> onHide, QWidget *parent)
    : QWidget(parent), m_model(&model), m_onPick(std::move(onPick)), m_onHide(std::move(onHide)) {
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setWidgetResizable(true);
  m_scroll->setFocusPolicy(Qt::NoFocus);
  m_scroll->setAccessibleName(qvtr("标签"));
  QPalette clear = m_scroll->palette();
  clear.setColor(QPalette::Window, Qt::transparent);
  m_scroll->setPalette(clear);
  m_scroll->viewport()->setAutoFillBackground(false);
  OverlayScrollers::apply(m_scroll);
  outer->addWidget(m_scroll);
  connect(&model, &TagMenuModel::itemsChanged, this, &TagMenu::rebuild);
  connect(&model, &TagMenuModel::activeChanged, this, &TagMenu::followHighlight);
  rebuild();
}

QList<QWidget *> TagMenu::rows() const { return m_rows; }

void TagMenu::rebuild() {
  if (!m_model) return;
  const int scroll = m_scroll->verticalScrollBar()->value();
  auto *list = new QWidget;
  list->setAutoFillBackground(false);
  auto *column = new QVBoxLayout(list);
  column->setContentsMargins(S::menuPadding, S::menuPadding, S::menuPadding, S::menuPadding);
  column->setSpacing(S::menuRowGap);
  m_rows.clear();
  const QList<TagMenuModel::Item> items = m_model->items();
  for (int i = 0; i < items.size(); ++i) {
    const TagMenuModel::Item item = items[i];
    auto *row = new MenuRow(*m_model, i, list);
    connect(row, &QAbstractButton::clicked, this, [this, item] {
      if (m_onPick) m_onPick(item);
    });
    column->addWidget(row);
    m_rows.append(row);
  }
  column->addStretch();
  m_scroll->setWidget(list);  // deletes the former list, its rows and hide control
  m_list = list;
  m_scroll->verticalScrollBar()->setValue(scroll);
  followHighlight();
}

void TagMenu::followHighlight() {
  if (!m_model) return;
  const int active = m_model->active();
  const QList<TagMenuModel::Item> items = m_model->items();
  const bool wantsHide = m_onHide && active >= 0 && active < items.size() && !items[active].isNew &&
                         active < m_rows.size();
  if (m_hide && (!wantsHide || m_hide->parentWidget() != m_rows.value(active))) {
    m_hide->hide();
    m_hide->setParent(nullptr);
    m_hide->deleteLater();
    m_hide = nullptr;
  }
  if (wantsHide && !m_hide) {
    auto *row = static_cast<MenuRow *>(m_rows[active]);
    const QString tag = items[active].tag;
    auto *button = new HideButton(tag, m_hoverX, row);
    connect(button, &QAbstractButton::clicked, this, [this, tag] {
      if (m_onHide) m_onHide(tag);
    });
    row->placeHide();
    button->show();
    m_hide = button;
  }
  for (QWidget *row : m_rows) row->update();
}

void TagMenu::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  KitPaint::fillRounded(p, r, S::menuRadius, ThemeColors::surface());
  KitPaint::strokeInside(p, r, S::menuRadius, 1, KitPaint::withAlpha(ThemeColors::border(), S::menuBorderOpacity));
}
