#include "library/ProjectLibrary.h"

#include "auth/AuthWidgets.h"
#include "library/ProjectCard.h"
#include "model/Project.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "platform/Tr.h"
#include "team/TeamMonogram.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/OverlayScrollers.h"
#include "ui/PrimaryButton.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

using ThemeColors::Role;

namespace {

constexpr int kMinColumn = 230;
constexpr int kMaxColumn = 320;
constexpr int kGap = 20;
constexpr int kEmptyPicture = 88;  // the empty state's picture, fitted into a square
constexpr qreal kWorkspaceMenuScale = 0.985;
const MotionCurve kWorkspaceMenuCurve = MotionCurve::easeOut(140);

// Lays its children out as cards in as many columns as fit (230–320 wide, 20 apart).
class CardGrid final : public QWidget {
public:
  using QWidget::QWidget;
  QList<QWidget *> items;

  int columnsFor(int width) const { return qMax(1, (width + kGap) / (kMinColumn + kGap)); }
  int columnWidth(int width) const {
    const int n = columnsFor(width);
    return qMin(kMaxColumn, (width - (n - 1) * kGap) / n);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const int n = columnsFor(width);
    const int rows = int((items.size() + n - 1) / n);
    return rows == 0 ? 0 : rows * ProjectCard::heightForCardWidth(columnWidth(width)) + (rows - 1) * kGap;
  }
  QSize sizeHint() const override { return {kMinColumn, heightForWidth(3 * kMinColumn)}; }
  void layoutItems() {
    const int n = columnsFor(width());
    const int w = columnWidth(width());
    const int h = ProjectCard::heightForCardWidth(w);
    for (int i = 0; i < items.size(); ++i)
      items.at(i)->setGeometry((i % n) * (w + kGap), (i / n) * (h + kGap), w, h);
    setMinimumHeight(heightForWidth(width()));
  }

protected:
  void resizeEvent(QResizeEvent *) override { layoutItems(); }
};

// The dashed card at the end of the grid.
class NewProjectCard final : public QAbstractButton {
public:
  explicit NewProjectCard(QWidget *parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(qvtr("新建项目"));
    setAttribute(Qt::WA_Hover);
    // Every change of the pointer's hover eases out over 0.15 s.
    m_hover = Motion::followHover(this, MotionCurve::easeOut(150));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = m_hover->value();
    const bool hover = h >= 0.5;
    const QRectF r = QRectF(rect()).adjusted(0.5, 3.5, -0.5, -0.5);
    if (h > 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(ThemeColors::color(Role::fillHover, h));
      p.drawRoundedRect(r, 12, 12);
    }
    QPen dash(KitPaint::blend(ThemeColors::color(Role::border), ThemeColors::color(Role::textTertiary, 0.6), h), 1,
              Qt::CustomDashLine);
    dash.setDashPattern({5, 4});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 12, 12);
    const QPointF c = r.center() - QPointF(0, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::color(hover ? Role::border : Role::fillSelected));
    p.drawEllipse(c, 20, 20);
    Symbols::draw(p, QRectF(c - QPointF(8, 8), QSizeF(16, 16)), QStringLiteral("plus"), 16,
                  ThemeColors::color(hover ? Role::textPrimary : Role::textTertiary));
    p.setFont(qvFont(14, QFont::Medium));
    p.setPen(ThemeColors::color(Role::textSecondary));
    p.drawText(QRectF(r.left(), c.y() + 31, r.width(), 20), Qt::AlignCenter, qvtr("新建项目"));
    p.setFont(qvFont(12));
    p.setPen(ThemeColors::color(Role::textTertiary));
    p.drawText(QRectF(r.left(), c.y() + 54, r.width(), 18), Qt::AlignCenter, qvtr("从模板或空白开始"));
  }

private:
  MotionValue *m_hover;
};

// The workspace switcher: avatar, workspace title and chevron.
class SwitcherButton final : public QAbstractButton {
public:
  explicit SwitcherButton(QWidget *parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(46);
    m_turn = Motion::value(this, "chevron", 0, [this](qreal) { update(); });
  }
  QString title;
  QString monogram;
  QImage avatar;
  bool open = false;

  // The chevron turns half a turn while the menu is open, easing in and out over 0.18 s.
  void setOpen(bool isOpen) {
    open = isOpen;
    m_turn->animateTo(isOpen ? 1 : 0, MotionCurve::easeInOut(180));
    update();
  }

  // A team workspace shows the team's monogram (its picture when it has one); none: personal.
  void setTeam(const Team *team) {
    const std::optional<std::pair<QString, std::optional<QString>>> shown =
        team ? std::optional(std::pair(team->name(), team->avatarPath())) : std::nullopt;
    if (shown == m_shownTeam) return;
    m_shownTeam = shown;
    delete m_team;
    if (!team) return;
    m_team = new TeamMonogram(team->name(), 36, team->avatarPath(), false, false, nullptr, this);
    m_team->move(5, 5);
    m_team->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_team->show();
  }

  QSize sizeHint() const override {
    return {5 + 36 + 11 + QFontMetrics(qvFont(20, QFont::DemiBold)).horizontalAdvance(title) + 5 + 13 + 12, 46};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || open) {
      p.setPen(Qt::NoPen);
      p.setBrush(ThemeColors::color(Role::fillHover));
      p.drawRoundedRect(rect(), 16, 16);
    }
    if (!m_team) {
      const QRectF disc(5, 5, 36, 36);
      QPainterPath circle;
      circle.addEllipse(disc);
      if (!avatar.isNull()) {
        p.save();
        p.setClipPath(circle);
        p.drawImage(disc, avatar.scaled(72, 72, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        p.restore();
      } else {
        p.fillPath(circle, ThemeColors::color(Role::teamAvatarFill));
        p.setFont(qvFont(15, QFont::DemiBold));
        p.setPen(ThemeColors::color(Role::teamAvatarText));
        p.drawText(disc, Qt::AlignCenter, monogram);
      }
      p.setPen(QPen(ThemeColors::color(Role::border), 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(disc.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    p.setFont(qvFont(20, QFont::DemiBold, -0.5));
    p.setPen(ThemeColors::color(Role::textPrimary));
    const int textWidth = p.fontMetrics().horizontalAdvance(title);
    p.drawText(QRectF(52, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, title);
    Symbols::draw(p, QRectF(52 + textWidth + 5, 18, 13, 13), QStringLiteral("chevron.down"), 13,
                  ThemeColors::color(Role::textTertiary), 180 * m_turn->value());
  }

private:
  QPointer<TeamMonogram> m_team;
  std::optional<std::pair<QString, std::optional<QString>>> m_shownTeam;
  MotionValue *m_turn;
};

// The first four members of the team as overlapping avatars (their pictures, else their
// initials), then "+n" for the rest.
class MemberStack final : public QWidget {
public:
  using QWidget::QWidget;
  struct Member {
    QString name;
    std::optional<QString> avatarPath;
    bool operator==(const Member &) const = default;
  };

  // The badge text for `count` members: none up to four.
  static QString overflowText(qsizetype count) {
    return count > 4 ? QStringLiteral("+%1").arg(count - 4) : QString();
  }
  void setMembers(const QList<Member> &members) {
    if (members == m_members) return;
    m_members = members;
    qDeleteAll(findChildren<TeamMonogram *>(QString(), Qt::FindDirectChildrenOnly));
    for (int i = 0; i < qMin<int>(4, int(members.size())); ++i) {
      auto *avatar = TeamMonogram::memberAvatar(members.at(i).name, 22, members.at(i).avatarPath, nullptr, this);
      avatar->move(2 + i * 15, 0);
      avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
      avatar->show();
    }
    updateGeometry();
    update();
  }
  QSize sizeHint() const override {
    const int shown = int(qMin<qsizetype>(4, m_members.size())) + (m_members.size() > 4 ? 1 : 0);
    return {shown == 0 ? 0 : 2 + 22 + (shown - 1) * 15, 22};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    if (m_members.size() <= 4) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2 + 4 * 15, 0, 22, 22);
    p.setPen(QPen(ThemeColors::color(Role::windowBackground), 2));
    p.setBrush(ThemeColors::color(Role::fillSelected));
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setFont(qvFont(11, QFont::Medium));
    p.setPen(ThemeColors::color(Role::textTertiary));
    p.drawText(r, Qt::AlignCenter, overflowText(m_members.size()));
  }

private:
  QList<Member> m_members;
};

QAbstractButton *iconButton(const QString &symbol, const QString &tip, QWidget *parent) {
  ButtonLabel label;
  label.symbol = symbol;
  label.symbolPt = 15;
  label.color = Role::textSecondary;
  label.fixedWidth = 32;
  label.height = 32;
  label.paddingH = 0;
  auto *button = new GhostButton(label, false, false, parent);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  return button;
}

}  // namespace

ProjectLibrary::ProjectLibrary(Inputs inputs, QWidget *parent) : QScrollArea(parent), m_inputs(std::move(inputs)) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the header and the cards
  m_content = new QWidget;
  m_content->setAutoFillBackground(false);
  setWidget(m_content);
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, ThemeColors::color(Role::windowBackground));
  viewport()->setPalette(pal);

  auto *column = new QVBoxLayout(m_content);
  column->setContentsMargins(40, 29, 40, 48);
  column->setSpacing(0);

  auto *actions = new QHBoxLayout;
  actions->setSpacing(12);
  auto *switcher = new SwitcherButton(m_content);
  m_switcher = switcher;
  actions->addWidget(switcher);
  actions->addStretch(1);
  m_teamSettings = iconButton(QStringLiteral("gearshape"), qvtr("团队设置"), m_content);
  m_joinButton = iconButton(QStringLiteral("link"), qvtr("加入项目"), m_content);
  ButtonLabel newLabel;
  newLabel.text = qvtr("新建项目");
  newLabel.symbol = QStringLiteral("plus");
  newLabel.symbolPt = 13;
  newLabel.font = qvFont(13, QFont::Medium, -0.1);
  newLabel.color = Role::onAccent;
  newLabel.paddingH = 18;
  newLabel.height = 34;
  newLabel.spacing = 6;
  m_newButton = new PrimaryButton(newLabel, m_content);
  m_newButton->setAccessibleName(newLabel.text);
  actions->addWidget(m_teamSettings);
  actions->addWidget(m_joinButton);
  actions->addWidget(m_newButton);
  column->addLayout(actions);
  column->addSpacing(7);
  auto *summaryRow = new QHBoxLayout;
  summaryRow->setSpacing(8);
  summaryRow->setContentsMargins(4, 0, 0, 0);
  m_summary = new KitLabel(QString(), qvFont(13), Role::textTertiary, m_content);
  m_summary->setFixedHeight(28);
  summaryRow->addWidget(m_summary);
  m_members = new MemberStack(m_content);
  summaryRow->addWidget(m_members);
  ButtonLabel manage;
  manage.text = qvtr("管理成员");
  manage.font = qvFont(13, QFont::Medium);
  manage.color = Role::textTertiary;
  manage.paddingH = 4;
  m_manageMembers = new GhostButton(manage, false, false, m_content);
  m_manageMembers->setAccessibleName(manage.text);
  connect(m_manageMembers, &QAbstractButton::clicked, this, [this] {
    if (m_inputs.onManageMembers) m_inputs.onManageMembers();
  });
  summaryRow->addWidget(m_manageMembers);
  summaryRow->addStretch(1);
  column->addLayout(summaryRow);
  column->addSpacing(32);

  auto *grid = new CardGrid(m_content);
  m_grid = grid;
  column->addWidget(grid);

  m_empty = new QWidget(m_content);
  auto *emptyColumn = new QVBoxLayout(m_empty);
  emptyColumn->setContentsMargins(0, 120, 0, 40);
  emptyColumn->setSpacing(18);
  if (const QPixmap cat = authImage(QStringLiteral("cat-photo")); !cat.isNull()) {
    auto *picture = new QLabel(m_empty);
    picture->setObjectName(QStringLiteral("libraryEmptyPicture"));
    const qreal ratio = devicePixelRatioF();
    QPixmap fitted = cat.scaled(QSize(kEmptyPicture, kEmptyPicture) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    picture->setPixmap(fitted);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedHeight(kEmptyPicture);
    emptyColumn->addWidget(picture);
  }
  auto *texts = new QVBoxLayout;
  texts->setSpacing(10);
  m_emptyTitle = new KitLabel(QString(), qvFont(15), Role::textTertiary, m_empty);
  m_emptyHint = new KitLabel(qvtr("点右上角「新建项目」开始。"), qvFont(13), Role::textTertiary, m_empty);
  m_emptyTitle->setAlignment(Qt::AlignCenter);
  m_emptyHint->setAlignment(Qt::AlignCenter);
  texts->addWidget(m_emptyTitle);
  texts->addWidget(m_emptyHint);
  emptyColumn->addLayout(texts);
  column->addWidget(m_empty);
  column->addStretch(1);

  connect(switcher, &QAbstractButton::clicked, this, [this] { setWorkspaceMenuOpen(!isWorkspaceMenuOpen()); });
  connect(m_teamSettings, &QAbstractButton::clicked, this, [this] {
    if (m_inputs.onTeamSettings) m_inputs.onTeamSettings();
  });
  connect(m_joinButton, &QAbstractButton::clicked, this, [this] {
    if (m_inputs.onJoinProject) m_inputs.onJoinProject();
  });
  connect(m_newButton, &QAbstractButton::clicked, this, [this] {
    if (m_inputs.onNew) m_inputs.onNew();
  });
  connect(&Theme::instance(), &Theme::changed, this, [this] {
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, ThemeColors::color(Role::windowBackground));
    viewport()->setPalette(pal);
    m_content->update();
  });
  rebuild();
}

void ProjectLibrary::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  rebuild();
}

QList<Project *> ProjectLibrary::liveProjects(const QList<Project *> &projects) {
  QList<Project *> out;
  for (Project *p : projects)
    if (p && p->isLive()) out.append(p);
  return out;
}

QList<ProjectCard *> ProjectLibrary::cards() const {
  QList<ProjectCard *> out;
  for (const auto &card : m_cards)
    if (card) out.append(card);
  return out;
}

QString ProjectLibrary::workspaceTitle() const {
  return m_inputs.activeTeam ? m_inputs.activeTeam->name() : qvtr("个人空间");
}

QString ProjectLibrary::summaryText() const { return m_summary->text(); }
bool ProjectLibrary::showsEmptyState() const { return !m_empty->isHidden(); }
QString ProjectLibrary::emptyTitle() const { return m_emptyTitle->text(); }

QList<WorkspaceMenuRow> ProjectLibrary::workspaceMenuRows() const {
  const auto count = [this](const QString &key) { return m_inputs.projectCount ? m_inputs.projectCount(key) : 0; };
  QList<WorkspaceMenuRow> rows;
  WorkspaceMenuRow personal;
  personal.monogram = m_inputs.accountName;
  personal.title = qvtr("个人空间");
  personal.subtitle = qvtr("%lld 个项目 · 只有你自己", qint64(count(QString())));
  personal.selected = m_inputs.activeTeamID.isEmpty();
  personal.isPersonal = true;
  personal.avatar = m_inputs.accountAvatar;
  rows.append(personal);
  for (Team *team : m_inputs.teams) {
    if (!team) continue;
    WorkspaceMenuRow row;
    row.key = team->remoteID().toString(QUuid::WithoutBraces).toUpper();
    row.monogram = team->name();
    row.title = team->name();
    row.subtitle = qvtr("%lld 个成员 · %lld 个项目", qint64(team->members().size()), qint64(count(row.key)));
    row.selected = m_inputs.activeTeamID == row.key;
    row.teamAvatarPath = team->avatarPath();
    rows.append(row);
  }
  return rows;
}

void ProjectLibrary::setWorkspaceMenuOpen(bool open) {
  auto *switcher = static_cast<SwitcherButton *>(m_switcher);
  if (open == isWorkspaceMenuOpen()) return;
  if (open) {
    QPointer<ProjectLibrary> self(this);
    m_menu = new WorkspaceMenu(
        workspaceMenuRows(),
        [self](const QString &key) {
          if (self && self->m_inputs.onSwitchWorkspace) self->m_inputs.onSwitchWorkspace(key);
        },
        [self] {
          if (self && self->m_inputs.onCreateTeam) self->m_inputs.onCreateTeam();
        },
        [self] {
          if (self) self->setWorkspaceMenuOpen(false);
        },
        this);
    // The menu grows from 98.5 % about its top-leading corner as it fades in, and shrinks away
    // as it fades out; both over 0.14 s ease-out. The click catcher comes and goes at once.
    m_menu->show();
    m_menu->raise();
    Motion::growIn(m_menu->panel(), kWorkspaceMenuScale, QPointF(0, 0), kWorkspaceMenuCurve);
  } else {
    Motion::shrinkAway(m_menu->panel(), kWorkspaceMenuScale, QPointF(0, 0), kWorkspaceMenuCurve, {}, this);
    m_menu->hide();
    m_menu->deleteLater();
    m_menu = nullptr;
  }
  switcher->setOpen(open);
}

void ProjectLibrary::resizeEvent(QResizeEvent *event) {
  QScrollArea::resizeEvent(event);
  if (m_menu) m_menu->setGeometry(rect());
}

void ProjectLibrary::changeEvent(QEvent *event) {
  // Texts are set when the page is built: a new language sets them again.
  if (event->type() == QEvent::LanguageChange) {
    for (const auto &[button, key] : {std::pair<QAbstractButton *, const char *>{m_teamSettings, "团队设置"},
                                      {m_joinButton, "加入项目"}}) {
      button->setToolTip(qvtr(key));
      button->setAccessibleName(qvtr(key));
    }
    static_cast<KitButton *>(m_newButton)->setText(qvtr("新建项目"));
    m_newButton->setAccessibleName(qvtr("新建项目"));
    static_cast<KitButton *>(m_manageMembers)->setText(qvtr("管理成员"));
    m_manageMembers->setAccessibleName(qvtr("管理成员"));
    m_emptyHint->setText(qvtr("点右上角「新建项目」开始。"));
    if (m_newCard) m_newCard->setAccessibleName(qvtr("新建项目"));
    rebuild();
  }
  QWidget::changeEvent(event);
}

void ProjectLibrary::rebuild() {
  const QList<Project *> live = liveProjects(m_inputs.projects);
  auto *switcher = static_cast<SwitcherButton *>(m_switcher);
  switcher->title = workspaceTitle();
  switcher->avatar = m_inputs.activeTeam ? QImage() : m_inputs.accountAvatar;
  switcher->monogram = m_inputs.activeTeam ? m_inputs.activeTeam->name().trimmed().left(1).toUpper()
                                           : m_inputs.accountName.left(1);
  switcher->setTeam(m_inputs.activeTeam);
  switcher->setAccessibleName(switcher->title);
  switcher->updateGeometry();
  switcher->update();
  m_teamSettings->setVisible(m_inputs.activeTeam != nullptr);
  auto *members = static_cast<MemberStack *>(m_members);
  QList<MemberStack::Member> shown;
  if (m_inputs.activeTeam)
    for (const TeamMember *member : m_inputs.activeTeam->members()) shown.append({member->displayName(), member->avatarPath()});
  members->setMembers(shown);
  members->setVisible(m_inputs.activeTeam != nullptr);
  m_manageMembers->setVisible(m_inputs.activeTeam != nullptr);
  m_summary->setText(m_inputs.activeTeam ? qvtr("%lld 个成员 · %lld 个项目",
                                                qint64(m_inputs.activeTeam->members().size()), qint64(live.size()))
                                         : qvtr("只有你自己 · %lld 个项目", qint64(live.size())));

  auto *grid = static_cast<CardGrid *>(m_grid);
  // Keep the cards of projects still shown; make the others.
  QList<QWidget *> items;
  QList<QPointer<ProjectCard>> kept;
  for (Project *project : live) {
    const ProjectRights rights = m_inputs.rights ? m_inputs.rights(project) : ProjectRights{};
    ProjectCard *card = nullptr;
    for (const auto &old : m_cards) {
      if (old && old->project() == project && old->rights == rights) card = old;
    }
    if (!card) {
      const std::optional<QString> user = m_inputs.userID;
      const ProjectCallbacks callbacks = m_inputs.callbacks;
      card = new ProjectCard(project, callbacks.onOpen, [user, rights, callbacks](Project *p) {
        return ProjectMenu{p, user, rights, callbacks}.entries();
      }, grid);
      card->rights = rights;
    }
    card->show();
    card->update();  // its shots may have changed
    kept.append(card);
    items.append(card);
  }
  for (const auto &old : m_cards)
    if (old && !kept.contains(old)) old->deleteLater();
  m_cards = kept;
  if (!m_newCard) {
    m_newCard = new NewProjectCard(grid);
    connect(m_newCard, &QAbstractButton::clicked, this, [this] {
      if (m_inputs.onNew) m_inputs.onNew();
    });
  }
  items.append(m_newCard);
  grid->items = items;
  grid->layoutItems();

  grid->setVisible(!live.isEmpty());
  m_empty->setVisible(live.isEmpty());
  m_emptyTitle->setText(m_inputs.isLoading ? qvtr("加载中…") : qvtr("还没有项目"));
  m_emptyHint->setVisible(!m_inputs.isLoading);
}
