/*
 * Shows a list of teams and moves a project into the chosen one. The handlers only change
 * m_selected, m_moving and m_error, and refresh() then brings rows, error text and buttons in line
 * with them. The move runs in a coroutine that can outlast the sheet, so it holds sheet, project
 * and team by QPointer and looks at the sheet again before it reports. Success goes out through
 * onTransferred; failure comes back to the sheet, which unlocks and shows the message.
 */
#include "library/TeamTransferSheet.h"

#include "model/PermissionLevel.h"
#include "model/Project.h"
#include "model/Team.h"
#include "platform/Tr.h"
#include "sync/ProjectTeamMove.h"
#include "sync/SyncErrorText.h"
#include "team/TeamMonogram.h"
#include "ui/Motion.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <algorithm>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

using ThemeColors::Role;

namespace {

// One team of the list: monogram, name, member line, and a check mark when chosen.
class TeamRow final : public QAbstractButton {
public:
  TeamRow(Team *team, bool last, QWidget *parent) : QAbstractButton(parent), team(team), last(last) {
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(56);
    setAccessibleName(team->name());
    auto *monogram = new TeamMonogram(team->name(), 32, team->avatarPath(), true, false, nullptr, this);
    monogram->move(12, 12);
    // Clicks on the monogram must reach the row, which is the button.
    monogram->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The check mark fades and grows from 0.6 on a spring when the choice changes.
    MotionValue *check = Motion::value(this, "check", 0, [this](qreal) { update(); });
    // The value is registered under the name "check", and paintEvent() finds it by that name; the
    // two strings must match.
    connect(this, &QAbstractButton::toggled, check, [check](bool on) { check->animateTo(on ? 1 : 0, MotionCurve::spring(0.18, 0.85)); });
  }
  // The team can be deleted while the sheet is open, so painting and refresh() test this pointer
  // first.
  QPointer<Team> team;
  bool last;

protected:
  void paintEvent(QPaintEvent *) override {
    if (!team) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() && !isChecked()) {
      // The fill stays inside the list's rounded outline.
      QPainterPath inside;
      // The whole list's rectangle in this row's coordinates: a row at y = 56 shifts it up by 56.
      // The widget cuts off what lies outside the row, so only the first and last rows show
      // rounded corners.
      const QRectF list = QRectF(parentWidget()->rect()).translated(-pos()).adjusted(1, 1, -1, -1);
      inside.addRoundedRect(list, 9, 9);
      p.fillPath(inside, ThemeColors::color(Role::fillHover));
    }
    p.setFont(qvFont(14, QFont::Medium));
    p.setPen(ThemeColors::color(Role::textPrimary));
    // In a row 440 wide the text runs from 56 to 396 and the check mark starts at 415, so they
    // never meet.
    const int textWidth = width() - 100;  // both lines stay on one line
    p.drawText(QRectF(56, 10, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(team->name(), Qt::ElideRight, textWidth));
    p.setFont(qvFont(12));
    p.setPen(ThemeColors::color(Role::textTertiary));
    p.drawText(QRectF(56, 30, textWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(qvtr("%lld 个成员 · 默认%@", qint64(team->members().size()),
                                               label(team->defaultPermission())),
                                          Qt::ElideRight, textWidth));
    if (const qreal shown = Motion::find(this, "check")->value(); shown > 0.001) {
      const QRectF mark(width() - 12 - 13, 21, 13, 13);
      // Grows from 0.6 at the start through 0.8 at half way to full size at 1.
      const qreal scale = 0.6 + 0.4 * shown;
      p.save();
      // The spring may pass 1. The scale may follow it, but opacity stops at 1.
      p.setOpacity(std::min<qreal>(shown, 1));
      // Moving the centre to the origin and back makes the mark grow from its middle instead of
      // from the row's corner.
      p.translate(mark.center());
      p.scale(scale, scale);
      p.translate(-mark.center());
      Symbols::draw(p, mark, QStringLiteral("checkmark"), 13, ThemeColors::color(Role::textPrimary));
      p.restore();
    }
    if (!last) p.fillRect(QRectF(56, height() - 1, width() - 56, 1), ThemeColors::color(Role::borderSoft));
  }
};

// The empty state's people symbol.
class PeopleGlyph final : public QWidget {
public:
  explicit PeopleGlyph(QWidget *parent) : QWidget(parent) { setFixedSize(25, 25); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    Symbols::draw(p, QRectF(rect()), QStringLiteral("person.3"), 25, ThemeColors::color(Role::textSecondary));
  }
};

// Fixes the sheet's width and is also the width at which FitScroll measures its body; the two must
// agree for the height to be right.
constexpr int kWidth = 480;
constexpr int kMaxHeight = 620;

// The body: as high as its content asks, so the sheet grows to its limit before it scrolls.
class FitScroll final : public QScrollArea {
public:
  using QScrollArea::QScrollArea;
  // Wrapped labels make the height depend on the width, so the body is asked for its height at
  // kWidth. Until a body is set, the base class answers.
  QSize sizeHint() const override {
    const QWidget *body = widget();
    if (!body) return QScrollArea::sizeHint();
    return {kWidth, body->hasHeightForWidth() ? body->heightForWidth(kWidth) : body->sizeHint().height()};
  }
};

// The rounded, outlined box of the team list.
class TeamList final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::outlinedBox(p, rect(), 10, ThemeColors::color(Role::surface), ThemeColors::color(Role::borderSoft));
  }
};

// A free function whose parameters are copied into the coroutine, so the guarded pointers and
// callbacks stay usable after the sheet is gone. The context and the client are plain pointers and
// must live until the move ends.
QCoro::Task<> runMove(QPointer<TeamTransferSheet> sheet, QPointer<Project> project, QPointer<Team> team,
                      ModelContext *context, BackendClient *client, std::function<void(Team *)> onTransferred,
                      std::function<void(const QString &)> onFailed) {
  bool failed = false;
  QString message;
  try {
    Project *target = project;
    Team *into = team;
    QCoro::Task<> move = TeamSync::moveProjectToTeam(target, into, *context, *client);
    co_await move;
  } catch (const std::exception &error) {
    // Only noted here; the report waits for the check on the sheet below, which both outcomes
    // share.
    failed = true;
    message = TeamSync::projectTeamTransferError(error).errorDescription();
  }
  // The sheet may have been deleted during the wait. Then no callback runs, although the move
  // itself has already ended.
  if (!sheet) co_return;
  if (failed) {
    onFailed(message);
  } else if (team && onTransferred) {
    // m_moving stays true on this path, so the sheet accepts no second move after a success.
    onTransferred(team);
  }
}

}  // namespace

TeamTransferSheet::TeamTransferSheet(ModelContext &context, BackendClient &client, Project *project,
                                     QList<Team *> teams, Callbacks callbacks, QWidget *parent)
    : QWidget(parent), m_context(context), m_client(client), m_project(project), m_callbacks(std::move(callbacks)) {
  // Kept as QPointer, so a team deleted later reads as null in selectedTeam().
  for (Team *t : teams) m_teams.append(t);
  setFixedWidth(kWidth);
  setMaximumHeight(kMaxHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ThemeColors::color(Role::surface));
  setPalette(pal);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_header = new SheetHeader(qvtr("转为团队项目"), QString(), [this] {
    if (!m_moving && m_callbacks.onClose) m_callbacks.onClose();
  }, nullptr, this);
  column->addWidget(m_header);

  auto *scroll = new FitScroll(this);
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the teams
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *body = new QWidget(scroll);
  auto *content = new QVBoxLayout(body);
  content->setContentsMargins(20, 20, 20, 20);
  content->setSpacing(14);
  auto *subtitle = new KitLabel(qvtr("将「%@」转入团队", project ? project->name() : QString()), qvFont(13),
                                Role::textSecondary, body);
  subtitle->setWordWrap(true);
  content->addWidget(subtitle);

  if (!teams.isEmpty()) {
    auto *list = new TeamList(body);
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    for (int i = 0; i < teams.size(); ++i) {
      auto *row = new TeamRow(teams.at(i), i == teams.size() - 1, list);
      QPointer<Team> team(teams.at(i));
      // A click first toggles the checkable row, then refresh() sets it again from m_selected.
      // Clicking the chosen team a second time therefore leaves it chosen.
      connect(row, &QAbstractButton::clicked, this, [this, team] {
        if (team) selectTeam(team);
      });
      m_rows.append(row);
      listColumn->addWidget(row);
    }
    content->addWidget(list);
    auto *explanation = new KitLabel(qvtr("项目内容和创建者不会改变。转入后，团队成员按团队默认权限访问。"),
                                     qvFont(12), Role::textTertiary, body);
    explanation->setWordWrap(true);
    explanation->setContentsMargins(2, 0, 2, 0);
    content->addWidget(explanation);
  } else {
    auto *empty = new QVBoxLayout;
    empty->setSpacing(9);
    empty->setContentsMargins(0, 34, 0, 34);
    auto *title = new KitLabel(qvtr("你还没有加入任何团队"), qvFont(15, QFont::DemiBold), Role::textPrimary, body);
    auto *hint = new KitLabel(qvtr("先创建团队，之后就能把这个项目转进去。"), qvFont(13), Role::textTertiary, body);
    title->setAlignment(Qt::AlignCenter);
    hint->setAlignment(Qt::AlignCenter);
    auto *create = new DialogPrimaryButton(qvtr("创建团队"), false, body);
    create->setAccessibleName(qvtr("创建团队"));
    connect(create, &QAbstractButton::clicked, this, [this] {
      if (m_callbacks.onCreateTeam) m_callbacks.onCreateTeam();
    });
    // Set only when there are no teams; otherwise createTeamButton() returns null.
    m_createTeam = create;
    empty->addWidget(new PeopleGlyph(body), 0, Qt::AlignHCenter);
    empty->addWidget(title);
    empty->addWidget(hint);
    empty->addSpacing(5);
    empty->addWidget(create, 0, Qt::AlignHCenter);
    content->addLayout(empty);
  }
  // Made with or without teams, because refresh() uses it without a test.
  m_errorLabel = new KitLabel(QString(), qvFont(13), Role::danger, body);
  m_errorLabel->setWordWrap(true);
  content->addWidget(m_errorLabel);
  // Takes up spare height, so the content stays at the top.
  content->addStretch(1);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);

  auto *cancel = makeDialogSecondaryButton(qvtr("取消"), this);
  cancel->setAccessibleName(qvtr("取消"));
  connect(cancel, &QAbstractButton::clicked, this, [this] {
    if (!m_moving && m_callbacks.onClose) m_callbacks.onClose();
  });
  m_cancel = cancel;
  QList<QWidget *> buttons{cancel};
  // Without teams there is nothing to confirm: m_primary stays null, and refresh() and
  // keyPressEvent() test for that.
  if (!teams.isEmpty()) {
    m_primary = new DialogPrimaryButton(primaryTitle(), false, this);
    connect(m_primary, &QAbstractButton::clicked, this, [this] { moveToSelectedTeam(); });
    buttons.append(m_primary);
  }
  column->addWidget(new SheetFooter(buttons, this));
  // Must come last, since it uses the header, the error label and the cancel button made above.
  refresh();
}

// The choice is stored as an ID and looked up among the teams still alive. If the chosen team has
// been deleted, the result is null and the next refresh() disables the primary button.
Team *TeamTransferSheet::selectedTeam() const {
  if (!m_selected) return nullptr;
  for (const QPointer<Team> &team : m_teams)
    if (team && team->remoteID() == *m_selected) return team;
  return nullptr;
}

// A new choice drops the message of the last failed attempt. While a move runs the choice is
// fixed.
void TeamTransferSheet::selectTeam(Team *team) {
  if (m_moving || !team) return;
  m_selected = team->remoteID();
  m_error.reset();
  refresh();
}

QString TeamTransferSheet::primaryTitle() const {
  if (m_moving) return qvtr("正在转入…");
  if (Team *team = selectedTeam()) return qvtr("转入「%@」", team->name());
  return qvtr("转入团队");
}

// Also reached from the Return key and from callers outside, so it checks the choice and the
// running move itself.
void TeamTransferSheet::moveToSelectedTeam() {
  Team *team = selectedTeam();
  if (!team || m_moving) return;
  // The lock must be set before runMove(), because a QCoro task starts at once. A move that fails
  // without waiting calls the failure handler inside that call, and setting the flag afterwards
  // would lock the sheet again.
  m_moving = true;
  m_error.reset();
  refresh();
  QPointer<TeamTransferSheet> self(this);
  // The returned task is dropped and the coroutine runs on by itself. On failure m_selected is
  // left alone, so the user can try the same team again.
  runMove(self, m_project, team, &m_context, &m_client, m_callbacks.onTransferred, [self](const QString &message) {
    if (!self) return;
    self->m_moving = false;
    self->m_error = message;
    self->refresh();
  });
}

QSize TeamTransferSheet::sizeHint() const { return QWidget::sizeHint().boundedTo(maximumSize()); }

// Content that needs 700 is reported as 620, and the scroll area takes the loss. sizeHint()
// applies the same limit for callers that do not ask by width.
int TeamTransferSheet::heightForWidth(int width) const {
  return std::min(QWidget::heightForWidth(width), maximumHeight());
}

void TeamTransferSheet::keyPressEvent(QKeyEvent *event) {
  // Return confirms the move once a team is chosen; otherwise it does nothing.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    // An enabled button already means that a team is chosen and no move is running, as refresh()
    // sets it.
    if (m_primary && m_primary->isEnabled()) moveToSelectedTeam();
    // Accepted even when nothing happens, so that Return does not travel on to a parent widget.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TeamTransferSheet::refresh() {
  for (QAbstractButton *row : std::as_const(m_rows)) {
    // The cast relies on the constructor adding nothing but TeamRow objects to m_rows.
    auto *teamRow = static_cast<TeamRow *>(row);
    // A change of state emits toggled, which starts the check mark's animation: the old row fades
    // out while the new one fades in.
    row->setChecked(teamRow->team && m_selected && teamRow->team->remoteID() == *m_selected);
    row->setAccessibleDescription(row->isChecked() ? qvtr("已选择") : qvtr("未选择"));
    row->setEnabled(!m_moving);
  }
  m_errorLabel->setText(m_error.value_or(QString()));
  // Hidden when empty, so the layout reserves no room or spacing for it.
  m_errorLabel->setVisible(m_error.has_value());
  m_header->setEnabled(!m_moving);
  m_cancel->setEnabled(!m_moving);
  if (m_primary) {
    m_primary->setText(primaryTitle());
    m_primary->setAccessibleName(primaryTitle());
    m_primary->setBusy(m_moving);
    m_primary->setEnabled(selectedTeam() && !m_moving);
  }
}
