#include "table/ShotTableView.h"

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
#include "table/RowDragRules.h"
#include "table/ShotTableAccessible.h"
#include "table/ShotCellEditor.h"
#include "table/ShotTableDelegate.h"
#include "table/ShotTableHeader.h"
#include "table/ShotTableStyle.h"
#include "table/TableCellText.h"
#include "table/ThumbnailProvider.h"
#include "ui/ContextMenuController.h"
#include "ui/MenuEntry.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QAbstractItemView>
#include <QDrag>
#include <QFileInfo>
#include <QImageReader>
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

namespace {

const QString kLead = QStringLiteral("lead");
const QString kNum = QStringLiteral("num");
const QString kThumb = QStringLiteral("thumb");
const QString kContent = QStringLiteral("content");
const QString kTrail = QStringLiteral("trail");
const QString kSpacer = QStringLiteral("spacer");

bool isDataColumn(const QString &id) { return RowDragRules::isMovableColumn(id); }

QString firstGraphemes(const QString &text, int count) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int n = 0;
  qsizetype end = 0;
  while (n < count) {
    const qsizetype next = finder.toNextBoundary();
    if (next < 0) return text;
    end = next;
    ++n;
  }
  return text.left(end);
}

}  // namespace

ShotTableView::ShotTableView(ShotTableDelegate *delegate, ThumbnailProvider *thumbnails, Preferences *preferences,
                             QWidget *parent)
    : QAbstractScrollArea(parent),
      m_delegate(delegate),
      m_thumbs(thumbnails),
      m_prefs(preferences ? preferences : &Preferences::standard()),
      m_widths([](const QString &text, TableFont f) { return measureTextWidth(text, f); }),
      m_rowImages(48 * 1024) {
  static ShotTableDelegate fallback;
  if (!m_delegate) m_delegate = &fallback;
  if (!m_thumbs) m_thumbs = new LocalThumbnailProvider(this);
  connect(m_thumbs, &ThumbnailProvider::ready, this, &ShotTableView::thumbnailReady);
  m_menus = new ContextMenuController(this);
  setFrameShape(QFrame::NoFrame);
  setViewportMargins(0, kHeaderHeight, 0, 0);
  m_header = new ShotTableHeader(this);
  viewport()->setMouseTracking(true);
  viewport()->setAcceptDrops(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(qvtr("镜头表格"));
  ShotTableAccessible::install();
  m_editToken = QUuid::createUuid();
  m_persistTimer.setSingleShot(true);
  m_persistTimer.setInterval(300);
  connect(&m_persistTimer, &QTimer::timeout, this, [this] {
    if (auto write = std::exchange(m_pendingWrite, nullptr)) write();
  });
  m_autoscroll.setInterval(16);
  connect(&m_autoscroll, &QTimer::timeout, this, &ShotTableView::autoscrollTick);
  m_gifTimer.setInterval(40);
  connect(&m_gifTimer, &QTimer::timeout, viewport(), [this] { viewport()->update(); });
  m_gifClock.start();
  m_flash.setDuration(550);
  m_flash.setStartValue(1.0);
  m_flash.setEndValue(0.0);
  m_flash.setEasingCurve(QEasingCurve::OutCubic);
  connect(&m_flash, &QVariantAnimation::valueChanged, viewport(), [this] { redrawShot(m_flashID); });
  connect(&Theme::instance(), &Theme::changed, this, [this] {
    m_rowImages.clear();
    viewport()->update();
    m_header->update();
  });
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  AppBus &bus = AppBus::instance();
  bus.observe(QStringLiteral("qv.table.arrangementChanged"), this, [this](const QVariant &scope, const QVariantMap &) {
    if (m_projectKey.isEmpty() || scope.toString() != m_projectKey) return;
    const TableArrangement arrangement = TableArrangement::load(m_projectKey, *m_prefs);
    if (arrangement == m_in.arrangement) return;
    m_in.arrangement = arrangement;
    m_widths.setArrangementTitles(arrangement.titles);
    rebuildColumns();
  });
  bus.observe(QStringLiteral("qv.table.renameColumn"), this, [this](const QVariant &column, const QVariantMap &) {
    m_pendingRenameKey = column.toString();
    if (m_strip.indexOf(*m_pendingRenameKey) < 0) return;
    const QString id = *std::exchange(m_pendingRenameKey, std::nullopt);
    QTimer::singleShot(250, this, [self = QPointer<ShotTableView>(this), id] {
      if (!self) return;
      self->applyColumnLayout();
      self->beginColumnRename(id);
    });
  });
  bus.observe(QStringLiteral("qv.table.focusContent"), this, [this](const QVariant &shot, const QVariantMap &) {
    focusContent(shot.toUuid());
  });
  bus.observe(QStringLiteral("qv.inspectorInset"), this, [this](const QVariant &, const QVariantMap &) {
    if (std::abs(m_trailingInset) <= 0.5) return;
    m_trailingInset = 0;
    applyColumnLayout();
  });
}

ShotTableView::~ShotTableView() {
  ShotTableAccessible::invalidate(this);
  flushWidthPreferences();
  if (m_editor) m_editor->removeEventFilter(this);
}

bool ShotTableView::isDark() const { return Theme::instance().isDark(); }

// ---- Inputs and columns ------------------------------------------------------------------

QStringList ShotTableView::dataColumnIDs() const {
  QStringList customIDs;
  for (const ProjectCustomColumn &c : m_in.customColumns)
    if (!c.isDeleted()) customIDs << ShotColumnIDs::custom(c.id);
  QStringList out;
  for (const QString &id : arrangedColumnIDs(m_in.columns, customIDs, m_in.arrangement.order, m_in.arrangement.pinned)) {
    if ((id == kThumb && !m_in.showThumbnail) || (id == kContent && !m_in.showContent)) continue;
    out << id;
  }
  return out;
}

void ShotTableView::setInputs(const ShotTableInputs &inputs) {
  const QList<Shot *> oldShots = m_in.shots;
  m_in = inputs;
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
  m_widths.setTitleLookup([](const QString &id) { return columnTitle(id); });
  m_raws.clear();
  for (ShotColumn column : m_in.columns) m_raws << ShotColumns::rawValue(column);

  const QString key = m_in.project ? m_in.project->remoteID().toString(QUuid::WithoutBraces).toLower() : QString();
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
  if (key == m_projectKey) noteDataColumnsChanged(dataColumnIDs());
  const QString signature = structure.join(QChar(0x1f));
  if (signature != m_structure) {
    endInlineEdit();
    m_structure = signature;
    loadWidthPreferences(key);
    rebuildColumns();
  }
  QStringList statuses;
  for (const Shot *s : m_in.shots)
    if (!statuses.contains(rawValue(s->status()))) statuses << rawValue(s->status());
  statuses.sort();
  const QString statusSignature = statuses.join(QLatin1Char(','));
  if (statusSignature != m_statusSignature) {
    m_statusSignature = statusSignature;
    QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this)] {
      if (self) self->applyColumnLayout();
    });
  }
  if (idsChanged) {
    ShotTableAccessible::invalidate(this);
    m_ids = ids;
    m_heightCache.keepOnly(ids);
  }
  resetRowHeights();
  if (m_editing && rowOf(m_editing->shot) < 0) endInlineEdit();
  placeEditor();
  applyRevealRequest();
  applyPendingContentFocus();
  updateGifTimer();
  viewport()->update();
  m_header->update();
}

void ShotTableView::rebuildColumns() {
  QList<std::pair<QString, double>> cols{{kLead, 42}, {kNum, 48}};
  for (const QString &id : dataColumnIDs()) cols.append({id, 60});
  cols.append({kTrail, 16});
  cols.append({kSpacer, 0});
  m_strip.setColumns(cols);
  applyColumnLayout();
  if (m_pendingRenameKey && m_strip.indexOf(*m_pendingRenameKey) >= 0) {
    const QString id = *m_pendingRenameKey;
    m_pendingRenameKey.reset();
    QTimer::singleShot(250, this, [self = QPointer<ShotTableView>(this), id] {
      if (self) self->beginColumnRename(id);
    });
  }
  if (m_pendingInsert) {
    // A custom column that is new to the table goes beside the anchor of the insert.
    for (const ProjectCustomColumn &c : m_in.customColumns) {
      const QString id = QStringLiteral("custom:") + c.id;
      if (m_in.arrangement.order.contains(id)) continue;
      QStringList order = dataColumnIDs();
      order.removeAll(id);
      const int anchor = order.indexOf(m_pendingInsert->first);
      order.insert(anchor < 0 ? order.size() : anchor + (m_pendingInsert->second ? 1 : 0), id);
      m_pendingInsert.reset();
      TableArrangement arrangement = m_in.arrangement;
      arrangement.order = order;
      storeArrangement(arrangement);
      rebuildColumns();
      break;
    }
  }
}

double ShotTableView::availableWidth() const {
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
  if (m_applyingLayout || m_strip.columns().isEmpty()) return;
  m_applyingLayout = true;
  const double A = availableWidth();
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
  for (const QString &raw : m_raws) {
    const auto it = m_widths.prefs().constFind(raw);
    if (it == m_widths.prefs().cend() || it->mode == WidthPref::Mode::automatic) in.flexibleIDs << QStringLiteral("col.") + raw;
  }
  const QHash<QString, double> current = currentWidths();
  for (const auto &c : m_strip.columns()) {
    if (c.id == kSpacer) continue;
    in.columns.append({c.id, c.id == m_resizingID ? current.value(c.id) : m_widths.targetWidth(c.id)});
  }
  const FitResult fit = fitColumns(in);
  QList<std::pair<QString, double>> cols;
  for (const auto &c : m_strip.columns()) cols.append({c.id, fit.widths.value(c.id, c.width)});
  m_strip.setColumns(cols);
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
    m_baseRowHeight = 74;
  }
}

void ShotTableView::noteDataColumnsChanged(const QStringList &ids) {
  if (m_projectKey.isEmpty() || !m_projectOpened.isValid()) return;
  QSet<QString> current;
  for (const auto &c : m_strip.columns())
    if (isDataColumn(c.id)) current.insert(c.id);
  if (current == QSet<QString>(ids.cbegin(), ids.cend()) || m_projectOpened.elapsed() <= 2000) return;
  if (m_widths.freezeAutoColumns(QString(), m_in.showContent, m_raws, currentWidths())) schedulePersistWidths();
}

// ---- Saved widths ------------------------------------------------------------------------

void ShotTableView::loadWidthPreferences(const QString &projectKey) {
  if (projectKey == m_projectKey) return;
  flushWidthPreferences();
  m_projectKey = projectKey;
  m_projectOpened.start();
  m_widths.prefs().clear();
  if (projectKey.isEmpty()) return;
  const QVariant payload = m_prefs->value(WidthPrefs::payloadKey(projectKey));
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
  if (finished) {
    m_resizingID.clear();
    applyColumnLayout();
    return;
  }
  const double clamped = m_widths.clampToRange(id, width);
  if (m_resizingID != id) {
    m_resizingID = id;
    endInlineEdit();
  }
  m_widths.prefs().insert(ColumnWidths::widthKey(id), WidthPref::manualScale(m_widths.dragScale(id, clamped)));
  QList<std::pair<QString, double>> cols;
  for (const auto &c : m_strip.columns()) cols.append({c.id, c.id == id ? clamped : c.width});
  m_strip.setColumns(cols);
  schedulePersistWidths();
  applyColumnLayout();
}

void ShotTableView::sizeToFit(const QString &id) {
  if (id == kLead || id == kTrail || id == kSpacer || m_strip.indexOf(id) < 0) return;
  if (m_widths.freezeAutoColumns(id, m_in.showContent, m_raws, currentWidths())) schedulePersistWidths();
  m_widths.prefs().insert(ColumnWidths::widthKey(id), WidthPref{});
  schedulePersistWidths();
  applyColumnLayout();
}

double ShotTableView::freeWidth() const {
  double sum = 0;
  for (const auto &c : m_strip.columns())
    if (c.id != kSpacer) sum += c.width;
  return std::max(0.0, availableWidth() - std::max(m_trailingInset, 0.0) - sum);
}

void ShotTableView::widenToFill(const QString &id) {
  const auto column = m_strip.column(id);
  const double free = freeWidth();
  if (!column || free <= 1) return;
  endInlineEdit();
  m_widths.freezeAutoColumns(id, m_in.showContent, m_raws, currentWidths());
  const double width = m_widths.clampToRange(id, std::round(free + column->width));
  const QString key = ColumnWidths::widthKey(id);
  m_widths.prefs().insert(key, WidthPref::manualScale(width / std::max(m_widths.defaultWidth(key), 1.0)));
  schedulePersistWidths();
  applyColumnLayout();
}

// ---- Rows --------------------------------------------------------------------------------

Shot *ShotTableView::shotAtRow(int row) const { return row >= 0 && row < m_in.shots.size() ? m_in.shots[row] : nullptr; }

int ShotTableView::rowOf(const QUuid &id) const { return static_cast<int>(m_ids.indexOf(id)); }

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
  if (m_rows.count() != n) {
    m_rows.setHeights(QList<double>(n, m_baseRowHeight));
  }
  m_measured = QList<bool>(n, false);
  const int first = std::max(0, m_rows.rowAt(verticalOffset()));
  const int visible = static_cast<int>(viewport()->height() / std::max(m_baseRowHeight, 1.0)) + 2;
  ensureMeasured(first - visible, first + 2 * visible);
}

void ShotTableView::ensureMeasured(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, m_rows.count() - 1);
  if (first > last) return;
  const int anchor = m_rows.rowAt(verticalOffset());
  const double anchorOffset = anchor >= 0 ? verticalOffset() - m_rows.top(anchor) : 0;
  bool changedAbove = false;
  for (int row = first; row <= last; ++row) {
    if (m_measured.value(row)) continue;
    m_measured[row] = true;
    const double h = measuredRowHeight(m_in.shots[row]);
    if (std::abs(h - m_rows.height(row)) > 0.5) {
      if (anchor >= 1 && row < anchor) changedAbove = true;
      m_rows.setHeight(row, h);
    }
  }
  updateScrollBars();
  // Rows that grew above the visible top keep the rows on screen still.
  if (changedAbove) {
    const double target = m_rows.top(anchor) + anchorOffset;
    if (std::abs(target - verticalOffset()) > 0.5) {
      const QSignalBlocker block(verticalScrollBar());
      verticalScrollBar()->setValue(static_cast<int>(std::round(target)));
    }
  }
}

void ShotTableView::measureAllRows() { ensureMeasured(0, m_rows.count() - 1); }

void ShotTableView::updateScrollBars() {
  const int vh = viewport()->height();
  verticalScrollBar()->setPageStep(vh);
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(m_rows.totalHeight())) - vh));
  const int vw = viewport()->width();
  double total = 0;
  for (const auto &c : m_strip.columns())
    if (c.id != kSpacer) total += c.width;
  horizontalScrollBar()->setPageStep(vw);
  horizontalScrollBar()->setRange(0, m_overflow ? std::max(0, static_cast<int>(std::ceil(total)) - vw) : 0);
}

int ShotTableView::verticalOffset() const { return verticalScrollBar()->value(); }
int ShotTableView::horizontalOffset() const { return horizontalScrollBar()->value(); }

QPointF ShotTableView::contentPos(QPoint p) const { return QPointF(p.x() + horizontalOffset(), p.y() + verticalOffset()); }

void ShotTableView::scrollBoundsChanged() {
  const double offset = m_overflow ? std::max(0, horizontalOffset()) : 0;
  if (std::abs(offset - m_strip.offset()) <= 0.01) return;
  m_strip.setOffset(offset);
  m_header->update();
}

void ShotTableView::scrollContentsBy(int, int) {
  scrollBoundsChanged();
  const int first = m_rows.rowAt(verticalOffset());
  const int last = m_rows.rowAt(verticalOffset() + viewport()->height());
  ensureMeasured(first, last < 0 ? m_rows.count() - 1 : last + 1);
  placeEditor();
  viewport()->update();
  m_header->update();
}

void ShotTableView::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  m_header->setGeometry(0, 0, width(), kHeaderHeight);
  applyColumnLayout();
  updateScrollBars();
}

int ShotTableView::rowAtViewport(QPoint pos) const { return m_rows.rowAt(pos.y() + verticalOffset()); }

std::optional<QString> ShotTableView::columnAtViewport(QPoint pos) const { return m_strip.columnAt(pos.x() + horizontalOffset()); }

QRect ShotTableView::cellRect(int row, const QString &id) const {
  const auto column = m_strip.column(id);
  if (!column) return {};
  const double height = (row >= 0 && row < m_rows.count()) ? m_rows.height(row) : m_baseRowHeight;
  const double x = m_strip.visibleX(id) - horizontalOffset();
  return QRectF(x, m_rows.top(row) - verticalOffset(), column->width, height).toRect();
}

void ShotTableView::scrollRowIntoView(int row) {
  if (row < 0 || row >= m_rows.count()) return;
  ensureMeasured(row - 2, row + 2);
  const double h = viewport()->height();
  if (h <= 1) return;
  const double top = m_rows.top(row), bottom = top + m_rows.height(row);
  const double s = verticalOffset();
  if (top >= s && bottom <= s + h) return;
  const double target = m_rows.height(row) > h ? top : (top + bottom) / 2 - h / 2;
  verticalScrollBar()->setValue(static_cast<int>(std::round(target)));
}

void ShotTableView::redrawRow(int row) {
  if (row < 0 || row >= m_rows.count()) return;
  const QRect r(0, static_cast<int>(m_rows.top(row) - verticalOffset()) - 1, viewport()->width(),
                static_cast<int>(std::ceil(m_rows.height(row))) + 2);
  viewport()->update(r);
}

void ShotTableView::redrawShot(const QUuid &id) { redrawRow(rowOf(id)); }

// ---- Painting ----------------------------------------------------------------------------

int ShotTableView::currentPreviewIndex(const Shot &shot) const {
  const int count = static_cast<int>(shot.referenceImageCount());
  if (count == 0) return 0;
  return std::clamp(m_previewIndex.value(shot.remoteID(), 0), 0, count - 1);
}

QColor ShotTableView::rowColor(const Shot &shot, int row) const {
  const bool dark = isDark();
  const QColor surface = color(Color::surface, dark);
  const bool selected = shot.remoteID() == m_activeID.value_or(m_in.selectedID.value_or(QUuid()));
  if (m_in.manageMode && m_in.checked.contains(shot.remoteID())) return blend(surface, color(Color::accent, dark), 0.065);
  if (selected) return blend(surface, color(Color::fillHover, dark), 0.82);
  if (row == m_hoveredRow || (m_editing && m_editing->shot == shot.remoteID()))
    return blend(surface, color(Color::fillHover, dark), 0.5);
  return surface;
}

RowPaintContext ShotTableView::paintContext(const Shot &shot, int row) const {
  RowPaintContext ctx;
  ctx.strip = &m_strip;
  ctx.dark = isDark();
  ctx.manageMode = m_in.manageMode;
  ctx.checked = m_in.checked.contains(shot.remoteID());
  ctx.filterActive = m_in.filterActive;
  ctx.selected = shot.remoteID() == m_activeID.value_or(m_in.selectedID.value_or(QUuid()));
  ctx.canEdit = m_in.canEdit;
  ctx.thumbSize = m_thumbSize;
  ctx.visibleBuiltIns = m_raws;
  ctx.customColumns = m_in.customColumns;
  if (m_editing && m_editing->shot == shot.remoteID()) ctx.editingColumn = m_editing->column;
  ctx.imageCount = static_cast<int>(shot.referenceImageCount());
  ctx.uploading = m_uploadingID == shot.remoteID();
  ctx.controlsShown = m_ratio < 1 && row == m_hoverThumbRow && ctx.imageCount > 1;
  return ctx;
}

QString ShotTableView::rowKey(const Shot &shot, int row, RowDrawMode mode, double width, double height) const {
  const QStringList paths = ShotRowPainter::referenceImagePaths(shot);
  const int index = currentPreviewIndex(shot);
  const QString path = paths.value(index);
  QStringList signature{shot.remoteID().toString(), shot.shotNumber(), shot.content(), rawValue(shot.status()),
                        QString::number(TableCellText::hiddenColumnsWithContent(shot, m_raws).size()),
                        QString::number(paths.size()), path,
                        (!path.isEmpty() && m_thumbs && m_thumbs->hasThumbnail(path)) ? QStringLiteral("1") : QStringLiteral("0"),
                        QString::number(index), m_uploadingID == shot.remoteID() ? QStringLiteral("U") : QString()};
  for (const QString &raw : m_raws) signature << TableCellText::cellDisplayText(raw, shot);
  if (!m_in.customColumns.isEmpty()) signature << shot.customFieldsJSON();
  QStringList columns;
  for (const auto &c : m_strip.columns()) columns << c.id + QLatin1Char(':') + QString::number(static_cast<int>(c.width));
  const bool selected = shot.remoteID() == m_activeID.value_or(m_in.selectedID.value_or(QUuid()));
  const QString manage = m_in.manageMode ? (m_in.checked.contains(shot.remoteID()) ? QStringLiteral("MC") : QStringLiteral("M"))
                                         : (m_in.filterActive ? QStringLiteral("F") : QString());
  const bool controls = m_ratio < 1 && row == m_hoverThumbRow && shot.referenceImageCount() > 1;
  const QString first = (mode == RowDrawMode::frozen ? QStringLiteral("F") : m_overflow ? QStringLiteral("S") : QStringLiteral("A")) +
                        (controls ? QStringLiteral("h") : QString());
  return QStringList{first,
                     signature.join(QChar(0x1f)),
                     selected ? QStringLiteral("S") : QString(),
                     m_editing && m_editing->shot == shot.remoteID() ? QStringLiteral("E:") + m_editing->column : QString(),
                     m_overflow ? QStringLiteral("O") : QString(),
                     manage,
                     QStringLiteral("%1x%2").arg(static_cast<int>(m_thumbSize.width())).arg(static_cast<int>(m_thumbSize.height())),
                     columns.join(QLatin1Char(',')),
                     QStringLiteral("%1x%2@%3").arg(static_cast<int>(width)).arg(static_cast<int>(height)).arg(devicePixelRatioF()),
                     isDark() ? QStringLiteral("dark") : QStringLiteral("light")}
      .join(QLatin1Char('|'));
}

QPixmap ShotTableView::rowPicture(const Shot &shot, int row, RowDrawMode mode, double width, double height) {
  const QString key = rowKey(shot, row, mode, width, height);
  if (const QPixmap *cached = m_rowImages.object(key)) return *cached;
  const qreal dpr = devicePixelRatioF();
  const int pw = static_cast<int>(std::round(width * dpr)), ph = static_cast<int>(std::round(height * dpr));
  if (pw <= 0 || ph <= 0) return {};
  QPixmap pixmap(pw, ph);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  RowPaintContext ctx = paintContext(shot, row);
  const QStringList paths = ShotRowPainter::referenceImagePaths(shot);
  const QString path = paths.value(currentPreviewIndex(shot));
  if (!path.isEmpty() && m_thumbs) {
    ctx.thumbnail = m_thumbs->thumbnail(shot.remoteID(), path);
    if (!ctx.thumbnail.isNull()) {
      if (m_lastThumb.size() > 600) m_lastThumb.clear();
      m_lastThumb.insert(shot.remoteID(), {path, ctx.thumbnail});
    } else if (const auto last = m_lastThumb.constFind(shot.remoteID()); last != m_lastThumb.cend() && paths.contains(last->first)) {
      ctx.thumbnail = last->second;  // the old picture stays while a new one loads
    }
  } else if (paths.isEmpty()) {
    m_lastThumb.remove(shot.remoteID());
  }
  if (!ctx.thumbnail.isNull()) {
    ctx.thumbnail = scaledThumbnail(path, ctx.thumbnail, height);
    ctx.thumbnailFillsBox = true;
  }
  {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    ShotRowPainter::drawRowCells(p, shot, ctx, mode, width, height);
  }
  const int cost = std::max(1, pw * ph * 4 / 1024);
  m_rowImages.insert(key, new QPixmap(pixmap), cost);
  return pixmap;
}

// The thumbnail drawn once into its rounded box at the screen's pixel density (aspect-filled), so
// drawing a row only copies it.
QImage ShotTableView::scaledThumbnail(const QString &path, const QImage &image, double rowHeight) {
  const QRectF box = ShotRowPainter::thumbnailRect(m_strip, rowHeight, m_thumbSize);
  if (box.width() <= 0 || image.isNull()) return image;
  const qreal dpr = devicePixelRatioF();
  const QSize size(std::max(1, static_cast<int>(std::round(box.width() * dpr))), std::max(1, static_cast<int>(std::round(box.height() * dpr))));
  const QString key = QStringLiteral("%1@%2x%3#%4").arg(path).arg(size.width()).arg(size.height()).arg(image.cacheKey());
  if (const QImage *cached = m_scaledThumbs.object(key)) return *cached;
  const double scale = std::max(double(size.width()) / std::max(image.width(), 1), double(size.height()) / std::max(image.height(), 1));
  const QSize fill(std::max(1, static_cast<int>(std::ceil(image.width() * scale))), std::max(1, static_cast<int>(std::ceil(image.height() * scale))));
  const QImage scaled = image.scaled(fill, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size.width(), size.height()), 8 * dpr, 8 * dpr);
    p.setClipPath(clip);
    p.drawImage(QPointF((size.width() - fill.width()) / 2.0, (size.height() - fill.height()) / 2.0), scaled);
  }
  out.setDevicePixelRatio(dpr);
  m_scaledThumbs.insert(key, new QImage(out));
  return out;
}

void ShotTableView::paintEvent(QPaintEvent *) {
  QPainter p(viewport());
  const bool dark = isDark();
  const int vw = viewport()->width(), vh = viewport()->height();
  p.fillRect(rect(), color(Color::surface, dark));
  const int vy = verticalOffset(), hx = horizontalOffset();
  int first = m_rows.rowAt(vy);
  if (first < 0) first = m_rows.count() > 0 && vy <= 0 ? 0 : m_rows.count();
  int last = m_rows.rowAt(vy + vh);
  if (last < 0) last = m_rows.count() - 1;
  ensureMeasured(first, last + 1);
  first = std::max(0, m_rows.rowAt(verticalOffset()));
  last = m_rows.rowAt(verticalOffset() + vh);
  if (last < 0) last = m_rows.count() - 1;
  const int y0 = verticalOffset();
  double total = 0;
  for (const auto &c : m_strip.columns()) total += c.width;
  const double W = std::max(total, static_cast<double>(vw + hx));
  const double F = m_strip.frozenWidth();
  const RowDrawMode mode = m_overflow ? RowDrawMode::scrolling : RowDrawMode::all;
  bool anyGif = false;
  for (int row = first; row <= last && row < m_rows.count(); ++row) {
    Shot *shot = m_in.shots[row];
    const double y = m_rows.top(row) - y0, h = m_rows.height(row);
    const QColor bg = rowColor(*shot, row);
    p.fillRect(QRectF(0, y, vw, h), bg);
    p.drawPixmap(QPointF(-hx, y), rowPicture(*shot, row, mode, W, h));
    const RowPaintContext ctx = paintContext(*shot, row);
    const bool selected = ctx.selected;
    const bool thumbHovered = row == m_hoverThumbRow;
    const bool badgeHovered = row == m_hoverBadgeRow;
    const bool overlay = row == m_hoveredRow && !m_in.manageMode && (!selected || thumbHovered || badgeHovered);
    // Animated thumbnail and upload spinner over the thumbnail box.
    const QStringList paths = ShotRowPainter::referenceImagePaths(*shot);
    const QString path = paths.value(currentPreviewIndex(*shot));
    const QRectF box = ShotRowPainter::thumbnailRect(m_strip, h, m_thumbSize);
    auto thumbLayer = [&](double xShift) {
      if (box.width() <= 0) return;
      const QRectF b = box.translated(xShift, y).adjusted(1, 1, -1, -1);
      if (!path.isEmpty() && m_thumbs) {
        if (auto frames = m_thumbs->gifFrames(shot->remoteID(), path); frames && !frames->images.isEmpty()) {
          anyGif = anyGif || frames->images.size() > 1;
          const QImage &img = frames->images[frames->frameAt(m_gifClock.elapsed() / 1000.0)];
          p.save();
          p.setRenderHint(QPainter::Antialiasing);
          p.setRenderHint(QPainter::SmoothPixmapTransform);
          QPainterPath clip;
          clip.addRoundedRect(b, 7, 7);
          p.setClipPath(clip);
          if (shot->status() == ShotStatus::cancelled) p.setOpacity(0.48);
          const double scale = std::max(b.width() / std::max(img.width(), 1), b.height() / std::max(img.height(), 1));
          const QSizeF s(img.width() * scale, img.height() * scale);
          p.drawImage(QRectF(b.center().x() - s.width() / 2, b.center().y() - s.height() / 2, s.width(), s.height()), img);
          p.restore();
        }
      }
      if (m_uploadingID == shot->remoteID()) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF spin(b.center().x() - 9, b.center().y() - 9, 18, 18);
        p.setPen(QPen(color(Color::textTertiary, dark, 0.35), 2));
        p.drawEllipse(spin);
        p.setPen(QPen(color(Color::textPrimary, dark), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(spin, static_cast<int>(-(m_gifClock.elapsed() % 1000) * 360 * 16 / 1000), 90 * 16);
        p.restore();
        anyGif = true;
      }
    };
    const bool thumbFrozen = m_strip.isFrozen(kThumb);
    if (!(m_overflow && thumbFrozen)) thumbLayer(-hx);
    if (overlay) {
      p.save();
      p.translate(-hx, y);
      ShotRowPainter::drawHoverOverlay(p, *shot, ctx, mode, h, thumbHovered, badgeHovered, currentPreviewIndex(*shot));
      p.restore();
    }
    if (m_overflow) {
      p.fillRect(QRectF(0, y, F, h), bg);
      p.drawPixmap(QPointF(0, y), rowPicture(*shot, row, RowDrawMode::frozen, F, h));
      if (thumbFrozen) thumbLayer(0);
      if (overlay) {
        p.save();
        p.translate(0, y);
        p.setClipRect(QRectF(0, 0, F, h));
        ShotRowPainter::drawHoverOverlay(p, *shot, ctx, RowDrawMode::frozen, h, thumbHovered, badgeHovered, currentPreviewIndex(*shot));
        p.restore();
      }
      if (m_strip.offset() > 0) p.fillRect(QRectF(F - 1, y, 1, h), color(Color::border, dark, 0.78));
    }
    if (shot->remoteID() == m_flashID && m_flash.state() == QAbstractAnimation::Running) {
      QColor flash = color(Color::accent, dark);
      flash.setAlphaF(0.12 * m_flash.currentValue().toDouble());
      p.fillRect(QRectF(0, y, vw, h), flash);
    }
  }
  if (m_dropSlot >= 0 && m_draggedRow) {
    const double y = m_rows.top(m_dropSlot) - y0;
    const QColor accent = color(Color::accent, dark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QRectF(8, y - 4, 8, 8));
    p.drawRoundedRect(QRectF(16, y - 1, vw - 24, 2), 1, 1);
  }
  if (anyGif != m_gifTimer.isActive()) QTimer::singleShot(0, this, &ShotTableView::updateGifTimer);
}

void ShotTableView::updateGifTimer() {
  bool any = m_uploadingID.has_value();
  const int first = std::max(0, m_rows.rowAt(verticalOffset()));
  int last = m_rows.rowAt(verticalOffset() + viewport()->height());
  if (last < 0) last = m_rows.count() - 1;
  for (int row = first; !any && row <= last && row < m_in.shots.size(); ++row) {
    const Shot *shot = m_in.shots[row];
    const QString path = ShotRowPainter::referenceImagePaths(*shot).value(currentPreviewIndex(*shot));
    if (path.toLower().endsWith(QLatin1String(".gif")) && m_thumbs) {
      auto frames = m_thumbs->gifFrames(shot->remoteID(), path);
      any = frames && frames->images.size() > 1;
    }
  }
  if (any && !m_gifTimer.isActive()) m_gifTimer.start();
  if (!any) m_gifTimer.stop();
}

void ShotTableView::thumbnailReady(const QString &path) {
  for (int row = 0; row < m_in.shots.size(); ++row)
    if (ShotRowPainter::referenceImagePaths(*m_in.shots[row]).contains(path)) redrawRow(row);
  updateGifTimer();
}

void ShotTableView::changeEvent(QEvent *event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    m_rowImages.clear();
    viewport()->update();
  }
}

// ---- Hover, tool tips and clicks ---------------------------------------------------------

void ShotTableView::updateHover(QPoint pos) {
  const int row = rowAtViewport(pos);
  auto setRow = [this](int &field, int value) {
    if (field == value) return;
    const int old = field;
    field = value;
    redrawRow(old);
    redrawRow(value);
  };
  setRow(m_hoveredRow, row);
  const QPointF c = contentPos(pos);
  const auto column = row >= 0 ? m_strip.columnAt(c.x()) : std::nullopt;
  setRow(m_hoverThumbRow, column == kThumb ? row : -1);
  bool badge = false;
  if (column == kNum && !m_in.manageMode) {
    if (Shot *shot = shotAtRow(row); shot && !TableCellText::hiddenColumnsWithContent(*shot, m_raws).isEmpty()) {
      const QPointF q(m_strip.cellX(c.x()), c.y() - m_rows.top(row));
      badge = ShotRowPainter::badgeRect(m_strip).adjusted(-2, -2, 2, 2).contains(q);
    }
  }
  setRow(m_hoverBadgeRow, badge ? row : -1);
  viewport()->setCursor(badge ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

std::optional<QString> ShotTableView::hiddenColumnsHint(int row) const {
  const Shot *shot = shotAtRow(row);
  if (!shot) return std::nullopt;
  const QStringList hidden = TableCellText::hiddenColumnsWithContent(*shot, m_raws);
  if (hidden.isEmpty()) return std::nullopt;
  QStringList titles;
  for (const QString &raw : hidden) titles << heading(QStringLiteral("col.") + raw);
  const QString language = LanguagePreferences::shared().resolvedLanguageCode();
  const QString separator = language.startsWith(QLatin1String("en")) || language.startsWith(QLatin1String("ko"))
                                ? QStringLiteral(", ")
                                : QStringLiteral("、");
  return qvtr("隐藏的列里有内容：%@ · 点击显示", titles.join(separator));
}

std::optional<QString> ShotTableView::clippedContentText(int row, double x) const {
  const Shot *shot = shotAtRow(row);
  if (!shot || m_strip.columnAt(x) != kContent || shot->content().isEmpty()) return std::nullopt;
  if (m_editing && m_editing->shot == shot->remoteID() && m_editing->column == kContent) return std::nullopt;
  const auto column = m_strip.column(kContent);
  const double height = wrappedTextHeight(shot->content(), ShotTableStyle::font(TableFont::content), column->width - 18,
                                          color(Color::textPrimary, isDark()));
  if (height <= m_rows.height(row) - 16 + 1) return std::nullopt;
  return plainText(shot->content());
}

bool ShotTableView::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    const int row = rowAtViewport(help->pos());
    const QPointF c = contentPos(help->pos());
    std::optional<QString> tip = row == m_hoverBadgeRow && row >= 0 ? hiddenColumnsHint(row) : clippedContentText(row, c.x());
    if (tip) QToolTip::showText(help->globalPos(), *tip, viewport());
    else QToolTip::hideText();
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void ShotTableView::leaveEvent(QEvent *event) {
  QAbstractScrollArea::leaveEvent(event);
  for (int *field : {&m_hoveredRow, &m_hoverThumbRow, &m_hoverBadgeRow}) {
    const int old = *field;
    *field = -1;
    redrawRow(old);
  }
}

bool ShotTableView::canDragRows() const { return RowDragRules::canDragRows(m_in.canEdit, m_in.filterActive, m_in.manageMode); }

void ShotTableView::mousePressEvent(QMouseEvent *event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint pos = event->position().toPoint();
  const int row = rowAtViewport(pos);
  const QPointF c = contentPos(pos);
  if (event->button() == Qt::RightButton) return;
  if (row >= 0 && canDragRows() && m_strip.columnAt(c.x()) == kLead) {
    m_rowDragArmed = true;
    m_pressRow = row;
    m_pressPos = pos;
    return;
  }
  handleRowClick(row, c);
}

void ShotTableView::mouseMoveEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  if (m_rowDragArmed && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
    m_rowDragArmed = false;
    Shot *shot = shotAtRow(m_pressRow);
    if (!shot) return;
    endInlineEdit();
    m_draggedRow = m_pressRow;
    auto *mime = new QMimeData;
    mime->setText(shot->remoteID().toString(QUuid::WithoutBraces).toUpper());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    const double h = m_rows.height(m_pressRow);
    QPixmap picture(viewport()->width(), static_cast<int>(h));
    picture.fill(rowColor(*shot, m_pressRow));
    {
      QPainter p(&picture);
      p.drawPixmap(QPointF(-horizontalOffset(), 0), rowPicture(*shot, m_pressRow, RowDrawMode::all, m_strip.totalWidth(), h));
    }
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(pos.x(), static_cast<int>(pos.y() - (m_rows.top(m_pressRow) - verticalOffset()))));
    drag->exec(Qt::MoveAction);
    m_draggedRow.reset();
    m_dropSlot = -1;
    viewport()->update();
    return;
  }
  updateHover(pos);
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ShotTableView::mouseReleaseEvent(QMouseEvent *event) {
  if (m_rowDragArmed) {
    m_rowDragArmed = false;
    handleRowClick(m_pressRow, contentPos(event->position().toPoint()));
  }
}

void ShotTableView::mouseDoubleClickEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  const int row = rowAtViewport(pos);
  const QPointF c = contentPos(pos);
  if (row >= 0 && m_strip.columnAt(c.x()) == kThumb) {
    Shot *shot = shotAtRow(row);
    if (shot && shot->referenceImageCount() > 0) m_delegate->openLightbox(shot, currentPreviewIndex(*shot));
    return;
  }
  mousePressEvent(event);
}

void ShotTableView::handleRowClick(int row, QPointF c) {
  Shot *shot = shotAtRow(row);
  if (!shot) {
    endInlineEdit();
    m_delegate->selectShot(nullptr);
    m_activeID.reset();
    m_delegate->activeShotChanged(std::nullopt);
    viewport()->update();
    return;
  }
  if (m_in.manageMode) {
    toggleChecked(shot);
    return;
  }
  if (m_activeID != shot->remoteID()) {
    const int old = rowOf(m_activeID.value_or(QUuid()));
    m_activeID = shot->remoteID();
    m_delegate->activeShotChanged(m_activeID);
    redrawRow(old);
    redrawRow(row);
  }
  const QPointF q(m_strip.cellX(c.x()), c.y() - m_rows.top(row));
  const QStringList hidden = TableCellText::hiddenColumnsWithContent(*shot, m_raws);
  if (!hidden.isEmpty() && ShotRowPainter::badgeRect(m_strip).contains(q)) {
    QList<ShotColumn> columns;
    for (const QString &raw : hidden)
      if (const auto column = ShotColumns::fromRawValue(raw)) columns << *column;
    m_delegate->revealColumns(columns);
    return;
  }
  const auto column = m_strip.columnAt(c.x());
  if (column == kThumb) thumbnailClick(row, shot, q);
  else activateCell(row, column.value_or(QString()));
}

void ShotTableView::thumbnailClick(int row, Shot *shot, QPointF q) {
  endInlineEdit();
  if (shot->referenceImageCount() > 0) m_pasteTarget = m_in.canEdit ? std::optional<QUuid>(shot->remoteID()) : std::nullopt;
  if (row == m_hoverThumbRow) {
    const QRectF box = ShotRowPainter::thumbnailRect(m_strip, m_rows.height(row), m_thumbSize);
    const int count = static_cast<int>(shot->referenceImageCount());
    const int index = currentPreviewIndex(*shot);
    auto controls = ShotRowPainter::thumbControlRects(count, index, m_in.canEdit, true, box, m_ratio);
    if (controls.isEmpty()) controls = ShotRowPainter::thumbControlRects(count, index, m_in.canEdit, false, box, m_ratio);
    for (const auto &[control, rect] : controls) {
      if (!rect.contains(q)) continue;
      switch (control) {
        case ThumbControl::fullscreen: m_delegate->openLightbox(shot, index); break;
        case ThumbControl::more: showRowMenu(row, kThumb, QCursor::pos()); break;
        case ThumbControl::upload: uploadImages(shot); break;
        case ThumbControl::cover: coverImage(row, index); break;
        case ThumbControl::remove: deleteImage(row, index); break;
        case ThumbControl::prev:
        case ThumbControl::next:
          m_previewIndex.insert(shot->remoteID(), (index + (control == ThumbControl::next ? 1 : count - 1)) % count);
          redrawRow(row);
          break;
      }
      return;
    }
  }
  activateCell(row, kThumb);
}

void ShotTableView::activateCell(int row, const QString &id) {
  Shot *shot = shotAtRow(row);
  if (!shot) return;
  if (m_in.manageMode) {
    toggleChecked(shot);
    return;
  }
  if (m_activeID != shot->remoteID()) {
    m_activeID = shot->remoteID();
    m_delegate->activeShotChanged(m_activeID);
    viewport()->update();
  }
  if (id == kLead || id.isEmpty() || id == kSpacer) return;
  if (id == kThumb) {
    endInlineEdit();
    if (shot->referenceImageCount() > 0) m_delegate->openLightbox(shot, currentPreviewIndex(*shot));
    else uploadImages(shot);
    return;
  }
  if (id == kTrail) {
    endInlineEdit();
    m_delegate->selectShot(shot);
    return;
  }
  if (id == QLatin1String("col.status")) {
    endInlineEdit();
    if (m_in.canStatus) showStatusMenu(row);
    else m_delegate->denied();
    return;
  }
  if (const auto custom = TableCellText::customColumn(id, m_in.customColumns); custom && custom->isSelect()) {
    endInlineEdit();
    if (m_in.canEdit) showSelectPicker(row, *custom);
    else m_delegate->denied();
    return;
  }
  if (id == kNum || id == kContent || id.startsWith(QLatin1String("col.")) || id.startsWith(QLatin1String("custom:"))) {
    if (!m_in.canEdit) {
      m_delegate->denied();
      return;
    }
    if (!(m_editing && m_editing->shot == shot->remoteID() && m_editing->column == id)) beginInlineEdit(row, id);
  }
}

void ShotTableView::toggleChecked(Shot *shot) {
  if (!m_in.checked.remove(shot->remoteID())) m_in.checked.insert(shot->remoteID());
  m_delegate->checkedChanged(m_in.checked);
  redrawShot(shot->remoteID());
}

void ShotTableView::showRowMenu(int row, const std::optional<QString> &column, QPoint global) {
  Shot *shot = shotAtRow(row);
  if (!shot) return;
  QList<MenuEntry> entries = m_delegate->rowMenu(shot);
  if (column == kThumb) {
    QList<MenuEntry> thumb;
    const int count = static_cast<int>(shot->referenceImageCount());
    const int index = currentPreviewIndex(*shot);
    QPointer<ShotTableView> self(this);
    const QUuid id = shot->remoteID();
    auto withShot = [self, id](std::function<void(ShotTableView *, Shot *)> f) {
      return [self, id, f] {
        if (!self) return;
        if (Shot *s = self->shotAtRow(self->rowOf(id))) f(self, s);
      };
    };
    if (count > 0 && m_delegate->canOpenReview())
      thumb << MenuEntry::makeAction(qvtr("快速审片（空格）"), withShot([](ShotTableView *v, Shot *s) { v->m_delegate->openReview(s); }));
    if (m_in.canEdit) {
      if (count < 9)
        thumb << MenuEntry::makeAction(qvtr("上传参考图…"), withShot([](ShotTableView *v, Shot *s) { v->uploadImages(s); }));
      if (count > 1 && index > 0)
        thumb << MenuEntry::makeAction(qvtr("设为封面"), withShot([index](ShotTableView *v, Shot *s) {
                   v->coverImage(v->rowOf(s->remoteID()), index);
                 }));
      if (count > 0) {
        MenuEntry remove = MenuEntry::makeAction(count > 1 ? qvtr("删除这张参考图") : qvtr("删除参考图"),
                                                 withShot([index](ShotTableView *v, Shot *s) { v->deleteImage(v->rowOf(s->remoteID()), index); }));
        remove.destructive = true;
        thumb << remove;
      }
      if (count > 1) {
        MenuEntry all = MenuEntry::makeAction(qvtr("删除全部参考图"),
                                              withShot([](ShotTableView *v, Shot *s) { v->deleteAllImages(v->rowOf(s->remoteID())); }));
        all.destructive = true;
        thumb << all;
      }
    }
    if (!thumb.isEmpty()) entries = thumb + QList<MenuEntry>{MenuEntry::makeDivider()} + entries;
  }
  m_menus->presentAtPoint(entries, global, this);
}

void ShotTableView::contextMenuEvent(QContextMenuEvent *event) {
  const QPoint pos = viewport()->mapFrom(this, event->pos());
  const int row = rowAtViewport(pos);
  if (row < 0) return;
  showRowMenu(row, m_strip.columnAt(contentPos(pos).x()), event->globalPos());
}

void ShotTableView::showStatusMenu(int row) {
  Shot *shot = shotAtRow(row);
  if (!shot) return;
  QList<MenuEntry> entries;
  const QUuid id = shot->remoteID();
  QPointer<ShotTableView> self(this);
  for (ShotStatus status : kAllShotStatuses) {
    MenuEntry entry = MenuEntry::makeAction(displayName(status), [self, id, status] {
      if (!self) return;
      if (Shot *s = self->shotAtRow(self->rowOf(id))) {
        if (ModelContext *context = self->context()) ShotEdits::changeShotStatus(s, status, *context);
        self->redrawShot(id);
      }
    });
    entry.dot = statusDotColor(status);
    entry.checked = shot->status() == status;
    entries << entry;
  }
  const QRect cell = cellRect(row, QStringLiteral("col.status"));
  m_menus->present(entries, QRect(viewport()->mapToGlobal(cell.topLeft()), cell.size()), false, 2, this);
}

void ShotTableView::showSelectPicker(int row, const ProjectCustomColumn &column) {
  Shot *shot = shotAtRow(row);
  if (!shot) return;
  const QUuid id = shot->remoteID();
  QPointer<ShotTableView> self(this);
  auto setValue = [self, id, columnID = QStringLiteral("custom:") + column.id](const QString &value) {
    if (!self) return;
    Shot *s = self->shotAtRow(self->rowOf(id));
    if (!s) return;
    ModelContext *context = self->context();
    if (!context) return;
    const QString before = TableCellText::cellEditText(columnID, *s).value_or(QString());
    if (!ShotCellEditor::writeCellText(columnID, *s, *context, value)) return;
    UndoRegistrar::shared().registerStep(qvtr("编辑镜头"), [self, id, columnID, before, value] {
      if (self) self->applyCellEdit(id, columnID, before, value);
    });
    self->redrawShot(id);
  };
  QList<MenuEntry> entries;
  const QString current = shot->customFieldValue(column.id).value_or(QString());
  for (const auto &option : column.options.value_or(QList<ProjectCustomColumn::Option>())) {
    MenuEntry entry = MenuEntry::makeAction(option.name, [setValue, oid = option.id] { setValue(oid); });
    entry.checked = option.id == current;
    entries << entry;
  }
  if (!current.isEmpty()) entries << MenuEntry::makeAction(qvtr("清除"), [setValue] { setValue(QString()); });
  if (m_in.canEdit) {
    if (!entries.isEmpty()) entries << MenuEntry::makeDivider();
    entries << MenuEntry::makeAction(qvtr("编辑选项…"), [self, cid = column.id] {
      if (self) self->m_delegate->editCustomOptions(cid);
    });
  }
  const QRect cell = cellRect(row, QStringLiteral("custom:") + column.id);
  m_menus->present(entries, QRect(viewport()->mapToGlobal(cell.topLeft()), cell.size()), false, 2, this);
}

// ---- Keys --------------------------------------------------------------------------------

void ShotTableView::keyPressEvent(QKeyEvent *event) {
  if (!m_editing) {
    if (event->key() == Qt::Key_Space) {
      const std::optional<QUuid> id = m_activeID ? m_activeID : m_in.selectedID;
      if (Shot *shot = shotAtRow(rowOf(id.value_or(QUuid()))); shot && m_delegate->canOpenReview()) {
        m_delegate->openReview(shot);
        return;
      }
    }
    if (event->matches(QKeySequence::Paste)) {
      if (canPasteImages()) pasteImages();
      return;
    }
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool ShotTableView::canPasteImages() const { return m_pasteTarget && m_in.canEdit && !m_uploadingID; }

void ShotTableView::setUploading(const std::optional<QUuid> &id) {
  if (id == m_uploadingID) return;
  const std::optional<QUuid> old = std::exchange(m_uploadingID, id);
  if (old) redrawShot(*old);
  if (id) redrawShot(*id);
  updateGifTimer();
}

void ShotTableView::pasteImages() {
  if (!m_pasteTarget) return;
  Shot *shot = shotAtRow(rowOf(*m_pasteTarget));
  if (!shot || !context()) return;
  if (!m_in.canEdit) {
    m_delegate->denied();
    return;
  }
  const QMimeData *mime = QApplication::clipboard()->mimeData();
  const QStringList files = droppedImageFiles(mime);
  if (!files.isEmpty()) {
    addImages(files.mid(0, 9), shot);
    return;
  }
  if (!mime || !mime->hasImage()) {
    m_delegate->pasteError(qvtr("请先复制一张图片，或在访达中复制图片文件。"));
    return;
  }
  const QUuid id = shot->remoteID();
  setUploading(id);
  QPointer<ShotTableView> self(this);
  m_delegate->pasteImages(shot, mime, [self, id](const QString &error) {
    if (!self) return;
    if (self->m_uploadingID == id) self->setUploading(std::nullopt);
    self->redrawShot(id);
    if (!error.isEmpty()) self->m_delegate->pasteError(error);
  });
}

void ShotTableView::addImages(const QStringList &files, Shot *shot) {
  if (!shot || files.isEmpty()) return;
  if (!m_in.canEdit || !context()) {
    m_delegate->denied();
    return;
  }
  const QUuid id = shot->remoteID();
  setUploading(id);
  QPointer<ShotTableView> self(this);
  m_delegate->importImages(shot, files.mid(0, 9), [self, id] {
    if (!self) return;
    if (self->m_uploadingID == id) self->setUploading(std::nullopt);
    self->redrawShot(id);
  });
}

// ---- Editing -----------------------------------------------------------------------------

std::optional<std::pair<QUuid, QString>> ShotTableView::editingCell() const {
  if (!m_editing) return std::nullopt;
  return std::make_pair(m_editing->shot, m_editing->column);
}

QStringList ShotTableView::editableColumnOrder() const {
  QStringList out;
  for (const auto &c : m_strip.columns()) {
    if (c.id == kNum || c.id == kContent || (c.id.startsWith(QLatin1String("col.")) && c.id != QLatin1String("col.status"))) {
      out << c.id;
    } else if (const auto custom = TableCellText::customColumn(c.id, m_in.customColumns); custom && !custom->isSelect()) {
      out << c.id;
    }
  }
  return out;
}

void ShotTableView::beginInlineEdit(int row, const QString &id) {
  Shot *shot = shotAtRow(row);
  if (!shot || m_strip.indexOf(id) < 0) return;
  endInlineEdit();
  m_editToken = QUuid::createUuid();
  const QUuid token = m_editToken;
  QStringList presets;
  if (id.startsWith(QLatin1String("col."))) {
    static const QHash<QString, ShotFieldOptions::Category> categories{
        {QStringLiteral("size"), ShotFieldOptions::Category::size},
        {QStringLiteral("movement"), ShotFieldOptions::Category::movement},
        {QStringLiteral("focalLength"), ShotFieldOptions::Category::focalLength},
        {QStringLiteral("shootingTime"), ShotFieldOptions::Category::shootingTime},
        {QStringLiteral("shootingScene"), ShotFieldOptions::Category::shootingScene}};
    const auto it = categories.constFind(id.mid(4));
    if (it != categories.cend()) presets = ShotFieldOptions::suggestions(*it, m_in.project ? m_in.project->orderedShots() : m_in.shots);
  }
  const QUuid shotID = shot->remoteID();
  QPointer<ShotTableView> self(this);
  ShotCellEditor::Callbacks callbacks;
  callbacks.end = [self, token] {
    QTimer::singleShot(0, self, [self, token] {
      if (self) self->endInlineEditIfCurrent(token);
    });
  };
  callbacks.changed = [self, shotID, id](const QString &text) {
    if (!self) return;
    Shot *s = self->shotAtRow(self->rowOf(shotID));
    if (s && self->context() && ShotCellEditor::writeCellText(id, *s, *self->context(), text)) self->redrawShot(shotID);
  };
  callbacks.contentHeight = [self](double h) {
    if (self) self->editorContentHeightChanged(h);
  };
  QWidget *editor = ShotCellEditor::make(id, *shot, m_in.customColumns, presets, isDark(), callbacks, viewport());
  if (!editor) return;
  if (m_activeID != shotID) {
    m_activeID = shotID;
    m_delegate->activeShotChanged(m_activeID);
  }
  m_editing = Editing{shotID, id};
  m_editStart = TableCellText::cellEditText(id, *shot);
  m_editor = editor;
  m_editorContentHeight = 0;
  editor->installEventFilter(this);
  placeEditor();
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
  redrawRow(row);
}

void ShotTableView::endInlineEditIfCurrent(const QUuid &token) {
  if (token == m_editToken) endInlineEdit();
}

void ShotTableView::endInlineEdit() {
  if (m_editor) {
    QWidget *editor = m_editor;
    if (editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    m_editor = nullptr;
  }
  if (!m_editing) return;
  const Editing editing = *m_editing;
  m_editing.reset();
  m_editorContentHeight = 0;
  const int row = rowOf(editing.shot);
  if (row >= 0 && row < m_measured.size()) {
    m_measured[row] = false;
    ensureMeasured(row, row);
  }
  recordCellEditUndo(editing);
  m_editToken = QUuid::createUuid();
  redrawRow(row);
  QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this)] {
    if (self) self->applyColumnLayout();
  });
}

void ShotTableView::recordCellEditUndo(const Editing &editing) {
  const std::optional<QString> start = m_editStart;
  m_editStart.reset();
  if (!start) return;
  Shot *shot = shotAtRow(rowOf(editing.shot));
  if (!shot) return;
  const std::optional<QString> now = TableCellText::cellEditText(editing.column, *shot);
  if (!now || *now == *start) return;
  QPointer<ShotTableView> self(this);
  const QUuid id = editing.shot;
  const QString column = editing.column;
  UndoRegistrar::shared().registerStep(qvtr("编辑镜头"), [self, id, column, old = *start, now = *now] {
    if (self) self->applyCellEdit(id, column, old, now);
  });
}

// Undo (and redo) of one cell edit: writes the text back, marks the shot for sync, schedules its
// commit and registers the opposite step. A deleted shot is left alone.
void ShotTableView::applyCellEdit(const QUuid &shotID, const QString &column, const QString &text, const QString &other) {
  ModelContext *ctx = context();
  if (!ctx) return;
  Shot *shot = ShotRef::Lookup(*ctx).find(shotID);
  if (!shot) return;
  TableCellText::setCellEditText(text, column, *shot);
  shot->setNeedsSync(true);
  ShotFieldCommit::scheduleShotCommit(shot, *ctx);
  const int row = rowOf(shot->remoteID());
  if (row >= 0 && row < m_measured.size()) {
    m_measured[row] = false;
    ensureMeasured(row, row);
  }
  viewport()->update();
  QPointer<ShotTableView> self(this);
  const QUuid id = shot->remoteID();
  UndoRegistrar::shared().registerStep(qvtr("编辑镜头"), [self, id, column, other, text] {
    if (self) self->applyCellEdit(id, column, other, text);
  });
}

ModelContext *ShotTableView::context() const { return m_in.context; }

void ShotTableView::placeEditor() {
  if (!m_editor || !m_editing) return;
  const int row = rowOf(m_editing->shot);
  QRect rect = cellRect(row, m_editing->column);
  if (rect.isEmpty()) return endInlineEdit();
  if (m_editorContentHeight > 0 && rect.height() < std::ceil(m_editorContentHeight) + 16) {
    rect.setHeight(static_cast<int>(std::ceil(m_editorContentHeight)) + 16);
    if (rect.bottom() > viewport()->height()) rect.moveTop(std::max(0, viewport()->height() - rect.height()));
  }
  if (m_editor->geometry() != rect) m_editor->setGeometry(rect);
  m_editor->raise();
}

void ShotTableView::editorContentHeightChanged(double height) {
  if (!m_editor || std::abs(height - m_editorContentHeight) <= 0.5) return;
  m_editorContentHeight = height;
  if (m_editing) {
    const int row = rowOf(m_editing->shot);
    if (row >= 0 && row < m_measured.size()) {
      m_measured[row] = false;
      ensureMeasured(row, row);
    }
  }
  placeEditor();
  viewport()->update();
}

void ShotTableView::moveInlineEdit(int row, const QString &column) {
  endInlineEdit();
  scrollRowIntoView(row);
  if (!m_strip.isFrozen(column)) {
    if (const auto c = m_strip.column(column)) {
      const int vw = viewport()->width();
      if (c->x < horizontalOffset() + m_strip.frozenWidth()) horizontalScrollBar()->setValue(static_cast<int>(c->x - m_strip.frozenWidth()));
      else if (c->x + c->width > horizontalOffset() + vw) horizontalScrollBar()->setValue(static_cast<int>(c->x + c->width - vw));
    }
  }
  QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this), row, column] {
    if (self) self->beginInlineEdit(row, column);
  });
}

void ShotTableView::editAdjacentCell(int step) {
  if (!m_editing) return;
  const QStringList order = editableColumnOrder();
  const int index = static_cast<int>(order.indexOf(m_editing->column));
  if (index < 0) return;
  int row = rowOf(m_editing->shot);
  int next = index + step;
  if (next >= order.size()) {
    next = 0;
    ++row;
  } else if (next < 0) {
    next = static_cast<int>(order.size()) - 1;
    --row;
  }
  if (row >= 0 && row < m_in.shots.size()) moveInlineEdit(row, order[next]);
  else endInlineEdit();
}

void ShotTableView::editSameColumnNextRow() {
  if (!m_editing) return;
  const int row = rowOf(m_editing->shot) + 1;
  if (row < m_in.shots.size()) moveInlineEdit(row, m_editing->column);
  else endInlineEdit();
}

void ShotTableView::focusContent(const QUuid &shotID) {
  m_pendingContentFocus = shotID;
  applyPendingContentFocus();
}

void ShotTableView::applyPendingContentFocus() {
  if (!m_pendingContentFocus) return;
  const int row = rowOf(*m_pendingContentFocus);
  if (row < 0) return;
  m_pendingContentFocus.reset();
  scrollRowIntoView(row);
  QTimer::singleShot(0, this, [self = QPointer<ShotTableView>(this), row] {
    if (self) self->beginInlineEdit(row, kContent);
  });
}

bool ShotTableView::handleEditorKey(QKeyEvent *event) {
  if (!m_editing) return false;
  const QString column = m_editing->column;
  const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (event->key() == Qt::Key_Z && (mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier))) {
    const bool redo = mods & Qt::ShiftModifier;
    bool own = false;
    if (auto *text = qobject_cast<QPlainTextEdit *>(m_editor)) own = redo ? text->document()->isRedoAvailable() : text->document()->isUndoAvailable();
    if (auto *line = qobject_cast<QLineEdit *>(m_editor)) own = redo ? line->isRedoAvailable() : line->isUndoAvailable();
    if (own) return false;
    endInlineEdit();
    if (UndoHistory *history = UndoRegistrar::shared().history()) redo ? history->redo() : history->undo();
    return true;
  }
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    editAdjacentCell(event->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier) ? -1 : 1);
    return true;
  }
  if (column != kNum && column != QLatin1String("col.duration")) {
    if (auto *text = qobject_cast<QPlainTextEdit *>(m_editor)) {
      if (const auto format = MarkdownCommands::matchShortcut(event)) {
        MarkdownTextView view(text);
        MarkdownCommands::apply(*format, view);
        return true;
      }
    }
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !(mods & Qt::ShiftModifier) && (column == kNum || column == QLatin1String("col.duration"))) {
    editSameColumnNextRow();
    return true;
  }
  if (enter && column == kContent) {
    if (mods & Qt::ShiftModifier) {
      if (auto *text = qobject_cast<QPlainTextEdit *>(m_editor)) text->insertPlainText(QStringLiteral("\n"));
      return true;
    }
    Shot *shot = shotAtRow(rowOf(m_editing->shot));
    if (!m_in.canEdit || !shot || !context()) {
      m_delegate->denied();
      return true;
    }
    endInlineEdit();
    if (Shot *inserted = ShotEdits::insertShot(shot, false, shot->project(), *context())) m_pendingContentFocus = inserted->remoteID();
    applyPendingContentFocus();
    return true;
  }
  if (enter && (mods & Qt::ShiftModifier)) {
    if (auto *text = qobject_cast<QPlainTextEdit *>(m_editor)) {
      text->insertPlainText(QStringLiteral("\n"));
      return true;
    }
  }
  if (event->key() == Qt::Key_Escape) {
    if (auto *line = qobject_cast<QLineEdit *>(m_editor); line && line->completer() && line->completer()->popup()->isVisible())
      return false;
    endInlineEdit();
    return true;
  }
  return false;
}

bool ShotTableView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_editor && event->type() == QEvent::KeyPress) return handleEditorKey(static_cast<QKeyEvent *>(event));
  if (watched == m_editor && event->type() == QEvent::ShortcutOverride) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

// ---- Row and file drops -------------------------------------------------------------------

bool ShotTableView::acceptRowDrop(int draggedRow, int dropRow) {
  if (!canDragRows() || !context()) return false;
  const int count = static_cast<int>(m_in.shots.size());
  const auto to = RowDragRules::destinationIndex(draggedRow, dropRow, count);
  if (!to) return false;
  QList<Shot *> order = m_in.shots;
  order.move(draggedRow, *to);
  m_in.shots = order;
  m_ids.move(draggedRow, *to);
  m_rows.setHeights([&] {
    QList<double> heights;
    for (int i = 0; i < count; ++i) heights << m_rows.height(i);
    heights.move(draggedRow, *to);
    return heights;
  }());
  m_measured.move(draggedRow, *to);
  ShotEdits::renumberShots(order, *context(), true);
  viewport()->update();
  return true;
}

QStringList ShotTableView::droppedImageFiles(const QMimeData *mime) const {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl &url : mime->urls()) {
    if (!url.isLocalFile()) continue;
    const QString file = url.toLocalFile();
    if (QFileInfo(file).isFile() && !QImageReader::imageFormat(file).isEmpty()) files << file;
  }
  return files;
}

bool ShotTableView::acceptFileDrop(int row, const QStringList &files) {
  if (files.isEmpty() || m_in.shots.isEmpty() || !m_in.canEdit) return false;
  Shot *shot = shotAtRow(std::min(static_cast<int>(m_in.shots.size()) - 1, row));
  if (!shot) return false;
  addImages(files.mid(0, 9), shot);
  return true;
}

void ShotTableView::dragEnterEvent(QDragEnterEvent *event) { dragMoveEvent(event); }

void ShotTableView::dragMoveEvent(QDragMoveEvent *event) {
  const QPoint pos = viewport()->mapFrom(this, event->position().toPoint());
  m_dragPos = pos;
  if (event->source() == this) {
    if (canDragRows() && m_draggedRow) {
      m_dropSlot = m_rows.dropSlotAt(pos.y() + verticalOffset());
      event->setDropAction(Qt::MoveAction);
      event->accept();
    } else {
      m_dropSlot = -1;
      event->ignore();
    }
    viewport()->update();
    return;
  }
  m_dropSlot = -1;
  const int row = rowAtViewport(pos);
  if (m_in.canEdit && !droppedImageFiles(event->mimeData()).isEmpty() && row >= 0) {
    if (!m_fileDragActive) {
      m_fileDragActive = true;
      m_autoscrollClock.start();
      m_autoscroll.start();
    }
    if (m_hoverThumbRow != row) {
      redrawRow(m_hoverThumbRow);
      m_hoverThumbRow = row;
      redrawRow(row);
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return;
  }
  if (m_hoverThumbRow >= 0) redrawRow(std::exchange(m_hoverThumbRow, -1));
  event->ignore();
}

void ShotTableView::dragLeaveEvent(QDragLeaveEvent *) {
  m_dropSlot = -1;
  if (m_hoverThumbRow >= 0) redrawRow(std::exchange(m_hoverThumbRow, -1));
  m_fileDragActive = false;
  m_autoscroll.stop();
  viewport()->update();
}

void ShotTableView::dropEvent(QDropEvent *event) {
  const QPoint pos = viewport()->mapFrom(this, event->position().toPoint());
  const int slot = m_dropSlot;
  m_dropSlot = -1;
  viewport()->update();
  if (event->source() == this) {
    if (m_draggedRow && acceptRowDrop(*m_draggedRow, slot)) event->acceptProposedAction();
    else event->ignore();
    return;
  }
  m_fileDragActive = false;
  m_autoscroll.stop();
  if (m_hoverThumbRow >= 0) redrawRow(std::exchange(m_hoverThumbRow, -1));
  if (acceptFileDrop(rowAtViewport(pos), droppedImageFiles(event->mimeData()))) event->acceptProposedAction();
  else event->ignore();
}

void ShotTableView::autoscrollTick() {
  if (!m_fileDragActive) return m_autoscroll.stop();
  const double dt = std::min(m_autoscrollClock.restart() / 1000.0, 0.05);
  if (m_dragPos.x() < 0 || m_dragPos.x() > viewport()->width()) return;
  const double speed = RowDragRules::autoscrollSpeed(m_dragPos.y(), 0, viewport()->height());
  const double step = speed * dt;
  if (std::abs(step) > 0.01) verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::round(step)));
}

// ---- Reveal ------------------------------------------------------------------------------

void ShotTableView::applyRevealRequest() {
  const auto &request = m_in.revealRequest;
  if (request && (!m_lastRevealToken || *m_lastRevealToken != request->token)) {
    m_lastRevealToken = request->token;
    m_revealTarget = request->shotID;
    m_pendingFeedback = request;
    m_revealSettle.start();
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

void ShotTableView::attemptReveal(int generation, int attempt, bool feedback) {
  if (generation != m_revealGeneration || !m_revealTarget) return;
  const int row = rowOf(*m_revealTarget);
  if (row >= 0 && viewport()->height() > 1) {
    scrollRowIntoView(row);
    if (m_pendingFeedback) {
      const TableRevealRequest request = *m_pendingFeedback;
      m_pendingFeedback.reset();
      m_activeID = request.shotID;
      m_delegate->activeShotChanged(m_activeID);
      m_delegate->revealConsumed(request.token);
      if (request.focusTable && window()->isActiveWindow()) setFocus(Qt::OtherFocusReason);
      if (!m_in.reduceMotion) {
        QTimer::singleShot(300, this, [self = QPointer<ShotTableView>(this), request] {
          if (!self || self->m_lastRevealToken != request.token || self->rowOf(request.shotID) < 0) return;
          self->m_flashID = request.shotID;
          self->m_flash.stop();
          self->m_flash.start();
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
  if (m_pendingFeedback) {
    const qint64 token = m_pendingFeedback->token;
    m_pendingFeedback.reset();
    m_revealTarget.reset();
    m_delegate->revealConsumed(token);
  }
}

// ---- Columns and the header ---------------------------------------------------------------

QString ShotTableView::heading(const QString &id) const {
  if (id == kLead || id == kTrail || id == kSpacer) return QString();
  if (id == kNum) return qvtr("镜号");
  return m_widths.heading(id);
}

bool ShotTableView::moveColumn(int from, int to) {
  QStringList ids;
  for (const auto &c : m_strip.columns()) ids << c.id;
  if (!RowDragRules::canReorderColumn(ids, from, to, m_in.arrangement.pinned) || from == to) return false;
  ids.move(from, to);
  QStringList order;
  for (const QString &id : ids)
    if (isDataColumn(id)) order << id;
  TableArrangement arrangement = m_in.arrangement;
  arrangement.order = order;
  // Built-in columns follow the shot area's column order.
  QList<ShotColumn> builtIns;
  for (const QString &id : order)
    if (id.startsWith(QLatin1String("col.")))
      if (const auto column = ShotColumns::fromRawValue(id.mid(4))) builtIns << *column;
  if (builtIns != m_in.columns) {
    m_in.columns = builtIns;
    m_raws.clear();
    for (ShotColumn column : builtIns) m_raws << ShotColumns::rawValue(column);
    m_delegate->columnOrderChanged(builtIns);
  }
  storeArrangement(arrangement);
  rebuildColumns();
  return true;
}

void ShotTableView::toggleColumnPin(const QString &id) {
  if (!isDataColumn(id)) return;
  endInlineEdit();
  QStringList order = dataColumnIDs();
  order.removeAll(id);
  TableArrangement arrangement = m_in.arrangement;
  if (!arrangement.pinned.removeAll(id)) arrangement.pinned << id;
  int after = 0;
  for (const QString &o : order)
    if (arrangement.pinned.contains(o)) ++after;
  order.insert(after, id);
  arrangement.order = order;
  storeArrangement(arrangement);
  rebuildColumns();
}

void ShotTableView::renameColumn(const QString &id, const QString &title) {
  if (const auto custom = TableCellText::customColumn(id, m_in.customColumns)) {
    const QString name = firstGraphemes(title.trimmed(), 20);
    if (!name.isEmpty() && name != custom->name) m_delegate->renameCustomColumn(custom->id, name);
    return;
  }
  TableArrangement arrangement = m_in.arrangement;
  arrangement.setTitle(id, title);
  if (arrangement == m_in.arrangement) return;
  storeArrangement(arrangement);
  applyColumnLayout();
}

void ShotTableView::storeArrangement(const TableArrangement &arrangement) {
  m_in.arrangement = arrangement;
  m_widths.setArrangementTitles(arrangement.titles);
  if (!m_projectKey.isEmpty()) arrangement.save(m_projectKey, *m_prefs);
}

void ShotTableView::beginColumnRename(const QString &id) {
  const auto column = m_strip.column(id);
  if (!column) {
    m_pendingRenameKey = id;
    return;
  }
  endInlineEdit();
  if (m_renameField) {
    HeaderRenameField *old = m_renameField;
    m_renameField = nullptr;
    old->cancel();
  }
  if (!m_strip.isFrozen(id)) {
    const int vw = viewport()->width();
    if (column->x + column->width > horizontalOffset() + vw || column->x < horizontalOffset())
      horizontalScrollBar()->setValue(static_cast<int>(column->x - m_strip.frozenWidth()));
  }
  const double inset = isDataColumn(id) ? 6 : 0;
  const QFontMetricsF fm(ShotTableStyle::font(TableFont::heading));
  const double height = std::ceil(fm.ascent() + fm.descent()) + 8;
  const double x = m_strip.visibleX(id) - horizontalOffset() + inset - 3;
  const QRect frame(static_cast<int>(x), static_cast<int>(std::round(kHeaderHeight / 2.0 - height / 2)),
                    static_cast<int>(std::max(40.0, column->width - inset - 3)), static_cast<int>(height));
  const auto custom = TableCellText::customColumn(id, m_in.customColumns);
  const QString fallback = columnTitle(id);
  const QString text = custom ? custom->name : m_in.arrangement.titles.value(id, fallback);
  auto *field = new HeaderRenameField(text, custom ? qvtr("列名") : fallback, isDark(), m_header);
  field->setGeometry(frame);
  m_renamingID = id;
  QPointer<ShotTableView> self(this);
  field->onCommit = [self, id](const QString &title) {
    if (self) self->renameColumn(id, title);
  };
  field->onFinish = [self] {
    if (self) self->finishRename();
  };
  m_renameField = field;
  m_header->update();
  field->show();
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

void ShotTableView::finishRename() {
  m_renamingID.clear();
  m_renameField = nullptr;
  m_header->update();
  setFocus(Qt::OtherFocusReason);
}

QList<MenuEntry> ShotTableView::columnMenuEntries(const QString &id) {
  QList<MenuEntry> entries;
  if (!isDataColumn(id) || m_strip.indexOf(id) < 0) return entries;
  QPointer<ShotTableView> self(this);
  auto act = [self](std::function<void(ShotTableView *)> f) {
    return [self, f] {
      if (self) f(self);
    };
  };
  const auto custom = TableCellText::customColumn(id, m_in.customColumns);
  const bool canEdit = m_in.canEdit;
  entries << MenuEntry::makeAction(m_in.arrangement.pinned.contains(id) ? qvtr("取消固定") : qvtr("固定到左侧"),
                                   act([id](ShotTableView *v) { v->toggleColumnPin(id); }));
  entries << MenuEntry::makeAction(qvtr("重命名…"), act([id, custom, canEdit](ShotTableView *v) {
                                     if (custom && !canEdit) v->m_delegate->denied();
                                     else v->beginColumnRename(id);
                                   }));
  if (!custom && m_in.arrangement.titles.contains(id))
    entries << MenuEntry::makeAction(qvtr("恢复默认名称"), act([id](ShotTableView *v) { v->renameColumn(id, QString()); }));
  if (freeWidth() > 1)
    entries << MenuEntry::makeAction(qvtr("加宽以填满空白"), act([id](ShotTableView *v) { v->widenToFill(id); }));
  entries << MenuEntry::makeDivider();
  entries << MenuEntry::makeAction(qvtr("隐藏此列"), act([id](ShotTableView *v) { v->m_delegate->hideColumn(id); }));
  if (custom && custom->isSelect())
    entries << MenuEntry::makeAction(qvtr("编辑选项…"), act([cid = custom->id, canEdit](ShotTableView *v) {
                                       canEdit ? v->m_delegate->editCustomOptions(cid) : v->m_delegate->denied();
                                     }));
  if (custom)
    entries << MenuEntry::makeAction(qvtr("删除此列…"), act([cid = custom->id, canEdit](ShotTableView *v) {
                                       canEdit ? v->m_delegate->deleteCustomColumn(cid) : v->m_delegate->denied();
                                     }));
  if (m_delegate->canAddCustomColumn()) {
    entries << MenuEntry::makeDivider();
    for (const bool right : {false, true}) {
      auto insert = [act, id, right](const QString &type) {
        return act([id, right, type](ShotTableView *v) {
          v->m_pendingInsert = std::make_pair(id, right);
          v->m_delegate->addCustomColumn(type);
        });
      };
      entries << MenuEntry::makeSubmenu(right ? qvtr("在右侧插入列") : qvtr("在左侧插入列"),
                                        {MenuEntry::makeAction(qvtr("文本列"), insert(QStringLiteral("text"))),
                                         MenuEntry::makeAction(qvtr("单选列"), insert(QStringLiteral("select")))});
    }
  }
  return entries;
}

void ShotTableView::showAddColumnMenu(const QRect &anchor) {
  if (!m_delegate->canAddCustomColumn()) return;
  QPointer<ShotTableView> self(this);
  auto add = [self](const QString &type) {
    return [self, type] {
      if (self) self->m_delegate->addCustomColumn(type);
    };
  };
  m_menus->present({MenuEntry::makeAction(qvtr("添加文本列"), add(QStringLiteral("text"))),
                    MenuEntry::makeAction(qvtr("添加单选列"), add(QStringLiteral("select")))},
                   anchor, false, 4, this);
}

int ShotTableView::previewIndex(int row) const {
  const Shot *shot = shotAtRow(row);
  return shot ? currentPreviewIndex(*shot) : 0;
}

void ShotTableView::setImages(Shot *shot, const QStringList &paths, const QString &actionName, int preview) {
  if (paths != shot->allRefImagePaths()) ShotEdits::setShotReferenceImagesWithUndo(shot, paths, actionName, *context());
  m_previewIndex.insert(shot->remoteID(), preview);
  redrawShot(shot->remoteID());
}

void ShotTableView::coverImage(int row, int index) {
  Shot *shot = shotAtRow(row);
  const int n = shot ? static_cast<int>(shot->referenceImageCount()) : 0;
  if (!shot || !m_in.canEdit || !context() || index < 1 || index >= n) return m_delegate->denied();
  const QStringList list = shot->allRefImagePaths();
  setImages(shot, list.mid(index) + list.mid(0, index), qvtr("设为封面"), 0);
}

void ShotTableView::deleteImage(int row, int index) {
  Shot *shot = shotAtRow(row);
  const int n = shot ? static_cast<int>(shot->referenceImageCount()) : 0;
  if (!shot || !m_in.canEdit || !context() || index < 0 || index >= n) return m_delegate->denied();
  QStringList list = shot->allRefImagePaths();
  list.removeAt(index);
  setImages(shot, list, qvtr("删除参考图"), list.isEmpty() ? 0 : std::min(index, static_cast<int>(list.size()) - 1));
}

void ShotTableView::deleteAllImages(int row) {
  Shot *shot = shotAtRow(row);
  if (!shot || !m_in.canEdit || !context()) return m_delegate->denied();
  setImages(shot, {}, qvtr("删除参考图"), 0);
}

void ShotTableView::uploadImages(Shot *shot) {
  if (!m_in.canEdit || !context()) return m_delegate->denied();
  const QStringList files = m_delegate->pickImageFiles(shot);
  if (!files.isEmpty()) addImages(files, shot);
}
