#include "collab/NotificationsPanel.h"

#include "collab/ActivitySync.h"
#include "collab/CollabWidgets.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "team/AvatarImage.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextDocumentFragment>

using Role = ThemeColors::Role;
using CollabWidgets::text;
using namespace NotificationTexts;

namespace {

class RowView final : public QWidget {
public:
  RowView(NotificationsPanel &panel, const Row &row, const Profiles &profiles, bool isNew, QWidget *parent)
      : QWidget(parent), m_panel(panel), m_row(row), m_new(isNew) {
    static const KitAccessibility::Control traits{
        .role = QAccessible::ListItem,
        .press = [](QWidget *w) { static_cast<RowView *>(w)->tap(); }};
    KitAccessibility::describe(this, traits);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(16, 10, 18, 10);
    line->setSpacing(0);
    line->addSpacing(16);
    const QString name = actorName(row, profiles);
    const QString key = row.actor_id ? row.actor_id->toString(QUuid::WithoutBraces).toUpper() : name;
    const AvatarColors &colors = avatarPalette()[int(qHash(key) % avatarPalette().size())];
    std::optional<QString> path;
    if (row.actor_id && profiles.contains(*row.actor_id)) path = profiles.value(*row.actor_id).avatar_path;
    auto *avatar = new AvatarImage(path, 30, Graphemes::first(name), colors.fill, colors.letter, this);
    // The avatar sits 1 pt lower than the sentence's first line.
    auto *avatarSlot = new QVBoxLayout;
    avatarSlot->setContentsMargins(0, 1, 0, 0);
    avatarSlot->setSpacing(0);
    avatarSlot->addWidget(avatar);
    avatarSlot->addStretch(1);
    line->addLayout(avatarSlot);
    line->addSpacing(11);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    QString html;
    for (const Segment &s : sentence(row, profiles)) {
      const QString escaped = s.text.toHtmlEscaped();
      switch (s.style) {
        case Segment::Style::actor: html += CollabWidgets::colored(escaped, ThemeColors::textPrimary(), 600); break;
        case Segment::Style::plain: html += CollabWidgets::colored(escaped, ThemeColors::textSecondary(), 400); break;
        case Segment::Style::emphasis: html += CollabWidgets::colored(escaped, ThemeColors::textPrimary(), 500); break;
      }
    }
    auto *label = new QLabel(html, this);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(qvFont(14));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
    if (showsBody(row)) {
      QFont italic = qvFont(13);
      italic.setItalic(true);
      auto *quote = new KitLabel(qvtr("「%@」", *row.body), italic, Role::textTertiary, this);
      quote->setMaximumWidth(270);
      quote->setText(QFontMetrics(italic).elidedText(quote->text(), Qt::ElideRight, 270));
      column->addWidget(quote);
    }
    column->addWidget(text(relativeTime(row), 12, QFont::Medium, Role::textTertiary));
    line->addLayout(column, 1);
    setAccessibleName(QTextDocumentFragment::fromHtml(html).toPlainText());
  }

  void tap() {
    if (m_panel.onTap) m_panel.onTap(m_row);
  }

protected:
  void enterEvent(QEnterEvent *) override { m_panel.setHovered(true, m_row.id); }
  void leaveEvent(QEvent *) override { m_panel.setHovered(false, m_row.id); }
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) tap();
  }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(8, 0, -8, 0);
    QPainterPath path;
    path.addRoundedRect(r, 8, 8);
    if (m_panel.hovered() == m_row.id)
      p.fillPath(path, ThemeColors::fillHover());
    else if (m_new)
      p.fillPath(path, ThemeColors::color(Role::accent, 0.03));
    if (m_new) {
      p.setPen(Qt::NoPen);
      p.setBrush(ThemeColors::accent());
      p.drawEllipse(QRectF(r.left() + 8, 10 + 14, 7, 7));  // row padding, then the slot's own
    }
  }

private:
  NotificationsPanel &m_panel;
  Row m_row;
  bool m_new;
};

// The empty state's tile: a bell with a stroke through it on a rounded square.
class EmptyTile final : public QWidget {
public:
  explicit EmptyTile(QWidget *parent) : QWidget(parent) { setFixedSize(48, 48); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(path, ThemeColors::color(Role::fillSelected));
    p.setPen(QPen(ThemeColors::border(), 1));
    p.drawPath(path);
    Symbols::draw(p, QRectF(14, 14, 20, 20), QStringLiteral("bell.slash"), 20, ThemeColors::textTertiary());
  }
};

QWidget *sectionHeader(const QString &title) {
  auto *label = text(title, 12, QFont::Medium, Role::textTertiary);
  label->setContentsMargins(16, 10, 16, 4);
  return label;
}

}  // namespace

NotificationsPanel::NotificationsPanel(QWidget *parent) : QWidget(parent) {
  m_root = new QVBoxLayout(this);
  m_root->setContentsMargins(0, 0, 0, 0);
  m_root->setSpacing(0);
  connect(&Theme::instance(), &Theme::changed, this, [this] { rebuild(); });
  rebuild();
}

void NotificationsPanel::setData(const QList<Row> &items, const Profiles &profiles, double lastSeen) {
  m_items = items;
  m_profiles = profiles;
  m_lastSeen = lastSeen;
  rebuild();
}

void NotificationsPanel::setHovered(bool inside, const QUuid &row) {
  if (inside)
    m_hovered = row;
  else if (m_hovered == row)
    m_hovered.reset();
  for (QWidget *child : findChildren<QWidget *>()) child->update();
}

QSize NotificationsPanel::sizeHint() const { return {360, panelHeight(m_items)}; }

void NotificationsPanel::rebuild() {
  CollabWidgets::clear(m_root);
  setFixedSize(sizeHint());
  auto *header = new QWidget(this);
  header->setFixedHeight(49);
  auto *headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 0, 10, 0);
  headerRow->setSpacing(8);
  headerRow->addWidget(new KitLabel(qvtr("通知"), qvFont(15, QFont::DemiBold, -0.3), Role::textPrimary));
  const int fresh = newCount(m_items, m_lastSeen);
  if (fresh > 0)
    headerRow->addWidget(new CollabWidgets::Plate(QString::number(fresh), qvFont(11, QFont::Medium), Role::onAccent, Role::accent,
                                                  Role::accent, 8, QMargins(7, 1, 7, 1)),
                         0, Qt::AlignVCenter);
  headerRow->addStretch(1);
  if (fresh > 0) {
    auto *readAll = new GhostButton(ButtonLabel{qvtr("全部已读"), QString(), 0, qvFont(13, QFont::Medium), Role::textSecondary, 8, 26});
    connect(readAll, &QAbstractButton::clicked, this, [this] {
      if (onMarkAllRead) onMarkAllRead();
    });
    headerRow->addWidget(readAll);
  }
  m_root->addWidget(header);
  m_root->addWidget(CollabWidgets::rule(0.6, this));
  if (m_items.isEmpty()) {
    m_root->addStretch(1);
    m_root->addWidget(new EmptyTile(this), 0, Qt::AlignHCenter);
    m_root->addSpacing(14);
    m_root->addWidget(text(qvtr("暂时没有新通知"), 14, QFont::Medium, Role::textSecondary), 0, Qt::AlignHCenter);
    m_root->addSpacing(5);
    m_root->addWidget(text(qvtr("有新动态时会在这里提醒你"), 13, QFont::Normal, Role::textTertiary), 0, Qt::AlignHCenter);
    m_root->addStretch(1);
    update();
    return;
  }
  auto *scroll = new QScrollArea(this);
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the notifications
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto *host = new QWidget;
  auto *list = new QVBoxLayout(host);
  list->setContentsMargins(0, 0, 0, 8);
  list->setSpacing(0);
  QList<Row> today, earlier;
  for (const Row &row : std::as_const(m_items)) (isToday(row) ? today : earlier).append(row);
  if (!today.isEmpty()) {
    list->addWidget(sectionHeader(qvtr("今天")));
    for (const Row &row : today) list->addWidget(new RowView(*this, row, m_profiles, isNew(row, m_lastSeen), host));
  }
  if (!earlier.isEmpty()) {
    if (!today.isEmpty()) {
      list->addSpacing(6);
      list->addWidget(CollabWidgets::rule(1.0, host));
    }
    list->addWidget(sectionHeader(qvtr("更早")));
    for (const Row &row : earlier) list->addWidget(new RowView(*this, row, m_profiles, isNew(row, m_lastSeen), host));
  }
  list->addStretch(1);
  scroll->setWidget(host);
  host->setAutoFillBackground(false);
  m_root->addWidget(scroll, 1);
  update();
}

void NotificationsPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 12, 12);
  p.fillPath(path, ThemeColors::surface());
  p.setPen(QPen(ThemeColors::border(), 0.5));
  p.drawPath(path);
}
