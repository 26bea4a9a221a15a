#include "editing/TagChip.h"

#include "editing/FlowLayout.h"
#include "editing/TagViewStyle.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <cmath>

namespace {

namespace S = TagViewStyle;

// The chip's "xmark": hover fill and a brighter glyph while the pointer is over it.
class ChipRemoveButton final : public QAbstractButton {
public:
  explicit ChipRemoveButton(QWidget *parent) : QAbstractButton(parent) {
    setFixedSize(S::removeSide, S::removeSide);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hover = underMouse();
    if (hover) KitPaint::fillRounded(p, rect(), S::removeRadius, ThemeColors::fillHover());
    Symbols::draw(p, rect(), QStringLiteral("xmark"), S::removeGlyph,
                  hover ? ThemeColors::textPrimary() : ThemeColors::textTertiary());
  }
  void enterEvent(QEnterEvent *e) override {
    QAbstractButton::enterEvent(e);
    update();
  }
  void leaveEvent(QEvent *e) override {
    QAbstractButton::leaveEvent(e);
    update();
  }
};

QFont chipFont() { return qvFont(S::chipFont, QFont::Medium); }

}  // namespace

TagChip::TagChip(const QString &title, bool muted, std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent), m_title(title), m_muted(muted) {
  setFixedHeight(S::chipHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(title);
  if (onRemove) {
    m_remove = new ChipRemoveButton(this);
    KitAccessibility::setTip(m_remove, qvtr("移除标签 %@", title));
    connect(m_remove, &QAbstractButton::clicked, this, [onRemove] { onRemove(); });
  }
}

QSize TagChip::sizeHint() const {
  const int text = int(std::ceil(QFontMetricsF(chipFont()).horizontalAdvance(m_title)));
  const int trailing = m_remove ? S::chipGap + S::removeSide + S::chipTrailingWithRemove : S::chipLeading;
  return {S::chipLeading + text + trailing, S::chipHeight};
}

void TagChip::resizeEvent(QResizeEvent *) {
  if (m_remove)
    m_remove->move(width() - S::chipTrailingWithRemove - S::removeSide, (height() - S::removeSide) / 2);
}

void TagChip::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  KitPaint::fillRounded(p, r, S::chipRadius, ThemeColors::fillSubtle());
  KitPaint::strokeInside(p, r, S::chipRadius, 1, KitPaint::withAlpha(ThemeColors::border(), S::chipBorderOpacity));
  const int trailing = m_remove ? S::chipGap + S::removeSide + S::chipTrailingWithRemove : S::chipLeading;
  const QRect text(S::chipLeading, 0, std::max(0, width() - S::chipLeading - trailing), height());
  p.setFont(chipFont());
  p.setPen(m_muted ? ThemeColors::textTertiary() : ThemeColors::textPrimary());
  const QFontMetricsF metrics(chipFont());
  const QString shown = metrics.horizontalAdvance(m_title) <= text.width() + 0.5
                            ? m_title
                            : metrics.elidedText(m_title, Qt::ElideRight, text.width());
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip, shown);
}

TagChips::TagChips(QWidget *parent) : QWidget(parent) {
  new FlowLayout(S::chipSpacing, S::chipLineSpacing, this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void TagChips::setTags(const QStringList &tags, std::optional<int> max) {
  m_tags = tags;
  QLayout *flow = layout();
  while (QLayoutItem *item = flow->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const qsizetype shown = max ? std::clamp<qsizetype>(*max, 0, tags.size()) : tags.size();
  for (qsizetype i = 0; i < shown; ++i) flow->addWidget(new TagChip(tags[i], false, {}, this));
  if (const qsizetype hidden = tags.size() - shown; hidden > 0)
    flow->addWidget(new TagChip(QStringLiteral("+%1").arg(hidden), true, {}, this));
  updateGeometry();
}

QStringList TagChips::shownTitles() const {
  QStringList titles;
  for (const TagChip *chip : findChildren<TagChip *>(QString(), Qt::FindDirectChildrenOnly)) titles.append(chip->title());
  return titles;
}

int TagChips::heightForWidth(int width) const { return layout()->heightForWidth(width); }

QSize TagChips::sizeHint() const { return layout()->sizeHint(); }
