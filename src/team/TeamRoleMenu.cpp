#include "team/TeamRoleMenu.h"

#include "ui/Motion.h"

#include "platform/Tr.h"
#include "team/TeamWidgets.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/PopoverAttachment.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace TeamRoleMenuPlacement {
QPointF centre(const QRectF &r) {
  const qreal w = kMenuWidth;
  const qreal h = kMenuHeight;
  const qreal x = std::min(kSheetWidth - w / 2 - 12, std::max(r.center().x(), 12 + w / 2));
  qreal y = r.bottom() + 5 + h / 2;
  if (r.bottom() + 5 + h > kBottomLimit) y = r.top() - 5 - h / 2;
  return {x, y};
}
}  // namespace TeamRoleMenuPlacement

namespace {
const QColor kRemoveMemberRed(0xC0, 0x39, 0x2B);
constexpr int kChevronTurnMs = 160;

class MenuCard final : public QWidget {
public:
  MenuCard() { setAttribute(Qt::WA_TranslucentBackground); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::paintShadow(p, rect(), 12, {QColor(0, 0, 0, 26), 12, QPointF(0, 4)});
    KitPaint::fillRounded(p, rect(), 12, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), 12, 1, ThemeColors::border());
  }
};
}  // namespace

TeamRoleDropdown::TeamRoleDropdown(const QString &id, TeamRole selection, Size size, QWidget *parent)
    : QAbstractButton(parent), m_id(id), m_selection(selection), m_size(size) {
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(qvtr("团队角色"));
  setText(displayName(selection));
}

void TeamRoleDropdown::setSelection(TeamRole role) {
  m_selection = role;
  setText(displayName(role));
  updateGeometry();
  update();
}

void TeamRoleDropdown::setOpen(bool open) {
  m_open = open;
  Motion::value(this, "turn", 0, [this](qreal v) {
    m_turn = v;
    update();
  })->animateTo(open ? 180 : 0, MotionCurve::easeInOut(kChevronTurnMs));
  update();
}

QSize TeamRoleDropdown::sizeHint() const {
  const bool large = m_size == Size::large;
  const QFontMetrics fm(qvFont(large ? 12.5 : 12, QFont::DemiBold));
  const int insets = large ? 13 + 10 : 9 + 7;
  return {fm.horizontalAdvance(displayName(m_selection)) + 4 + 9 + insets, large ? 36 : 26};
}

void TeamRoleDropdown::enterEvent(QEnterEvent *event) {
  m_hover = true;
  update();
  QAbstractButton::enterEvent(event);
}

void TeamRoleDropdown::leaveEvent(QEvent *event) {
  m_hover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void TeamRoleDropdown::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  const bool large = m_size == Size::large;
  if (large) {
    KitPaint::fillRounded(p, r, r.height() / 2, ThemeColors::surface());
    KitPaint::strokeInside(p, r, r.height() / 2, 1, ThemeColors::border());
  } else if (m_hover || m_open) {
    KitPaint::fillRounded(p, r, 7, ThemeColors::fillHover());
  }
  const qreal left = large ? 13 : 9;
  const qreal right = large ? 10 : 7;
  p.setPen(ThemeColors::textPrimary());
  p.setFont(qvFont(large ? 12.5 : 12, QFont::DemiBold));
  p.drawText(QRectF(left, 0, r.width() - left - right - 13, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
             displayName(m_selection));
  Symbols::draw(p, QRectF(r.width() - right - 9, (r.height() - 9) / 2, 9, 9), QStringLiteral("chevron.down"), 9,
                ThemeColors::textTertiary(), m_turn);
}

QWidget *makeTeamRolePicker(TeamRole selection, std::function<void(TeamRole)> onSelect) {
  auto *card = new MenuCard;
  card->setFixedSize(TeamRoleMenuPlacement::kMenuWidth, TeamRoleMenuPlacement::kMenuHeight);
  auto *layout = new QVBoxLayout(card);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->setSpacing(1);
  for (TeamRole role : {TeamRole::admin, TeamRole::member}) {
    ChoiceRow::Config config;
    config.title = displayName(role);
    auto *row = new ChoiceRow(config);
    row->setObjectName(rawValue(role));
    row->setSelected(role == selection);
    QObject::connect(row, &QAbstractButton::clicked, row, [onSelect, role] { onSelect(role); });
    layout->addWidget(row);
  }
  return card;
}

TeamMemberMoreButton::TeamMemberMoreButton(bool canTransferOwnership, std::function<void()> onTransfer,
                                           std::function<void()> onRemove, QWidget *parent)
    : QAbstractButton(parent), m_canTransfer(canTransferOwnership), m_onTransfer(std::move(onTransfer)),
      m_onRemove(std::move(onRemove)) {
  setFixedSize(28, 28);
  setAttribute(Qt::WA_Hover);
  setAccessibleName(qvtr("更多"));
  m_popover = new PopoverAttachment(this, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::trailing,
                                    [this]() -> QWidget * {
                                      auto *menu = new QWidget;
                                      menu->setFixedWidth(148);
                                      auto *layout = new QVBoxLayout(menu);
                                      layout->setContentsMargins(5, 5, 5, 5);
                                      layout->setSpacing(0);
                                      QPointer<TeamMemberMoreButton> self(this);
                                      if (m_canTransfer) {
                                        ChoiceRow::Config config;
                                        config.kind = ChoiceRow::Kind::action;
                                        config.title = qvtr("转让所有权");
                                        config.symbol = QStringLiteral("crown");
                                        auto *entry = new ChoiceRow(config);
                                        connect(entry, &QAbstractButton::clicked, entry, [self] {
                                          if (self) self->choose(qvtr("转让所有权"));
                                        });
                                        layout->addWidget(entry);
                                        layout->addWidget(new MemberDivider(ThemeColors::Role::border, 7));
                                      }
                                      ChoiceRow::Config config;
                                      config.kind = ChoiceRow::Kind::action;
                                      config.title = qvtr("移除成员");
                                      config.symbol = QStringLiteral("person.badge.minus");
                                      config.color = kRemoveMemberRed;
                                      auto *entry = new ChoiceRow(config);
                                      connect(entry, &QAbstractButton::clicked, entry, [self] {
                                        if (self) self->choose(qvtr("移除成员"));
                                      });
                                      layout->addWidget(entry);
                                      return menu;
                                    });
  m_popover->onPresentedChanged = [this](bool) { update(); };
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (isOpen())
      m_popover->setPresented(false);
    else
      open();
  });
}

void TeamMemberMoreButton::open() {
  m_popover->setPresented(true);
  update();
}

bool TeamMemberMoreButton::isOpen() const { return m_popover->isPresented(); }

QStringList TeamMemberMoreButton::entries() const {
  QStringList list;
  if (m_canTransfer) list << qvtr("转让所有权");
  list << qvtr("移除成员");
  return list;
}

void TeamMemberMoreButton::choose(const QString &entry) {
  m_popover->setPresented(false);
  update();
  std::function<void()> action = entry == qvtr("转让所有权") && m_canTransfer ? m_onTransfer : m_onRemove;
  // The popover closes first; the action runs on the next turn.
  QTimer::singleShot(0, this, [action] {
    if (action) action();
  });
}

void TeamMemberMoreButton::enterEvent(QEnterEvent *event) {
  m_hover = true;
  update();
  QAbstractButton::enterEvent(event);
}

void TeamMemberMoreButton::leaveEvent(QEvent *event) {
  m_hover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void TeamMemberMoreButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (m_hover || isOpen()) KitPaint::fillRounded(p, rect(), 8, ThemeColors::fillSelected());
  Symbols::draw(p, QRectF(rect()).adjusted(6.5, 6.5, -6.5, -6.5), QStringLiteral("ellipsis"), 15, ThemeColors::textTertiary());
}
