#include "schedule/ScheduleView.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "schedule/DayScheduleView.h"
#include "schedule/SceneMinutesEditor.h"
#include "schedule/ScenePlanSync.h"
#include "schedule/SceneSection.h"
#include "schedule/ScheduleFormat.h"
#include "schedule/ScheduleShotRow.h"
#include "schedule/ScheduleSummaryCard.h"
#include "ui/ModalFocusScope.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/OverlayScrollers.h"
#include "ui/PopoverAttachment.h"
#include "ui/SettingsSegmented.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The reshoot card: header with the count, then one row per shot to reshoot.
class ScheduleReshootCard final : public QWidget {
public:
  ScheduleReshootCard(qsizetype count, QWidget *parent) : QWidget(parent), m_count(count) {}

protected:
  void paintEvent(QPaintEvent *) override {
    using namespace ThemeColors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(rect());
    KitPaint::fillRounded(p, card, ScheduleStyle::cardRadius, color(Role::surface));
    const int h = ScheduleStyle::headerHeight;
    qreal x = ScheduleStyle::cardPaddingH;
    Symbols::draw(p, QRectF(x, (h - 13) / 2.0, 13, 13), QStringLiteral("arrow.counterclockwise"), 13,
                  ScheduleStyle::reshootColor());
    x += 13 + 8;
    const QFont title = qvFont(15, QFont::DemiBold, -0.3);
    p.setFont(title);
    p.setPen(color(Role::textPrimary));
    p.drawText(QRectF(x, 0, 200, h), Qt::AlignLeft | Qt::AlignVCenter, qvtr("补拍清单"));
    p.setFont(qvFont(13, QFont::Medium));
    p.setPen(color(Role::textTertiary));
    p.drawText(QRectF(0, 0, width() - ScheduleStyle::cardPaddingH, h), Qt::AlignRight | Qt::AlignVCenter,
               qvtr("%lld 个镜头需重拍", qint64(m_count)));
    p.fillRect(QRectF(0, h, width(), 1), color(Role::border, 0.6));
    const auto rows = findChildren<ScheduleShotRow *>(QString(), Qt::FindDirectChildrenOnly);
    for (qsizetype i = 1; i < rows.size(); ++i)
      p.fillRect(QRectF(ScheduleStyle::cardPaddingH, rows[i]->geometry().top() - 1, width() - ScheduleStyle::cardPaddingH, 1),
                 color(Role::border, 0.45));
    KitPaint::strokeInside(p, card, ScheduleStyle::cardRadius, 1, ScheduleStyle::cardBorder());
  }

private:
  qsizetype m_count;
};

QCoro::Task<> runPull(QPointer<ScheduleView> view, QUuid projectID, Preferences *prefs, BackendClient *client,
                      std::function<void(const ScenePlanSync::Plan &)> apply) {
  QCoro::Task<std::optional<ScenePlanSync::Plan>> pull = ScenePlanSync::pullPlan(projectID, *prefs, *client);
  const std::optional<ScenePlanSync::Plan> plan = co_await pull;
  if (view && plan) apply(*plan);
}

}  // namespace

ScheduleView::ScheduleView(Inputs inputs, QWidget *parent) : QWidget(parent), m_in(std::move(inputs)) {
  if (!m_in.collapsed) m_in.collapsed = std::make_shared<QSet<QString>>();
  if (!m_in.prefs) m_in.prefs = &Preferences::standard();
  if (!m_in.client) m_in.client = &backendClient();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_scroll = new QScrollArea(this);
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the days and rows
  OverlayScrollers::apply(m_scroll);
  m_scroll->setAutoFillBackground(true);
  QPalette pal = m_scroll->palette();
  pal.setColor(QPalette::Window, ThemeColors::windowBackground());
  m_scroll->setPalette(pal);
  m_scroll->viewport()->setAutoFillBackground(true);
  m_scroll->viewport()->setPalette(pal);
  layout->addWidget(m_scroll);
  if (m_in.context)
    connect(m_in.context, &ModelContext::objectsChanged, this, [this] { scheduleRebuild(); });
  // The backend merged this machine's reorder with other members' changes: shown as stored.
  connect(&AppBus::instance(), &AppBus::posted, this, [this](const QString &name, const QVariant &object) {
    if (name != QLatin1String(ScenePlanSync::kSceneOrderMerged) || !m_in.project ||
        object.toUuid() != m_in.project->remoteID())
      return;
    m_sceneOrder = ShootingScheduleGroup::savedSceneOrder(m_in.project->remoteID(), *m_in.prefs);
    scheduleRebuild();
  });
  if (m_in.project) {
    m_sceneOrder = ShootingScheduleGroup::savedSceneOrder(m_in.project->remoteID(), *m_in.prefs);
    m_minutes = ScenePlanSync::cachedMinutes(m_in.project->remoteID(), *m_in.prefs);
  }
  rebuild();
}

ScheduleView::~ScheduleView() = default;

ScheduleView::Groups ScheduleView::sceneGroups() const {
  if (!m_in.project) return {};
  const std::optional<QStringList> order = m_sceneOrder.isEmpty() ? std::nullopt : std::optional<QStringList>(m_sceneOrder);
  return ScheduleGrouping::sceneGroups(m_in.project->orderedShots(), order);
}

bool ScheduleView::byDay() const { return m_in.prefs->boolValue(QString::fromLatin1(kByDayKey)).value_or(false); }

void ScheduleView::setByDay(bool byDay) {
  m_in.prefs->setValue(QString::fromLatin1(kByDayKey), byDay);
  m_dayPullDue = m_dayPullDue || byDay;
  rebuild();
}

void ScheduleView::toggleSortMode() {
  if (!m_in.canEdit) {
    if (m_in.onDenied) m_in.onDenied();
    return;
  }
  m_sortMode = !m_sortMode;
  rebuild();
}

void ScheduleView::toggleCollapsed(const QString &key) {
  if (m_in.collapsed->contains(key)) m_in.collapsed->remove(key);
  else m_in.collapsed->insert(key);
  rebuild();
}

void ScheduleView::moveScene(const QString &dragged, const QString &target) {
  if (!m_in.project) return;
  QStringList keys;
  for (const auto &g : sceneGroups()) keys.append(g.group.id);
  const auto moved = ScheduleFormat::movedScene(keys, dragged, target);
  if (!moved) return;
  m_sceneOrder = *moved;
  ShootingScheduleGroup::saveSceneOrder(m_sceneOrder, m_in.project->remoteID(), *m_in.prefs);
  ScenePlanSync::queueSceneOrder(m_sceneOrder, m_in.project->remoteID(), *m_in.prefs, *m_in.client);
  rebuild();
}

void ScheduleView::openEstimate(const QString &key) {
  if (!m_in.canEdit) {
    if (m_in.onDenied) m_in.onDenied();
    return;
  }
  m_estimateFor = key;
  updatePopover();
}

void ScheduleView::closeEstimate() {
  m_estimateFor.reset();
  updatePopover();
}

void ScheduleView::setMinutes(std::optional<qint64> minutes, const QString &key) {
  if (!m_in.project) return;
  if (minutes) m_minutes.insert(key, *minutes);
  else m_minutes.remove(key);
  ScenePlanSync::setSceneMinutes(minutes, key, m_in.project->remoteID(), *m_in.prefs, *m_in.client);
  updateMinutesViews();
}

void ScheduleView::clearMinutes(const QString &key) {
  setMinutes(std::nullopt, key);
  closeEstimate();
}

QList<SceneSection *> ScheduleView::sections() const {
  if (!m_content) return {};
  return m_content->findChildren<SceneSection *>();
}

SceneSection *ScheduleView::section(const QString &key) const {
  for (SceneSection *s : sections())
    if (s->key() == key) return s;
  return nullptr;
}

SceneMinutesEditor *ScheduleView::minutesEditor() const {
  if (!m_popover || !m_popover->isPresented()) return nullptr;
  return qobject_cast<SceneMinutesEditor *>(m_popover->controller()->content());
}

QString ScheduleView::listTitle() const { return m_title ? m_title->text() : QString(); }

void ScheduleView::updateMinutesViews() {
  for (SceneSection *s : sections()) s->setMinutes(m_minutes.contains(s->key()) ? std::optional<qint64>(m_minutes.value(s->key())) : std::nullopt);
  if (m_summary) {
    QStringList keys;
    for (const auto &g : sceneGroups()) keys.append(g.group.id);
    m_summary->setPlan(m_minutes, keys);
  }
  if (m_days) m_days->setMinutes(m_minutes);
  if (SceneMinutesEditor *editor = minutesEditor()) {
    editor->setValue(m_estimateFor && m_minutes.contains(*m_estimateFor) ? std::optional<qint64>(m_minutes.value(*m_estimateFor))
                                                                         : std::nullopt);
    m_popover->controller()->refit();
  }
}

void ScheduleView::updatePopover() {
  for (SceneSection *s : sections()) s->setEstimateOpen(m_estimateFor && *m_estimateFor == s->key());
  SceneSection *target = m_estimateFor ? section(*m_estimateFor) : nullptr;
  if (m_popover) {
    m_popover->onPresentedChanged = nullptr;
    m_popover->setPresented(false);
    m_popover.reset();
  }
  if (!target || byDay()) return;
  const QString key = target->key();
  qint64 shotCount = 0;
  for (const auto &g : sceneGroups())
    if (g.group.id == key) shotCount = g.group.shotNumbers.size();
  m_popover = std::make_unique<PopoverAttachment>(
      target->minutesChip(), PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::trailing,
      [this, key, shotCount]() -> QWidget * {
        auto *editor = new SceneMinutesEditor(
            m_minutes.contains(key) ? std::optional<qint64>(m_minutes.value(key)) : std::nullopt, shotCount);
        editor->onSet = [this, key](std::optional<qint64> value) { setMinutes(value, key); };
        editor->onClear = [this, key] { QTimer::singleShot(0, this, [this, key] { clearMinutes(key); }); };
        return editor;
      });
  m_popover->onPresentedChanged = [this](bool presented) {
    if (!presented) QTimer::singleShot(0, this, [this] { closeEstimate(); });
  };
  m_popover->setPresented(true);
}

void ScheduleView::scheduleRebuild() {
  // A hidden page catches up when it appears (loadPlan rebuilds).
  if (!isVisible()) return;
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QTimer::singleShot(0, this, [this] {
    if (m_rebuildQueued) rebuild();
  });
}

void ScheduleView::rebuild() {
  m_rebuildQueued = false;
  const int scrollY = m_scroll->verticalScrollBar()->value();
  if (m_popover) {
    m_popover->onPresentedChanged = nullptr;
    m_popover->setPresented(false);
    m_popover.reset();
  }
  // A drag in the day schedule keeps its widgets; that view rebuilds itself when it ends.
  if (m_days && m_days->drag()) {
    m_days->rebuild();
    return;
  }
  // The keys stay on the same control of the new content (the view switch, a scene's button).
  const ModalFocusScope::Spot spot = ModalFocusScope::spotOf(m_content);
  if (m_content) {
    m_scroll->takeWidget();
    m_content->hide();
    m_content->deleteLater();
  }
  m_content = new QWidget;
  m_content->setAutoFillBackground(false);
  auto *row = new QHBoxLayout(m_content);
  row->setContentsMargins(ScheduleStyle::columnPaddingH, ScheduleStyle::columnPaddingTop, ScheduleStyle::columnPaddingH,
                          ScheduleStyle::columnPaddingBottom);
  auto *columnHost = new QWidget(m_content);
  columnHost->setMaximumWidth(ScheduleStyle::columnMaxWidth);
  m_column = new QVBoxLayout(columnHost);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  row->addStretch(0);
  row->addWidget(columnHost, 1);
  row->addStretch(0);
  const QPointer<ScheduleSummaryCard> previousSummary = m_summary;  // alive until the deferred delete
  m_summary = nullptr;
  m_reshoot = nullptr;
  m_empty = nullptr;
  m_days = nullptr;
  m_sortButton = nullptr;
  m_switch = nullptr;
  m_title = nullptr;

  const Groups groups = sceneGroups();
  if (groups.isEmpty()) {
    m_empty = buildEmpty();
    m_column->addSpacing(180);
    m_column->addWidget(m_empty);
    m_column->addStretch(1);
  } else {
    const QList<Shot *> shots = m_in.project->orderedShots();
    m_summary = new ScheduleSummaryCard(m_in.project, m_in.canStatus, columnHost);
    QStringList keys;
    for (const auto &g : groups) keys.append(g.group.id);
    m_summary->setPlan(m_minutes, keys);
    m_summary->followFrom(previousSummary);
    m_column->addWidget(m_summary);
    m_column->addSpacing(ScheduleStyle::sectionGap);
    if (QWidget *reshoot = buildReshoot(shots)) {
      m_reshoot = reshoot;
      m_column->addWidget(reshoot);
      m_column->addSpacing(ScheduleStyle::sectionGap);
    }
    m_column->addWidget(buildHeader(groups.size()));
    m_column->addSpacing(ScheduleStyle::cardGap);
    if (byDay()) {
      DayScheduleView::Inputs in;
      in.project = m_in.project;
      in.context = m_in.context;
      in.minutes = m_minutes;
      in.canEdit = m_in.canEdit;
      in.demoMode = m_in.demoMode;
      in.onDenied = m_in.onDenied;
      in.onOpenDay = m_in.onOpenDay;
      in.client = m_in.client;
      in.pullWhenShown = m_dayPullDue;
      in.landing = m_landing;
      m_dayPullDue = false;
      m_days = new DayScheduleView(in, columnHost);
      m_column->addWidget(m_days);
    } else {
      const double aspect = ScheduleFormat::frameAspect(m_in.project->orientationRawValue());
      for (qsizetype i = 0; i < groups.size(); ++i) {
        const auto &g = groups[i];
        SceneSection::Inputs in;
        in.group = g.group;
        in.shots = g.items;
        in.aspect = aspect;
        in.sortMode = m_sortMode;
        in.expanded = !m_in.collapsed->contains(g.group.id);
        if (m_minutes.contains(g.group.id)) in.minutes = m_minutes.value(g.group.id);
        in.estimateOpen = m_estimateFor && *m_estimateFor == g.group.id;
        in.thumbnails = m_in.thumbnails;
        SceneSection::Callbacks cb;
        cb.toggleCollapsed = [this](const QString &key) { QTimer::singleShot(0, this, [this, key] { toggleCollapsed(key); }); };
        cb.openEstimate = [this](const QString &key) { openEstimate(key); };
        cb.openShot = m_in.onOpenShot;
        cb.dragEntered = [this](const QString &key) {
          m_dropTarget = key;
          for (SceneSection *s : sections()) s->setDropHighlight(s->key() == key);
        };
        cb.dragLeft = [this](const QString &key) {
          if (m_dropTarget == key) m_dropTarget.reset();
          for (SceneSection *s : sections()) s->setDropHighlight(m_dropTarget && s->key() == *m_dropTarget);
        };
        cb.dropped = [this](const QString &dropped, const QString &key) {
          m_dropTarget.reset();
          for (SceneSection *s : sections()) s->setDropHighlight(false);
          QTimer::singleShot(0, this, [this, dropped, key] { moveScene(dropped, key); });
        };
        auto *section = new SceneSection(in, cb, columnHost);
        if (i > 0) m_column->addSpacing(ScheduleStyle::cardGap);
        m_column->addWidget(section);
      }
    }
    m_column->addStretch(1);
  }
  m_scroll->setWidget(m_content);
  m_content->show();
  ModalFocusScope::restoreSpot(m_content, spot);
  QTimer::singleShot(0, this, [this, scrollY] { m_scroll->verticalScrollBar()->setValue(scrollY); });
  if (m_estimateFor) QTimer::singleShot(0, this, [this] { updatePopover(); });
}

QWidget *ScheduleView::buildEmpty() {
  auto *box = new QWidget;
  auto *col = new QVBoxLayout(box);
  col->setSpacing(14);
  // Full-width rows with centred text: a wrapped hint gets the height its lines need.
  auto *icon = new QLabel(box);
  icon->setPixmap(Symbols::pixmap(QStringLiteral("calendar"), 34, ThemeColors::textTertiary(), devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  col->addWidget(icon);
  auto *title = new KitLabel(qvtr("还没有镜头"), qvFont(15, QFont::DemiBold), ThemeColors::Role::textPrimary, box);
  title->setAlignment(Qt::AlignCenter);
  col->addWidget(title);
  auto *hint = new KitLabel(qvtr("到「表格」里加镜头并填写拍摄场景，这里会自动按场景生成计划。"), qvFont(13),
                            ThemeColors::Role::textTertiary, box);
  hint->setAlignment(Qt::AlignCenter);
  hint->setWordWrap(true);
  col->addWidget(hint);
  return box;
}

QWidget *ScheduleView::buildReshoot(const QList<Shot *> &shots) {
  QList<Shot *> reshoot;
  for (Shot *shot : shots)
    if (shot->status() == ShotStatus::reshoot) reshoot.append(shot);
  if (reshoot.isEmpty()) return nullptr;
  auto *card = new ScheduleReshootCard(reshoot.size(), nullptr);
  auto *col = new QVBoxLayout(card);
  col->setContentsMargins(0, ScheduleStyle::headerHeight + 1, 0, 0);
  col->setSpacing(0);
  const double aspect = ScheduleFormat::frameAspect(m_in.project->orientationRawValue());
  for (qsizetype i = 0; i < reshoot.size(); ++i) {
    if (i > 0) col->addSpacing(1);
    col->addWidget(new ScheduleShotRow(reshoot[i], aspect, false, ScheduleFormat::shotDurationText(reshoot[i]->durationSec()),
                                       m_in.onOpenShot, m_in.thumbnails, card));
  }
  col->addSpacing(ScheduleStyle::bottomSpace);
  return card;
}

QWidget *ScheduleView::buildHeader(qsizetype sceneCount) {
  auto *bar = new QWidget;
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  const bool days = byDay();
  m_switch = new SettingsSegmented({{QVariant(false), qvtr("按场景")}, {QVariant(true), qvtr("按拍摄日")}}, QVariant(days), bar);
  m_switch->setAccessibleName(qvtr("排期视图"));
  m_switch->onSelectionChanged = [this](const QVariant &value) {
    const bool v = value.toBool();
    QTimer::singleShot(0, this, [this, v] { setByDay(v); });
  };
  row->addWidget(m_switch);
  const QString title = days ? qvtr("%lld 个拍摄日", qint64(m_in.project->shootDays().size()))
                             : qvtr("场景列表 · %lld 个场景", qint64(sceneCount));
  m_title = new KitLabel(title, qvFont(12, QFont::Medium, 0.5), ThemeColors::Role::textTertiary, bar);
  row->addWidget(m_title);
  row->addStretch(1);
  if (!days) {
    ButtonLabel l;
    l.text = m_sortMode ? qvtr("完成") : qvtr("排序");
    l.symbol = m_sortMode ? QStringLiteral("checkmark") : QStringLiteral("arrow.up.arrow.down");
    l.symbolPt = 12;
    l.font = qvFont(13, QFont::Medium);
    l.color = m_sortMode ? ThemeColors::Role::textPrimary : ThemeColors::Role::textSecondary;
    l.paddingH = 11;
    l.height = 28;
    m_sortButton = new GhostButton(l, m_sortMode, false, bar);
    connect(m_sortButton, &QAbstractButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { toggleSortMode(); }); });
    row->addWidget(m_sortButton);
  }
  return bar;
}

void ScheduleView::loadPlan() {
  if (!m_in.project) return;
  const QUuid projectID = m_in.project->remoteID();
  m_sceneOrder = ShootingScheduleGroup::savedSceneOrder(projectID, *m_in.prefs);
  m_minutes = ScenePlanSync::cachedMinutes(projectID, *m_in.prefs);
  m_dayPullDue = true;
  rebuild();
  restoreScroll();
  const quint64 generation = ++m_pullGeneration;
  QPointer<ScheduleView> self(this);
  runPull(self, projectID, m_in.prefs, m_in.client, [self, generation](const ScenePlanSync::Plan &plan) {
    if (!self || self->m_pullGeneration != generation) return;
    self->m_sceneOrder = plan.order;
    self->m_minutes = plan.minutes;
    self->rebuild();
  });
}

void ScheduleView::setScrollToShotID(const std::optional<QUuid> &shotID) {
  m_in.scrollToShotID = shotID;
  restoreScroll();
}

void ScheduleView::restoreScroll() {
  if (!m_in.scrollToShotID) return;
  const QString name = m_in.scrollToShotID->toString(QUuid::WithoutBraces).toUpper();
  QTimer::singleShot(0, this, [this, name] {
    if (m_content) {
      for (SceneSection *s : sections()) {
        auto *row = s->findChild<ScheduleShotRow *>(name);
        if (!row) continue;
        const int centre = row->mapTo(m_content, QPoint(0, row->height() / 2)).y();
        m_scroll->verticalScrollBar()->setValue(centre - m_scroll->viewport()->height() / 2);
      }
    }
    if (m_in.onDidRestoreScroll) m_in.onDidRestoreScroll();
  });
}

void ScheduleView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) loadPlan();
}

void ScheduleView::changeEvent(QEvent *event) {
  // Every text is set when the page is built: a new language builds it again.
  if (event->type() == QEvent::LanguageChange) scheduleRebuild();
  QWidget::changeEvent(event);
}
