/*
 * Holds the table's inputs and turns them into column widths, row heights and scroll ranges.
 * setInputs compares new data with the old, rebuilds the columns when their signature differs,
 * then goes on to the rows, the open editor and the reveal. applyColumnLayout is where width
 * changes meet: it measures and fits the columns, then derives frozen columns, thumbnail size and
 * row heights, in that order because later steps read earlier results. Rows begin at an assumed
 * height and are measured near the viewport. Work put off to a timer checks the state again when
 * it runs.
 */
#include "table/ShotTableView.h"

#include "board/ShotCardPresenter.h"
#include "images/ReferenceImageCache.h"

// The table's inputs, column layout, saved widths, row heights and the reveal of a shot.

#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"
#include "model/ShotFieldOptions.h"
#include "platform/AppBus.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "richtext/MarkdownFormat.h"
#include "richtext/MarkdownTextView.h"
#include "editing/ShotEdits.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotRef.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "shots/ShotColumn.h"
#include "table/HeaderRenameField.h"
#include "table/ShotTableIds.h"
#include "table/RowDragRules.h"
#include "table/ShotTableAccessible.h"
#include "table/ShotCellEditor.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableHeader.h"
#include "table/ShotTableStyle.h"
#include "table/TableCellText.h"
#include "table/ThumbnailProvider.h"
#include "ui/Motion.h"
#include "ui/ContextMenuController.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/MenuEntry.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QAbstractItemView>
#include <QDrag>
#include <QHideEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <cmath>


using namespace ShotTableStyle;
using namespace ShotTableIds;

ShotTableView::ShotTableView(ShotTableDelegate *delegate, ThumbnailProvider *thumbnails, Preferences *preferences,
                             QWidget *parent)
    : QAbstractScrollArea(parent),
      m_delegate(delegate),
      m_thumbs(thumbnails),
      m_prefs(preferences ? preferences : &Preferences::standard()),
      m_widths([](const QString &text, TableFont f) { return measureTextWidth(text, f); },
               [](const QString &text, TableFont f) { return estimateTextWidth(text, f); }),
      m_rowImages(48 * 1024) {
  static ShotTableDelegate fallback;
  if (!m_delegate) m_delegate = &fallback;
  m_widths.setTitleLookup([](const QString &id) { return columnTitle(id); });
  if (!m_thumbs) m_thumbs = new LocalThumbnailProvider(this);
  connect(m_thumbs, &ThumbnailProvider::ready, this, &ShotTableView::thumbnailReady);
  m_menus = new ContextMenuController(this);
  m_cardPresenter = new ShotCardPresenter(this);
  m_hoverCardTimer.setSingleShot(true);
  connect(&m_hoverCardTimer, &DelayTimer::timeout, this, &ShotTableView::hoverCardTimerFired);
  setFrameShape(QFrame::NoFrame);
  setViewportMargins(0, kHeaderHeight, 0, 0);
  m_header = new ShotTableHeader(this);
  // paintEvent fills every pixel it is asked for: nothing is painted beneath the rows first.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  viewport()->setAcceptDrops(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  setProperty("qvOwnFocusRing", true);  // the keyboard cell carries the ring
  ShotTableAccessible::install(this);
  setAccessibleName(qvtr("镜头表格"));
  m_editToken = QUuid::createUuid();
  // Each schedulePersistWidths restarts this timer, so a drag writes its widths once, 300 ms after
  // the last step.
  m_persistTimer.setSingleShot(true);
  m_persistTimer.setInterval(300);
  connect(&m_persistTimer, &QTimer::timeout, this, [this] {
    // The job is taken out of the member before it runs, so neither a later timeout nor
    // flushWidthPreferences can write it twice.
    if (auto write = std::exchange(m_pendingWrite, nullptr)) write();
  });
  m_autoscroll.setInterval(16);
  connect(&m_autoscroll, &QTimer::timeout, this, &ShotTableView::autoscrollTick);
  m_prerenderTimer.setInterval(0);
  connect(&m_prerenderTimer, &QTimer::timeout, this, &ShotTableView::prerenderStep);
  // scrollContentsBy restarts this timer, so distant pictures are dropped one second after the
  // scrolling stops and not during it.
  m_idleRelease.setSingleShot(true);
  m_idleRelease.setInterval(1000);
  connect(&m_idleRelease, &QTimer::timeout, this, [this] {
    dropFarPictures();
    ReferenceImageCache::releaseFreed();
  });
  // The shots of a newly opened project are connected after the rows are on screen: the turn
  // after the next drawing, or after a short while when the table is not drawn (not shown).
  m_widths.setWatchScheduler([this](std::function<void()> work) {
    // Only one job is held: a later one replaces it. The timer is the fallback, and
    // runAfterDrawing empties the slot, so the job runs once whichever trigger comes first.
    m_afterDrawing = std::move(work);
    m_runAfterDrawing = true;
    QTimer::singleShot(kAfterDrawingLimitMs, this, &ShotTableView::runAfterDrawing);
  });
  m_gifTimer.setInterval(40);
  connect(&m_gifTimer, &QTimer::timeout, viewport(), [this] { viewport()->update(); });
  m_gifClock.start();
  // The reveal flash: the row's tint fades from 12 % accent in 0.55 s.
  m_flash = Motion::value(this, "revealFlash", 0, [this](qreal) { redrawShot(m_flashID); });
  connect(&Theme::instance(), &Theme::changed, this, [this] {
    m_rowImages.clear();
    viewport()->update();
    m_header->update();
  });
  // A shot's texts, tags or options changed (an edit, an undo, a sync): its cells are measured again
  // on one layout pass for all the changes of this turn.
  m_widths.setOnCellsChanged([this] { queueColumnLayout(); });
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  AppBus &bus = AppBus::instance();
  bus.observe(QStringLiteral("qv.table.arrangementChanged"), this, [this](const QVariant &scope, const QVariantMap &) {
    // The bus is shared by the whole application, so a message about another project is ignored,
    // as is one that arrives before a project is loaded.
    if (m_projectKey.isEmpty() || scope.toString() != m_projectKey) return;
    const TableArrangement arrangement = TableArrangement::load(m_projectKey, *m_prefs);
    if (arrangement == m_in.arrangement) return;
    m_in.arrangement = arrangement;
    m_widths.setArrangementTitles(arrangement.titles);
    rebuildColumns();
  });
  bus.observe(QStringLiteral("qv.table.renameColumn"), this, [this](const QVariant &column, const QVariantMap &) {
    m_pendingRenameKey = column.toString();
    startPendingRename();
  });
  bus.observe(QStringLiteral("qv.table.focusContent"), this, [this](const QVariant &shot, const QVariantMap &) {
    if (shot.typeId() == QMetaType::QUuid) focusContent(shot.toUuid());  // any other object is no request
  });
  bus.observe(QStringLiteral("qv.inspectorInset"), this, [this](const QVariant &, const QVariantMap &) {
    // This message carries no value that is read here: it resets a trailing inset to 0, and one
    // already within half a point of 0 needs no new layout.
    if (std::abs(m_trailingInset) <= 0.5) return;
    m_trailingInset = 0;
    applyColumnLayout();
  });
}

ShotTableView::~ShotTableView() {
  ShotTableAccessible::invalidate(this);
  // A width change made in the last 300 ms is still waiting for its timer, which goes with the
  // view, so it is written now.
  flushWidthPreferences();
  // Unhooked so that events sent while the editor is torn down do not reach a half-destroyed view.
  if (m_editor) m_editor->removeEventFilter(this);
  releasePictures();
}

void ShotTableView::releasePictures() {
  m_lastThumb.clear();
  m_lastScaled.clear();
  m_scaledThumbs.clear();
  m_rowImages.clear();
  m_prerenderDone.clear();
  // The reference images are shared beyond this view, so that cache is cut to a quarter of its
  // bound rather than emptied.
  ReferenceImageCache::shrink(ReferenceImageCache::byteBound() / 4);
  ReferenceImageCache::releaseFreed();
}

void ShotTableView::hideEvent(QHideEvent *event) {
  // A spontaneous hide comes from the window system, such as minimising the window. The pictures
  // are kept then, as the same table is likely to come back.
  QAbstractScrollArea::hideEvent(event);
  // Out of sight (another mode of the shot area): it draws afresh when shown again.
  if (event->spontaneous()) return;
  m_prerenderTimer.stop();  // a drawing starts it again
  releasePictures();
}

bool ShotTableView::isDark() const { return Theme::instance().isDark(); }

// ---- Inputs and columns ------------------------------------------------------------------

QStringList ShotTableView::dataColumnIDs() const {
  QStringList customIDs;
  for (const ProjectCustomColumn &c : m_in.customColumns)
    if (!c.isDeleted()) customIDs << ShotColumnIDs::custom(c.id);
  return arrangedColumnIDs(m_in.columns, customIDs, m_in.arrangement.order, m_in.arrangement.pinned,
                           m_in.showThumbnail, m_in.showContent);
}

// Takes a complete new set of inputs. What has to be compared with the old set (manage mode,
// checked rows, custom columns, the shot under edit) is read before m_in is overwritten; columns
// are settled before rows, and rows before the editor and the reveal, which need their positions.
void ShotTableView::setInputs(const ShotTableInputs &inputs) {
  const bool wasManaging = m_in.manageMode;
  const QSet<QUuid> wasChecked = m_in.checked;
  QStringList previousCustomIDs;
  for (const ProjectCustomColumn &c : m_in.customColumns) previousCustomIDs << ShotColumnIDs::custom(c.id);
  // The shot under edit deleted elsewhere: its editor closes below, and the user is told.
  std::optional<QString> deletedUnderEdit;
  // Searched in the old list, since the new one may no longer contain the deleted shot. Its number
  // is kept for the message further down.
  if (m_editing)
    for (const Shot *s : std::as_const(m_in.shots))
      if (s->remoteID() == m_editing->shot && s->isDeleted()) deletedUnderEdit = s->shotNumber();
  // The lists hold pointers, so this notices shots added, removed, moved or replaced, but not an
  // edit inside a shot.
  if (inputs.shots != m_in.shots) m_signatures.clear();
  m_in = inputs;
  // Checking rows replaces editing them.
  if (m_in.manageMode && (!wasManaging || m_in.checked != wasChecked)) endInlineEdit();
  // Inputs without an active shot leave the current one in place.
  if (inputs.activeShotID) m_activeID = inputs.activeShotID;
  QList<QUuid> ids;
  ids.reserve(m_in.shots.size());
  for (const Shot *s : m_in.shots) ids << s->remoteID();
  const bool idsChanged = ids != m_ids;
  if (m_in.project) m_ratio = aspectRatio(m_in.project->orientation());
  m_widths.setRatio(m_ratio);
  m_widths.setShots(m_in.shots);
  m_widths.setCustomColumns(m_in.customColumns);
  m_widths.setArrangementTitles(m_in.arrangement.titles);
  m_raws.clear();
  for (ShotColumn column : m_in.columns) m_raws << ShotColumns::rawValue(column);
  placePendingInsert(previousCustomIDs);

  const QString key = m_in.project ? m_in.project->remoteID().toString(QUuid::WithoutBraces).toLower() : QString();
  // Everything that decides which columns exist and how they are titled goes into this signature,
  // down to the options of select columns. Shot texts are left out, so editing a cell does not
  // rebuild the columns.
  QStringList structure{m_in.showContent ? kContent : QStringLiteral("-"), m_in.showThumbnail ? kThumb : QStringLiteral("-")};
  structure << m_raws;
  for (const ProjectCustomColumn &c : m_in.customColumns) {
    QString part = QStringLiteral("custom:") + c.id + QLatin1Char('=') + c.name;
    for (const auto &o : c.options.value_or(QList<ProjectCustomColumn::Option>())) part += QLatin1Char(',') + o.id + o.name + o.color;
    structure << part;
  }
  structure << QString::number(m_ratio) << key << LanguagePreferences::shared().resolvedLanguageCode();
  structure << m_in.arrangement.order.join(QLatin1Char(',')) << m_in.arrangement.pinned.join(QLatin1Char(','));
  for (auto it = m_in.arrangement.titles.cbegin(); it != m_in.arrangement.titles.cend(); ++it) structure << it.key() + it.value();
  // Has to come before rebuildColumns, as it compares the new columns with those still in the
  // strip. When the project changes it is skipped, because the strip then shows the columns of the
  // previous one.
  if (key == m_projectKey) noteDataColumnsChanged(dataColumnIDs());
  const QString signature = structure.join(QChar(0x1f));
  // Titles and other translated texts change their width with the language, so widths measured in
  // the old one are dropped before the rebuild below measures again.
  if (const QString language = LanguagePreferences::shared().resolvedLanguageCode(); language != m_measuredLanguage) {
    m_measuredLanguage = language;
    m_widths.clearMeasurements();
  }
  const bool rebuilt = signature != m_structure;
  if (rebuilt) {
    m_signatures.clear();
    endInlineEdit();
    m_structure = signature;
    // The widths have to be loaded before the rebuild, since the layout takes its targets from
    // them.
    loadWidthPreferences(key);
    rebuildColumns();
  }
  unsigned present = 0;  // a bit per status
  // Records which statuses occur at all, not how often. Ten shots in two statuses set two bits,
  // and a layout is queued only when a status appears or disappears.
  for (const Shot *s : m_in.shots) present |= 1u << static_cast<unsigned>(s->status());
  QStringList statuses;
  for (ShotStatus status : kAllShotStatuses)
    if (present & (1u << static_cast<unsigned>(status))) statuses << rawValue(status);
  statuses.sort();
  const QString statusSignature = statuses.join(QLatin1Char(','));
  if (statusSignature != m_statusSignature) {
    m_statusSignature = statusSignature;
    // The columns just laid out measured these statuses already.
    if (!rebuilt) queueColumnLayout();
  }
  // rowOf searches m_ids, so the list is replaced before the rows are measured and the edited shot
  // is looked up. Cached heights of shots that have gone are dropped with it.
  if (idsChanged) {
    ShotTableAccessible::rowsChanged(this);
    m_ids = ids;
    m_heightCache.keepOnly(ids);
  }
  resetRowHeights();
  // The edited shot is no longer among the rows. The editor closes in any case; the message is
  // posted only if the shot had been marked deleted.
  if (m_editing && rowOf(m_editing->shot) < 0) {
    endInlineEdit();
    if (deletedUnderEdit)
      AppBus::instance().post(QStringLiteral("qvToast"), {},
                              {{QStringLiteral("message"), qvtr("镜头 %@ 已被其他成员删除，编辑已关闭。", *deletedUnderEdit)},
                               {QStringLiteral("isError"), true}});
  }
  placeEditor();
  applyRevealRequest();
  applyPendingContentFocus();
  updateGifTimer();
  viewport()->update();
  m_header->update();
}

void ShotTableView::queueColumnLayout() {
  // The first request sets the flag and queues the layout; further ones before it runs return
  // here, so many changed cells cost one pass.
  if (std::exchange(m_cellLayoutQueued, true)) return;
  QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this)] {
    if (!self) return;
    // Cleared before the layout: resetRowHeights skips measuring the visible rows while the flag
    // is set, and a change made during the pass has to be able to queue another.
    self->m_cellLayoutQueued = false;
    self->applyColumnLayout();
  });
}

void ShotTableView::runAfterDrawing() {
  m_runAfterDrawing = false;
  if (auto work = std::exchange(m_afterDrawing, nullptr)) work();
}

void ShotTableView::rebuildColumns() {
  // The 60 of the data columns is a placeholder that applyColumnLayout replaces at once. The
  // spacer comes last at width 0 and stays out of the measuring and the width sums.
  QList<std::pair<QString, double>> cols{{kLead, 42}, {kNum, 48}};
  for (const QString &id : dataColumnIDs()) cols.append({id, 60});
  cols.append({kTrail, 16});
  cols.append({kSpacer, 0});
  m_strip.setColumns(cols);
  applyColumnLayout();
  startPendingRename();
}

void ShotTableView::startPendingRename() {
  if (!m_pendingRenameKey || m_strip.indexOf(*m_pendingRenameKey) < 0) return;  // stays pending
  const QString id = *std::exchange(m_pendingRenameKey, std::nullopt);
  // A column just added needs time to settle before its title can be edited. The request is taken
  // out first, so repeated calls start one rename.
  QTimer::singleShot(250, this, [self = QPointer<ShotTableView>(this), id] {
    // A column that went meanwhile is not renamed, now or when it comes back.
    if (!self || self->m_strip.indexOf(id) < 0) return;
    self->applyColumnLayout();
    self->beginColumnRename(id);
  });
}

void ShotTableView::placePendingInsert(const QStringList &previousCustomIDs) {
  if (!m_pendingInsert) return;
  QString added;
  // The first custom column that was not there before is taken to be the one the user inserted.
  for (const ProjectCustomColumn &c : m_in.customColumns) {
    const QString id = ShotColumnIDs::custom(c.id);
    if (previousCustomIDs.contains(id)) continue;
    added = id;
    break;
  }
  if (added.isEmpty()) return;  // kept for a later update
  const auto [anchor, toRight] = *std::exchange(m_pendingInsert, std::nullopt);
  QStringList order = dataColumnIDs();
  order.removeAll(added);
  const qsizetype at = order.indexOf(anchor);
  // With the order a, b, c and anchor b, inserting to the right gives a, b, new, c and to the left
  // a, new, b, c. If the anchor has gone, the column goes to the end.
  order.insert(at < 0 ? order.size() : at + (toRight ? 1 : 0), added);
  TableArrangement arrangement = m_in.arrangement;
  // A column inserted beside a pinned one is pinned too, or it would land outside the pinned
  // group. The pinned list is rebuilt in column order, and ids that are no longer shown drop out
  // of it.
  if (arrangement.pinned.contains(anchor) && !arrangement.pinned.contains(added)) {
    QStringList pinned;
    for (const QString &id : std::as_const(order))
      if (id == added || arrangement.pinned.contains(id)) pinned << id;
    arrangement.pinned = pinned;
  }
  arrangement.order = order;
  storeArrangement(arrangement);
}

double ShotTableView::availableWidth() const {
  // A width given through setAvailableWidth still includes the vertical scroller, so that is taken
  // off. While none is set m_available is negative, and the viewport's width already excludes it.
  const double scroller = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
  if (m_available >= 0) return std::max(0.0, m_available - scroller);
  return viewport()->width();
}

void ShotTableView::setAvailableWidth(double width) {
  if (std::abs(width - m_available) <= 0.5) return;
  m_available = width;
  applyColumnLayout();
}

QHash<QString, double> ShotTableView::currentWidths() const {
  QHash<QString, double> out;
  for (const auto &c : m_strip.columns()) out.insert(c.id, c.width);
  return out;
}

void ShotTableView::applyColumnLayout() {
  // Placing the editor or changing the scroll bars can resize the viewport, and resizeEvent calls
  // back here; the flag stops that second pass. A strip without columns has nothing to lay out.
  if (m_applyingLayout || m_strip.columns().isEmpty()) return;
  m_applyingLayout = true;
  const double A = availableWidth();
  // During a drag freezeAutoColumns is called once, with the widths on screen at its start. The
  // flag lasts until m_resizingID is empty again, so later steps of the same drag do not repeat
  // it.
  if (m_resizingID.isEmpty()) {
    m_frozeForResize = false;
  } else if (!m_frozeForResize) {
    m_frozeForResize = true;
    if (m_widths.freezeAutoColumns(m_resizingID, m_in.showContent, m_raws, currentWidths())) schedulePersistWidths();
  }
  FitInput in;
  in.available = A;
  in.scrollerWidth = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
  in.trailingInset = m_trailingInset;
  in.resizedID = m_resizingID;
  in.contentShown = m_in.showContent;
  in.contentHasPref = m_widths.prefs().contains(kContent);
  // A column counts as flexible when it has no saved preference or an automatic one. Preferences
  // are keyed by the raw name, the strip by that name with "col." before it.
  for (const QString &raw : m_raws) {
    const auto it = m_widths.prefs().constFind(raw);
    if (it == m_widths.prefs().cend() || it->mode == WidthPref::Mode::automatic) in.flexibleIDs << QStringLiteral("col.") + raw;
  }
  const QHash<QString, double> current = currentWidths();
  // Every automatic column measured in one sweep over the shots; the targets then read the figures.
  QStringList measured;
  for (const auto &c : m_strip.columns())
    if (c.id != kSpacer && c.id != m_resizingID) measured << c.id;
  m_widths.measureColumns(measured);
  for (const auto &c : m_strip.columns()) {
    if (c.id == kSpacer) continue;
    // The dragged column goes in at the width it has under the pointer; the others go in at their
    // targets.
    in.columns.append({c.id, c.id == m_resizingID ? current.value(c.id) : m_widths.targetWidth(c.id)});
  }
  const FitResult fit = fitColumns(in);
  QList<std::pair<QString, double>> cols;
  // A column missing from the fit's result keeps the width it had.
  for (const auto &c : m_strip.columns()) cols.append({c.id, fit.widths.value(c.id, c.width)});
  m_strip.setColumns(cols);
  // The signal is sent only on a real change, so a listener that answers with a new available
  // width does not go round in a loop.
  if (fit.fitWidth != m_fitWidth) {
    m_fitWidth = fit.fitWidth;
    emit fitWidthChanged();
  }
  m_overflow = fit.overflow;
  updateFrozenColumns(A);
  updateThumbnailSize();
  resetRowHeights();
  scrollBoundsChanged();
  placeEditor();
  m_header->update();
  viewport()->update();
  m_applyingLayout = false;
}

void ShotTableView::updateFrozenColumns(double available) {
  QList<std::pair<QString, double>> cols;
  for (const auto &c : m_strip.columns()) cols.append({c.id, c.width});
  const QSet<QString> frozen = frozenColumnSet(cols, m_in.arrangement.pinned, available);
  // Row pictures are made for a given set of frozen columns, so they are dropped when the set
  // changes. Otherwise they are kept, which matters because this runs on every layout.
  if (frozen == m_strip.frozen()) return;
  m_strip.setFrozen(frozen);
  m_rowImages.clear();
}

void ShotTableView::updateThumbnailSize() {
  if (const auto thumb = m_strip.column(kThumb)) {
    const ThumbSizing sizing = thumbSizing(thumb->width, m_ratio);
    m_thumbSize = sizing.thumb;
    m_baseRowHeight = sizing.rowHeight;
  } else {
    // Without the thumbnail column nothing else sets the least row height, so a fixed one is used.
    m_baseRowHeight = 74;
  }
}

void ShotTableView::noteDataColumnsChanged(const QStringList &ids) {
  if (m_projectKey.isEmpty() || !m_projectOpened.isValid()) return;
  QSet<QString> current;
  for (const auto &c : m_strip.columns())
    if (isDataColumn(c.id)) current.insert(c.id);
  // Compared as sets, so moving a column does not count as a change. During the first 2000 ms
  // after opening, a change does not freeze the widths either.
  if (current == QSet<QString>(ids.cbegin(), ids.cend()) || m_projectOpened.elapsed() <= 2000) return;
  if (m_widths.freezeAutoColumns(QString(), m_in.showContent, m_raws, currentWidths())) schedulePersistWidths();
}

// ---- Saved widths ------------------------------------------------------------------------

void ShotTableView::loadWidthPreferences(const QString &projectKey) {
  if (projectKey == m_projectKey) return;
  // A write still waiting belongs to the previous project; it is made before that project's widths
  // are cleared.
  flushWidthPreferences();
  m_projectKey = projectKey;
  m_projectOpened.start();
  m_widths.prefs().clear();
  if (projectKey.isEmpty()) return;
  const QVariant payload = m_prefs->value(WidthPrefs::payloadKey(projectKey));
  // Saved widths that cannot be decoded, or a project that has none, fall through to the plain
  // widths under the legacy key.
  if (const auto prefs = WidthPrefs::decodePayload(payload.toString().toUtf8())) {
    m_widths.prefs() = *prefs;
    return;
  }
  m_widths.prefs() = WidthPrefs::fromLegacyWidths(m_prefs->value(WidthPrefs::legacyKey(projectKey)).toMap(),
                                                  [this](const QString &k) { return m_widths.defaultWidth(k); });
}

void ShotTableView::schedulePersistWidths() {
  const WidthPrefMap prefs = m_widths.prefs();
  const QString key = m_projectKey;
  QVariantMap widths;
  for (auto it = prefs.cbegin(); it != prefs.cend(); ++it) widths.insert(it.key(), m_widths.targetWidth(it.key()));
  Preferences *store = m_prefs;
  // The job carries copies of the widths and the key, so switching projects before it runs cannot
  // store one project's widths under another. The legacy map is written along with the payload,
  // from the target widths of the same moment.
  m_pendingWrite = [store, prefs, key, widths] {
    if (key.isEmpty()) return;
    store->setValue(WidthPrefs::payloadKey(key), QString::fromUtf8(WidthPrefs::encodePayload(prefs)));
    store->setValue(WidthPrefs::legacyKey(key), widths);
  };
  m_persistTimer.start();
}

void ShotTableView::flushWidthPreferences() {
  m_persistTimer.stop();
  if (auto write = std::exchange(m_pendingWrite, nullptr)) write();
}

void ShotTableView::resizeColumn(const QString &id, double width, bool finished) {
  if (id == kLead || id == kTrail || id == kSpacer || m_strip.indexOf(id) < 0) return;
  // The end of a drag ignores `width`: the last unfinished call has already stored it. Clearing
  // the id lets this layout treat the column like the others.
  if (finished) {
    m_resizingID.clear();
    applyColumnLayout();
    return;
  }
  const double clamped = m_widths.clampToRange(id, width);
  // Runs on the first step of a drag: an open editor is closed once, and the id tells
  // applyColumnLayout to hold this column at the pointer.
  if (m_resizingID != id) {
    m_resizingID = id;
    endInlineEdit();
  }
  // Saved as a scale rather than in points, after the width has been brought into the column's
  // range.
  m_widths.prefs().insert(ColumnWidths::widthKey(id), WidthPref::manualScale(m_widths.dragScale(id, clamped)));
  QList<std::pair<QString, double>> cols;
  for (const auto &c : m_strip.columns()) cols.append({c.id, c.id == id ? clamped : c.width});
  m_strip.setColumns(cols);
  schedulePersistWidths();
  applyColumnLayout();
}

void ShotTableView::sizeToFit(const QString &id) {
  if (id == kLead || id == kTrail || id == kSpacer || m_strip.indexOf(id) < 0) return;
  // The other columns are frozen at their current widths before this one is reset, so the new
  // layout does not change them along with it.
  if (m_widths.freezeAutoColumns(id, m_in.showContent, m_raws, currentWidths())) schedulePersistWidths();
  m_widths.prefs().insert(ColumnWidths::widthKey(id), WidthPref{});
  schedulePersistWidths();
  applyColumnLayout();
}

double ShotTableView::freeWidth() const {
  double sum = 0;
  for (const auto &c : m_strip.columns())
    if (c.id != kSpacer) sum += c.width;
  // 1000 available less a trailing inset of 40 and columns of 860 leaves 100. The spacer is left
  // out because it stands for this very space, and columns wider than the table give 0.
  return std::max(0.0, availableWidth() - std::max(m_trailingInset, 0.0) - sum);
}

void ShotTableView::widenToFill(const QString &id) {
  const auto column = m_strip.column(id);
  const double free = freeWidth();
  // A point or less is no visible gap, so the saved widths are left alone.
  if (!column || free <= 1) return;
  endInlineEdit();
  m_widths.freezeAutoColumns(id, m_in.showContent, m_raws, currentWidths());
  const double width = m_widths.clampToRange(id, std::round(free + column->width));
  const QString key = ColumnWidths::widthKey(id);
  // 100 free beside a column of 180 gives 280; against a default of 140 that is saved as a scale
  // of 2. The lower bound of 1 keeps a default of 0 from dividing by zero.
  m_widths.prefs().insert(key, WidthPref::manualScale(width / std::max(m_widths.defaultWidth(key), 1.0)));
  schedulePersistWidths();
  applyColumnLayout();
}

// ---- Rows --------------------------------------------------------------------------------

Shot *ShotTableView::shotAtRow(int row) const { return row >= 0 && row < m_in.shots.size() ? m_in.shots[row] : nullptr; }

// Gives -1 for a shot that is not in the table, which callers use as the test for a shot that has
// gone. The search runs through the list from the start.
int ShotTableView::rowOf(const QUuid &id) const { return static_cast<int>(m_ids.indexOf(id)); }

// Collects the cells whose text can make a row higher. The width is the column's less its padding:
// 200 gives 182 for content and 188 for the other texts. Select columns and empty texts are left
// out.
QList<WrappedCell> ShotTableView::wrappedCells(const Shot &shot) const {
  QList<WrappedCell> cells;
  for (const auto &c : m_strip.columns()) {
    QString text;
    double width = c.width;
    if (c.id == kContent) {
      text = shot.content();
      width -= 18;
    } else if (c.id == QLatin1String("col.dialogue") || c.id == QLatin1String("col.note") || c.id == QLatin1String("col.takeNote")) {
      text = TableCellText::cellDisplayText(c.id.mid(4), shot);
      width -= 12;
    } else if (const auto custom = TableCellText::customColumn(c.id, m_in.customColumns); custom && !custom->isSelect()) {
      text = shot.customFieldValue(custom->id).value_or(QString());
      width -= 12;
    }
    if (!text.isEmpty()) cells.append({c.id, text, width});
  }
  return cells;
}

double ShotTableView::measuredRowHeight(Shot *shot) {
  // The row under edit also has to hold its editor, whose height differs from that of the saved
  // text.
  const double extra = (m_editing && m_editing->shot == shot->remoteID()) ? m_editorContentHeight : 0;
  const bool dark = isDark();
  return m_heightCache.rowHeight(shot->remoteID(), wrappedCells(*shot), m_baseRowHeight, extra, [dark](const WrappedCell &cell) {
    const bool content = cell.column == QLatin1String("content");
    // Measured in the colour it is drawn in, so drawing reuses the laid-out text.
    return wrappedTextHeight(cell.text, ShotTableStyle::font(content ? TableFont::content : TableFont::cell), cell.width,
                             color(content ? Color::textPrimary : Color::textSecondary, dark));
  });
}

void ShotTableView::resetRowHeights() {
  const int n = static_cast<int>(m_in.shots.size());
  // With the same number of rows the old heights stay as estimates, which keeps the scroll
  // position from jumping; only the measured marks below are cleared.
  if (m_rows.count() != n) {
    m_rows.setHeights(QList<double>(n, m_baseRowHeight));
  }
  m_measured = QList<bool>(n, false);
  // The rows on screen; the others are measured as they are drawn ahead or scrolled to. A column
  // layout already due measures them at its widths (and a drawing before it, at these).
  if (!m_cellLayoutQueued) {
    const int first = std::max(0, m_rows.rowAt(verticalOffset()));
    // A viewport of 600 with a base height of 74 gives 8 + 2 = 10 rows. The extra two cover rows
    // cut off at the top and bottom; higher rows only mean that fewer are in view.
    const int visible = static_cast<int>(viewport()->height() / std::max(m_baseRowHeight, 1.0)) + 2;
    ensureMeasured(first, first + visible);
  }
  // A row moving with its editor (whose text the new inputs carry) stays where its motion has it.
  if (MotionValue *height = Motion::find(this, "rowHeight"); height && height->isRunning()) {
    const int row = rowOf(m_rowHeightShot);
    if (row < 0 || row >= m_rows.count()) {
      height->stop();
    } else {
      m_rows.setHeight(row, height->value());
      // Marked as measured so that ensureMeasured does not overwrite the height the motion is
      // giving it.
      if (row < m_measured.size()) m_measured[row] = true;
      updateScrollBars();
    }
  }
  prepareRowPictures();
}

double ShotTableView::rowPictureWidth() const {
  double total = 0;
  for (const auto &c : m_strip.columns()) total += c.width;
  // Reaches at least to the right edge of the viewport in content coordinates, so narrow columns
  // still give a row that fills the view.
  return std::max(total, static_cast<double>(viewport()->width() + horizontalOffset()));
}

void ShotTableView::prepareRowPictures() {
  const int vh = viewport()->height();
  if (m_rows.count() == 0 || vh <= 1 || m_strip.columns().isEmpty()) return;
  const double W = rowPictureWidth(), F = m_strip.frozenWidth();
  const qreal dpr = devicePixelRatioF();
  // The bound the paint sets: a change of it would drop what is made here.
  m_rowImages.setMaxKiB(RowPictureCache::boundFor(W + (m_overflow ? F : 0), vh, dpr));
  const RowDrawMode mode = m_overflow ? RowDrawMode::scrolling : RowDrawMode::all;
  const int first = std::max(0, m_rows.rowAt(verticalOffset()));
  int last = m_rows.rowAt(verticalOffset() + vh);
  // rowAt finds no row below the last one, so a table shorter than its viewport is prepared to its
  // end.
  if (last < 0) last = m_rows.count() - 1;
  const auto pixels = [dpr](double width, double height) {
    return QSize(static_cast<int>(std::round(width * dpr)), static_cast<int>(std::round(height * dpr)));
  };
  QList<QSize> sizes;
  for (int row = first; row <= last && row < m_in.shots.size(); ++row) {
    const double h = m_rows.height(row);
    if (m_rowImages.contains(rowKey(*m_in.shots[row], row, mode, W, h))) continue;
    sizes << pixels(W, h);
    // When the table scrolls sideways, the frozen columns need a second picture of their own
    // width, as they stay still while the rest moves.
    if (m_overflow) sizes << pixels(F, h);
  }
  m_rowImages.prepare(sizes);
}

void ShotTableView::ensureMeasured(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, m_rows.count() - 1);
  if (first > last) return;
  // Remembers which row is at the top and how far it is scrolled in, before any height changes.
  const int anchor = m_rows.rowAt(verticalOffset());
  const double anchorOffset = anchor >= 0 ? verticalOffset() - m_rows.top(anchor) : 0;
  bool changedAbove = false;
  for (int row = first; row <= last; ++row) {
    // Rows measured earlier are skipped, so scrolling back and forth costs nothing until
    // resetRowHeights clears the marks.
    if (m_measured.value(row)) continue;
    m_measured[row] = true;
    const double h = measuredRowHeight(m_in.shots[row]);
    if (std::abs(h - m_rows.height(row)) > 0.5) {
      if (anchor >= 1 && row < anchor) changedAbove = true;
      m_rows.setHeight(row, h);
    }
  }
  // The range has to grow before the position is set below, or setValue would clamp to the old
  // maximum.
  updateScrollBars();
  // Rows that grew above the visible top keep the rows on screen still.
  if (changedAbove) {
    // If row 10 is at the top, 5 in, and the rows above it grow by 30, the offset grows by 30 as
    // well and the view stays where it was.
    const double target = m_rows.top(anchor) + anchorOffset;
    if (std::abs(target - verticalOffset()) > 0.5) {
      // With signals on, setValue would reach scrollContentsBy, which calls this method again in
      // the middle of its work.
      const QSignalBlocker block(verticalScrollBar());
      verticalScrollBar()->setValue(static_cast<int>(std::round(target)));
    }
  }
}

void ShotTableView::measureAllRows() { ensureMeasured(0, m_rows.count() - 1); }

void ShotTableView::updateScrollBars() {
  const int vh = viewport()->height();
  verticalScrollBar()->setPageStep(vh);
  // A total height of 1000.2 in a viewport of 600 gives a range of 0 to 401; rounding up keeps the
  // last fraction reachable.
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(m_rows.totalHeight())) - vh));
  const int vw = viewport()->width();
  double total = 0;
  for (const auto &c : m_strip.columns())
    if (c.id != kSpacer) total += c.width;
  horizontalScrollBar()->setPageStep(vw);
  // Columns that fit get a range of 0, which also returns the view to the left edge.
  horizontalScrollBar()->setRange(0, m_overflow ? std::max(0, static_cast<int>(std::ceil(total)) - vw) : 0);
}

int ShotTableView::verticalOffset() const { return verticalScrollBar()->value(); }
int ShotTableView::horizontalOffset() const { return horizontalScrollBar()->value(); }

QPointF ShotTableView::contentPos(QPoint p) const { return QPointF(p.x() + horizontalOffset(), p.y() + verticalOffset()); }

void ShotTableView::scrollBoundsChanged() {
  // The strip needs the offset to place its frozen columns. Without overflow it stays 0, whatever
  // the scroll bar still holds.
  const double offset = m_overflow ? std::max(0, horizontalOffset()) : 0;
  if (std::abs(offset - m_strip.offset()) <= 0.01) return;
  m_strip.setOffset(offset);
  m_header->update();
}

void ShotTableView::scrollContentsBy(int dx, int dy) {
  scrollBoundsChanged();
  m_idleRelease.start();
  // Read before ensureMeasured, so that the test below can tell whether measuring changed the
  // heights. If it did, shifting the drawn pixels would leave rows in the wrong place.
  const double height = m_rows.totalHeight();
  const int first = m_rows.rowAt(verticalOffset());
  const int last = m_rows.rowAt(verticalOffset() + viewport()->height());
  ensureMeasured(first, last < 0 ? m_rows.count() - 1 : last + 1);
  // An upward or downward scroll moves what is drawn and paints only the rows it uncovers, unless
  // rows changed their height on the way or a ring round the rows stays in place.
  if (dx == 0 && dy != 0 && std::abs(dy) < viewport()->height() && std::abs(m_rows.totalHeight() - height) < 0.5 && !m_roundRingDrawn)
    viewport()->scroll(0, dy);
  else
    viewport()->update();
  placeEditor();
  // The header moves only sideways.
  if (dx != 0) m_header->update();
}

void ShotTableView::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  m_header->setGeometry(0, 0, width(), kHeaderHeight);
  applyColumnLayout();
  updateScrollBars();
}

int ShotTableView::rowAtViewport(QPoint pos) const { return m_rows.rowAt(pos.y() + verticalOffset()); }

std::optional<QString> ShotTableView::columnAtViewport(QPoint pos) const { return m_strip.columnAt(pos.x() + horizontalOffset()); }

// Viewport coordinates, with frozen columns where they are seen. An unknown column gives an empty
// rect, which showCard takes to mean that there is no number cell.
QRect ShotTableView::cellRect(int row, const QString &id) const {
  const auto column = m_strip.column(id);
  if (!column) return {};
  const double height = (row >= 0 && row < m_rows.count()) ? m_rows.height(row) : m_baseRowHeight;
  const double x = m_strip.visibleX(id) - horizontalOffset();
  return QRectF(x, m_rows.top(row) - verticalOffset(), column->width, height).toRect();
}

void ShotTableView::scrollRowIntoView(int row, bool animated) {
  if (row < 0 || row >= m_rows.count()) return;
  // Measured first, because a target worked out from assumed heights would miss the row.
  ensureMeasured(row - 2, row + 2);
  const double h = viewport()->height();
  if (h <= 1) return;
  const double top = m_rows.top(row), bottom = top + m_rows.height(row);
  const double s = verticalOffset();
  // A row that is fully visible does not move the view, so stepping through rows on screen causes
  // no scrolling.
  if (top >= s && bottom <= s + h) return;
  // A row higher than the viewport is aligned by its top, others are centred: top 1000 and height
  // 80 in a viewport of 600 give 1040 - 300 = 740. The clamp keeps rows near either end within the
  // range.
  const double target = m_rows.height(row) > h ? top : (top + bottom) / 2 - h / 2;
  const int value = std::clamp(static_cast<int>(std::round(target)), 0, verticalScrollBar()->maximum());
  // Animated in 0.28 s ease-in-out; the user's own scrolling stops it.
  Motion::scroll(verticalScrollBar(), value,
                 animated && std::abs(value - verticalOffset()) > 1 ? MotionCurve::easeInOut(280) : MotionCurve::instant());
}

void ShotTableView::redrawRow(int row) {
  if (row < 0 || row >= m_rows.count()) return;
  // Row tops can be fractional, so the area is a pixel larger above and below to cover what
  // rounding cuts off.
  const QRect r(0, static_cast<int>(m_rows.top(row) - verticalOffset()) - 1, viewport()->width(),
                static_cast<int>(std::ceil(m_rows.height(row))) + 2);
  viewport()->update(r);
}

// A shot that is not in the table gives row -1, which redrawRow ignores.
void ShotTableView::redrawShot(const QUuid &id) { redrawRow(rowOf(id)); }

// ---- Reveal ------------------------------------------------------------------------------

void ShotTableView::applyRevealRequest() {
  // A new token starts a reveal with feedback. The same token seen again within 1200 ms only
  // repeats the scroll, since inputs that arrive just after the request can still move the row.
  const auto &request = m_in.revealRequest;
  if (request && (!m_lastRevealToken || *m_lastRevealToken != request->token)) {
    m_lastRevealToken = request->token;
    m_revealTarget = request->shotID;
    m_pendingFeedback = request;
    m_revealSettle.start();
    // Attempts already queued carry an older number and stop at the top of attemptReveal, so two
    // reveals do not compete for the scroll position.
    const int generation = ++m_revealGeneration;
    QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this), generation] {
      if (self) self->attemptReveal(generation, 0, true);
    });
    return;
  }
  if (m_revealTarget && m_revealSettle.isValid() && m_revealSettle.elapsed() < 1200) {
    const int generation = ++m_revealGeneration;
    QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this), generation] {
      if (self) self->attemptReveal(generation, 0, false);
    });
  }
}

// Tries again every 50 ms, up to 30 times or about 1.5 s, until the row exists and the viewport
// has a height. It then scrolls and gives the feedback once.
void ShotTableView::attemptReveal(int generation, int attempt, bool feedback) {
  if (generation != m_revealGeneration || !m_revealTarget) return;
  const int row = rowOf(*m_revealTarget);
  if (row >= 0 && viewport()->height() > 1) {
    const bool reduceMotion = m_in.reduceMotion || Motion::reduced();
    scrollRowIntoView(row, feedback && !reduceMotion);
    if (m_pendingFeedback) {
      const TableRevealRequest request = *m_pendingFeedback;
      // Copied and cleared before the delegate is called, since a callback that leads to setInputs
      // would otherwise find the request still waiting.
      m_pendingFeedback.reset();
      m_activeID = request.shotID;
      m_delegate->activeShotChanged(m_activeID);
      m_delegate->revealConsumed(request.token);
      if (request.focusTable && window()->isActiveWindow()) setFocus(Qt::OtherFocusReason);
      if (!reduceMotion) {
        // The wait is a little longer than the 280 ms scroll, so the flash starts on a row that
        // has stopped moving. It is dropped if a newer request came in or the shot has gone.
        QTimer::singleShot(300, this, [self = QPointer<ShotTableView>(this), request] {
          if (!self || self->m_lastRevealToken != request.token || self->rowOf(request.shotID) < 0) return;
          self->m_flashID = request.shotID;
          self->m_flash->setValue(1);
          self->m_flash->animateTo(0, MotionCurve::linear(550));
        });
      }
      viewport()->update();
    }
    return;
  }
  if (attempt < 30) {
    QTimer::singleShot(50, this, [self = QPointer<ShotTableView>(this), generation, attempt, feedback] {
      if (self) self->attemptReveal(generation, attempt + 1, feedback);
    });
    return;
  }
  // The shot did not appear in time. The request is still reported as consumed, so its sender does
  // not keep it open, and the target is cleared so that later inputs do not scroll to it.
  if (m_pendingFeedback) {
    const qint64 token = m_pendingFeedback->token;
    m_pendingFeedback.reset();
    m_revealTarget.reset();
    m_delegate->revealConsumed(token);
  }
}

