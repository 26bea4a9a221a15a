#include "team/MemberRow.h"

#include "model/Membership.h"
#include "model/RoleTag.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "team/AvatarImage.h"
#include "team/TeamWidgets.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/OverlayScrollers.h"
#include "ui/PopoverAttachment.h"
#include "ui/Symbols.h"

#include <QFontMetrics>
#include <cmath>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kNameMax = 150;
const QColor kRemoveRed(255, 59, 48);

QList<ShadowSpec> menuShadows() {
  return {{QColor(0, 0, 0, 26), 12, QPointF(0, 4)}, {QColor(0, 0, 0, 13), 2, QPointF(0, 1)}};
}

// The permission button and the role chip button: a label with an optional chevron.
class MenuFaceButton final : public QAbstractButton {
public:
  enum class Face { chip, permission };
  MenuFaceButton(Face face, QWidget *parent = nullptr) : QAbstractButton(parent), m_face(face) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  void setLabel(const QString &text, bool placeholder) {
    setText(text);
    setAccessibleName(text);
    m_placeholder = placeholder;
    updateGeometry();
    update();
  }
  void setOpen(bool open) {
    m_open = open;
    update();
  }
  QSize sizeHint() const override {
    if (m_face == Face::chip) {
      const QFontMetrics fm(qvFont(12, QFont::Medium));
      return {fm.horizontalAdvance(text()) + 16, fm.height() + 6};
    }
    const QFontMetrics fm(qvFont(13, QFont::Medium));
    return {fm.horizontalAdvance(text()) + 6 + 9 + 20, fm.height() + 10};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (m_face == Face::chip) {
      KitPaint::fillRounded(p, r, r.height() / 2, ThemeColors::fillSubtle());
      p.setPen(m_placeholder ? ThemeColors::textTertiary() : ThemeColors::textSecondary());
      p.setFont(qvFont(12, QFont::Medium, -0.1));
      p.drawText(r, Qt::AlignCenter, text());
      return;
    }
    if (m_open) {
      KitPaint::fillRounded(p, r, 8, ThemeColors::fillSelected());
      KitPaint::strokeInside(p, r, 8, 1.5, ThemeColors::border());
    }
    const QColor color = m_open ? ThemeColors::textPrimary() : ThemeColors::textSecondary();
    p.setPen(color);
    p.setFont(qvFont(13, QFont::Medium, -0.1));
    const QRectF textRect(10, 0, r.width() - 20 - 15, r.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
    Symbols::draw(p, QRectF(r.width() - 10 - 9, (r.height() - 9) / 2, 9, 9), QStringLiteral("chevron.down"), 9, color,
                  m_open ? 180 : 0);
  }

private:
  Face m_face;
  bool m_placeholder = false;
  bool m_open = false;
};

// The card of a floating picker: the surface in a rounded rectangle with a border inside it (the
// floating panel draws the shadows).
class PickerCard final : public QWidget {
protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), 12, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), 12, 1, ThemeColors::border());
  }
};

QWidget *pickerCard(QWidget *content, int width, int height) {
  auto *card = new PickerCard;
  card->setFixedSize(width, height);
  auto *layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  return card;
}

}  // namespace

MoreButton::MoreButton(QWidget *parent) : QAbstractButton(parent) {
  setFixedSize(28, 28);
  setAttribute(Qt::WA_Hover);
}

void MoreButton::setGlyphShown(bool shown) {
  m_shown = shown;
  update();
}

void MoreButton::enterEvent(QEnterEvent *event) {
  m_hover = true;
  update();
  QAbstractButton::enterEvent(event);
}

void MoreButton::leaveEvent(QEvent *event) {
  m_hover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void MoreButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (m_hover) KitPaint::fillRounded(p, rect(), 7, ThemeColors::fillHover());
  if (m_shown || m_hover)
    Symbols::draw(p, QRectF(rect()).adjusted(7, 7, -7, -7), QStringLiteral("ellipsis"), 14, ThemeColors::textSecondary());
}

QWidget *makeRolePicker(const std::optional<QString> &current, std::function<void(const QString &)> onPick) {
  auto *list = new QWidget;
  auto *layout = new QVBoxLayout(list);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->setSpacing(1);
  for (const QString &label : RoleTags::pickerLabels()) {
    ChoiceRow::Config config;
    config.title = label;
    auto *row = new ChoiceRow(config);
    row->setSelected(current && *current == label);
    QObject::connect(row, &QAbstractButton::clicked, row, [onPick, label] { onPick(label); });
    layout->addWidget(row);
  }
  auto *scroll = new QScrollArea;
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the rows
  scroll->setWidget(list);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  list->setAutoFillBackground(false);
  OverlayScrollers::apply(scroll);
  return pickerCard(scroll, 156, 292);
}

QWidget *makePermissionPicker(PermissionLevel current, const QList<PermissionLevel> &permissions,
                              std::function<void(PermissionLevel)> onPick) {
  auto *list = new QWidget;
  auto *layout = new QVBoxLayout(list);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->setSpacing(1);
  for (auto it = permissions.crbegin(); it != permissions.crend(); ++it) {
    const PermissionLevel level = *it;
    ChoiceRow::Config config;
    config.kind = ChoiceRow::Kind::permission;
    config.title = label(level);
    config.subtitle = permissionDetail(level);
    config.height = 54;
    auto *row = new ChoiceRow(config);
    row->setSelected(level == current);
    QObject::connect(row, &QAbstractButton::clicked, row, [onPick, level] { onPick(level); });
    layout->addWidget(row);
  }
  return pickerCard(list, 198, int(permissions.size()) * 54 + 12);
}

MemberRow::MemberRow(Inputs inputs, BackendClient *client, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
  setAttribute(Qt::WA_Hover);
  const EffectiveProjectMember &m = m_inputs.member;
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto *line = new QHBoxLayout;
  line->setContentsMargins(0, 11, 0, 11);
  line->setSpacing(0);
  outer->addLayout(line);
  if (!m_inputs.isLast) outer->addWidget(new MemberDivider);

  const AvatarColors &colors = avatarPalette()[size_t(m_inputs.index % 5)];
  m_avatar = new AvatarImage(m.avatarPath, 32, Graphemes::first(m.displayName), colors.fill, colors.letter);
  m_avatar->setClient(client);
  line->addWidget(m_avatar);
  line->addSpacing(12);
  m_name = new KitLabel(m.displayName, qvFont(14, QFont::Medium, -0.2), ThemeColors::Role::textPrimary);
  m_name->setTextFormat(Qt::PlainText);
  line->addWidget(m_name);
  line->addSpacing(12);

  if (m_inputs.canManageMember) {
    auto *chip = new MenuFaceButton(MenuFaceButton::Face::chip);
    chip->setLabel(m.displayRoleLabel.value_or(qvtr("设职位")), !m.displayRoleLabel);
    connect(chip, &QAbstractButton::clicked, this, &MemberRow::toggleRoleMenu);
    m_roleButton = chip;
    line->addWidget(chip);
    line->addSpacing(10);
  } else if (m.displayRoleLabel) {
    m_roleChip = new ChipLabel(*m.displayRoleLabel, ThemeColors::Role::textSecondary, 12);
    line->addWidget(m_roleChip);
    line->addSpacing(10);
  }
  if (m_inputs.creator) {
    m_badge = new ChipLabel(qvtr("创建者"), ThemeColors::Role::textTertiary, 12, false,
                            QStringLiteral("checkmark.shield.fill"));
    line->addWidget(m_badge);
  }
  line->addStretch(1);
  line->addSpacing(8);

  if (m_inputs.creator) {
    auto *lock = new QWidget;
    auto *lockLayout = new QHBoxLayout(lock);
    lockLayout->setContentsMargins(10, 5, 10, 5);
    lockLayout->setSpacing(5);
    auto *icon = new QLabel;
    icon->setPixmap(Symbols::pixmap(QStringLiteral("lock.fill"), 11, ThemeColors::textTertiary(), devicePixelRatioF()));
    lockLayout->addWidget(icon);
    m_permLabel = new KitLabel(label(m.permission), qvFont(13, QFont::Medium), ThemeColors::Role::textTertiary);
    lockLayout->addWidget(m_permLabel);
    line->addWidget(lock);
  } else {
    if (m_inputs.canManageMember) {
      auto *perm = new MenuFaceButton(MenuFaceButton::Face::permission);
      perm->setLabel(label(m.permission), false);
      connect(perm, &QAbstractButton::clicked, this, &MemberRow::togglePermissionMenu);
      m_permButton = perm;
      line->addWidget(perm);
    } else {
      m_permLabel = new KitLabel(label(m.permission), qvFont(13, QFont::Medium), ThemeColors::Role::textTertiary);
      m_permLabel->setContentsMargins(10, 5, 10, 5);
      line->addWidget(m_permLabel);
    }
    if (m.isTeamMember) {
      line->addSpacing(8);
      m_accessTag = new ChipLabel(m.accessSource == ProjectMemberAccessSource::team ? qvtr("团队默认") : qvtr("单独设置"),
                                  ThemeColors::Role::textTertiary, 11, true);
      line->addWidget(m_accessTag);
    }
  }

  if (m_inputs.canManageMember) {
    line->addSpacing(8);
    m_more = new MoreButton;
    m_more->setAccessibleName(qvtr("更多"));
    m_morePopover = new PopoverAttachment(m_more, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::trailing,
                                          [this]() -> QWidget * {
                                            ChoiceRow::Config config;
                                            config.kind = ChoiceRow::Kind::action;
                                            config.title = removeEntryText();
                                            config.symbol = QStringLiteral("person.badge.minus");
                                            config.color = kRemoveRed;
                                            auto *entry = new ChoiceRow(config);
                                            entry->setFixedWidth(160);
                                            QPointer<MemberRow> self(this);
                                            connect(entry, &QAbstractButton::clicked, entry, [self] {
                                              if (self) self->chooseRemove();
                                            });
                                            return entry;
                                          });
    connect(m_more, &QAbstractButton::clicked, this, [this] { m_morePopover->setPresented(true); });
    line->addWidget(m_more);
  } else {
    line->addSpacing(36);
  }
}

MemberRow::~MemberRow() = default;

int MemberRow::measuredNameWidth() const {
  const QFontMetricsF fm(m_name->font());
  return std::min(kNameMax, int(std::ceil(fm.horizontalAdvance(m_inputs.member.displayName))) + 2);
}

void MemberRow::setNameColumnWidth(int width) {
  if (width <= 0) return;
  const int w = std::min(width, kNameMax);
  m_name->setFixedWidth(w);
  const QFontMetricsF fm(m_name->font());
  m_name->setText(fm.elidedText(m_inputs.member.displayName, Qt::ElideRight, w));
}

QString MemberRow::roleText() const {
  if (m_roleButton) return m_roleButton->text();
  return m_roleChip ? m_roleChip->text() : QString();
}
QString MemberRow::permissionText() const { return m_permButton ? m_permButton->text() : m_permLabel->text(); }
QString MemberRow::accessTagText() const { return m_accessTag ? m_accessTag->text() : QString(); }
QString MemberRow::removeEntryText() const {
  return m_inputs.member.isTeamMember ? qvtr("恢复团队默认") : qvtr("移除成员");
}
bool MemberRow::hasPermissionButton() const { return m_permButton != nullptr; }
bool MemberRow::hasMoreButton() const { return m_more != nullptr; }
bool MemberRow::isCreatorBadgeShown() const { return m_badge != nullptr; }
bool MemberRow::isRoleMenuOpen() const { return m_roleMenu && m_roleMenu->isOpen(); }
bool MemberRow::isPermissionMenuOpen() const { return m_permMenu && m_permMenu->isOpen(); }

QRect MemberRow::globalRect(QWidget *widget) const {
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

void MemberRow::closeMenus() {
  if (m_roleMenu) m_roleMenu->close(false);
  m_roleMenu.reset();
  if (m_permMenu) m_permMenu->close(false);
  m_permMenu.reset();
  if (auto *face = dynamic_cast<MenuFaceButton *>(m_permButton)) face->setOpen(false);
}

void MemberRow::toggleRoleMenu() {
  if (!m_roleButton) return;
  if (isRoleMenuOpen()) {
    closeMenus();
    return;
  }
  closeMenus();
  QPointer<MemberRow> self(this);
  QWidget *content = makeRolePicker(m_inputs.member.displayRoleLabel, [self](const QString &picked) {
    if (!self) return;
    self->closeMenus();
    if (self->m_inputs.onRole) self->m_inputs.onRole(picked);
  });
  FloatingMenuHandle::Options options;
  options.anchor = globalRect(m_roleButton);
  options.size = QSize(156, 292);
  options.gap = 6;
  options.margin = 32;
  options.host = window();
  options.radius = 12;
  options.shadows = menuShadows();
  m_roleMenu = std::make_unique<FloatingMenuHandle>(content, options, [self] {
    if (self) QMetaObject::invokeMethod(self, [self] { if (self) self->m_roleMenu.reset(); }, Qt::QueuedConnection);
  });
}

void MemberRow::togglePermissionMenu() {
  if (!m_permButton) return;
  if (isPermissionMenuOpen()) {
    closeMenus();
    return;
  }
  closeMenus();
  QPointer<MemberRow> self(this);
  QWidget *content = makePermissionPicker(m_inputs.member.permission, m_inputs.assignablePermissions,
                                          [self](PermissionLevel level) {
                                            if (!self) return;
                                            self->closeMenus();
                                            if (self->m_inputs.onPermission) self->m_inputs.onPermission(level);
                                          });
  FloatingMenuHandle::Options options;
  options.anchor = globalRect(m_permButton);
  options.size = QSize(198, int(m_inputs.assignablePermissions.size()) * 54 + 12);
  options.gap = 6;
  options.margin = 32;
  options.host = window();
  options.radius = 12;
  options.shadows = menuShadows();
  m_permMenu = std::make_unique<FloatingMenuHandle>(content, options, [self] {
    if (!self) return;
    if (auto *face = dynamic_cast<MenuFaceButton *>(self->m_permButton)) face->setOpen(false);
    QMetaObject::invokeMethod(self, [self] { if (self) self->m_permMenu.reset(); }, Qt::QueuedConnection);
  });
  if (auto *face = dynamic_cast<MenuFaceButton *>(m_permButton)) face->setOpen(true);
}

void MemberRow::chooseRemove() {
  if (m_morePopover) m_morePopover->setPresented(false);
  if (m_inputs.onRemove) m_inputs.onRemove();
}

void MemberRow::enterEvent(QEnterEvent *event) {
  m_hover = true;
  if (m_more) m_more->setGlyphShown(true);
  QWidget::enterEvent(event);
}

void MemberRow::leaveEvent(QEvent *event) {
  m_hover = false;
  if (m_more) m_more->setGlyphShown(false);
  QWidget::leaveEvent(event);
}

void MemberRow::hideEvent(QHideEvent *event) {
  closeMenus();
  QWidget::hideEvent(event);
}

