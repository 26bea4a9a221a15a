#pragma once

#include "board/BoardLayout.h"
#include "model/ShotStatus.h"
#include "ui/MotionCurve.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <qcoro/qcorotask.h>

class BoardBatchBar;
class BoardReturnBar;
class BoardCard;
class BoardCardText;
struct BoardCardInputs;
class ContextMenuController;
class ModelContext;
struct ModelChanges;
class Project;
class QScrollArea;
class DelayTimer;
class QTimer;
class ShotCardPresenter;
class Shot;
struct MenuEntry;

// What the shot area gives the board; every function is read afresh at refresh().
struct ShotBoardInputs {
  Project *project = nullptr;
  ModelContext *context = nullptr;
  std::function<QList<Shot *>()> shots;                   // filtered and sorted
  std::function<QList<CardField>()> fields;              // the board fields
  std::function<Shot *()> selectedShot;
  std::function<void(Shot *)> setSelectedShot;
  std::function<bool()> manageMode;
  std::function<void(bool)> setManageMode;
  bool canEdit = false;
  bool canStatus = false;
  std::function<void()> onDenied;
  std::function<void(Shot *)> onOpenComments;
  std::function<std::optional<QUuid>()> focusShotID;
  std::function<std::optional<qint64>()> focusToken;
  std::function<bool()> canOpenReview;
  std::function<bool()> canReturnToSchedule;
  std::function<void()> returnToSchedule;
  std::function<void(Shot *)> downloadCard;
  // Comment counts per shot of a project (ShotCommentSync on the process's client by default).
  std::function<QCoro::Task<QHash<QUuid, qint64>>(QUuid projectID)> fetchCommentCounts;
};

// The board mode of the shot area: the shots as a grid of cards in a vertical scroll area, rows
// built only near the visible part. Keeps the comment counts and the manage-mode pick, reveals a
// focused shot, opens the review with Space or a click on an image, and carries the batch bar and
// the return-to-schedule bar. Shot changes go through the editing operations.
class ShotBoard final : public QWidget {
  Q_OBJECT
public:
  explicit ShotBoard(ShotBoardInputs inputs, QWidget *parent = nullptr);
  ~ShotBoard() override;

  // Reads every input again (the shot area calls it when any may have changed).
  void refresh();

  // Geometry.
  double gridWidth() const { return m_gridWidth; }
  int columnCount() const;
  double cardWidth() const;
  const QList<QList<Shot *>> &rows() const { return m_rows; }
  QList<BoardCard *> builtCards() const;
  BoardCard *cardFor(const Shot *shot) const;
  QScrollArea *scrollArea() const { return m_scroll; }
  // Rows are measured as they come near the view, the rest in small batches after the first
  // paint (a batch waits a turn after a paint); until then their height is the mean of the
  // measured ones.
  bool rowsMeasured() const { return !m_rowMeasured.contains(false); }
  // While the board is hidden: builds its first screen at `size` ahead, a slice per turn of the
  // event loop (rows in view measured with their text, their cards made and drawn once off
  // screen, no cover asked for), then measures every other row, so showing it only places and
  // paints. Stops when it shows; rows changed meanwhile are laid out again in the next slice.
  // buildingAhead() is true until it is done or stopped.
  Q_INVOKABLE void buildAhead(QSize size);
  bool buildingAhead() const;

  // State.
  const QSet<QUuid> &selection() const { return m_selection; }
  const QHash<QUuid, qint64> &commentCounts() const { return m_commentCounts; }
  std::optional<QUuid> highlightedFocusID() const { return m_highlight; }
  void toggleSelection(const QUuid &id);
  QList<Shot *> selectedShots() const;
  std::optional<ShotStatus> selectionStatus() const;
  void setStatusForSelection(ShotStatus status);
  void deleteSelection();
  QWidget *batchBar() const;
  QWidget *returnBar() const;

  // Card actions.
  void openImages(Shot *shot, int imageIndex);
  void openCard(Shot *shot);
  // The pinned card at the mouse from the context menu: no shot stepping, selection unchanged.
  void openPinnedCard(Shot *shot);
  // `takeKeys`: opened from the keys, the card takes them (and a shot step keeps them there).
  void presentCard(Shot *shot, bool hover, QPoint anchor, bool takeKeys = false);
  void stepCard(Shot *from, int offset, QPoint anchor, bool takeKeys = false);
  // Alt with Left/Up or Right/Down moves the shot one place, with Home or End to the front or the
  // end of the storyboard (cards in its own order only), and tells where it went.
  void moveFromKeys(Shot *shot, int key);
  // The pointer entered (a screen rectangle) or left (none) a card's number capsule.
  void numberHoverChanged(Shot *shot, std::optional<QRect> screenRect);
  void cardHoverChanged(bool inside);
  bool pointerInCard() const { return m_inCard; }
  ShotCardPresenter *cardPresenter() const { return m_cardPresenter; }
  QList<MenuEntry> statusMenuEntries(Shot *shot);
  void showStatusMenu(Shot *shot, const QRect &anchor);
  QList<MenuEntry> cardMenuEntries(Shot *shot);
  ContextMenuController *statusMenu() const { return m_statusMenu; }
  QCoro::Task<> loadCommentCounts();
  // The Space review's target: the selected shot, unless a rule holds it back.
  std::optional<QUuid> spaceReviewTarget() const;

protected:
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void relayout();
  // Drops the heights the changed objects may have changed.
  void forgetHeights(const ModelChanges &changes);
  // Lets the scaled covers and most of the decoded pictures go (the board went out of sight).
  void releasePictures();
  void focusEdgeCard(bool last);
  // The pointer left the number or the card: a hover card closes 0.25 s later unless it came back.
  void leaveHoverSoon();
  std::optional<int> cachedRowHeight(int row) const;
  void measureRow(int row, bool keepText);
  // Measures rows 0..last; those from `keepTextFrom` on keep their laid-out text for their cards.
  bool measureRowsThrough(int last, int keepTextFrom);  // true when a row was measured
  void placeRows();                   // row tops and the canvas height
  void measureLater();
  // Lays out, within the slice's budget, the text of cards a scroll is about to show; false when
  // none is left to lay out.
  bool layOutTextAhead(const QElapsedTimer &spent);
  void placeCards();
  // Widens the built range by a step after the first paint, one step per turn.
  void growMargin();
  void updateCards();
  // The first and last rows reaching into [top, bottom] (last < first: none).
  std::pair<int, int> rowsWithin(int top, int bottom) const;
  void updateBars();
  void revealFocus();
  void performReveal(const QUuid &id);
  QUuid rowAnchorID(const QUuid &id) const;
  int rowOf(const QUuid &id) const;
  void scrollToRow(int row, const MotionCurve &curve);
  BoardCard *makeCard(Shot *shot);
  BoardCardInputs cardInputs(Shot *shot, int row) const;
  // One slice of buildAhead(); false when nothing is left.
  bool buildAheadSlice();

  ShotBoardInputs m_in;
  ShotCardPresenter *m_cardPresenter = nullptr;
  // Hover card: the shot whose capsule is under the pointer, the pointer inside the card, the
  // pending show.
  std::optional<QUuid> m_hovered;
  bool m_inCard = false;
  DelayTimer *m_hoverShow = nullptr;
  std::function<void()> m_pendingShow;
  QList<Shot *> m_shots;
  CardFieldSet m_fields;
  QList<QList<Shot *>> m_rows;
  BoardLayout::CardFieldMask m_fieldsMask = 0;
  // Per row, the fields a shot of it has a value for: unknown while a shot of the row has none kept
  // (a relayout reads only kept ones), found as the row is measured or built.
  QList<BoardLayout::CardFieldMask> m_rowFields;
  static constexpr BoardLayout::CardFieldMask kFieldsUnknown = ~BoardLayout::CardFieldMask(0);
  QHash<const Shot *, BoardLayout::CardFieldMask> m_shotFields;  // kept and dropped as its heights are
  void knowRowFields(int row);
  CardFieldSet rowFieldSet(int row) const { return BoardLayout::fieldSet(m_rowFields.value(row)); }
  QList<int> m_rowTops;
  QList<int> m_rowHeights;
  QList<bool> m_rowMeasured;
  QTimer *m_measureTimer = nullptr;
  bool m_placing = false;
  QSize m_laidOutViewport;  // the view's size at the last layout
  // What the last layout was made of: a refresh that finds the same only updates the cards.
  QList<Shot *> m_laidOutShots;
  CardFieldSet m_laidOutFields;
  double m_laidOutAspect = 0;
  bool m_layoutCurrent = false;  // false once the measured heights were dropped
  bool layoutCurrent() const;
  int m_margin = 0;  // how far beyond the view rows are built: none until the first paint
  bool m_paintedOnce = false;
  bool m_cardsCurrent = false;  // no shot changed since the built cards last took their inputs
  bool m_paintedThisTurn = false;  // the board or its scroll bar painted since the last measuring slice
  bool m_measureWaited = false;    // the last slice gave way to a paint
  static constexpr qint64 kMeasureBudgetNs = 4'000'000;  // rows measured per idle turn: at least one, then within this
  double m_gridWidth = BoardLayout::initialGridWidth;
  double m_aspect = 16.0 / 9.0;
  bool m_manage = false;

  QSet<QUuid> m_selection;
  QHash<QUuid, qint64> m_commentCounts;
  std::optional<QUuid> m_highlight;
  std::optional<QUuid> m_lastFocusID;
  std::optional<qint64> m_lastFocusToken;
  quint64 m_countGeneration = 0;

  QScrollArea *m_scroll = nullptr;
  QWidget *m_canvas = nullptr;
  QHash<int, QList<BoardCard *>> m_built;  // row -> its cards
  struct MeasuredHeight {
    double width;
    double aspect;
    BoardLayout::CardFieldMask fields;
    BoardLayout::CardFieldMask rowFields;
    int height = 0;
    std::shared_ptr<const BoardCardText> text;
  };
  QHash<const Shot *, MeasuredHeight> m_heights;
  // Whether a kept height holds for the shot in `row` at the card width `width`.
  bool heightCurrent(const MeasuredHeight &h, int row, double width) const {
    return h.width == width && h.aspect == m_aspect && h.fields == m_fieldsMask && h.rowFields == m_rowFields[row];
  }
  QSet<int> m_textAhead;  // rows whose text was laid out ahead of their cards
  std::vector<std::shared_ptr<const BoardCardText>> m_released;  // texts cards let go of, freed in the next slice
  QList<BoardCard *> m_pool;
  QHash<Shot *, BoardCard *> m_spare;  // during a relayout: the cards built before, by shot
  BoardBatchBar *m_batchBar = nullptr;
  BoardReturnBar *m_returnBar = nullptr;
  ContextMenuController *m_statusMenu = nullptr;
  bool m_monitoring = false;
  // Building ahead while hidden: the size, the slice timer, the layouts of the rows made for it
  // (two: the second after they chose the scroll bar), and the cards drawn off screen once.
  QSize m_aheadSize;
  QTimer *m_aheadTimer = nullptr;
  int m_aheadPasses = 0;
  QPointer<QWidget> m_aheadWindow;  // watched for its paints while building ahead
  QElapsedTimer m_aheadPainted;     // since the window's last paint
  static constexpr qint64 kAheadGiveWayMs = 16;
  bool m_layingOutAhead = false;  // lets relayout() run while hidden
  QSet<BoardCard *> m_aheadDrawn;
};
