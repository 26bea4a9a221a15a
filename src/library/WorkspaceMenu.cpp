/*
 * Lays a widget over the whole page and puts a shadowed card of buttons on it. Each button paints
 * itself, from its own copy of the row data where it stands for a workspace, while the panel
 * behind them paints card, shadows and divider. Results leave through callbacks. Closing comes
 * first and may destroy the menu, so the handlers work from copies and touch no member once the
 * close callback has run.
 */
#include "library/WorkspaceMenu.h"

#include "platform/Tr.h"
#include "team/TeamMonogram.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using ThemeColors::Role;

QString workspaceMonogramLetter(const QString &monogram) {
  const QString trimmed = monogram.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

namespace {

constexpr int kMenuLeft = 40;
constexpr int kMenuTop = 81;
constexpr int kMenuWidth = 300;
constexpr int kPadding = 6;
// Room around the card for its shadows (the wide one falls 8 below with a blur of 12).
const QMargins kShade(12, 4, 12, 20);
// Painted in this order, the wide soft shadow first and the tight one over it.
const ShadowSpec kShadows[] = {{QColor::fromRgbF(0, 0, 0, 0.10), 12, QPointF(0, 8)},
                               {QColor::fromRgbF(0, 0, 0, 0.05), 1.5, QPointF(0, 1)}};

// A workspace row: avatar, title and subtitle, and a check mark on the active one.
class RowButton final : public QAbstractButton {
public:
  RowButton(const WorkspaceMenuRow &row, QWidget *parent) : QAbstractButton(parent), row(row) {
    setFixedHeight(52);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(row.title);
    setAccessibleDescription(row.subtitle);
    setCheckable(true);
    // Sets the state that accessibility tools read. Painting goes by row.selected instead, so the
    // toggle that a click causes does not move the check mark.
    setChecked(row.selected);
    // A team's avatar is a child widget that lets the mouse through, so a click on it still counts
    // for the row.
    if (!row.isPersonal) {
      auto *monogram = new TeamMonogram(row.monogram, 34, row.teamAvatarPath, false, false, nullptr, this);
      monogram->move(10, 9);
      monogram->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
  }
  WorkspaceMenuRow row;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() && !row.selected) {
      p.setPen(Qt::NoPen);
      p.setBrush(ThemeColors::color(Role::fillHover));
      p.drawRoundedRect(rect(), 10, 10);
    }
    // The personal avatar is drawn here; a team's is its monogram child.
    if (row.isPersonal) {
      const QRectF disc(10, 9, 34, 34);
      QPainterPath clip;
      clip.addEllipse(disc);
      if (!row.avatar.isNull()) {
        // The circular clip must end with the picture; left in place it would also cut the ring
        // and the texts drawn below.
        p.save();
        p.setClipPath(clip);
        p.drawImage(disc, row.avatar.scaled(68, 68, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        p.restore();
      } else {
        p.fillPath(clip, ThemeColors::color(Role::teamAvatarFill));
        p.setFont(qvFont(15, QFont::DemiBold));
        p.setPen(ThemeColors::color(Role::teamAvatarText));
        p.drawText(disc, Qt::AlignCenter, workspaceMonogramLetter(row.monogram));
      }
      p.setPen(QPen(ThemeColors::color(Role::border), 1.5));
      p.setBrush(Qt::NoBrush);
      // Half of the 1.5 pen inwards, so the ring's outer edge meets the edge of the disc.
      p.drawEllipse(disc.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    const qreal x = 55;
    // Keeps the text clear of the check mark. In a row 288 wide a selected row gets 198, so its
    // text ends at 253 and the mark starts at 263; other rows get 223.
    const qreal w = width() - x - (row.selected ? 35 : 10);
    p.setFont(qvFont(14, QFont::Medium, -0.13));
    p.setPen(ThemeColors::color(Role::textPrimary));
    p.drawText(QRectF(x, 8, w, 19), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(row.title, Qt::ElideRight, int(w)));
    p.setFont(qvFont(12, QFont::Normal, 0.06));
    p.setPen(ThemeColors::color(Role::textTertiary));
    p.drawText(QRectF(x, 27, w, 17), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(row.subtitle, Qt::ElideRight, int(w)));
    if (row.selected)
      Symbols::draw(p, QRectF(width() - 25, 18.5, 15, 15), QStringLiteral("checkmark"), 14,
                    ThemeColors::color(Role::accent));
  }
};

// "创建团队" with its dashed plus square.
class CreateRow final : public QAbstractButton {
public:
  explicit CreateRow(QWidget *parent) : QAbstractButton(parent) {
    setFixedHeight(44);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(qvtr("创建团队"));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(ThemeColors::color(Role::fillHover));
      p.drawRoundedRect(rect(), 10, 10);
    }
    const QRectF square(10, 5, 34, 34);
    QPen dash(ThemeColors::color(Role::border), 1.5, Qt::CustomDashLine);
    // Qt counts dash lengths in pen widths, so the lengths 4 and 3 are divided by the width of
    // 1.5.
    dash.setDashPattern({4 / 1.5, 3 / 1.5});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(square.adjusted(0.75, 0.75, -0.75, -0.75), 9, 9);
    Symbols::draw(p, QRectF(square.center() - QPointF(7.5, 7.5), QSizeF(15, 15)), QStringLiteral("plus"), 15,
                  ThemeColors::color(Role::textTertiary));
    p.setFont(qvFont(14, QFont::Medium, -0.13));
    p.setPen(ThemeColors::color(Role::textPrimary));
    p.drawText(QRectF(55, 0, width() - 65, height()), Qt::AlignLeft | Qt::AlignVCenter, qvtr("创建团队"));
  }
};

// The floating card of the menu.
class Panel final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A widget cannot paint outside itself, so the panel is larger than the card by kShade and the
    // shadows fall into that margin.
    const QRectF card = QRectF(rect()).marginsRemoved(kShade.toMarginsF());
    for (const ShadowSpec &shadow : kShadows) KitPaint::paintShadow(p, card, 12, shadow);
    p.setPen(QPen(ThemeColors::color(Role::border), 0.5));
    p.setBrush(ThemeColors::color(Role::surface));
    p.drawRoundedRect(card, 12, 12);
    // Children come in the order they were made, and the constructor makes the create row last. A
    // child added to the panel after it would take its place here and move the divider.
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    if (children.size() >= 2) {
      const QWidget *create = children.last();
      // The line sits in the middle of the 11 of spacing above the create row: 5 free, 1 drawn, 5
      // free. With no workspace rows there is nothing to divide and no line.
      p.fillRect(QRectF(card.left() + 10, create->y() - 6, card.width() - 20, 1), ThemeColors::color(Role::border));
    }
  }
};

}  // namespace

WorkspaceMenu::WorkspaceMenu(const QList<WorkspaceMenuRow> &rows, std::function<void(const QString &)> onChoose,
                             std::function<void()> onCreateTeam, std::function<void()> onClose, QWidget *page)
    : QWidget(page), m_onClose(std::move(onClose)) {
  // Taken once; the menu does not follow a later change of the page's size.
  setGeometry(page->rect());
  m_panel = new Panel(this);
  auto *column = new QVBoxLayout(m_panel);
  // Shadow room plus padding: 18 left and right, 10 above and 26 below the buttons.
  column->setContentsMargins(kShade + QMargins(kPadding, kPadding, kPadding, kPadding));
  column->setSpacing(0);
  for (const WorkspaceMenuRow &row : rows) {
    auto *button = new RowButton(row, m_panel);
    const QString key = row.key;
    connect(button, &QAbstractButton::clicked, this, [this, key, onChoose] {
      const auto close = m_onClose;  // closing deletes this menu
      close();
      if (onChoose) onChoose(key);
    });
    m_buttons.append(button);
    column->addWidget(button);
  }
  column->addSpacing(11);
  auto *create = new CreateRow(m_panel);
  connect(create, &QAbstractButton::clicked, this, [this, onCreateTeam] {
    // The local copy keeps the function alive while it runs, even if the call destroys m_onClose
    // along with the menu.
    const auto close = m_onClose;
    close();
    if (onCreateTeam) onCreateTeam();
  });
  m_buttons.append(create);
  column->addWidget(create);
  m_panel->setFixedWidth(kMenuWidth + kShade.left() + kShade.right());
  // Needs the rows and the fixed width in place, as the height comes from the layout. Two
  // workspaces give 10 + 104 + 11 + 44 + 26 = 195.
  m_panel->adjustSize();
  // kMenuLeft and kMenuTop place the visible card, so the panel itself starts further out, at 28
  // and 77.
  m_panel->move(kMenuLeft - kShade.left(), kMenuTop - kShade.top());
}

// A press on the card's padding or divider ends up here too, because Panel leaves mouse events to
// its parent; it closes the menu as well.
void WorkspaceMenu::mousePressEvent(QMouseEvent *event) {
  event->accept();  // the click does not reach the page
  const auto close = m_onClose;
  if (close) close();
}
