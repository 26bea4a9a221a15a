/*
 * Builds the window's left column once, in the constructor, and from then on refreshes it through
 * sync(), which pulls values from RootState, ProjectActions and RootActions and pushes them into
 * the rows. A click changes no row directly: it calls RootActions or sets a flag in RootState, and
 * the rows follow when RootState emits changed. Width goes the other way, from resizeEvent into
 * the state. The state, actions and seats are held by reference, so they must outlive this widget.
 */
#include "workspace/Sidebar.h"

#include "model/Project.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/OverlayScrollers.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "workspace/AccountWidgets.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/SidebarRows.h"
#include "workspace/WorkspaceSeats.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using Flag = RootState::Flag;
using Field = RootState::Field;

namespace {

// A hairline across the column.
class SidebarDivider final : public QWidget {
public:
  explicit SidebarDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), ThemeColors::border());
  }
};

}  // namespace

Sidebar::Sidebar(RootState &state, RootActions &actions, ProjectActions &projects, const WorkspaceSeats &seats,
                 QWidget *parent)
    : QWidget(parent), m_state(state), m_actions(actions), m_projects(projects), m_seats(seats) {
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, kTopInset, 0, 0);
  outer->setSpacing(0);

  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the row column take the viewport's width; without it the rows would stay at their hinted
  // width.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);  // Tab stops at each row instead
  scroll->viewport()->setAutoFillBackground(false);
  OverlayScrollers::apply(scroll);
  auto *rows = new QWidget(scroll);
  rows->setAutoFillBackground(false);
  auto *column = new QVBoxLayout(rows);
  column->setContentsMargins(10, 2, 10, 10);
  column->setSpacing(2);

  m_search = new SidebarSearchRow(rows);
  connect(m_search, &QAbstractButton::clicked, this, [this] { m_actions.openSearch(); });
  column->addWidget(m_search);
  column->addSpacing(10);

  // The title is passed on as an untranslated key, so the row can look it up again after a
  // language change. The click handler copies landing because it runs long after this lambda has
  // returned.
  const auto entry = [&](const char *symbol, const char *title, Landing landing) {
    auto *row = new SidebarEntryRow(QString::fromLatin1(symbol), title, rows);
    connect(row, &QAbstractButton::clicked, this, [this, landing] { m_actions.showLanding(landing); });
    column->addWidget(row);
    return row;
  };
  m_home = entry("house", QV_TR_NOOP("首页"), Landing::home);
  m_library = entry("square.grid.2x2", QV_TR_NOOP("项目库"), Landing::library);
  m_inbox = entry("tray", QV_TR_NOOP("灵感箱"), Landing::inbox);
  m_notifications = new SidebarEntryRow(QStringLiteral("bell"), QV_TR_NOOP("通知"), rows);
  connect(m_notifications, &QAbstractButton::clicked, this, [this] { m_actions.toggleNotifications(); });
  column->addWidget(m_notifications);

  // Label and row share one container, so sync() hides both, with the label's margins, in a single
  // call.
  m_projectSection = new QWidget(rows);
  auto *section = new QVBoxLayout(m_projectSection);
  section->setContentsMargins(0, 0, 0, 0);
  section->setSpacing(0);
  m_projectLabel = new KitLabel(qvtr("当前项目"), qvFont(13, QFont::Medium), ThemeColors::Role::textTertiary, m_projectSection);
  m_projectLabel->setContentsMargins(10, 18, 10, 5);
  section->addWidget(m_projectLabel);
  m_projectRow = new SidebarProjectRow(m_projectSection);
  section->addWidget(m_projectRow);
  column->addWidget(m_projectSection);
  // Takes all spare height, so the rows keep their hinted height at the top instead of growing.
  column->addStretch(1);
  scroll->setWidget(rows);
  rows->setAutoFillBackground(false);  // setWidget() turned it on: the column's fill shows through
  // The divider and account button are added outside the scroll area, so they stay in view when
  // the rows scroll.
  outer->addWidget(scroll, 1);

  outer->addWidget(new SidebarDivider(this));
  m_account = new AccountButton(this);
  connect(m_account, &QAbstractButton::clicked, this, [this] { m_state.setFlag(Flag::showAccountMenu, true); });
  outer->addWidget(m_account);

  // Any field whose value sync() reads has to be listed here, or its row keeps showing the old
  // value.
  connect(&m_state, &RootState::changed, this, [this](Field field) {
    switch (field) {
      case Field::selectedProject:
      case Field::landing:
      case Field::flag:
      case Field::notifications:
      case Field::stored:
      case Field::projects:
      case Field::store:
      case Field::account:
        sync();
        break;
      default:
        break;
    }
  });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  // changed reports only later changes, so the first values are read here.
  sync();
}

void Sidebar::sync() {
  m_search->setVisible(bool(m_seats.commandPalette));
  Project *open = m_state.liveSelectedProject();
  const Landing landing = m_state.landing();
  // An open project clears all three highlights, whatever landing holds.
  m_home->setSelected(!m_state.selectedProject() && landing == Landing::home);
  m_library->setSelected(!m_state.selectedProject() && landing == Landing::library);
  m_inbox->setSelected(!m_state.selectedProject() && landing == Landing::inbox);
  m_library->setTrailing(SidebarEntryRow::Trailing::count, m_projects.workspaceProjects().size());
  m_notifications->setSelected(m_state.flag(Flag::showNotifications));
  m_notifications->setTrailing(SidebarEntryRow::Trailing::badge, m_state.unreadNotificationCount());
  m_notifications->setEnabled(bool(m_seats.notificationsPanel));
  m_projectSection->setVisible(open != nullptr);
  // Without an open project the row keeps its last name and count, unseen because the section is
  // hidden.
  if (open) m_projectRow->setProject(open->name(), open->shots().size());
  m_account->setAccount(m_actions.displayedAccountName(), m_state.accountAvatar());
}

void Sidebar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::fillSubtle());
}

void Sidebar::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // A width of 0 is not stored, so the state keeps the last real width.
  if (width() > 0) m_state.setSidebarWidth(width());
}

void Sidebar::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    m_search->retranslate();
    // The rows keep their title keys and translate themselves, while the label holds only finished
    // text and is given it anew. The sync() afterwards rebuilds the shot count text through
    // setProject().
    for (SidebarEntryRow *row : {m_home, m_library, m_inbox, m_notifications}) row->retranslate();
    m_projectLabel->setText(qvtr("当前项目"));
    sync();
  }
  QWidget::changeEvent(event);
}
