// The mode pages: the context each page gets, building and showing a page, the empty pages, the
// docked or floating script companion beside the table, and the toolbar that follows the page.
#include "shots/ShotArea.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "shots/ShotAreaStyle.h"
#include "shots/ShotAreaTableHost.h"
#include "shots/ShotAreaToolbar.h"
#include "shots/ShotColumnsPicker.h"
#include "shots/ShotFilterPanel.h"
#include "sync/ShotSync.h"
#include "ui/Fonts.h"
#include "ui/Motion.h"
#include "ui/PopoverController.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The docked companion's column: as it takes or gives its width beside the table, the panel inside
// keeps its own width and slides in from (or out to) the column's left edge, clipped by it.
class CompanionColumn final : public QWidget {
public:
  CompanionColumn(QWidget *panel, int width, QWidget *parent) : QWidget(parent), m_panel(panel) {
    setObjectName(QStringLiteral("companion-column"));
    panel->setParent(this);
    setPanelWidth(width);
  }
  void setPanelWidth(int width) {
    m_width = width;
    if (m_panel) m_panel->setGeometry(m_panel->x(), 0, m_width, height());
  }

protected:
  void resizeEvent(QResizeEvent *event) override {
    QWidget::resizeEvent(event);
    setPanelWidth(m_width);
  }

private:
  QPointer<QWidget> m_panel;
  int m_width = 0;
};

constexpr auto kCompanionFrameKey = "mac.scriptCompanion.floatFrame";

}  // namespace

// --- Pages and overlays ---------------------------------------------------------------------------

ShotAreaPageContext ShotArea::pageContext() {
  ShotAreaPageContext c;
  c.project = m_inputs.project;
  {
    QPointer<ShotArea> area(this);
    c.selectedShot = [area]() -> Shot * {
      return area && area->m_inputs.selectedShot ? area->m_inputs.selectedShot() : nullptr;
    };
    c.setSelectedShot = [area](Shot *shot) {
      if (area && area->m_inputs.setSelectedShot) area->m_inputs.setSelectedShot(shot);
    };
    c.manageMode = [area] { return area && area->m_manage; };
    c.setManageMode = [area](bool on) {
      if (area) area->setManageMode(on);
    };
    if (m_pages.downloadShotCard)
      c.downloadShotCard = [area](Shot *shot) {
        if (area && area->m_pages.downloadShotCard) area->m_pages.downloadShotCard(shot, area->project());
      };
    c.onStateChanged = [area](QObject *receiver, std::function<void()> fn) {
      if (area) QObject::connect(area, &ShotArea::stateChanged, receiver, [fn = std::move(fn)] { fn(); });
    };
  }
  c.context = m_inputs.context;
  c.canEdit = canEdit();
  c.canStatus = canStatus();
  c.demoMode = m_inputs.demoMode;
  QPointer<ShotArea> self(this);
  c.denied = [self] {
    if (self) self->denied();
  };
  c.openShotOnBoard = [self](Shot *shot) {
    if (self) self->openScheduleShotOnBoard(shot);
  };
  c.openCallSheetDay = [self](const QUuid &day) {
    if (self) self->openCallSheetDay(day);
  };
  c.openShotFromScript = [self](Shot *shot) {
    if (self) self->openShotFromScript(shot);
  };
  c.boardFocusShotID = [self]() -> std::optional<QUuid> {
    if (!self) return std::nullopt;
    if (self->m_boardReveal.pending) return self->m_boardReveal.pending->shotID;
    return self->m_scheduleBoardShotID;
  };
  c.boardFocusToken = [self]() -> std::optional<qint64> {
    if (!self || !self->m_boardReveal.pending) return std::nullopt;
    return self->m_boardReveal.pending->token;
  };
  c.canReturnToSchedule = [self] { return self && self->m_scheduleBoardShotID.has_value(); };
  c.returnToSchedule = [self] {
    if (self) self->switchMode(ShotAreaMode::schedule);
  };
  c.scheduleScrollToShotID = [self]() -> std::optional<QUuid> {
    return self ? self->m_scheduleScrollRestoreShotID : std::nullopt;
  };
  c.scheduleDidRestoreScroll = [self] {
    if (self) self->m_scheduleScrollRestoreShotID.reset();
  };
  c.callSheetDayID = [self]() -> std::optional<QUuid> { return self ? self->m_callSheetDayID : std::nullopt; };
  c.setCallSheetDayID = [self](const std::optional<QUuid> &day) {
    if (self) self->m_callSheetDayID = day;
  };
  c.canOpenReview = [self] { return self && self->m_tableHost->canOpenReview(); };
  c.companionFloating = companionFloating();
  c.areaWidth = width();
  c.companionFrame = [self]() -> QString {
    return self ? self->m_inputs.preferences->stringValue(QString::fromLatin1(kCompanionFrameKey)).value_or(QString())
                : QString();
  };
  c.setCompanionFrame = [self](const QString &text) {
    if (self) self->m_inputs.preferences->setValue(QString::fromLatin1(kCompanionFrameKey), text);
  };
  c.openScript = [self] {
    if (self) self->switchMode(ShotAreaMode::script);
  };
  c.openShotFromCompanion = [self](Shot *shot) {
    if (self) self->openShotFromCompanion(shot);
  };
  c.toggleCompanionFloating = [self] {
    if (self) self->toggleCompanionFloating();
  };
  c.closeCompanion = [self] {
    if (self) self->closeScriptCompanion();
  };
  c.activeShotID = [self]() -> std::optional<QUuid> {
    if (!self) return std::nullopt;
    if (self->m_activeTableShotID) return self->m_activeTableShotID;
    Shot *selected = self->m_inputs.selectedShot ? self->m_inputs.selectedShot() : nullptr;
    return selected ? std::optional<QUuid>(selected->remoteID()) : std::nullopt;
  };
  if (canEdit() && m_pages.batchSplitSheet)
    c.batchSplit = [self] {
      if (self) self->openBatchSplit(SplitOrigin::companion);
    };
  if (m_pages.batchSplitSheet)
    c.openBatchSplit = [self] {
      if (self) self->openBatchSplit(SplitOrigin::scriptWorkspace);
    };
  c.scriptShotActions = [self]() -> std::optional<ScriptShotActions> {
    return self ? self->scriptShotActions() : std::nullopt;
  };
  c.openComments = m_inputs.openComments;
  c.shots = [self] { return self ? self->visibleShots() : QList<Shot *>{}; };
  c.boardFields = [self] { return self ? self->columnLayout().boardFields() : QList<ShotColumn>{}; };
  return c;
}

void ShotArea::openScheduleShotOnBoard(Shot *shot) {
  if (!shot) return;
  // The board shows the shot as the one opened from the schedule: under the default filter and
  // sort, with nothing selected and no other reveal pending.
  setFilter(ShotFilterState{});
  if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(nullptr);
  m_scheduleScrollRestoreShotID.reset();
  m_boardReveal.clear();
  m_scheduleBoardShotID = shot->remoteID();
  if (m_inputs.setMode)
    m_inputs.setMode(ShotAreaMode::board);
  else
    m_localMode = ShotAreaMode::board;
  modeChanged();
}

void ShotArea::openCallSheetDay(const QUuid &dayID) {
  m_callSheetDayID = dayID;
  switchMode(ShotAreaMode::callsheet);
}

QWidget *ShotArea::emptyPage(const QString &text) {
  auto *page = new QWidget(m_stack);
  auto *layout = new QVBoxLayout(page);
  auto *label = new QLabel(text, page);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(qvFont(14, QFont::Medium));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ThemeColors::textTertiary());
  label->setPalette(pal);
  layout->addWidget(label);
  return page;
}

QWidget *ShotArea::pageFor(ShotAreaMode m) {
  const int key = static_cast<int>(m);
  if (QWidget *existing = m_pageWidgets.value(key)) return existing;
  QWidget *page = nullptr;
  const ShotAreaPageContext context = pageContext();
  switch (m) {
    case ShotAreaMode::table: {
      page = new QWidget(m_stack);
      auto *row = new QHBoxLayout(page);
      row->setContentsMargins(16, 8, 16, 16);
      row->setSpacing(0);
      m_tablePage = m_pages.table ? m_pages.table(*m_tableHost) : nullptr;
      if (!m_tablePage) m_tablePage = emptyPage(qvtr("分镜表稍后可用"));
      m_tablePage->setParent(page);
      row->addWidget(m_tablePage, 1);
      placeCompanion(page, context, ShotAreaStyle::scriptDockCurve);
      break;
    }
    case ShotAreaMode::script: page = m_pages.script ? m_pages.script(context) : nullptr; break;
    case ShotAreaMode::board: page = m_pages.board ? m_pages.board(context) : nullptr; break;
    case ShotAreaMode::schedule: page = m_pages.schedule ? m_pages.schedule(context) : nullptr; break;
    case ShotAreaMode::callsheet: page = m_pages.callSheet ? m_pages.callSheet(context) : nullptr; break;
    case ShotAreaMode::ideaBoard: page = m_pages.ideaBoard ? m_pages.ideaBoard(context) : nullptr; break;
  }
  if (!page) page = emptyPage(qvtr("这个视图稍后可用"));
  page->setParent(m_stack);
  m_stack->addWidget(page);
  m_pageWidgets.insert(key, page);
  return page;
}

void ShotArea::placeCompanion(QWidget *page, const ShotAreaPageContext &context, const MotionCurve &enter) {
  if (!m_pages.scriptCompanion || !scriptCompanionShown()) return;
  m_companion = m_pages.scriptCompanion(context);
  m_companionFloatingShown = companionFloating();
  if (!m_companion) return;
  if (m_companionFloatingShown) {
    // The floating card places itself inside the page and keeps its frame there.
    m_companion->setParent(page);
    m_companion->raise();
  } else {
    // The column takes its width beside the table as the panel moves in from its left edge and
    // fades in.
    const int full = companionWidth(width());
    const bool moving = page->isVisible();
    m_companionColumn = new CompanionColumn(m_companion, full, page);
    static_cast<QBoxLayout *>(page->layout())->insertWidget(0, m_companionColumn);
    Motion::fixedWidth(m_companionColumn, moving ? 0 : full, full, enter);
    m_companion->move(moving ? -full : 0, 0);
    if (moving) {
      m_companion->hide();  // fades in from nothing
      Motion::fade(m_companion, true, enter);
      Motion::move(m_companion, QPoint(0, 0), enter);
      m_companionColumn->show();
    } else {
      m_companion->show();
    }
    return;
  }
  // The floating card grows in from its top-left corner.
  if (page->isVisible()) Motion::growIn(m_companion, ShotAreaStyle::companionScale, QPointF(0, 0), enter);
}

QWidget *ShotArea::currentPage() const { return m_stack->currentWidget(); }
ShotFilterPanel *ShotArea::filterPanel() const { return m_filterPanel; }
ShotColumnsPicker *ShotArea::columnsPicker() const { return m_columnsPicker; }

void ShotArea::syncPage() {
  const ShotAreaMode m = mode();
  const bool companionChanged =
      bool(m_companion) != scriptCompanionShown() || (m_companion && m_companionFloatingShown != companionFloating());
  if (m == ShotAreaMode::table && companionChanged && m_pages.scriptCompanion)
    if (QWidget *page = m_pageWidgets.value(int(m))) {
      // The companion comes, goes, docks or floats beside the table page, which stays as it is
      // (scroll position, active cell, editors).
      // It comes and goes with the show/close ease-out, or the dock/float spring when it only
      // changes form.
      const bool formChange = m_companion && scriptCompanionShown();
      const MotionCurve &curve = formChange ? ShotAreaStyle::companionFloatCurve : ShotAreaStyle::scriptDockCurve;
      if (m_companion) {
        if (m_companionFloatingShown) {
          Motion::shrinkAway(m_companion, ShotAreaStyle::companionScale, QPointF(0, 0), curve);
        } else if (m_companionColumn) {
          // Its picture moves out to the left as the column narrows, and fades.
          if (QWidget *leaving = Motion::narrowAway(m_companionColumn, curve)) Motion::fade(leaving, false, curve);
          m_companionColumn->hide();
          m_companionColumn->deleteLater();
        }
        m_companion->hide();
        m_companion->deleteLater();
        m_companion = nullptr;
        m_companionColumn = nullptr;
      }
      placeCompanion(page, pageContext(), curve);
    }
  m_stack->setCurrentWidget(pageFor(m));
  syncOverlays();
  if (m == ShotAreaMode::table) buildBoardAheadLater();
}

void ShotArea::buildBoardAheadLater() {
  if (m_boardAheadAsked || !m_pages.board || m_pageWidgets.value(int(ShotAreaMode::board))) return;
  m_boardAheadAsked = true;
  constexpr int kIdleMs = 500;
  QTimer::singleShot(kIdleMs, this, [self = QPointer<ShotArea>(this)] {
    if (!self) return;
    self->m_boardAheadAsked = false;
    if (!self->isVisible() || self->mode() != ShotAreaMode::table) return;  // asked again when the table shows
    if (self->firstShotReadRunning()) {
      self->buildBoardAheadLater();
      return;
    }
    if (self->m_pageWidgets.value(int(ShotAreaMode::board))) return;
    QWidget *board = self->pageFor(ShotAreaMode::board);
    self->m_boardAheadAsked = true;  // made: never asked again
    QTimer::singleShot(0, board, [board, size = self->m_stack->size()] {
      if (board->metaObject()->indexOfMethod("buildAhead(QSize)") >= 0)
        QMetaObject::invokeMethod(board, "buildAhead", Q_ARG(QSize, size));
    });
  });
}

void ShotArea::syncToolbar() {
  ShotAreaToolbar::State s;
  s.mode = mode();
  s.scriptShown = scriptCompanionShown();
  s.scriptAvailable = bool(m_pages.scriptCompanion);
  s.filterActive = m_filter.isActive();
  s.filterOpen = m_filterPopover->isOpen();
  s.columnsOpen = m_columnsPopover->isOpen();
  s.manage = m_manage;
  m_toolbar->setState(s);
}

bool ShotArea::firstShotReadRunning() const {
  if (!m_inputs.project) return false;
  const QUuid key = m_inputs.project->remoteID();
  return ShotSync::shotReads().running(key) && ShotSync::shotReads().lastSucceeded(key) == 0;
}

void ShotArea::fitCompanionColumn() {
  if (auto *column = static_cast<CompanionColumn *>(m_companionColumn.data())) {
    column->setFixedWidth(companionWidth(width()));
    column->setPanelWidth(companionWidth(width()));
  }
}
