/*
 * Builds the account menu as a layer that takes the pointer input behind a single shadowed card.
 * The constructor creates the widgets once and connects each row to a root action; sync() then
 * fills in the texts, the e-mail and the enabled states, and ends in place(), which sizes the card
 * and anchors it at the bottom left. A click that reaches the layer only clears the
 * showAccountMenu flag in RootState, so the menu does not close itself. State changes, language
 * changes and resizes come back through sync() or place(), which therefore run many times on the
 * same widgets.
 */
#include "workspace/AccountMenu.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"
#include "ui/SurfaceShadow.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"
#include "workspace/AccountWidgets.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// sidebarInset is twice leading: a card at x 8 that is 16 px narrower than the sidebar width ends
// 8 px short of that width. bottom is the gap kept between the card and the layer's lower edge.
struct MenuStyle {
  int leading = 8;
  int bottom = 58;
  int minWidth = 200;
  int sidebarInset = 16;
  qreal radius = 12;
  ShadowSpec shadow{QColor(0, 0, 0, 41), 14, {0, 5}};
};
const MenuStyle kMenu;

class MenuCard final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), kMenu.radius, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), kMenu.radius, Tokens::Line::regular, ThemeColors::border());
  }
};

class MenuDivider final : public QWidget {
public:
  explicit MenuDivider(QWidget *parent) : QWidget(parent) {
    // Of the 13 px height, the margins of 6 above and 6 below leave contentsRect() 1 px high, and
    // paintEvent fills just that as the line.
    setFixedHeight(13);
    setContentsMargins(14, 6, 14, 6);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(contentsRect(), ThemeColors::border());
  }
};

class AppearanceIcon final : public QWidget {
public:
  explicit AppearanceIcon(QWidget *parent) : QWidget(parent) { setFixedSize(20, 20); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Symbols::draw(p, rect(), QStringLiteral("circle.lefthalf.filled"), 15, ThemeColors::textSecondary());
  }
};

// Stays empty when Qt reports no version, so that sync() can leave out the trailing text instead
// of showing a lone "v".
QString versionText() {
  const QString version = QCoreApplication::applicationVersion();
  return version.isEmpty() ? QString() : QStringLiteral("v") + version;
}

}  // namespace

// --- Click catcher -------------------------------------------------------------------------------

ClickCatcher::ClickCatcher(QWidget *parent, qreal dimOpacity) : QWidget(parent), m_dim(dimOpacity) {
  // Qt then does not fill the background, so with a dim of 0 the window's content shows through
  // unchanged.
  setAttribute(Qt::WA_NoSystemBackground);
  setAccessibleName(qvtr("关闭"));  // a click anywhere outside the overlay closes it
}

// The value is not clamped here: callers keep it within 0 to 1, since it becomes the alpha of the
// black fill.
void ClickCatcher::setDimOpacity(qreal opacity) {
  m_dim = opacity;
  update();
}

void ClickCatcher::paintEvent(QPaintEvent *) {
  if (m_dim <= 0) return;
  QPainter p(this);
  // A dim of 0.18 gives 255 * 0.18 = 45.9, so alpha 46.
  p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * m_dim)));
}

void ClickCatcher::mousePressEvent(QMouseEvent *event) {
  // An accepted press does not travel on to the parent widget. The overlay reacts to the press,
  // not the release, and the signal comes last so that no member is used after a slot has run.
  event->accept();
  emit clicked();
}

// Release and wheel are swallowed too; otherwise they would pass on to the parent while the
// overlay is open.
void ClickCatcher::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void ClickCatcher::wheelEvent(QWheelEvent *event) { event->accept(); }

// --- Account menu --------------------------------------------------------------------------------

int AccountMenu::cardWidth(int sidebarWidth) { return qMax(kMenu.minWidth, sidebarWidth - kMenu.sidebarInset); }

// The lambdas below hold references to the root's state and actions, so both must outlive the
// menu. The rows start with empty content, which the sync() at the end replaces.
AccountMenu::AccountMenu(RootView &root, QWidget *parent) : ClickCatcher(parent), m_root(root) {
  RootState &state = root.state();
  RootActions &actions = root.actions();
  connect(this, &ClickCatcher::clicked, this, [&state] { state.setFlag(RootState::Flag::showAccountMenu, false); });

  m_shadow = new SurfaceShadow({kMenu.shadow}, kMenu.radius, this);
  m_card = new MenuCard(this);
  auto *column = new QVBoxLayout(m_card);
  column->setContentsMargins(0, 0, 0, 5);
  column->setSpacing(0);

  m_email = new KitLabel(QString(), qvFont(13), ThemeColors::Role::textTertiary, m_card);
  m_email->setContentsMargins(16, 12, 16, 5);
  m_email->setElideMode(Qt::ElideMiddle);  // a long address keeps its start and its domain
  column->addWidget(m_email);

  m_appearanceRow = new QWidget(m_card);
  auto *appearance = new QHBoxLayout(m_appearanceRow);
  appearance->setSpacing(11);
  appearance->addWidget(new AppearanceIcon(m_appearanceRow));
  m_appearanceLabel = new KitLabel(qvtr("外观"), qvFont(14), ThemeColors::Role::textPrimary, m_appearanceRow);
  appearance->addWidget(m_appearanceLabel);
  appearance->addStretch(1);
  appearance->addSpacing(6);
  // The switch gets only a way to read and a way to write the value, so RootState stays the one
  // place that holds it.
  m_switch = new AppearanceSwitch([&state] { return state.appearanceRaw(); },
                                  [&state](const QString &value) { state.setAppearanceRaw(value); }, m_appearanceRow);
  appearance->addWidget(m_switch);
  column->addWidget(m_appearanceRow);
  column->addWidget(new MenuDivider(m_card));

  // The 6 px side margins keep a row's hover fill clear of the card's edge.
  const auto rowsBlock = [&](std::initializer_list<AccountMenuRow *> rows) {
    auto *block = new QVBoxLayout;
    block->setContentsMargins(6, 0, 6, 0);
    block->setSpacing(2);
    for (AccountMenuRow *row : rows) block->addWidget(row);
    column->addLayout(block);
  };
  m_feedback = new AccountMenuRow({}, m_card);
  connect(m_feedback, &QAbstractButton::clicked, this, [&actions] { actions.openSettings(SettingsSection::feedback); });
  m_updates = new AccountMenuRow({}, m_card);
  connect(m_updates, &QAbstractButton::clicked, this, [&actions] { actions.checkForUpdates(); });
  m_settings = new AccountMenuRow({}, m_card);
  connect(m_settings, &QAbstractButton::clicked, this, [&actions] { actions.openSettings(SettingsSection::profile); });
  rowsBlock({m_feedback, m_updates, m_settings});
  column->addWidget(new MenuDivider(m_card));
  m_signOut = new AccountMenuRow({}, m_card);
  connect(m_signOut, &QAbstractButton::clicked, this, [&actions] { actions.signOut(); });
  rowsBlock({m_signOut});

  // A stored value can only move the switch's knob, whereas the sidebar's width and the account
  // change the card's size or its e-mail line and need the full pass.
  connect(&state, &RootState::changed, this, [this](RootState::Field field) {
    if (field == RootState::Field::stored) m_switch->sync();
    if (field == RootState::Field::sidebar || field == RootState::Field::account) sync();
  });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  sync();
}

// Rewrites every text and state from the current root and language. place() has to come last,
// because the card's height depends on the titles and on whether the e-mail line is visible.
void AccountMenu::sync() {
  RootActions &actions = m_root.actions();
  const auto email = actions.accountEmail();
  m_email->setVisible(email.has_value());
  m_email->setText(email.value_or(QString()));
  // Without the e-mail line above it, the appearance row supplies the card's top padding itself: 9
  // px instead of 3.
  m_appearanceRow->layout()->setContentsMargins(16, email ? 3 : 9, 16, 3);
  m_appearanceLabel->setText(qvtr("外观"));
  m_switch->retranslate();
  m_switch->sync();
  const QString version = versionText();
  m_feedback->setContent({qvtr("用户反馈"), QStringLiteral("bubble.left"), std::nullopt, false, false, false});
  m_updates->setContent({qvtr("检查更新"), QStringLiteral("arrow.triangle.2.circlepath"),
                         version.isEmpty() ? std::nullopt : std::optional<QString>(version), true, false, false});
  m_settings->setContent({qvtr("设置"), QStringLiteral("gearshape"),
                          QKeySequence(Qt::CTRL | Qt::Key_Comma).toString(QKeySequence::NativeText), false, false, false});
  m_signOut->setContent({qvtr("退出登录"), QStringLiteral("rectangle.portrait.and.arrow.right"), std::nullopt, false, false, false});
  // The feedback row opens a section of the settings, so both rows depend on the same settings
  // factory being set.
  const bool settings = bool(m_root.seats().settings);
  m_feedback->setEnabled(settings);
  m_settings->setEnabled(settings);
  m_updates->setEnabled(actions.canCheckForUpdates());
  place();
}

// A sidebar of 260 gives a card of 244; one of 210 would give 194, which cardWidth() raises to
// 200.
void AccountMenu::place() {
  const int w = cardWidth(m_root.state().sidebarWidth());
  m_card->setFixedWidth(w);
  QLayout *layout = m_card->layout();
  // Row titles wrap, so the height has to be asked for at this very width; the plain size hint
  // serves only a layout that has no such dependence.
  const int h = layout->hasHeightForWidth() ? layout->heightForWidth(w) : layout->sizeHint().height();
  // The lower edge is fixed and the card grows upward: in a layer 800 high, a card of 300 starts
  // at 800 - 58 - 300 = 442.
  m_card->setGeometry(kMenu.leading, height() - kMenu.bottom - h, w, h);
  // The shadow is a separate widget beside the card, so it must be given the new geometry after
  // each move and kept below the card.
  m_shadow->follow(m_card->geometry());
  m_shadow->stackUnder(m_card);
}

void AccountMenu::resizeEvent(QResizeEvent *event) {
  ClickCatcher::resizeEvent(event);
  place();
}

void AccountMenu::changeEvent(QEvent *event) {
  // Qt sends this when a translator is installed or removed; the texts on show were looked up in
  // the earlier language.
  if (event->type() == QEvent::LanguageChange) sync();
  ClickCatcher::changeEvent(event);
}
