/*
 * Builds the header row over the open project and keeps it in step with RootState. Apart from the
 * back button, which calls an action, the buttons only write a flag or a project slot into the
 * state; RootState::changed then leads to sync(), which decides what is shown, enabled or
 * presented. The progress pill and the sync status belong to one project and are rebuilt when the
 * live project changes, while the other controls live as long as the toolbar. The title is a
 * custom-painted button whose size hint and painting must add up the same parts.
 */
#include "workspace/WorkspaceToolbar.h"

#include "auth/AuthService.h"
#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/KitPaint.h"
#include "ui/PopoverAttachment.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "workspace/IconButton.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/SyncStatusView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

using Flag = RootState::Flag;
using Field = RootState::Field;
using Slot = RootState::ProjectSlot;

namespace {

// Measures shared by sizeHint() and paintEvent(). A part added or widened in one of them must be
// counted in the other, or the text gets elided although the row had room.
struct TitleStyle {
  qreal spacing = 7;
  qreal paddingH = 8;
  qreal height = 28;
  qreal namePx = 14;
  qreal clientPx = 13;
  qreal badgePx = 11;
  qreal badgePadH = 6;
  qreal badgePadV = 2;
  qreal chevronPt = 8;
};
const TitleStyle kTitle;

// Leading room when the sidebar is shown or hidden (the toggle sits at the hidden sidebar's place).
constexpr int kLeadingWithSidebar = 16;
constexpr int kLeadingWithoutSidebar = 52;

}  // namespace

// --- Title button --------------------------------------------------------------------------------

ProjectTitleButton::ProjectTitleButton(QWidget *parent) : QAbstractButton(parent) {
  // Hover makes Qt repaint the button when the pointer enters or leaves, which the underMouse()
  // branch of paintEvent() relies on.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::TabFocus);
  // Colours are read while painting, so a repaint is enough to take up a new theme.
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

// The name is kept as the button's own text, which sizeHint() and paintEvent() read back. The
// width depends on all three strings, so the layout has to be told as well as the painting.
void ProjectTitleButton::setProject(const QString &name, const QString &client, const QString &badge) {
  setText(name);
  setAccessibleName(name);
  m_client = client;
  m_badge = badge;
  updateGeometry();
  update();
}

void ProjectTitleButton::setActive(bool active) {
  m_active = active;
  update();
}

// Without a client the width is name + badge text + 50: 16 for the outer padding, 7 + 12 for the
// gap and the badge's padding, 7 + 8 for the gap and the chevron. A client adds two gaps of 7, the
// dot and its own text. The sum is rounded up so that the last part is not cut short.
QSize ProjectTitleButton::sizeHint() const {
  qreal w = 2 * kTitle.paddingH + QFontMetricsF(qvFont(kTitle.namePx, QFont::Medium)).horizontalAdvance(text());
  if (!m_client.isEmpty())
    w += 2 * kTitle.spacing + QFontMetricsF(qvFont(kTitle.clientPx)).horizontalAdvance(QStringLiteral("·")) +
         QFontMetricsF(qvFont(kTitle.clientPx, QFont::Medium)).horizontalAdvance(m_client);
  w += kTitle.spacing + QFontMetricsF(qvFont(kTitle.badgePx, QFont::Medium)).horizontalAdvance(m_badge) + 2 * kTitle.badgePadH;
  w += kTitle.spacing + kTitle.chevronPt;
  return {qCeil(w), qRound(kTitle.height)};
}

// Paints from left to right. The badge and the chevron have their room set aside first; the name
// takes what it needs of the rest, and the client gets what is left and is elided first.
void ProjectTitleButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (m_active || isDown())
    KitPaint::fillRounded(p, rect(), Tokens::Radius::control, ThemeColors::fillSelected());
  else if (underMouse() && isEnabled())
    KitPaint::fillRounded(p, rect(), Tokens::Radius::control, ThemeColors::fillHover());
  qreal x = kTitle.paddingH;
  const qreal chevronX = width() - kTitle.paddingH - kTitle.chevronPt;
  const QFont badgeFont = qvFont(kTitle.badgePx, QFont::Medium);
  const qreal badgeW = QFontMetricsF(badgeFont).horizontalAdvance(m_badge) + 2 * kTitle.badgePadH;
  // For a width of 200 and a badge of 40, the chevron starts at 184 and the texts share 184 - 7 -
  // 40 - 7 - 8 = 122.
  qreal room = chevronX - kTitle.spacing - badgeW - kTitle.spacing - x;
  const auto drawText = [&](const QString &t, const QFont &font, const QColor &ink) {
    const QFontMetricsF fm(font);
    // Each text also uses up a gap, so room can fall below zero; the clamp then gives the next
    // text no width instead of a negative one. From a room of 122, a name of 100 leaves 122 - 100
    // - 7 = 15 for the dot and the client.
    const qreal w = qMin(fm.horizontalAdvance(t), qMax(0.0, room));
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(t, Qt::ElideRight, w + 1));
    x += w + kTitle.spacing;
    room -= w + kTitle.spacing;
  };
  drawText(text(), qvFont(kTitle.namePx, QFont::Medium, -0.3), ThemeColors::textPrimary());
  if (!m_client.isEmpty()) {
    drawText(QStringLiteral("·"), qvFont(kTitle.clientPx), ThemeColors::textTertiary());
    drawText(m_client, qvFont(kTitle.clientPx, QFont::Medium), ThemeColors::textTertiary());
  }
  const qreal badgeH = QFontMetricsF(badgeFont).height() + 2 * kTitle.badgePadV;
  // x already stands one gap past the last text, so the badge follows the text and does not stick
  // to the right edge. A lone name that fills a room of 122 ends with x at 137, the badge at 177
  // and the chevron at 184, as reserved.
  const QRectF badge(x, (height() - badgeH) / 2, badgeW, badgeH);
  KitPaint::fillRounded(p, badge, badgeH / 2, ThemeColors::fillSubtle());
  KitPaint::strokeInside(p, badge, badgeH / 2, Tokens::Line::regular, ThemeColors::border());
  p.setFont(badgeFont);
  p.setPen(ThemeColors::textTertiary());
  p.drawText(badge, Qt::AlignCenter, m_badge);
  Symbols::draw(p, QRectF(badge.right() + kTitle.spacing, 0, kTitle.chevronPt, height()), QStringLiteral("chevron.down"),
                kTitle.chevronPt, ThemeColors::textTertiary());
}

// --- Toolbar -------------------------------------------------------------------------------------

WorkspaceToolbar::WorkspaceToolbar(RootView &root, QWidget *parent) : QWidget(parent), m_root(root) {
  setFixedHeight(kHeight);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 14, 0);
  row->setSpacing(0);
  // Only a spacer; sync() sets its width from the sidebar's visibility.
  m_leadingSpace = new QWidget(this);
  row->addWidget(m_leadingSpace);

  RootState &state = root.state();
  m_back = iconButton("chevron.backward", 14, QV_TR_NOOP("返回项目库"));
  // The click handlers hold references to the root view and its state, so both must outlive the
  // toolbar.
  connect(m_back, &QAbstractButton::clicked, this, [&root] { root.actions().closeProject(); });
  row->addWidget(m_back);
  row->addSpacing(10);
  m_title = new ProjectTitleButton(this);
  connect(m_title, &QAbstractButton::clicked, this, [&state] { state.setFlag(Flag::showProjectInfo, true); });
  row->addWidget(m_title);
  row->addSpacing(2);
  // A fixed holder in the row: the pill inside is replaced with each project, and the holder keeps
  // its place between the title and the lock.
  m_pillSlot = new QWidget(this);
  auto *pillRow = new QHBoxLayout(m_pillSlot);
  pillRow->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_pillSlot);
  row->addSpacing(2);
  // The lock's tip is the kit's hover tip, not the platform tooltip.
  m_lock = makeIconButton(QStringLiteral("lock"), 11, ThemeColors::Role::textTertiary, QString(), this, QSize(22, 24));
  HoverTip::attach(m_lock, qvtr("私密项目 · 点击管理可见范围"));
  connect(m_lock, &QAbstractButton::clicked, this, [&state] { state.setProject(Slot::permission, state.liveSelectedProject()); });
  row->addWidget(m_lock);
  row->addStretch(1);
  row->addSpacing(12);

  m_syncSlot = new QWidget(this);
  auto *syncRow = new QHBoxLayout(m_syncSlot);
  syncRow->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_syncSlot);
  row->addSpacing(10);
  m_delete = iconButton("trash", 14, QV_TR_NOOP("删除项目"));
  connect(m_delete, &QAbstractButton::clicked, this, [&state] { state.setFlag(Flag::showDeleteProject, true); });
  row->addWidget(m_delete);
  row->addSpacing(10);
  m_print = iconButton("printer", 14, QV_TR_NOOP("打印分镜板（⌘P）"));
  connect(m_print, &QAbstractButton::clicked, this, [&state] { state.setFlag(Flag::showBoardPrint, true); });
  row->addWidget(m_print);
  row->addSpacing(4);
  m_share = iconButton("square.and.arrow.up", 14, QV_TR_NOOP("分享 / 交付：导出长图 / PDF / CSV，或生成客户查看链接"));
  connect(m_share, &QAbstractButton::clicked, this, [&state] { state.setFlag(Flag::showShare, true); });
  row->addWidget(m_share);
  row->addSpacing(10);
  m_permissions = iconButton("person.2", 13, QV_TR_NOOP("权限"));
  connect(m_permissions, &QAbstractButton::clicked, this,
          [&state] { state.setProject(Slot::permission, state.selectedProject()); });
  row->addWidget(m_permissions);
  row->addSpacing(10);
  m_activity = iconButton("clock.arrow.circlepath", 14, QV_TR_NOOP("动态"));
  connect(m_activity, &QAbstractButton::clicked, this, [&state] { state.setFlag(Flag::showActivity, true); });
  row->addWidget(m_activity);

  m_infoPopover = new PopoverAttachment(m_title, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::leading,
                                        [this]() -> QWidget * {
                                          Project *open = m_root.state().liveSelectedProject();
                                          return open && m_root.seats().projectInfoCard
                                                     ? m_root.seats().projectInfoCard(m_root, open)
                                                     : nullptr;
                                        });
  // Writes a popover that closed by itself back into the flag. Otherwise the flag would stay set
  // and the next sync() would present it again.
  m_infoPopover->onPresentedChanged = [&state](bool shown) { state.setFlag(Flag::showProjectInfo, shown); };

  // Needs the lock and the buttons made above. It also gives the buttons their first accessible
  // names, which visibleControls() reports.
  retranslate();
  m_deleteAlert = new AlertRequest(this);
  // Clears the flag on dismissal; while it is set and the alert is closed, sync() presents the
  // alert again.
  m_deleteAlert->onDismissed = [&state] { state.setFlag(Flag::showDeleteProject, false); };

  connect(&state, &RootState::changed, this, [this](Field field) {
    switch (field) {
      case Field::selectedProject:
      case Field::sidebar:
      case Field::flag:
      case Field::store:
      case Field::projects:
        sync();
        break;
      default:
        break;
    }
  });
  // Has to come last, since sync() uses the widgets, the popover and the alert without checking
  // that they exist.
  sync();
}

SyncStatusView *WorkspaceToolbar::syncStatus() const { return m_sync; }

// Keeps the untranslated key beside the button, so that retranslate() can look the text up again
// after a language change.
GhostButton *WorkspaceToolbar::iconButton(const char *symbol, qreal pt, const char *tipKey) {
  GhostButton *button = makeIconButton(QString::fromLatin1(symbol), pt, ThemeColors::Role::textSecondary, qvtr(tipKey), this);
  m_tips.append({button, tipKey});
  return button;
}

void WorkspaceToolbar::retranslate() {
  for (const auto &[button, key] : std::as_const(m_tips)) {
    button->setToolTip(qvtr(key));
    button->setAccessibleName(qvtr(key));
  }
  // The lock is not made through iconButton() and so is missing from m_tips; its name is set here.
  m_lock->setAccessibleName(qvtr("私密项目 · 点击管理可见范围"));
}

void WorkspaceToolbar::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Lists the controls from left to right. isHidden() tells only whether a widget itself was hidden,
// not its parent, so the pill also needs its slot checked. A control without an accessible name is
// listed by its object name.
QStringList WorkspaceToolbar::visibleControls() const {
  QStringList names;
  const QList<QWidget *> order{m_back, m_title, m_pill && !m_pillSlot->isHidden() ? m_pill.data() : nullptr, m_lock, m_sync, m_delete, m_print, m_share, m_permissions, m_activity};
  for (QWidget *w : order)
    if (w && !w->isHidden()) names.append(w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName());
  return names;
}

// Can run any number of times: everything is worked out again from the state, and the pill and the
// sync status are replaced only when the live project differs from the last one.
void WorkspaceToolbar::sync() {
  RootState &state = m_root.state();
  const WorkspaceSeats &seats = m_root.seats();
  Project *open = state.liveSelectedProject();
  m_leadingSpace->setFixedWidth(state.sidebarVisible() ? kLeadingWithSidebar : kLeadingWithoutSidebar);

  if (open != m_project) {
    m_project = open;
    for (QWidget *old : {m_pill.data(), static_cast<QWidget *>(m_sync.data())}) {
      if (!old) continue;
      // Hidden at once so that old and new never stand side by side, but deleted later, because
      // this may run inside a signal that the old widget itself set off.
      old->hide();
      old->deleteLater();
    }
    // Cleared even when nothing replaces them, so the code below cannot reach a widget that is
    // waiting to be deleted.
    m_pill = nullptr;
    m_sync = nullptr;
    if (open) {
      if (seats.progressPill) {
        m_pill = seats.progressPill(m_root, open);
        if (m_pill) m_pillSlot->layout()->addWidget(m_pill);
      }
      m_sync = new SyncStatusView(open, m_root.services().context, m_root.services().syncStatus,
                                  m_root.services().connectivity, m_root.services().client(), m_syncSlot);
      m_syncSlot->layout()->addWidget(m_sync);
    }
  }
  // Stands before the early return, so that the alert also closes when no project is open.
  if (!state.flag(Flag::showDeleteProject) && m_deleteAlert->isPresented()) m_deleteAlert->close();
  const bool here = open != nullptr;
  for (QWidget *w : {static_cast<QWidget *>(m_back), static_cast<QWidget *>(m_title), m_syncSlot}) w->setVisible(here);
  // The progress pill only counts when a shot is shot, pending or to reshoot (not all cancelled).
  const Project::ProgressCounts counts = open ? open->progressCounts() : Project::ProgressCounts();
  // With 5 shots, 5 of them cancelled, 5 - 5 = 0 hides the slot; with 4 cancelled, 1 is left and
  // it shows.
  m_pillSlot->setVisible(here && m_pill && counts.total - counts.cancelled >= 1);
  if (!here) {
    for (GhostButton *b : {m_lock, m_delete, m_print, m_share, m_permissions, m_activity}) b->setVisible(false);
    m_infoPopover->setPresented(false);
    // Everything below reads the open project, so this return is what keeps it from being null
    // there.
    return;
  }
  m_title->setProject(open->name(), open->client(), ratioLabel(open->orientation()));
  m_title->setEnabled(bool(seats.projectInfoCard));
  m_title->setActive(state.flag(Flag::showProjectInfo));
  m_infoPopover->setPresented(state.flag(Flag::showProjectInfo) && seats.projectInfoCard);
  m_lock->setVisible(open->hasTeam() && open->isPrivate());
  // Without an editor to open, the lock stays visible as a sign that the project is private, but
  // cannot be clicked.
  m_lock->setEnabled(bool(seats.editProject));
  m_delete->setVisible(m_root.projects().owns(open));
  m_print->setVisible(bool(seats.share));
  m_share->setVisible(bool(seats.share));
  m_permissions->setVisible(bool(seats.editProject));
  m_activity->setVisible(bool(seats.activity));
  // Tab reaches the destructive button last, after every other control of the header.
  QWidget *previous = m_back;
  // Set again on each run because a rebuilt pill or sync status is not yet in its place in the
  // chain. A missing one is skipped and its neighbours are linked directly.
  for (QWidget *w : {static_cast<QWidget *>(m_title), m_pill.data(), static_cast<QWidget *>(m_lock),
                     static_cast<QWidget *>(m_sync.data()), static_cast<QWidget *>(m_print), static_cast<QWidget *>(m_share),
                     static_cast<QWidget *>(m_permissions), static_cast<QWidget *>(m_activity), static_cast<QWidget *>(m_delete)}) {
    if (!w) continue;
    QWidget::setTabOrder(previous, w);
    previous = w;
  }

  // The deletion card presents the project as it stood when it opened.
  if (state.flag(Flag::showDeleteProject) && !m_deleteAlert->isPresented()) {
    // Reached only with a live project: a flag set while none is open presents nothing until a
    // later run finds one.
    const ProjectActions::Alert alert = m_root.projects().deleteAlert(open, true);
    m_deleteAlert->present(alert.title, alert.message, alert.actions);
  }
}
