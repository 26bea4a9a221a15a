#include "home/HomePage.h"

#include "auth/AuthWidgets.h"
#include "backend/BackendTime.h"
#include "home/HomeLogic.h"
#include "home/PinIcon.h"
#include "library/CoverScrub.h"
#include "library/LibraryPaint.h"
#include "library/ProjectCard.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "platform/Graphemes.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/PrimaryButton.h"
#include "ui/RollingNumber.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QGraphicsOpacityEffect>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

using ThemeColors::Role;
namespace hms = HomeMentionSync;

namespace {

constexpr int kMaxWidth = 1100;
constexpr int kEmptyPicture = 96;  // the empty state's picture, fitted into a square

// A panel: the surface card with a soft border.
class HomePanel final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::outlinedBox(p, rect(), 12, ThemeColors::color(Role::surface), ThemeColors::color(Role::border, 0.75));
  }
};

KitLabel *panelTitle(const QString &text, QWidget *parent) {
  return new KitLabel(text, qvFont(13, QFont::Medium), Role::textTertiary, parent);
}

KitLabel *emptyText(const QString &text, QWidget *parent) {
  auto *label = new KitLabel(text, qvFont(13, QFont::Medium), Role::textTertiary, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumHeight(64);
  return label;
}

// A 1-px rule across the panel, centred in `height` (space above and below it): between two
// upcoming shoot days and between two mentions.
class PanelRule final : public QWidget {
public:
  PanelRule(const QString &name, int height, QWidget *parent) : QWidget(parent) {
    setObjectName(name);
    setFixedHeight(height);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(QRect(0, (height() - 1) / 2, width(), 1), ThemeColors::color(Role::border, 0.7));
  }
};

// One upcoming shoot day: date badge, project and place, call time.
class DayRow final : public QAbstractButton {
public:
  DayRow(ShootDay *day, QWidget *parent) : QAbstractButton(parent), day(day) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(qvtr("打开项目"));
    setFixedHeight(44);
    Project *project = day->project();
    projectName = project && project->isLive() ? project->name() : qvtr("未命名项目");
    place = day->locationName().value_or(qvtr("未定场地"));
    weekday = appLocale().toString(day->date().toLocalTime(), QStringLiteral("ddd"));
    monthDay = QLocale::system().toString(day->date().toLocalTime(), QStringLiteral("M/d"));
    if (day->callTime()) callTime = day->callTime()->toLocalTime().toString(QStringLiteral("HH:mm"));
    setAccessibleName(projectName + QLatin1Char(' ') + monthDay);
  }
  QPointer<ShootDay> day;
  QString projectName, place, weekday, monthDay, callTime;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(0, 2, 46, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::color(Role::accent));
    p.drawRoundedRect(badge, 8, 8);
    p.setFont(qvFont(11, QFont::Medium));
    p.setPen(ThemeColors::color(Role::onAccent, 0.7));
    p.drawText(QRectF(0, 5, 46, 15), Qt::AlignCenter, weekday);
    p.setFont(qvFont(13, QFont::Medium));
    p.setPen(ThemeColors::color(Role::onAccent));
    p.drawText(QRectF(0, 20, 46, 18), Qt::AlignCenter, monthDay);
    const qreal x = 56;
    const qreal timeWidth = callTime.isEmpty() ? 0 : 64;
    p.setFont(qvFont(14, QFont::Medium, -0.2));
    p.setPen(ThemeColors::color(Role::textPrimary));
    p.drawText(QRectF(x, 3, width() - x - timeWidth - 6, 20), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(projectName, Qt::ElideRight, int(width() - x - timeWidth - 6)));
    PinIcon::draw(p, QPointF(x, 26), 11, ThemeColors::color(Role::textTertiary));
    p.setFont(qvFont(12, QFont::Medium));
    p.setPen(ThemeColors::color(Role::textTertiary));
    p.drawText(QRectF(x + 15, 23, width() - x - 15 - timeWidth, 17), Qt::AlignLeft | Qt::AlignVCenter, place);
    if (!callTime.isEmpty()) {
      Symbols::draw(p, QRectF(width() - 60, 16, 12, 12), QStringLiteral("clock"), 12,
                    ThemeColors::color(Role::textSecondary));
      p.setFont(qvFont(13, QFont::Medium));
      p.setPen(ThemeColors::color(Role::textSecondary));
      p.drawText(QRectF(width() - 44, 12, 44, 20), Qt::AlignLeft | Qt::AlignVCenter, callTime);
    }
  }
};

// One mention: avatar letter, author and where, and the comment in quotes.
class MentionRowButton final : public QAbstractButton {
public:
  MentionRowButton(const hms::MentionRow &row, const QString &author, QWidget *parent)
      : QAbstractButton(parent), row(row), author(author) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(qvtr("打开项目并查看评论"));
    setFixedHeight(46);
    const QString subtitle = row.shot_number ? qvtr("镜号 %@", *row.shot_number) : row.project_name;
    const std::optional<QDateTime> created = parseBackendTimestamp(row.created_at);
    const QString time = created ? HomeLogic::relativeTimeText(*created, QDateTime::currentDateTimeUtc()) : QString();
    head = subtitle + QStringLiteral(" · ") + time;
    body = qvtr("「%@」", row.body);
    setAccessibleName(author + QLatin1Char(' ') + body);
    // The shared avatar colours, picked by the same key as the comments: an author keeps a colour.
    const QString key = row.author_id ? row.author_id->toString(QUuid::WithoutBraces).toUpper() : author;
    colors = avatarPalette()[size_t(qHash(key) % avatarPalette().size())];
  }
  hms::MentionRow row;
  QString author, head, body;
  AvatarColors colors;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0, 2, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(colors.fill.current());
    p.drawEllipse(disc);
    p.setFont(qvFont(11, QFont::Medium));
    p.setPen(colors.letter.current());
    p.drawText(disc, Qt::AlignCenter, Graphemes::first(author));
    const qreal x = 35;
    p.setFont(qvFont(13, QFont::Medium, -0.2));
    p.setPen(ThemeColors::color(Role::textPrimary));
    const int authorWidth = p.fontMetrics().horizontalAdvance(author);
    p.drawText(QRectF(x, 2, authorWidth + 1, 18), Qt::AlignLeft | Qt::AlignVCenter, author);
    p.setFont(qvFont(11, QFont::Medium));
    p.setPen(ThemeColors::color(Role::textTertiary));
    p.drawText(QRectF(x + authorWidth + 5, 2, width() - x - authorWidth - 5, 18), Qt::AlignLeft | Qt::AlignVCenter,
               head);
    QFont italic = qvFont(13);
    italic.setItalic(true);
    p.setFont(italic);
    p.setPen(ThemeColors::color(Role::textSecondary));
    p.drawText(QRectF(x, 23, width() - x, 18), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(body, Qt::ElideRight, int(width() - x)));
  }
};

// The continue card: cover, name, meta line, status bar with percent and legend, "继续". When the
// page is made again for a new breakdown of the same project, the bar moves and the percent rolls
// from what the card before showed.
class ContinueCard final : public QWidget {
public:
  ContinueCard(const ProjectCardSnapshot &s, QWidget *parent) : QWidget(parent), s(s) {
    setObjectName(QStringLiteral("continueCard"));
    setFixedHeight(127);
    setMouseTracking(true);
    m_bar = Motion::value(this, "progress", 1, [this](qreal) { update(); });
    m_percent = new RollingNumber(this, percentText(s.progressPercent), [this] { update(); });
    m_from = shares(s);
  }
  ProjectCardSnapshot s;
  CoverScrub scrub;
  static constexpr QRectF kCover{16, 16, 168, 94.5};

  void followFrom(const ContinueCard *before) {
    if (!before || before->s.id != s.id || key(before->s) == key(s)) return;
    m_from = before->shownShares();
    m_bar->setValue(0);
    m_bar->animateTo(1, kProgressCurve);
    delete m_percent;
    m_percent = new RollingNumber(this, before->m_percent->showingText(), [this] { update(); });
    m_percent->setText(percentText(s.progressPercent), kProgressCurve);
  }

private:
  struct Shares {
    qreal done, reshoot, pending;
  };
  static inline const MotionCurve kProgressCurve = MotionCurve::easeInOut(800);
  static QString percentText(int percent) { return QString::number(percent) + QLatin1Char('%'); }
  static qsizetype key(const ProjectCardSnapshot &s) { return s.shotDoneCount * 10000 + s.reshootCount * 100 + s.pendingCount; }
  static Shares shares(const ProjectCardSnapshot &s) {
    const qreal total = std::max<qreal>(s.shotDoneCount + s.reshootCount + s.pendingCount, 1);
    return {s.shotDoneCount / total, s.reshootCount / total, s.pendingCount / total};
  }
  Shares shownShares() const {
    const Shares to = shares(s);
    const qreal t = m_bar->value();
    return {m_from.done + (to.done - m_from.done) * t, m_from.reshoot + (to.reshoot - m_from.reshoot) * t,
            m_from.pending + (to.pending - m_from.pending) * t};
  }
  MotionValue *m_bar;
  RollingNumber *m_percent;
  Shares m_from;

protected:
  void mouseMoveEvent(QMouseEvent *event) override {
    const std::optional<int> before = scrub.index();
    if (kCover.contains(event->position()))
      scrub.moved(event->position().x() - kCover.left(), kCover.width(), s.scrubFramePaths);
    else
      scrub.ended();
    if (scrub.index() != before) followScrub();
  }
  void leaveEvent(QEvent *) override {
    if (scrub.ended()) followScrub();
  }
  // The frame indicator fades in and out with the scrub, eased out over 0.15 s.
  void followScrub() {
    Motion::value(this, "indicator", 0, [this](qreal) { update(); })
        ->animateTo(scrub.index() && scrub.frames().size() > 1 ? 1 : 0, MotionCurve::easeOut(150));
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ThemeColors::color(Role::border, 0.75), 1));
    p.setBrush(ThemeColors::color(Role::surface));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRectF cover = kCover;
    QPainterPath clip;
    clip.addRoundedRect(cover, 8, 8);
    p.save();
    p.setClipPath(clip);
    const MotionValue *indicator = Motion::find(this, "indicator");
    LibraryPaint::cover(p, cover, s.coverImagePath, &scrub, false, 480, 22, indicator ? indicator->value() : -1);
    p.restore();
    const qreal x = cover.right() + 20;
    const qreal w = width() - x - 140;
    p.setFont(qvFont(16, QFont::DemiBold, -0.35));
    p.setPen(ThemeColors::color(Role::textPrimary));
    p.drawText(QRectF(x, 20, w, 22), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(s.name, Qt::ElideRight, int(w)));
    p.setFont(qvFont(13, QFont::Medium, -0.1));
    p.setPen(ThemeColors::color(Role::textTertiary));
    p.drawText(QRectF(x, 47, w, 18), Qt::AlignLeft | Qt::AlignVCenter,
               qvtr("%@ · %lld 个镜头 · 上次编辑 %@", displayName(s.type), qint64(s.shotCount),
                    HomeLogic::relativeTimeText(s.lastActivity, QDateTime::currentDateTimeUtc())));
    const qreal barWidth = qMin<qreal>(360, w - 50);
    const Shares shown = shownShares();
    LibraryPaint::statusBar(p, QRectF(x, 80, barWidth, 6), shown.done, shown.reshoot, shown.pending);
    p.setFont(qvFont(12, QFont::Medium));
    p.setPen(ThemeColors::color(LibraryPaint::percentRole(s.progressPercent)));
    m_percent->paint(p, QRectF(x + barWidth + 10, 74, 44, 18), Qt::AlignLeft);
    // Legend.
    qreal lx = x;
    p.setFont(qvFont(12, QFont::Medium));
    const struct {
      ShotStatus status;
      QString text;
    } legend[] = {{ShotStatus::shot, qvtr("已拍 %lld", qint64(s.shotDoneCount))},
                  {ShotStatus::reshoot, qvtr("需重拍 %lld", qint64(s.reshootCount))},
                  {ShotStatus::pending, qvtr("待拍 %lld", qint64(s.pendingCount))}};
    for (const auto &item : legend) {
      p.setPen(Qt::NoPen);
      p.setBrush(LibraryPaint::breakdownColor(item.status));
      p.drawEllipse(QRectF(lx, 100, 7, 7));
      p.setPen(ThemeColors::color(Role::textSecondary));
      const int tw = p.fontMetrics().horizontalAdvance(item.text);
      p.drawText(QRectF(lx + 12, 95, tw + 2, 17), Qt::AlignLeft | Qt::AlignVCenter, item.text);
      lx += 12 + tw + 14;  // dot 7, 5 to its text, 14 to the next item
    }
  }
};

// A list inside the scrolling page: while it can scroll, the wheel scrolls it and never the page
// (also at its ends); while it fits, the wheel passes to the page.
class ContainedScrollArea final : public QScrollArea {
public:
  explicit ContainedScrollArea(QWidget *parent) : QScrollArea(parent) {
    setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the rows
    // The scroller is invisible at rest; it fades in while the pointer is over a list that scrolls.
    auto *effect = new QGraphicsOpacityEffect(verticalScrollBar());
    effect->setOpacity(0);
    verticalScrollBar()->setGraphicsEffect(effect);
    Motion::value(this, "scroller", 0, [effect](qreal v) { effect->setOpacity(std::clamp<qreal>(v, 0, 1)); });
  }
  bool scrollable() const { return widget() && widget()->height() > viewport()->height() + 1; }

protected:
  void enterEvent(QEnterEvent *event) override {
    Motion::find(this, "scroller")->animateTo(scrollable() ? 1 : 0, kScrollerCurve);
    QScrollArea::enterEvent(event);
  }
  void leaveEvent(QEvent *event) override {
    Motion::find(this, "scroller")->animateTo(0, kScrollerCurve);
    QScrollArea::leaveEvent(event);
  }
  void wheelEvent(QWheelEvent *event) override {
    QScrollBar *bar = verticalScrollBar();
    if (!scrollable()) {
      event->ignore();
      return;
    }
    Motion::find(this, "scroller")->setValue(1);
    const QPoint pixels = event->pixelDelta();
    const int delta = !pixels.isNull() ? pixels.y() : event->angleDelta().y() * 16 / 120;  // 16 px per notch
    bar->setValue(std::clamp(bar->value() - delta, 0, bar->maximum()));
    horizontalScrollBar()->setValue(0);
    event->accept();
  }

private:
  static inline const MotionCurve kScrollerCurve = MotionCurve::standard(150);
};

// Three equal columns of cards.
class HomeGrid final : public QWidget {
public:
  using QWidget::QWidget;
  QList<QWidget *> items;
  void layoutItems() {
    const int gap = 18;
    const int w = (width() - 2 * gap) / 3;
    const int h = ProjectCard::heightForCardWidth(w, ProjectCard::Look::home);
    for (int i = 0; i < items.size(); ++i) items.at(i)->setGeometry((i % 3) * (w + gap), (i / 3) * (h + gap), w, h);
    const int rows = int((items.size() + 2) / 3);
    setFixedHeight(rows == 0 ? 0 : rows * h + (rows - 1) * gap);
  }

protected:
  void resizeEvent(QResizeEvent *) override { layoutItems(); }
};

QHBoxLayout *sectionHeader(const QString &title, QAbstractButton *action, QWidget *parent) {
  auto *row = new QHBoxLayout;
  row->addWidget(new KitLabel(title, qvFont(14, QFont::Medium, -0.2), Role::textPrimary, parent));
  row->addStretch(1);
  if (action) row->addWidget(action);
  return row;
}

PrimaryButton *makeNewProjectButton(QWidget *parent, int paddingH, int height, qreal textPt, qreal tracking) {
  ButtonLabel label;
  label.text = qvtr("新建项目");
  label.symbol = QStringLiteral("plus");
  label.symbolPt = 13;
  label.font = qvFont(textPt, QFont::Medium, tracking);
  label.color = Role::onAccent;
  label.paddingH = paddingH;
  label.height = height;
  label.spacing = 6;
  auto *button = new PrimaryButton(label, parent);
  button->setAccessibleName(label.text);
  return button;
}

}  // namespace

HomePage::HomePage(ModelContext &context, Preferences &defaults, BackendClient &client, Inputs inputs, QWidget *parent)
    : QScrollArea(parent), m_context(context), m_defaults(defaults), m_client(client), m_inputs(std::move(inputs)) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the cards and rows
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const auto paintBackground = [this] {
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, ThemeColors::color(Role::windowBackground));
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    if (m_content) m_content->update();
  };
  paintBackground();
  connect(&Theme::instance(), &Theme::changed, this, paintBackground);
  m_content = new QWidget;
  auto *outer = new QHBoxLayout(m_content);
  outer->setContentsMargins(40, 40, 40, 56);
  auto *centred = new QWidget(m_content);
  centred->setMaximumWidth(kMaxWidth);
  outer->addWidget(centred, 1);
  m_column = new QVBoxLayout(centred);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  setWidget(m_content);

  m_rebuild.setSingleShot(true);
  m_rebuild.setInterval(0);
  connect(&m_rebuild, &QTimer::timeout, this, &HomePage::rebuildIfChanged);
  connect(&context, &ModelContext::objectsChanged, this, [this] { m_rebuild.start(); });
  rebuild();
}

void HomePage::showEvent(QShowEvent *event) {
  QScrollArea::showEvent(event);
  loadMentions();
}

void HomePage::hideEvent(QHideEvent *event) {
  QScrollArea::hideEvent(event);
  ++m_loadGeneration;
}

namespace {

// `wanted` tells whether the page is still there and the load not dropped.
QCoro::Task<> runMentionLoad(std::function<bool()> wanted, BackendClient *client,
                             std::function<void(QList<hms::MentionRow>)> loaded,
                             std::function<void(QHash<QUuid, QString>)> named) {
  QList<hms::MentionRow> rows;
  try {
    QCoro::Task<QList<hms::MentionRow>> fetch = hms::fetchMentions(hms::kLoadLimit, *client);
    rows = co_await fetch;
  } catch (...) {
    co_return;  // silent: the previous rows stay
  }
  if (!wanted()) co_return;
  loaded(rows);
  QList<QUuid> authors;
  for (const hms::MentionRow &row : std::as_const(rows))
    if (row.author_id && !authors.contains(*row.author_id)) authors.append(*row.author_id);
  if (authors.isEmpty()) co_return;
  QList<hms::AuthorProfile> profiles;
  try {
    QCoro::Task<QList<hms::AuthorProfile>> fetch = hms::fetchProfiles(authors, *client);
    profiles = co_await fetch;
  } catch (...) {
    co_return;
  }
  if (!wanted()) co_return;
  QHash<QUuid, QString> names;
  for (const hms::AuthorProfile &profile : std::as_const(profiles)) names.insert(profile.id, hms::authorName(profile));
  named(names);
}

}  // namespace

void HomePage::loadMentions() {
  QPointer<HomePage> self(this);
  const quint64 generation = m_loadGeneration;
  runMentionLoad([self, generation] { return self && self->m_loadGeneration == generation; }, &m_client,
                 [self](QList<hms::MentionRow> rows) {
                   if (!self) return;
                   self->m_mentions = rows;
                   const QSet<QString> handled =
                       hms::handledIDs(self->m_defaults.stringValue(hms::kHandledKey).value_or(QString()));
                   self->m_defaults.setValue(hms::kHandledKey, hms::joinHandled(hms::pruned(handled, rows)));
                   self->buildMentions();
                 },
                 [self](QHash<QUuid, QString> names) {
                   if (!self) return;
                   self->m_authorNames = names;
                   self->buildMentions();
                 });
}

QList<hms::MentionRow> HomePage::openMentions() const {
  return hms::openMentions(m_mentions, hms::handledIDs(m_defaults.stringValue(hms::kHandledKey).value_or(QString())));
}

QString HomePage::authorName(const hms::MentionRow &row) const {
  if (row.author_id && m_authorNames.contains(*row.author_id)) return m_authorNames.value(*row.author_id);
  return qvtr("某成员");
}

void HomePage::openMention(const hms::MentionRow &row) {
  QSet<QString> handled = hms::handledIDs(m_defaults.stringValue(hms::kHandledKey).value_or(QString()));
  handled.insert(hms::idText(row.comment_id));
  m_defaults.setValue(hms::kHandledKey, hms::joinHandled(handled));
  buildMentions();
  if (m_inputs.onOpenMention) m_inputs.onOpenMention(row.project_id, row.shot_id);
}

QString HomePage::greetingLine() const { return m_greeting; }
QString HomePage::dateLine() const { return m_date; }
bool HomePage::showsEmptyState() const { return m_empty; }
QStringList HomePage::recentProjectNames() const { return m_recent; }
QString HomePage::continueProjectName() const { return m_continue; }
QAbstractButton *HomePage::newProjectButton() const { return m_newButton; }
QAbstractButton *HomePage::continueButton() const { return m_continueButton; }

QList<QAbstractButton *> HomePage::dayRows() const {
  QList<QAbstractButton *> out;
  for (const auto &row : m_dayRows)
    if (row) out.append(row);
  return out;
}

QList<QAbstractButton *> HomePage::mentionRows() const {
  QList<QAbstractButton *> out;
  for (const auto &row : m_mentionRows)
    if (row) out.append(row);
  return out;
}

void HomePage::buildMentions() {
  if (!m_mentionPanel) return;
  auto *column = static_cast<QVBoxLayout *>(m_mentionPanel->layout());
  while (column->count() > 2) {  // the heading and the space under it stay
    QLayoutItem *item = column->takeAt(2);
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  m_mentionRows.clear();
  const QList<hms::MentionRow> open = openMentions();
  if (open.isEmpty()) {
    column->addWidget(emptyText(qvtr("暂时没有人 @ 你"), m_mentionPanel));
  } else {
    for (int i = 0; i < qMin<int>(hms::kShownLimit, int(open.size())); ++i) {
      if (i > 0) {
        column->addWidget(new PanelRule(QStringLiteral("mentionDivider"), 17, m_mentionPanel));
      }
      auto *row = new MentionRowButton(open.at(i), authorName(open.at(i)), m_mentionPanel);
      const hms::MentionRow mention = open.at(i);
      connect(row, &QAbstractButton::clicked, this, [this, mention] { openMention(mention); });
      m_mentionRows.append(row);
      column->addWidget(row);
    }
  }
  column->addStretch(1);
}

HomePage::Shown HomePage::readShown() const {
  Shown shown;
  shown.projects = m_inputs.projects ? m_inputs.projects() : QList<Project *>();
  shown.snapshots = HomeLogic::snapshots(shown.projects);
  const QDateTime now = QDateTime::currentDateTime();
  shown.greeting = qvtr("%@ 👋", HomeLogic::greetingText(now.time().hour()));
  shown.date = qvtr("%@ · %lld 个进行中的项目", HomeLogic::todayText(now), qint64(shown.projects.size()));
  if (!shown.snapshots.isEmpty()) {
    shown.upcoming = HomeLogic::upcomingShootDays(m_context, now);
    for (ShootDay *day : std::as_const(shown.upcoming)) {
      const Project *project = day->project();
      shown.days.append({day, day->persistentID(), project && project->isLive() ? project->name() : QString(),
                         day->locationName().value_or(QString()), day->date().toString(Qt::ISODateWithMs),
                         day->callTime() ? day->callTime()->toString(Qt::ISODateWithMs) : QString()});
    }
  }
  return shown;
}

void HomePage::rebuild() { build(readShown()); }

void HomePage::rebuildIfChanged() {
  Shown shown = readShown();
  if (m_body && shown == m_shown) return;  // a store change that leaves the page as it is
  build(std::move(shown));
}

void HomePage::build(Shown shown) {
  // The card before, alive until the deferred delete, hands on what it shows.
  QPointer<QWidget> previousCard = m_body ? m_body->findChild<QWidget *>(QStringLiteral("continueCard")) : nullptr;
  if (m_body) {
    m_body->hide();
    m_body->deleteLater();
  }
  m_mentionPanel = nullptr;
  m_dayRows.clear();
  m_body = new QWidget(m_column->parentWidget());
  m_column->addWidget(m_body);
  auto *column = new QVBoxLayout(m_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  m_shown = std::move(shown);
  const QList<Project *> &projects = m_shown.projects;
  const QList<ProjectCardSnapshot> &snapshots = m_shown.snapshots;
  const bool hasProjects = !snapshots.isEmpty();
  m_empty = !hasProjects;

  // Header.
  auto *header = new QHBoxLayout;
  header->setSpacing(16);
  auto *greeting = new QVBoxLayout;
  greeting->setSpacing(6);
  m_greeting = m_shown.greeting;
  m_date = m_shown.date;
  greeting->addWidget(new KitLabel(m_greeting, qvFont(20, QFont::DemiBold, -0.5), Role::textPrimary, m_body));
  greeting->addWidget(new KitLabel(m_date, qvFont(13), Role::textTertiary, m_body));
  header->addLayout(greeting, 1);
  m_newButton = nullptr;
  if (hasProjects && m_inputs.onNewProject) {
    auto *button = makeNewProjectButton(m_body, 18, 34, 13, -0.1);
    button->setToolTip(qvtr("新建项目（⌘N）"));
    connect(button, &QAbstractButton::clicked, this, [this] { m_inputs.onNewProject(); });
    header->addWidget(button, 0, Qt::AlignVCenter);
    m_newButton = button;
  }
  column->addLayout(header);
  column->addSpacing(32);

  m_recent.clear();
  m_continue.clear();
  m_continueButton = nullptr;
  if (hasProjects) {
    const ProjectCardSnapshot &first = snapshots.first();
    m_continue = first.name;
    column->addLayout(sectionHeader(qvtr("继续上次"), nullptr, m_body));
    column->addSpacing(14);
    auto *card = new ContinueCard(first, m_body);
    card->followFrom(dynamic_cast<const ContinueCard *>(previousCard.data()));
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(16, 16, 16, 16);
    cardRow->addStretch(1);
    ButtonLabel go;
    go.text = qvtr("继续");
    go.symbol = QStringLiteral("arrow.right");
    go.symbolPt = 13;
    go.symbolTrailing = true;
    go.spacing = 6;
    go.font = qvFont(14, QFont::Medium, -0.2);
    go.color = Role::onAccent;
    go.paddingH = 20;
    go.height = 36;
    auto *goButton = new PrimaryButton(go, card);
    goButton->setAccessibleName(go.text);
    const QUuid firstID = first.id;
    connect(goButton, &QAbstractButton::clicked, this, [this, firstID] {
      Project *p = HomeLogic::projectWithID(m_inputs.projects(), firstID);
      if (p && m_inputs.onOpen) m_inputs.onOpen(p);
    });
    ContextMenuController::attach(card, [this, firstID]() -> QList<MenuEntry> {
      Project *p = HomeLogic::projectWithID(m_inputs.projects(), firstID);
      return p && m_inputs.projectMenu ? m_inputs.projectMenu(p) : QList<MenuEntry>();
    });
    cardRow->addWidget(goButton, 0, Qt::AlignVCenter);
    m_continueButton = goButton;
    column->addWidget(card);
    column->addSpacing(22);

    // Panels.
    auto *panels = new QHBoxLayout;
    panels->setSpacing(16);
    auto *days = new HomePanel(m_body);
    auto *daysColumn = new QVBoxLayout(days);
    daysColumn->setContentsMargins(18, 16, 18, 16);
    daysColumn->setSpacing(12);
    daysColumn->addWidget(panelTitle(qvtr("即将拍摄"), days));
    const QList<ShootDay *> &upcoming = m_shown.upcoming;
    if (upcoming.isEmpty()) {
      daysColumn->addWidget(emptyText(qvtr("暂无即将拍摄的安排"), days));
    } else {
      auto *scroll = new ContainedScrollArea(days);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidgetResizable(true);
      scroll->setFixedHeight(170);
      scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      scroll->viewport()->setAutoFillBackground(false);
      auto *list = new QWidget(scroll);
      list->setAutoFillBackground(false);
      auto *listColumn = new QVBoxLayout(list);
      listColumn->setContentsMargins(0, 0, 12, 0);
      listColumn->setSpacing(10);
      for (ShootDay *day : upcoming) {
        if (day != upcoming.first()) listColumn->addWidget(new PanelRule(QStringLiteral("dayDivider"), 1, list));
        auto *row = new DayRow(day, list);
        QPointer<ShootDay> held(day);
        connect(row, &QAbstractButton::clicked, this, [this, held] {
          if (!held || !held->isLive()) return;
          Project *p = held->project();
          if (p && p->isLive() && m_inputs.onOpen) m_inputs.onOpen(p);
        });
        m_dayRows.append(row);
        listColumn->addWidget(row);
      }
      listColumn->addStretch(1);
      scroll->setWidget(list);
      list->setAutoFillBackground(false);  // setWidget turned it on
      daysColumn->addWidget(scroll);
    }
    daysColumn->addStretch(1);
    panels->addWidget(days, 1);

    m_mentionPanel = new HomePanel(m_body);
    auto *mentionColumn = new QVBoxLayout(m_mentionPanel);
    mentionColumn->setContentsMargins(18, 16, 18, 16);
    mentionColumn->setSpacing(0);
    mentionColumn->addWidget(panelTitle(qvtr("待处理 · 有人 @ 你"), m_mentionPanel));
    mentionColumn->addSpacing(12);
    buildMentions();
    panels->addWidget(m_mentionPanel, 1);
    column->addLayout(panels);
    column->addSpacing(28);

    ButtonLabel all;
    all.text = qvtr("查看全部");
    all.font = qvFont(13, QFont::Medium);
    all.color = Role::textSecondary;
    all.paddingH = 9;
    all.height = QFontMetrics(all.font).height() + 8;  // 4 above and below the text
    auto *viewAll = new GhostButton(all, false, false, m_body);
    viewAll->setAccessibleName(all.text);
    connect(viewAll, &QAbstractButton::clicked, this, [this] {
      if (m_inputs.onViewAll) m_inputs.onViewAll();
    });
    column->addLayout(sectionHeader(qvtr("最近项目"), viewAll, m_body));
    column->addSpacing(14);
    auto *grid = new HomeGrid(m_body);
    for (int i = 0; i < qMin<int>(HomeLogic::kRecentLimit, int(snapshots.size())); ++i) {
      Project *p = HomeLogic::projectWithID(projects, snapshots.at(i).id);
      m_recent.append(snapshots.at(i).name);
      auto *card = new ProjectCard(p, m_inputs.onOpen, m_inputs.projectMenu, grid);
      card->setLook(ProjectCard::Look::home);
      grid->items.append(card);
    }
    column->addWidget(grid);
  } else {
    auto *empty = new QVBoxLayout;
    empty->setSpacing(16);
    empty->setContentsMargins(0, 72, 0, 32);
    const QPixmap cat = authImage(QStringLiteral("cat-photo"));
    if (!cat.isNull()) {
      auto *picture = new QLabel(m_body);
      picture->setObjectName(QStringLiteral("homeEmptyPicture"));
      const qreal ratio = m_body->devicePixelRatioF();
      QPixmap fitted = cat.scaled(QSize(kEmptyPicture, kEmptyPicture) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      fitted.setDevicePixelRatio(ratio);
      picture->setPixmap(fitted);
      picture->setAlignment(Qt::AlignCenter);
      picture->setFixedHeight(kEmptyPicture);
      empty->addWidget(picture);
    }
    auto *title = new KitLabel(qvtr("还没有项目"), qvFont(15), Role::textTertiary, m_body);
    auto *hint = new KitLabel(m_inputs.onNewProject ? qvtr("新建你的第一个项目，马上开始拆分镜。")
                                                    : qvtr("前往项目库，新建你的第一个项目。"),
                              qvFont(13), Role::textTertiary, m_body);
    title->setAlignment(Qt::AlignCenter);
    hint->setAlignment(Qt::AlignCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(10);
    texts->addWidget(title);
    texts->addWidget(hint);
    empty->addLayout(texts);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    if (m_inputs.onNewProject) {
      auto *button = makeNewProjectButton(m_body, 20, 38, 14, 0);
      connect(button, &QAbstractButton::clicked, this, [this] { m_inputs.onNewProject(); });
      buttons->addWidget(button);
      m_newButton = button;
    }
    ButtonLabel library;
    library.text = qvtr("前往项目库");
    library.font = qvFont(14, QFont::Medium);
    library.height = 38;
    QAbstractButton *toLibrary = nullptr;
    if (m_inputs.onNewProject) {
      library.color = Role::textSecondary;
      library.paddingH = 14;
      toLibrary = new GhostButton(library, false, false, m_body);
    } else {
      library.color = Role::onAccent;
      library.paddingH = 22;
      toLibrary = new PrimaryButton(library, m_body);
    }
    toLibrary->setAccessibleName(library.text);
    connect(toLibrary, &QAbstractButton::clicked, this, [this] {
      if (m_inputs.onViewAll) m_inputs.onViewAll();
    });
    buttons->addWidget(toLibrary);
    buttons->addStretch(1);
    empty->addSpacing(4);
    empty->addLayout(buttons);
    column->addLayout(empty);
  }
  column->addStretch(1);
  m_body->show();
}
