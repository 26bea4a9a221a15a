#include "board/ShotBoard.h"

#include "board/BoardBars.h"
#include "board/BoardCard.h"
#include "board/BoardScrollArea.h"
#include "board/ShotCardPresenter.h"
#include "backend/BackendClient.h"
#include "collab/ShotCommentSync.h"
#include "editing/ShotEdits.h"
#include "images/ReferenceImageCache.h"
#include "images/ReviewSpaceKey.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "ui/Announcement.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/ViewTrace.h"
#include "ui/MenuEntry.h"
#include "ui/Motion.h"
#include "ui/ShotStatusColor.h"
#include "ui/StatusChipButton.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include "platform/DelayTimer.h"

#include <QTimer>
#include <ranges>
#include <limits>
#include <utility>
#include <QVBoxLayout>

using ThemeColors::Role;

namespace {

constexpr int buildMargin = 400;  // rows this far beyond the visible part are built too
constexpr int marginStep = 150;   // after the first paint the margin grows by this much per turn

// The scrolled content: the window background behind the cards (painted beneath every card that
// paints). It tells of its paints: the board itself may never paint, when the scroll area's view
// covers all of it.
class BoardCanvas final : public QWidget {
public:
  BoardCanvas(QWidget *parent, std::function<void()> painted) : QWidget(parent), m_painted(std::move(painted)) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // fills all it is given: the view's own fill beneath is skipped
  }

protected:
  void paintEvent(QPaintEvent *event) override {
    QPainter p(this);
    KitPaint::fillInBands(p, event->rect(), ThemeColors::windowBackground());
    m_painted();
  }

private:
  std::function<void()> m_painted;
};

// The canvas's width: the view's, short of an overlay scroll bar lying over it (Qt copies a moved
// widget's pixels only while no sibling overlaps it, else it paints the whole view again: with the
// bar showing, as it does while the user scrolls, every step would), and never short of the cards.
// The view's own fill, of the same colour, shows beneath the bar.
int canvasWidth(const QScrollArea &area, int cardsRight) {
  const QScrollBar *bar = area.verticalScrollBar();
  const int overlay = bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar) ? bar->sizeHint().width() : 0;
  return std::max({1, area.viewport()->width() - overlay, cardsRight});
}

}  // namespace

ShotBoard::ShotBoard(ShotBoardInputs inputs, QWidget *parent) : QWidget(parent), m_in(std::move(inputs)) {
  if (!m_in.fetchCommentCounts)
    m_in.fetchCommentCounts = [](QUuid id) { return ShotCommentSync::fetchCommentCounts(id, backendClient()); };
  setAccessibleName(qvtr("故事板"));
  m_cardPresenter = new ShotCardPresenter(this);
  if (m_in.downloadCard) {
    auto download = m_in.downloadCard;
    m_cardPresenter->download = [download](Shot *shot, Project *) { download(shot); };
  }
  m_hoverShow = new DelayTimer(this);
  connect(m_hoverShow, &DelayTimer::timeout, this, [this] {
    if (auto show = std::exchange(m_pendingShow, {})) show();
  });
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *back = new BoardReturnBar([this] {
    if (m_in.returnToSchedule) m_in.returnToSchedule();
  }, this);
  m_returnBar = back;
  column->addWidget(back);
  m_scroll = new BoardScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setWidgetResizable(false);
  m_scroll->setFocusPolicy(Qt::NoFocus);  // the cards take the keys and scroll to themselves
  m_canvas = new BoardCanvas(m_scroll, [this] {
    if (!std::exchange(m_paintedOnce, true)) {
      QTimer::singleShot(0, this, [this] { growMargin(); });
      // From now on its height changes as rows below the view are measured: only an area a resize
      // uncovers is painted, not the cards in view all over again. (Set before the first paint it
      // would slow that paint.)
      m_canvas->setAttribute(Qt::WA_StaticContents);
    }
    m_paintedThisTurn = true;
    if (ViewTrace::enabled()) {
      const QScrollBar *bar = m_scroll->verticalScrollBar();
      ViewTrace::boardDrawn(bar, bar->value() >= bar->maximum() && rowsMeasured(), bar->maximum() + bar->pageStep());
    }
  });
  m_scroll->setWidget(m_canvas);
  m_scroll->viewport()->installEventFilter(this);
  m_scroll->verticalScrollBar()->installEventFilter(this);  // its paints, as the canvas's, hold off measuring
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCards(); });
  m_measureTimer = new QTimer(this);
  m_measureTimer->setInterval(0);
  connect(m_measureTimer, &QTimer::timeout, this, [this] { measureLater(); });
  column->addWidget(m_scroll, 1);

  m_batchBar = new BoardBatchBar(this, [this] {
    if (m_in.setManageMode) m_in.setManageMode(false);
    m_selection.clear();
    refresh();
  }, this);
  m_batchBar->hide();

  m_statusMenu = new ContextMenuController(this);
  AppBus::instance().observe(QStringLiteral("qvRefresh"), this, [this](const QVariant &, const QVariantMap &) {
    if (isVisible()) loadCommentCounts();  // a hidden board reads them when it shows
  });
  if (m_in.context)
    connect(m_in.context, &ModelContext::objectsChanged, this, [this](const ModelChanges &changes) {
      m_cardsCurrent = false;
      forgetHeights(changes);
      refresh();
    });
  refresh();
}

ShotBoard::~ShotBoard() {
  if (m_monitoring) qApp->removeEventFilter(this);
}

void ShotBoard::forgetHeights(const ModelChanges &changes) {
  // A card's height follows its shot and the project's frame; other objects leave them be. A
  // shot's own entry goes whichever way it changed (a new shot may have the address of a gone one).
  bool shots = false;
  for (const QList<ModelObject *> *list : {&changes.inserted, &changes.updated, &changes.deleted})
    for (const ModelObject *object : *list)
      if (object->entityKind() == EntityKind::project) {
        m_heights.clear();
        m_shotFields.clear();
        m_layoutCurrent = false;
        return;
      } else if (object->entityKind() == EntityKind::shot) {
        m_heights.remove(static_cast<const Shot *>(object));
        m_shotFields.remove(static_cast<const Shot *>(object));
        shots = true;
      }
  if (shots) m_layoutCurrent = false;
}

int ShotBoard::columnCount() const { return BoardLayout::columnCount(m_gridWidth); }
double ShotBoard::cardWidth() const { return BoardLayout::cardWidth(m_gridWidth); }

void ShotBoard::refresh() {
  m_shots = m_in.shots ? m_in.shots() : QList<Shot *>{};
  m_fields.clear();
  if (m_in.fields)
    for (CardField f : m_in.fields()) m_fields.insert(f);
  m_fieldsMask = BoardLayout::fieldMask(m_fields);
  m_aspect = BoardLayout::aspectRatio(m_in.project);
  const bool manage = m_in.manageMode && m_in.manageMode();
  if (m_manage && !manage) m_selection.clear();
  m_manage = manage;
  // A board still building ahead lays out the rows it has now (one built ahead already is laid out
  // again when it shows: building again on every change would compete with the view in use).
  if (!layoutCurrent()) m_aheadPasses = 0;
  if (isVisible() && layoutCurrent()) updateCards();  // the same rows: only the cards' states
  else relayout();
  updateBars();
  const std::optional<QUuid> focus = m_in.focusShotID ? m_in.focusShotID() : std::nullopt;
  const std::optional<qint64> token = m_in.focusToken ? m_in.focusToken() : std::nullopt;
  if (focus != m_lastFocusID || token != m_lastFocusToken) {
    m_lastFocusID = focus;
    m_lastFocusToken = token;
    if (isVisible()) revealFocus();
  }
}

void ShotBoard::relayout() {
  if (!isVisible() && !m_layingOutAhead) return;  // laid out when shown
  // Rows that overflow the view even at their image height alone will show the scroll bar: make
  // room for it now, so the rows in view are measured once, at their final width.
  const int fullWidth = m_scroll->viewport()->width() +
                        (m_scroll->verticalScrollBar()->isVisible() ? m_scroll->verticalScrollBar()->width() : 0);
  const double fullGrid = qMax(0, fullWidth - 2 * BoardLayout::padSide);
  const int fullColumns = BoardLayout::columnCount(fullGrid);
  const qsizetype rowCount = (m_shots.size() + fullColumns - 1) / fullColumns;
  const qint64 leastHeight = BoardLayout::padTop + BoardLayout::padBottom +
                             rowCount * (BoardLayout::imageHeight(BoardLayout::cardWidth(fullGrid), m_aspect) + BoardLayout::gap);
  m_scroll->setVerticalScrollBarPolicy(leastHeight > m_scroll->viewport()->height() ? Qt::ScrollBarAlwaysOn
                                                                                     : Qt::ScrollBarAsNeeded);
  const int viewportWidth = m_scroll->viewport()->width();
  if (viewportWidth > 0 && (isVisible() || m_layingOutAhead)) m_gridWidth = qMax(0, viewportWidth - 2 * BoardLayout::padSide);
  const int columns = columnCount();
  // Texts laid out ahead belong to the rows as they were.
  for (int r : std::as_const(m_textAhead))
    if (r < m_rows.size())
      for (const Shot *shot : m_rows[r])
        if (auto h = m_heights.find(shot); h != m_heights.end()) h->text.reset();
  m_textAhead.clear();
  m_rows = BoardLayout::rows(m_shots, columns);
  m_rowFields.clear();
  m_rowHeights.clear();
  m_rowMeasured.clear();
  m_rowFields.reserve(m_rows.size());
  m_rowHeights.reserve(m_rows.size());
  m_rowMeasured.reserve(m_rows.size());
  for (const QList<Shot *> &row : m_rows) {
    // A row with a shot whose fields are not kept is measured later, its fields found then: a pass
    // reads no shot's values.
    BoardLayout::CardFieldMask fields = 0;
    for (const Shot *shot : row) {
      const auto it = m_shotFields.constFind(shot);
      if (it == m_shotFields.cend()) {
        fields = kFieldsUnknown;
        break;
      }
      fields |= *it;
    }
    m_rowFields.append(fields);
    const std::optional<int> known = cachedRowHeight(int(m_rowFields.size()) - 1);
    m_rowHeights.append(known.value_or(0));
    m_rowMeasured.append(known.has_value());
  }
  placeRows();
  // Every built card is placed again; a shot keeps its card (and the card its hover state).
  for (auto it = m_built.begin(); it != m_built.end(); ++it)
    for (BoardCard *card : *it)
      if (card->shot()) m_spare.insert(card->shot(), card);
      else m_pool.append(card);
  m_built.clear();
  placeCards();
  for (BoardCard *card : std::as_const(m_spare)) {
    card->hide();
    m_pool.append(card);
  }
  m_spare.clear();
  m_laidOutViewport = m_scroll->viewport()->size();
  m_laidOutShots = m_shots;
  m_laidOutFields = m_fields;
  m_laidOutAspect = m_aspect;
  m_layoutCurrent = true;
}

bool ShotBoard::layoutCurrent() const {
  return m_layoutCurrent && m_scroll->viewport()->size() == m_laidOutViewport && m_aspect == m_laidOutAspect &&
         m_fields == m_laidOutFields && m_shots == m_laidOutShots;
}

std::optional<int> ShotBoard::cachedRowHeight(int row) const {
  if (m_rowFields[row] == kFieldsUnknown) return std::nullopt;
  const double width = cardWidth();
  int height = 0;
  for (const Shot *shot : m_rows[row]) {
    // Heights are kept per shot until the shot, the width, the frame or the fields change.
    const auto it = m_heights.constFind(shot);
    if (it == m_heights.cend() || !heightCurrent(*it, row, width)) return std::nullopt;
    height = qMax(height, it->height);
  }
  return height;
}

void ShotBoard::knowRowFields(int row) {
  if (m_rowFields[row] != kFieldsUnknown) return;
  BoardLayout::CardFieldMask fields = 0;
  for (const Shot *shot : m_rows[row]) {
    auto it = m_shotFields.find(shot);
    if (it == m_shotFields.end()) it = m_shotFields.insert(shot, BoardLayout::shotFieldMask(*shot));
    fields |= *it;
  }
  m_rowFields[row] = fields;
}

void ShotBoard::measureRow(int row, bool keepText) {
  if (m_rowMeasured[row]) return;
  knowRowFields(row);
  const double width = cardWidth();
  const CardFieldSet rowFields = rowFieldSet(row);
  int height = 0;
  for (const Shot *shot : m_rows[row]) {
    auto it = m_heights.find(shot);
    if (it == m_heights.end() || !heightCurrent(*it, row, width)) {
      // The laid-out text goes to the card that draws it; rows measured ahead keep only heights.
      auto text = BoardCard::layoutText(*shot, width, m_fields, rowFields, keepText);
      const int h = BoardCard::heightFor(*text, width, m_aspect);
      it = m_heights.insert(shot, {width, m_aspect, m_fieldsMask, m_rowFields[row], h, keepText ? std::move(text) : nullptr});
    }
    height = qMax(height, it->height);
  }
  m_rowHeights[row] = height;
  m_rowMeasured[row] = true;
}

bool ShotBoard::measureRowsThrough(int last, int keepTextFrom) {
  bool measured = false;
  for (int r = 0; r <= last && r < m_rows.size(); ++r)
    if (!m_rowMeasured[r]) {
      measureRow(r, r >= keepTextFrom);
      measured = true;
    }
  return measured;
}

void ShotBoard::placeRows() {
  // Rows not measured yet take the mean height of those that are (a lazy stack's estimate).
  int measuredCount = 0;
  qint64 measuredSum = 0;
  for (int r = 0; r < m_rows.size(); ++r)
    if (m_rowMeasured[r]) {
      ++measuredCount;
      measuredSum += m_rowHeights[r];
    }
  const int estimate = measuredCount ? int(measuredSum / measuredCount)
                                     : BoardLayout::imageHeight(cardWidth(), m_aspect) + 2 * BoardLayout::gap;
  m_rowTops.clear();
  int y = BoardLayout::padTop;
  for (int r = 0; r < m_rows.size(); ++r) {
    if (!m_rowMeasured[r]) m_rowHeights[r] = estimate;
    m_rowTops.append(y);
    y += m_rowHeights[r] + BoardLayout::gap;
  }
  if (!m_rows.isEmpty()) y -= BoardLayout::gap;
  const int columns = columnCount();
  const double blockWidth = columns * cardWidth() + BoardLayout::gap * (columns - 1);
  const int cardsRight = int(std::ceil(BoardLayout::padSide + qMax(m_gridWidth, blockWidth))) + BoardCard::margin;
  m_canvas->resize(canvasWidth(*m_scroll, cardsRight), y + BoardLayout::padBottom);
  if (measuredCount < m_rows.size() && !m_measureTimer->isActive()) m_measureTimer->start();
}

void ShotBoard::measureLater() {
  // After the first paint, the rows below the view a few at a time, so the scroll range becomes
  // exact without a long turn: covers arriving meanwhile are handed to their cards in between.
  m_released.clear();
  if (!isVisible()) {
    m_measureTimer->stop();
    return;
  }
  int first = 0;
  while (first < m_rows.size() && m_rowMeasured[first]) ++first;
  // A turn that painted the board or its scroll bar has spent its time: the slice waits a turn
  // (only one, so a board painting on every turn still gets measured).
  if (std::exchange(m_paintedThisTurn, false) && !std::exchange(m_measureWaited, true)) return;
  m_measureWaited = false;
  QElapsedTimer spent;
  spent.start();
  if (first >= m_rows.size()) {
    // Every row measured: the slices lay out the text of the cards about to come into view.
    if (!layOutTextAhead(spent)) m_measureTimer->stop();
    return;
  }
  for (int r = first; r < m_rows.size() && (r == first || spent.nsecsElapsed() < kMeasureBudgetNs); ++r)
    if (!m_rowMeasured[r]) measureRow(r, false);
  placeRows();
  placeCards();
}

bool ShotBoard::layOutTextAhead(const QElapsedTimer &spent) {
  // The rows built above the view and those down to two screens below it, the rows in view aside
  // (their cards have drawn already); texts laid out before for rows now out of that reach are
  // dropped. (A row scrolled out of the built range above has dropped its text: not laid out again.)
  const int viewTop = m_scroll->verticalScrollBar()->value();
  const int viewHeight = qMax(m_scroll->viewport()->height(), 1);
  const int reachTop = viewTop - m_margin, reachBottom = viewTop + 2 * viewHeight + m_margin;
  const auto within = [&](int r, int top, int bottom) {
    return r < m_rowTops.size() && m_rowTops[r] + m_rowHeights[r] >= top && m_rowTops[r] <= bottom;
  };
  for (auto it = m_textAhead.begin(); it != m_textAhead.end();) {
    if (within(*it, reachTop, reachBottom) || m_built.contains(*it)) {
      ++it;
      continue;
    }
    if (*it < m_rows.size())
      for (const Shot *shot : m_rows[*it])
        if (auto h = m_heights.find(shot); h != m_heights.end()) h->text.reset();
    it = m_textAhead.erase(it);
  }
  const double width = cardWidth();
  bool laidOut = false;
  for (int r = 0; r < m_rows.size(); ++r) {
    if (!within(r, reachTop, reachBottom) || within(r, viewTop, viewTop + viewHeight - 1)) continue;
    for (Shot *shot : m_rows[r]) {
      auto h = m_heights.find(shot);
      if (h == m_heights.end() || h->text || !heightCurrent(*h, r, width)) continue;
      if (laidOut && spent.nsecsElapsed() >= kMeasureBudgetNs) return true;
      h->text = BoardCard::layoutText(*shot, width, m_fields, rowFieldSet(r), true);
      laidOut = true;
      m_textAhead.insert(r);
      // A card built for it already and not drawn yet (it is out of view) takes the text.
      for (BoardCard *card : m_built.value(r))
        if (card->shot() == shot) card->setInputs(cardInputs(shot, r));
    }
  }
  return false;
}

BoardCard *ShotBoard::makeCard(Shot *shot) {
  if (BoardCard *card = m_spare.take(shot)) return card;
  if (!m_pool.isEmpty()) return m_pool.takeLast();
  auto *card = new BoardCard(m_canvas);
  QPointer<BoardCard> guard(card);
  card->onToggle = [this, guard] {
    if (guard && guard->shot()) toggleSelection(guard->shot()->remoteID());
  };
  card->onOpenImages = [this, guard] {
    if (guard && guard->shot() && guard->shot()->referenceImageCount() > 0) openImages(guard->shot(), 0);
  };
  card->onComments = [this, guard] {
    if (guard && guard->shot() && m_in.onOpenComments) m_in.onOpenComments(guard->shot());
  };
  card->onStatus = [this, guard](QRect anchor) {
    if (guard && guard->shot()) showStatusMenu(guard->shot(), anchor);
  };
  card->onOpenCard = [this, guard] {
    if (guard && guard->shot()) openCard(guard->shot());
  };
  // Return on a card that has the keys selects it and opens it beside the card.
  card->onOpenFromKeys = [this, guard] {
    if (!guard || !guard->shot()) return;
    if (m_in.setSelectedShot) m_in.setSelectedShot(guard->shot());
    updateCards();
    if (guard) presentCard(guard->shot(), false, guard->mapToGlobal(guard->cardRect().center()), true);
  };
  card->onMoveFromKeys = [this, guard](int key) {
    if (guard && guard->shot()) moveFromKeys(guard->shot(), key);
  };
  card->onEdgeFromKeys = [this](bool last) { focusEdgeCard(last); };
  card->onNumberHover = [this, guard](std::optional<QRect> screenRect) {
    if (guard && guard->shot()) numberHoverChanged(guard->shot(), screenRect);
  };
  ContextMenuController::attach(card, [this, guard]() -> QList<MenuEntry> {
    return guard && guard->shot() ? cardMenuEntries(guard->shot()) : QList<MenuEntry>{};
  });
  return card;
}

BoardCardInputs ShotBoard::cardInputs(Shot *shot, int row) const {
  BoardCardInputs in;
  in.shot = shot;
  in.aspectRatio = m_aspect;
  in.width = cardWidth();
  in.fields = m_fields;
  in.rowFields = rowFieldSet(row);
  in.selected = m_in.selectedShot && m_in.selectedShot() == shot;
  in.focused = m_highlight && *m_highlight == shot->remoteID();
  in.commentCount = int(m_commentCounts.value(shot->remoteID(), 0));
  in.manageMode = m_manage;
  in.isSelected = m_selection.contains(shot->remoteID());
  in.text = m_heights.value(shot).text;
  return in;
}

void ShotBoard::growMargin() {
  m_margin = qMin(buildMargin, m_margin + marginStep);
  placeCards();
  if (m_margin < buildMargin)
    QTimer::singleShot(0, this, [self = QPointer<ShotBoard>(this)] {
      if (self) self->growMargin();
    });
}

void ShotBoard::placeCards() {
  if (m_placing) return;
  m_placing = true;
  // Every row down to the bottom of the build range is measured, so nothing at or above the view
  // moves when the rows below it are measured later.
  // Until the board has painted once only the rows in view are built: those within the margin
  // follow after the first paint, a part of the margin per turn.
  const int margin = m_margin;
  auto rangeTop = [this, margin] { return m_scroll->verticalScrollBar()->value() - margin; };
  auto rangeBottom = [this, margin] {
    return m_scroll->verticalScrollBar()->value() + qMax(m_scroll->viewport()->height(), 1) + margin;
  };
  // A view scrolled to the end stays at the end while the rows it shows get their real heights.
  QScrollBar *bar = m_scroll->verticalScrollBar();
  const bool atEnd = bar->value() > 0 && bar->value() == bar->maximum();
  // The covers of the rows about to be built are scaled on the loader's threads while their text
  // is laid out here, so the cards find them ready when they first paint. (A board built ahead
  // while hidden asks for none.)
  if (isVisible()) {
    const auto [first, last] = rowsWithin(rangeTop(), rangeBottom());
    const double width = cardWidth();
    for (int r = first; r <= last; ++r)
      if (!m_built.contains(r))
        for (const Shot *shot : m_rows[r]) BoardCard::prefetchCover(*shot, width, m_aspect, devicePixelRatioF());
  }
  for (int pass = 0; pass < 4; ++pass) {
    const auto [first, last] = rowsWithin(rangeTop(), rangeBottom());
    if (!measureRowsThrough(last, first)) break;
    placeRows();
    if (atEnd) bar->setValue(bar->maximum());
  }
  const int top = rangeTop(), bottom = rangeBottom();
  const int columns = columnCount();
  const double width = cardWidth();
  const double blockWidth = columns * width + BoardLayout::gap * (columns - 1);
  const double left = BoardLayout::padSide + qMax(0.0, (m_gridWidth - blockWidth) / 2);
  // Rows out of range go back to the pool.
  for (auto it = m_built.begin(); it != m_built.end();) {
    const int r = it.key();
    if (r < m_rowTops.size() && m_rowTops[r] + m_rowHeights[r] >= top && m_rowTops[r] <= bottom) {
      ++it;
      continue;
    }
    for (BoardCard *card : *it) {
      card->setParked(true);
      m_pool.append(card);
    }
    // A row out of range keeps its heights, not its laid-out text.
    if (r < m_rows.size())
      for (const Shot *shot : m_rows[r])
        if (auto h = m_heights.find(shot); h != m_heights.end()) h->text.reset();
    it = m_built.erase(it);
  }
  const auto [firstInRange, lastInRange] = rowsWithin(top, bottom);
  for (int r = firstInRange; r <= lastInRange && r < m_rows.size(); ++r) {
    if (m_built.contains(r)) continue;
    knowRowFields(r);
    QList<BoardCard *> cards;
    for (int c = 0; c < m_rows[r].size(); ++c) {
      BoardCard *card = makeCard(m_rows[r][c]);
      // A card taken for another shot lets its old text go on a later turn, not in the scroll's.
      if (card->shot() != m_rows[r][c] && card->inputs().text) m_released.push_back(card->inputs().text);
      card->setInputs(cardInputs(m_rows[r][c], r));
      const int x = int(left + c * (width + BoardLayout::gap));
      card->setGeometry(x - BoardCard::margin, m_rowTops[r] - BoardCard::margin, int(width) + 2 * BoardCard::margin,
                        m_rowHeights[r] + 2 * BoardCard::margin);
      card->setParked(false);
      card->show();
      cards.append(card);
    }
    m_built.insert(r, cards);
  }
  m_placing = false;
  // After a scroll the idle slices lay out the text of the next cards.
  if (m_paintedOnce && !m_measureTimer->isActive()) m_measureTimer->start();
}

std::pair<int, int> ShotBoard::rowsWithin(int top, int bottom) const {
  // Rows are placed top to bottom, so both their tops and their bottoms ascend.
  const qsizetype count = std::min(m_rowTops.size(), m_rowHeights.size());
  const auto indices = std::views::iota(qsizetype(0), count);
  const qsizetype first = *std::ranges::partition_point(indices, [&](qsizetype r) { return m_rowTops[r] + m_rowHeights[r] < top; });
  const qsizetype end = *std::ranges::partition_point(indices, [&](qsizetype r) { return m_rowTops[r] <= bottom; });
  return {int(first), int(end) - 1};
}

void ShotBoard::updateCards() {
  // A card whose inputs are as they were and whose shot has not changed since it took them is left
  // be (the shot area's refresh follows the show's own update in the same turn).
  const bool shotsAsBefore = std::exchange(m_cardsCurrent, true);
  for (auto it = m_built.begin(); it != m_built.end(); ++it)
    for (BoardCard *card : *it)
      if (card->shot()) {
        BoardCardInputs in = cardInputs(card->shot(), it.key());
        if (shotsAsBefore && in == card->inputs()) continue;
        card->setInputs(in);
      }
}

QList<BoardCard *> ShotBoard::builtCards() const {
  QList<BoardCard *> out;
  QList<int> keys = m_built.keys();
  std::sort(keys.begin(), keys.end());
  for (int k : keys) out += m_built.value(k);
  return out;
}

BoardCard *ShotBoard::cardFor(const Shot *shot) const {
  for (const auto &cards : m_built)
    for (BoardCard *card : cards)
      if (card->shot() == shot) return card;
  return nullptr;
}

QWidget *ShotBoard::batchBar() const { return m_batchBar; }
QWidget *ShotBoard::returnBar() const { return m_returnBar; }

void ShotBoard::updateBars() {
  BoardBatchBar *bar = m_batchBar;
  const bool showBatch = m_manage && !m_selection.isEmpty();
  if (showBatch) {
    bar->refresh();
    bar->move((width() - bar->width()) / 2, height() - 16 + 10 - bar->height());
    bar->raise();
  }
  bar->setVisible(showBatch);
  Shot *focus = nullptr;
  const std::optional<QUuid> focusID = m_in.focusShotID ? m_in.focusShotID() : std::nullopt;
  if (focusID)
    for (Shot *shot : m_shots)
      if (shot->remoteID() == *focusID) {
        focus = shot;
        break;
      }
  const bool showReturn = focus && m_in.returnToSchedule && (!m_in.canReturnToSchedule || m_in.canReturnToSchedule());
  if (showReturn) m_returnBar->setShotNumber(focus->shotNumber());
  m_returnBar->setVisible(showReturn);
}

QCoro::Task<> ShotBoard::loadCommentCounts() {
  if (!m_in.project || !m_in.fetchCommentCounts) co_return;
  QPointer<ShotBoard> self(this);
  const quint64 generation = ++m_countGeneration;
  QHash<QUuid, qint64> counts;
  try {
    QCoro::Task<QHash<QUuid, qint64>> fetch = m_in.fetchCommentCounts(m_in.project->remoteID());
    counts = co_await std::move(fetch);
  } catch (...) {
    co_return;  // the counts shown stay
  }
  if (!self || generation != m_countGeneration) co_return;
  m_commentCounts = counts;
  updateCards();
}

std::optional<QUuid> ShotBoard::spaceReviewTarget() const {
  if (m_manage) return std::nullopt;
  if (m_in.canOpenReview && !m_in.canOpenReview()) return std::nullopt;
  Shot *selected = m_in.selectedShot ? m_in.selectedShot() : nullptr;
  if (!selected) return std::nullopt;
  if (m_cardPresenter && m_cardPresenter->isOpen()) return std::nullopt;  // the card takes Space itself
  return selected->remoteID();
}

int ShotBoard::rowOf(const QUuid &id) const {
  for (int r = 0; r < m_rows.size(); ++r)
    for (const Shot *shot : m_rows[r])
      if (shot->remoteID() == id) return r;
  return -1;
}

QUuid ShotBoard::rowAnchorID(const QUuid &id) const {
  const int r = rowOf(id);
  return r < 0 ? id : m_rows[r].first()->remoteID();
}

void ShotBoard::scrollToRow(int row, const MotionCurve &curve) {
  if (row < 0 || row >= m_rowTops.size()) return;
  if (measureRowsThrough(row, std::numeric_limits<int>::max())) placeRows();
  const int centre = m_rowTops[row] + m_rowHeights[row] / 2;
  Motion::scroll(m_scroll->verticalScrollBar(), centre - m_scroll->viewport()->height() / 2, curve);
}

// The first or last card takes the keys: its row is scrolled into view at once, so that it is built.
void ShotBoard::focusEdgeCard(bool last) {
  if (m_rows.isEmpty()) return;
  const int row = last ? int(m_rows.size()) - 1 : 0;
  Shot *target = last ? m_rows.last().last() : m_rows.first().first();
  scrollToRow(row, MotionCurve::instant());
  placeCards();
  if (BoardCard *card = cardFor(target)) {
    card->setFocus(Qt::TabFocusReason);
    m_scroll->ensureWidgetVisible(card, 0, BoardCard::margin);
  }
}

void ShotBoard::revealFocus() {
  if (!m_lastFocusID) return;
  const QUuid id = *m_lastFocusID;
  if (rowOf(id) < 0) return;
  QPointer<ShotBoard> self(this);
  QTimer::singleShot(0, this, [self, id] {
    if (self) self->performReveal(id);
  });
}

void ShotBoard::performReveal(const QUuid &id) {
  if (m_lastFocusToken && m_in.setSelectedShot) {
    Shot *target = nullptr;
    for (Shot *shot : m_shots)
      if (shot->remoteID() == id) {
        target = shot;
        break;
      }
    m_in.setSelectedShot(target);
  }
  // Scrolled in 0.28 s, then once more in 0.2 s to where the row is after late layout.
  scrollToRow(rowOf(id), MotionCurve::easeInOut(280));
  QPointer<ShotBoard> self(this);
  QTimer::singleShot(350, this, [self, id] {
    if (self && self->m_lastFocusID == id) self->scrollToRow(self->rowOf(id), MotionCurve::easeInOut(200));
  });
  m_highlight = id;
  updateCards();
  QTimer::singleShot(1100, this, [self, id] {
    if (self && self->m_highlight == id) {
      self->m_highlight.reset();
      self->updateCards();
    }
  });
}

void ShotBoard::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  relayout();
  updateBars();
}

void ShotBoard::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (m_aheadTimer) {
    m_aheadTimer->stop();
    m_aheadTimer->setInterval(0);
  }
  if (m_aheadWindow) m_aheadWindow->removeEventFilter(this);
  m_aheadWindow = nullptr;
  m_aheadSize = QSize();  // built ahead only before its first showing
  m_aheadDrawn.clear();
  if (layoutCurrent()) {
    placeCards();
    updateCards();
  } else {
    relayout();
  }
  loadCommentCounts();
  if (!m_monitoring) {
    qApp->installEventFilter(this);
    m_monitoring = true;
  }
  revealFocus();
}

void ShotBoard::hideEvent(QHideEvent *event) {
  ++m_countGeneration;
  if (m_monitoring) {
    qApp->removeEventFilter(this);
    m_monitoring = false;
  }
  QWidget::hideEvent(event);
  // Out of sight (another mode of the shot area): the covers are scaled again when it shows.
  if (!event->spontaneous()) releasePictures();
}

void ShotBoard::buildAhead(QSize size) {
  if (isVisible() || size.isEmpty()) return;
  m_aheadSize = size;
  m_aheadPasses = 0;
  m_aheadPainted.invalidate();
  if (window() != this && m_aheadWindow != window()) {
    if (m_aheadWindow) m_aheadWindow->removeEventFilter(this);
    m_aheadWindow = window();
    m_aheadWindow->installEventFilter(this);
  }
  if (!m_aheadTimer) {
    m_aheadTimer = new QTimer(this);
    m_aheadTimer->setInterval(0);
    connect(m_aheadTimer, &QTimer::timeout, this, [this] {
      if (buildAheadSlice()) return;
      m_aheadTimer->stop();
      m_aheadTimer->setInterval(0);
      if (m_aheadWindow) m_aheadWindow->removeEventFilter(this);
      m_aheadWindow = nullptr;
    });
  }
  m_aheadTimer->start();
}

bool ShotBoard::buildingAhead() const { return m_aheadTimer && m_aheadTimer->isActive(); }

bool ShotBoard::buildAheadSlice() {
  if (isVisible() || m_aheadSize.isEmpty()) return false;
  QElapsedTimer spent;
  spent.start();
  if (!layoutCurrent()) m_aheadPasses = 0;  // the shots changed meanwhile: laid out again for them
  if (m_aheadPasses < 2) {
    // The page at the size it will show at. A hidden scroll area lays out its view on the resize
    // it would get when shown: it gets it now, once more (in the next slice) after the rows chose
    // the scroll bar.
    if (m_aheadPasses == 0) {
      resize(m_aheadSize);
      if (layout()) layout()->activate();
    }
    QResizeEvent resized(m_scroll->size(), m_scroll->size());
    QCoreApplication::sendEvent(m_scroll, &resized);
    m_layingOutAhead = true;
    m_placing = true;  // the rows only: their cards come in later slices
    relayout();
    m_placing = false;
    m_layingOutAhead = false;
    ++m_aheadPasses;
    return true;
  }
  // The rows in view measured, keeping their text for their cards.
  const int viewHeight = qMax(m_scroll->viewport()->height(), 1);
  for (int r = 0; r < m_rows.size() && m_rowTops[r] <= viewHeight; ++r) {
    if (m_rowMeasured[r]) continue;
    measureRow(r, true);
    placeRows();
    if (spent.nsecsElapsed() >= kMeasureBudgetNs) return true;
  }
  if (m_built.isEmpty() && !m_rows.isEmpty()) {
    placeCards();
    return true;
  }
  // Each card drawn once off screen, so fonts, glyphs and the shapes it draws are ready.
  for (BoardCard *card : builtCards()) {
    if (m_aheadDrawn.contains(card) || !card->shot()) continue;
    m_aheadDrawn.insert(card);
    const qreal dpr = devicePixelRatioF();
    QImage sheet(card->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(dpr);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    card->drawOffScreen(p);
    if (spent.nsecsElapsed() >= kMeasureBudgetNs) return true;
  }
  // Then every other row measured (heights only), so the scroll range is exact when it shows and a
  // scroll never waits for the rows it passes. The view in use comes first: no slice within a
  // frame of the window's last paint, and half the budget.
  if (m_aheadPainted.isValid() && m_aheadPainted.elapsed() < kAheadGiveWayMs) {
    m_aheadTimer->setInterval(int(kAheadGiveWayMs - m_aheadPainted.elapsed()));
    return true;
  }
  m_aheadTimer->setInterval(0);
  int first = 0;
  while (first < m_rows.size() && m_rowMeasured[first]) ++first;
  if (first >= m_rows.size()) return false;
  for (int r = first; r < m_rows.size() && (r == first || spent.nsecsElapsed() < kMeasureBudgetNs / 2); ++r)
    if (!m_rowMeasured[r]) measureRow(r, false);
  placeRows();
  return true;
}

void ShotBoard::releasePictures() {
  BoardCard::dropSharedCovers();
  ReferenceImageCache::shrink(ReferenceImageCache::byteBound() / 4);
  ReferenceImageCache::releaseFreed();
}

bool ShotBoard::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_aheadWindow && event->type() == QEvent::UpdateRequest) {
    m_aheadPainted.start();  // the window's view in use paints: slices ahead give way for a while
    return false;
  }
  if (watched == m_scroll->verticalScrollBar() && event->type() == QEvent::Paint) {
    // The scroll bar repaints as measured rows change the range, at a cost like the cards'.
    m_paintedThisTurn = true;
    return false;
  }
  if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
    // Laid out again unless a layout since the resize already saw this size (the show lays out
    // at once; nothing else it reads changes without a refresh).
    QTimer::singleShot(0, this, [self = QPointer<ShotBoard>(this)] {
      if (self && self->m_scroll->viewport()->size() != self->m_laidOutViewport) self->relayout();
    });
    return false;
  }
  if (event->type() == QEvent::KeyPress && m_monitoring) {
    QWidget *first = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    if (watched != first) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isReviewSpaceKey(*key, window(), false) || !isVisible()) return false;
    const std::optional<QUuid> target = spaceReviewTarget();
    if (!target) return false;
    AppBus::instance().post(QStringLiteral("qv.shot.openReview"), *target);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ShotBoard::paintEvent(QPaintEvent *event) {
  QPainter p(this);
  KitPaint::fillInBands(p, event->rect(), ThemeColors::windowBackground());
}
