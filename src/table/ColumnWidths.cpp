#include "table/ColumnWidths.h"

#include "model/ModelContext.h"
#include "model/Shot.h"
#include "model/ShotStatus.h"
#include "richtext/AttributedText.h"
#include "richtext/MarkdownPlainText.h"
#include "table/TableCellText.h"
#include "platform/Tr.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
const QString kCol = QStringLiteral("col.");
const QString kCustom = QStringLiteral("custom:");
constexpr double kCap = 360;
double cap(double v) { return std::min(v, kCap); }
constexpr double kNoCap = std::numeric_limits<double>::infinity();
double roundAway(double v) { return std::round(v); }
constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// Content that reads as markdown measures as the plain text of its rendering, widest line.
QString measuredContent(const QString &content) { return MarkdownPlainText::renderedText(content); }
}  // namespace

ColumnWidths::ColumnWidths(TextMeasure measure, TextEstimate estimate)
    : m_measure(std::move(measure)), m_estimate(std::move(estimate)), m_watch(std::make_unique<QObject>()) {}

ColumnWidths::~ColumnWidths() {
  // The watcher goes first so no signal reaches a half-destroyed object.
  m_watch.reset();
}

void ColumnWidths::setShots(const QList<Shot *> &shots) {
  // A shot that ended leaves its watch disconnected; another shot may have its address now.
  bool ended = false;
  for (const Watch &watch : std::as_const(m_watched))
    if (!watch.changed) {
      ended = true;
      break;
    }
  if (shots == m_shots && !ended) return;
  m_shots = shots;
  m_listSlots.clear();
  m_widest.clear();
  m_allWatched = false;
  m_watchedUpTo = 0;
  // Cells measured under a guard stay trusted only for shots of the guarded context.
  if (m_watchDue && sharedContext() != m_guardContext) {
    m_watchDue = false;
    dropCells();
  }
  // Places of shots long gone are given up now and then.
  if (m_slots.size() > 4 * m_shots.size() + 1024) dropCells();
  if (m_watched.isEmpty()) return;
  QSet<const Shot *> present;
  present.reserve(shots.size());
  for (const Shot *s : shots) present.insert(s);
  QList<const Shot *> gone;
  for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it)
    if (!present.contains(it.key()) || !it->changed) gone.append(it.key());
  for (const Shot *s : std::as_const(gone)) unwatch(s);
}

void ColumnWidths::setCustomColumns(const QList<ProjectCustomColumn> &columns) {
  if (columns == m_custom) return;
  m_custom = columns;
  m_headings.clear();
  for (auto it = m_widest.begin(); it != m_widest.end();)
    it = it.key().startsWith(kCustom) ? m_widest.erase(it) : std::next(it);
  for (auto it = m_cells.begin(); it != m_cells.end();)
    it = it.key().startsWith(kCustom) ? m_cells.erase(it) : std::next(it);
}

void ColumnWidths::setArrangementTitles(const QMap<QString, QString> &titles) {
  if (titles == m_titles) return;
  m_titles = titles;
  m_headings.clear();
}

void ColumnWidths::setTitleLookup(std::function<QString(const QString &)> lookup) {
  m_titleLookup = std::move(lookup);
  m_headings.clear();
}

void ColumnWidths::clearMeasurements() {
  m_headings.clear();
  m_widest.clear();
  dropCells();
  for (auto &widths : m_textWidths) widths.clear();
}

double ColumnWidths::w(const QString &text, TableFont font) const {
  QHash<QString, double> &widths = m_textWidths[static_cast<int>(font)];
  if (const auto it = widths.constFind(text); it != widths.cend()) return *it;
  if (widths.size() > 20000) widths.clear();
  const double width = m_measure(text, font);
  widths.insert(text, width);
  return width;
}

void ColumnWidths::dropCells() const {
  m_cells.clear();
  m_slots.clear();
  m_listSlots.clear();
}

const std::vector<qsizetype> &ColumnWidths::listSlots() const {
  if (qsizetype(m_listSlots.size()) == m_shots.size()) return m_listSlots;
  m_listSlots.clear();
  m_listSlots.reserve(m_shots.size());
  m_slots.reserve(m_slots.size() + m_shots.size());
  for (const Shot *s : m_shots) {
    auto it = m_slots.constFind(s);
    if (it == m_slots.cend()) it = m_slots.insert(s, m_slots.size());
    m_listSlots.push_back(*it);
  }
  return m_listSlots;
}

std::vector<double> &ColumnWidths::cellsOf(const QString &cell) const {
  std::vector<double> &cells = m_cells[cell];
  if (qsizetype(cells.size()) < m_slots.size()) cells.resize(m_slots.size(), kUnknown);
  return cells;
}

void ColumnWidths::forgetCells(const Shot *shot) const {
  const auto slot = m_slots.constFind(shot);
  if (slot == m_slots.cend()) return;
  for (std::vector<double> &cells : m_cells)
    if (*slot < qsizetype(cells.size())) cells[*slot] = kUnknown;
}

void ColumnWidths::forgetShot(const Shot *shot) {
  forgetCells(shot);
  m_widest.clear();
}

void ColumnWidths::shotChanged(const Shot *shot) {
  forgetShot(shot);
  if (m_onCellsChanged) m_onCellsChanged();
}

void ColumnWidths::unwatch(const Shot *shot) {
  const auto it = m_watched.find(shot);
  if (it == m_watched.end()) return;
  QObject::disconnect(it->changed);
  m_watched.erase(it);
  m_allWatched = false;
  m_watchedUpTo = 0;
  forgetShot(shot);
}

bool ColumnWidths::watchShots(qsizetype limit, double budgetMs) const {
  if (m_allWatched) return true;
  QElapsedTimer spent;
  if (budgetMs >= 0) spent.start();
  // A shot is watched from the first measurement until it leaves the list: a change drops its
  // cells. The connection ends with the shot, which setShots notices.
  auto *self = const_cast<ColumnWidths *>(this);
  m_watched.reserve(m_shots.size());
  qsizetype connected = 0;
  // The shots before m_watchedUpTo were watched by an earlier slice of the same list.
  for (qsizetype i = std::min(m_watchedUpTo, m_shots.size()); i < m_shots.size(); ++i) {
    const Shot *s = m_shots[i];
    if (m_watched.contains(s)) continue;
    m_watchedUpTo = i;
    if (limit >= 0 && connected == limit) return false;
    // The clock is read every few connections; the first few always go, so every slice moves on.
    if (budgetMs >= 0 && connected > 0 && connected % 32 == 0 && spent.nsecsElapsed() > budgetMs * 1e6) return false;
    Watch watch;
    watch.changed = QObject::connect(s, &Shot::changed, m_watch.get(), [self, s] { self->shotChanged(s); });
    m_watched.insert(s, watch);
    ++connected;
  }
  m_allWatched = true;
  m_watchedUpTo = 0;
  return true;
}

ModelContext *ColumnWidths::sharedContext() const {
  ModelContext *context = m_shots.isEmpty() ? nullptr : m_shots.first()->context();
  for (const Shot *s : m_shots)
    if (s->context() != context) return nullptr;
  return context;
}

void ColumnWidths::ensureWatching() const {
  if (m_allWatched) return;
  if (m_watchDue) {
    if (m_guardContext && m_guardContext->revision() == m_guardRevision) return;
    watchDeferred();
    return;
  }
  // Shots joining watched ones (a list that grows as a project arrives) are connected at once.
  ModelContext *context = m_watched.isEmpty() ? sharedContext() : nullptr;
  if (!context) {
    watchShots();
    return;
  }
  // Connecting the thousands of shots of an opened project waits until the table is drawn; any
  // change of the context until then sets the cells aside (and a measure then connects them).
  m_watchDue = true;
  m_guardContext = context;
  m_guardRevision = context->revision();
  auto *self = const_cast<ColumnWidths *>(this);
  if (m_scheduleWatch) {
    m_scheduleWatch([self, alive = QPointer<QObject>(m_watch.get())] {
      if (alive) self->watchDeferred(true);
    });
    return;
  }
  QTimer::singleShot(0, m_watch.get(), [self] { self->watchDeferred(); });
}

void ColumnWidths::watchDeferred(bool sliced) const {
  if (!m_watchDue) return;
  // Connected shots tell their changes at once; the others are covered by the guard until the last
  // slice, and a measure meanwhile that finds the context changed connects them all.
  if (sliced && m_guardContext && sharedContext() == m_guardContext && !watchShots(kWatchSlice, kWatchSliceMs)) {
    auto *self = const_cast<ColumnWidths *>(this);
    QTimer::singleShot(0, m_watch.get(), [self] { self->watchDeferred(true); });
    return;
  }
  m_watchDue = false;
  if (!m_guardContext) {
    // The store has closed and its shots with it: nothing to connect until a new list comes.
    dropCells();
    m_widest.clear();
    return;
  }
  bool changed = false;
  if (sharedContext() != m_guardContext) {
    changed = true;
    dropCells();
    m_widest.clear();
  } else if (m_guardContext->revision() != m_guardRevision) {
    // Only the shots changed since they were measured are measured again.
    for (const Shot *s : std::as_const(m_shots))
      if (s->changeRevision() > m_guardRevision) {
        forgetCells(s);
        changed = true;
      }
    if (changed) m_widest.clear();
  }
  watchShots();
  if (changed && m_onCellsChanged) m_onCellsChanged();
}

double ColumnWidths::widestCell(const QString &cell, double init, double enough,
                                const std::function<double(const Shot &)> &measure) const {
  ensureWatching();
  const auto known = m_widest.constFind(cell);
  if (known != m_widest.cend()) return std::max(init, *known);
  const std::vector<qsizetype> &places = listSlots();
  std::vector<double> &cells = cellsOf(cell);
  double widest = -std::numeric_limits<double>::infinity();  // stays so for no shots
  for (qsizetype i = 0; i < m_shots.size(); ++i) {
    double &width = cells[places[i]];
    if (std::isnan(width)) width = measure(*m_shots[i]);
    widest = std::max(widest, width);
    // The caller caps the column here: the shots after it cannot change the result. Any change
    // of a shot drops this figure, so the rest are measured once they can matter.
    if (widest >= enough) break;
  }
  // Stored without `init`, so callers with another floor share it.
  m_widest.insert(cell, widest);
  return std::max(init, widest);
}

double ColumnWidths::widestText(const QString &cell, double enough, TableFont font,
                                const std::function<QString(const Shot &)> &read) const {
  if (!m_estimate) return widestCell(cell, 0, enough, [&](const Shot &s) { return w(read(s), font); });
  ensureWatching();
  if (const auto known = m_widest.constFind(cell); known != m_widest.cend()) return std::max(0.0, *known);
  // The estimates of cells not measured are kept beside the measures, and dropped with them.
  const QString estimatedKey = cell + QStringLiteral("\x1f~");
  const std::vector<qsizetype> &places = listSlots();
  m_cells[cell];
  m_cells[estimatedKey];
  std::vector<double> &cells = cellsOf(cell);
  std::vector<double> &estimated = cellsOf(estimatedKey);
  const QHash<QString, double> &measured = m_textWidths[static_cast<int>(font)];
  double widest = -std::numeric_limits<double>::infinity();  // stays so for no shots
  std::vector<std::pair<double, qsizetype>> pending;  // estimate, place in the list
  pending.reserve(m_shots.size());
  for (qsizetype i = 0; i < m_shots.size() && widest < enough; ++i) {
    const qsizetype slot = places[i];
    if (!std::isnan(cells[slot])) {
      widest = std::max(widest, cells[slot]);
    } else if (!std::isnan(estimated[slot])) {
      pending.emplace_back(estimated[slot], i);
    } else {
      const QString text = read(*m_shots[i]);
      std::optional<double> estimate;
      if (!measured.contains(text)) estimate = m_estimate(text, font);
      if (estimate) {
        estimated[slot] = *estimate;
        pending.emplace_back(*estimate, i);
      } else {
        cells[slot] = w(text, font);
        widest = std::max(widest, cells[slot]);
      }
    }
  }
  std::sort(pending.begin(), pending.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
  for (const auto &[estimate, i] : pending) {
    // Kerning takes a few per cent at most, and a measure is rounded up: the rest cannot be wider.
    if (widest >= enough || estimate * 1.05 + 2 < widest) break;
    double &width = cells[places[i]];
    width = w(read(*m_shots[i]), font);
    widest = std::max(widest, width);
  }
  m_widest.insert(cell, widest);
  return std::max(0.0, widest);
}

QString ColumnWidths::widthKey(const QString &id) { return id.startsWith(kCol) ? id.mid(4) : id; }

double ColumnWidths::thumbHeightLimit(double ratio) {
  if (ratio >= 1) return 200;
  if (ratio < 0.1) return 320;
  const double h = 180 / ratio;
  return h >= 320 ? 320 : std::max(h, 200.0);
}

double ColumnWidths::defaultWidth(const QString &key) const {
  static const QHash<QString, double> table{
      {QStringLiteral("num"), 48},          {QStringLiteral("content"), 220},     {QStringLiteral("size"), 56},
      {QStringLiteral("movement"), 52},     {QStringLiteral("focalLength"), 64},  {QStringLiteral("shootingTime"), 72},
      {QStringLiteral("shootingScene"), 88}, {QStringLiteral("duration"), 52},    {QStringLiteral("status"), 90},
      {QStringLiteral("tags"), 140},        {QStringLiteral("dialogue"), 150},    {QStringLiteral("note"), 150},
      {QStringLiteral("takeNote"), 150}};
  if (key == QLatin1String("thumb")) return roundAway(m_ratio * 80) + 24;
  return table.value(key, 60);
}

std::pair<double, double> ColumnWidths::widthLimits(const QString &id) const {
  const QString key = widthKey(id);
  if (key == QLatin1String("lead")) return {42, 42};
  if (key == QLatin1String("trail")) return {16, 16};
  if (key == QLatin1String("spacer")) return {0, 100000};
  if (key == QLatin1String("num")) return {44, 200};
  if (key == QLatin1String("thumb")) return {72, std::max(72.0, roundAway(m_ratio * thumbHeightLimit(m_ratio)) + 24)};
  if (key == QLatin1String("content")) return {72, 1200};
  return {28, 1200};
}

QString ColumnWidths::heading(const QString &columnID) const {
  // A default heading is a translation lookup, asked for by every layout pass and header paint.
  if (const auto it = m_headings.constFind(columnID); it != m_headings.cend()) return *it;
  QString text;
  if (auto custom = TableCellText::customColumn(columnID, m_custom)) text = custom->name;
  else if (m_titles.contains(columnID)) text = m_titles.value(columnID);
  else text = m_titleLookup ? m_titleLookup(columnID) : TableCellText::defaultColumnTitle(columnID);
  m_headings.insert(columnID, text);
  return text;
}

double ColumnWidths::headerMinimumWidth(const QString &columnID) const {
  const QString key = widthKey(columnID);
  static const QSet<QString> none{QStringLiteral("lead"), QStringLiteral("trail"), QStringLiteral("spacer"),
                                  QStringLiteral("num"), QStringLiteral("thumb"), QStringLiteral("content")};
  if (none.contains(key)) return 0;
  const QString id = (columnID.startsWith(kCustom) || columnID.startsWith(kCol)) ? columnID : kCol + key;
  return w(heading(id), TableFont::heading) + 13;
}

std::pair<double, double> ColumnWidths::columnWidthRange(const QString &columnID) const {
  const auto [lo, hi] = widthLimits(columnID);
  const double lower = std::max(lo, headerMinimumWidth(columnID));
  return {lower, std::max(lower, hi)};
}

double ColumnWidths::clampToRange(const QString &columnID, double width) const {
  const auto [lo, hi] = columnWidthRange(columnID);
  return std::min(std::max(width, lo), hi);
}

double ColumnWidths::targetWidth(const QString &columnID) const {
  const QString key = widthKey(columnID);
  const auto it = m_prefs.constFind(key);
  if (it != m_prefs.cend()) {
    if (it->mode == WidthPref::Mode::automatic) return autoWidth(columnID);
    return clampToRange(columnID, roundAway(it->scale.value_or(1) * defaultWidth(key)));
  }
  if (key == QLatin1String("lead")) return 42;
  if (key == QLatin1String("trail")) return 16;
  if (key == QLatin1String("num")) return 48;
  if (key == QLatin1String("content")) return 220;
  if (key == QLatin1String("thumb")) return clampToRange(columnID, defaultWidth(key));
  return autoWidth(columnID);
}

double ColumnWidths::autoWidth(const QString &columnID) const {
  const QString key = widthKey(columnID);
  if (key == QLatin1String("num")) {
    const CellMeasure m = *cellMeasure(columnID);
    const double widest = widestCell(m.cell, 0, m.enough, m.measure);
    const double shots = m_shots.isEmpty() ? 14 : widest + 14;
    return clampToRange(columnID, roundAway(std::max(w(qvtr("镜号"), TableFont::heading) + 14, shots)));
  }
  if (key == QLatin1String("thumb")) return clampToRange(columnID, roundAway(m_ratio * 80) + 24);
  if (key == QLatin1String("content")) {
    if (m_shots.isEmpty()) return clampToRange(columnID, 20);
    const CellMeasure m = *cellMeasure(columnID);
    const double widest = widestCell(m.cell, 0, m.enough, m.measure);
    return clampToRange(columnID, roundAway(cap(widest + 14 + 6)));
  }
  if (columnID.startsWith(kCustom)) {
    const auto custom = TableCellText::customColumn(columnID, m_custom);
    if (!custom) return 60;
    const double head = w(custom->name, TableFont::heading) + 13;
    double body = 0;
    if (custom->isSelect()) {
      const CellMeasure m = *cellMeasure(columnID);
      const double widest = widestCell(m.cell, -1, m.enough, m.measure);
      body = widest < 0 ? 18 : cap(widest + 12 + 6);
    } else {
      if (m_shots.isEmpty()) body = 18;
      else {
        const QString field = custom->id;
        const double widest = widestText(columnID, kCap - 12 - 6, TableFont::cell, [&field](const Shot &s) {
          return s.customFieldValue(field).value_or(QString());
        });
        body = cap(widest + 12 + 6);
      }
    }
    return clampToRange(columnID, roundAway(std::max(head, body)));
  }
  if (columnID.startsWith(kCol) && TableCellText::isBuiltInRaw(key)) return autoWidthOfBuiltIn(key);
  return 60;
}

bool ColumnWidths::targetIsAuto(const QString &key) const {
  const auto it = m_prefs.constFind(key);
  if (it != m_prefs.cend()) return it->mode == WidthPref::Mode::automatic;
  static const QSet<QString> fixed{QStringLiteral("lead"), QStringLiteral("trail"), QStringLiteral("num"),
                                   QStringLiteral("content"), QStringLiteral("thumb")};
  return !fixed.contains(key);
}

std::optional<ColumnWidths::CellMeasure> ColumnWidths::cellMeasure(const QString &columnID) const {
  const QString key = widthKey(columnID);
  if (key == QLatin1String("num"))
    return CellMeasure{key, kNoCap, [this](const Shot &s) { return w(s.shotNumber(), TableFont::number); }};
  if (key == QLatin1String("content"))
    return CellMeasure{key, kCap - 14 - 6, [this](const Shot &s) {
                         const QString text = s.content().isEmpty() ? qvtr("输入画面内容…") : measuredContent(s.content());
                         double line = 0;
                         for (const QString &part : text.split(QLatin1Char('\n')))
                           line = std::max(line, w(part, TableFont::content));
                         return line;
                       }};
  if (columnID.startsWith(kCustom)) {
    const auto custom = TableCellText::customColumn(columnID, m_custom);
    if (!custom || !custom->isSelect()) return std::nullopt;
    return CellMeasure{columnID, kCap - 12 - 6, [this, column = *custom](const Shot &s) {
                         const auto value = s.customFieldValue(column.id);
                         if (!value) return -1.0;
                         const auto option = column.option(*value);
                         return option ? w(option->name, TableFont::chip) + 16 : -1.0;
                       }};
  }
  if (!columnID.startsWith(kCol) || !TableCellText::isBuiltInRaw(key)) return std::nullopt;
  const QString id = kCol + key;
  if (key == QLatin1String("status")) {
    // One chip text per status: its translation is looked up once per sweep, not per shot.
    auto seen = std::make_shared<std::array<double, kAllShotStatuses.size()>>();
    seen->fill(kUnknown);
    return CellMeasure{id, kNoCap, [this, seen](const Shot &s) {
                         const auto at = static_cast<std::size_t>(s.status());
                         const auto measure = [&] { return std::ceil(w(displayName(s.status()), TableFont::chip)); };
                         if (at >= seen->size()) return measure();
                         double &width = (*seen)[at];
                         if (std::isnan(width)) width = measure();
                         return width;
                       }};
  }
  if (key == QLatin1String("tags"))
    return CellMeasure{id, kCap - 12, [this](const Shot &s) {
                         double sum = 0;
                         const QStringList tags = s.tags();  // a named copy: a loop over the temporary would detach it
                         for (const QString &tag : tags) sum += w(tag, TableFont::chip) + 14 + 4;
                         return sum;
                       }};
  static const QSet<QString> plain{QStringLiteral("size"), QStringLiteral("movement"), QStringLiteral("focalLength"),
                                   QStringLiteral("shootingTime"), QStringLiteral("shootingScene"), QStringLiteral("duration")};
  if (!plain.contains(key)) return std::nullopt;
  const TableFont font = key == QLatin1String("duration") ? TableFont::duration : TableFont::cell;
  const double enough = kCap - 12;
  const TableCellText::CellTextReader read = TableCellText::cellDisplayTextReader(key);
  const TableCellText::CellTextReader source = TableCellText::cellSourceReader(key);
  if (!read) return CellMeasure{id, enough, [this, font](const Shot &) { return w(QString(), font); }};
  if (key == QLatin1String("duration")) {
    // Durations repeat: one text per value (by its bits, so 0 and -0 keep their own texts).
    struct Seen {
      QHash<quint64, double> byValue;
      std::optional<double> none;
    };
    return CellMeasure{id, enough, [this, font, read, seen = std::make_shared<Seen>()](const Shot &s) {
                         const std::optional<double> value = s.durationSec();
                         if (!value) {
                           if (!seen->none) seen->none = w(read(s), font);
                           return *seen->none;
                         }
                         const quint64 bits = std::bit_cast<quint64>(*value);
                         auto it = seen->byValue.constFind(bits);
                         if (it == seen->byValue.cend()) it = seen->byValue.insert(bits, w(read(s), font));
                         return *it;
                       }};
  }
  if (!source) return CellMeasure{id, enough, [this, font, read](const Shot &s) { return w(read(s), font); }};
  // Translated texts: one lookup per stored value.
  return CellMeasure{id, enough, [this, font, read, source, byValue = std::make_shared<QHash<QString, double>>()](const Shot &s) {
                       const QString value = source(s);
                       auto it = byValue->constFind(value);
                       if (it == byValue->cend()) it = byValue->insert(value, w(read(s), font));
                       return *it;
                     }};
}

void ColumnWidths::measureColumns(const QStringList &columnIDs) const {
  ensureWatching();
  std::vector<CellMeasure> columns;
  for (const QString &id : columnIDs) {
    if (!targetIsAuto(widthKey(id))) continue;
    std::optional<CellMeasure> m = cellMeasure(id);
    if (!m || m_widest.contains(m->cell)) continue;
    if (std::any_of(columns.cbegin(), columns.cend(), [&](const CellMeasure &c) { return c.cell == m->cell; })) continue;
    columns.push_back(std::move(*m));
  }
  if (columns.empty()) return;
  const std::vector<qsizetype> &places = listSlots();
  // Every key first: adding one may move the figures of another.
  for (const CellMeasure &c : columns) m_cells[c.cell];
  struct Sweep {
    const CellMeasure *column;
    std::vector<double> *cells;
    double widest = -std::numeric_limits<double>::infinity();  // stays so for no shots
  };
  std::vector<Sweep> open;
  for (const CellMeasure &c : columns) open.push_back({&c, &cellsOf(c.cell)});
  std::vector<Sweep> done;
  for (qsizetype i = 0; i < m_shots.size() && !open.empty(); ++i) {
    const Shot &shot = *m_shots[i];
    const qsizetype place = places[i];
    for (auto it = open.begin(); it != open.end();) {
      double &width = (*it->cells)[place];
      if (std::isnan(width)) width = it->column->measure(shot);
      it->widest = std::max(it->widest, width);
      // As widestCell: a column stops where its caller caps it.
      if (it->widest >= it->column->enough) {
        done.push_back(*it);
        it = open.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const Sweep &s : open) m_widest.insert(s.column->cell, s.widest);
  for (const Sweep &s : done) m_widest.insert(s.column->cell, s.widest);
}

double ColumnWidths::autoWidthOfBuiltIn(const QString &raw) const {
  const QString id = kCol + raw;
  const double head = w(heading(id), TableFont::heading) + 13;
  const double label = w(TableCellText::compactColumnTitle(raw), TableFont::label);
  double body = 0;
  static const QSet<QString> plain{QStringLiteral("size"), QStringLiteral("movement"), QStringLiteral("focalLength"),
                                   QStringLiteral("shootingTime"), QStringLiteral("shootingScene"), QStringLiteral("duration")};
  static const QSet<QString> notes{QStringLiteral("dialogue"), QStringLiteral("note"), QStringLiteral("takeNote")};
  if (plain.contains(raw)) {
    const CellMeasure cm = *cellMeasure(id);
    const double m = widestCell(cm.cell, 0, cm.enough, cm.measure);
    body = m > 0 ? cap(m + 12) : 0;
    body = std::max(body, label + 10);
  } else if (notes.contains(raw)) {
    const TableCellText::CellTextReader read = TableCellText::cellDisplayTextReader(raw);
    const double m = read ? widestText(id, kCap - 12 - 6, TableFont::cell, read)
                          : widestCell(id, 0, kCap - 12 - 6, [this](const Shot &) { return w(QString(), TableFont::cell); });
    body = m > 0 ? cap(m + 12 + 6) : 0;
    body = std::max(body, label + 12);
  } else if (raw == QLatin1String("status")) {
    // The widest chip of the statuses present ("pending" for no shots).
    const CellMeasure cm = *cellMeasure(id);
    const double m = m_shots.isEmpty() ? std::ceil(w(displayName(ShotStatus::pending), TableFont::chip))
                                       : widestCell(cm.cell, 0, cm.enough, cm.measure);
    body = m + 25 + 13;
  } else if (raw == QLatin1String("tags")) {
    const CellMeasure cm = *cellMeasure(id);
    const double m = widestCell(cm.cell, -1, cm.enough, cm.measure);
    body = m < 0 ? 12 : cap(m + 12);
    body = std::max(body, w(qvtr("标签"), TableFont::label) + 12);
  }
  return clampToRange(id, std::max(head, body));
}

QStringList ColumnWidths::autoSizedColumnIDs(bool contentShown, const QStringList &visibleBuiltInRaws) const {
  if (contentShown) return m_prefs.contains(QStringLiteral("content")) ? QStringList() : QStringList{QStringLiteral("content")};
  QStringList out;
  for (const QString &raw : visibleBuiltInRaws) {
    const auto it = m_prefs.constFind(raw);
    if (it == m_prefs.cend() || it->mode == WidthPref::Mode::automatic) out << kCol + raw;
  }
  return out;
}

bool ColumnWidths::freezeAutoColumns(const QString &except, bool contentShown, const QStringList &visibleBuiltInRaws,
                                     const QHash<QString, double> &currentWidths) {
  bool changed = false;
  for (const QString &id : autoSizedColumnIDs(contentShown, visibleBuiltInRaws)) {
    if (id == except || !currentWidths.contains(id)) continue;
    const QString key = widthKey(id);
    m_prefs.insert(key, WidthPref::manualScale(currentWidths.value(id) / std::max(defaultWidth(key), 1.0)));
    changed = true;
  }
  return changed;
}

double ColumnWidths::dragScale(const QString &columnID, double width) const {
  const double base = std::max(defaultWidth(widthKey(columnID)), 1.0);
  return std::max(std::round(width / base * 10000) / 10000, 0.05);
}

ThumbSizing thumbSizing(double W, double ratio) {
  const double inner = W - 18 - 6;
  const double r = std::max(ratio, 0.1);
  const double t = std::max(inner, 1.0) / r;
  double u = 340;
  if (ratio >= 1) u = 220;
  else if (ratio >= 0.1 && 180 / ratio < 320) u = std::max(180 / ratio, 200.0) + 20;
  ThumbSizing out;
  out.rowHeight = std::round(std::min(std::max(20 + t, 80.0), u));
  const double h = std::min(std::max(out.rowHeight - 20, 1.0), t);
  out.thumb = QSizeF(std::min(r * h, inner), h);
  return out;
}

FitResult fitColumns(const FitInput &in) {
  FitResult out;
  double sum = 0;
  for (const auto &[id, width] : in.columns) {
    out.widths.insert(id, width);
    sum += width;
  }
  const double leftover = std::max(0.0, in.available - sum);
  const bool fits = in.available + 0.5 >= sum;
  double spacer = 0;
  const QString content = QStringLiteral("content");
  QStringList flexible;
  for (const QString &id : in.flexibleIDs)
    if (id != in.resizedID && out.widths.contains(id)) flexible << id;
  if (in.contentShown && !in.contentHasPref && in.resizedID != content && out.widths.contains(content)) {
    out.widths[content] += leftover;
  } else if (!in.contentShown && !flexible.isEmpty()) {
    for (const QString &id : flexible) out.widths[id] += leftover / flexible.size();
  } else if (!fits) {
    spacer = 0;
  } else if (leftover > 0.5 && in.trailingInset <= 0) {
    out.fitWidth = std::ceil(in.scrollerWidth + sum);
  } else {
    spacer = leftover;
  }
  out.widths.insert(QStringLiteral("spacer"), spacer);
  out.overflow = !fits || (in.trailingInset > 0 && sum > in.available - in.trailingInset + 0.5);
  return out;
}

QSet<QString> frozenColumnSet(const QList<std::pair<QString, double>> &columns, const QStringList &pinned, double available) {
  const QSet<QString> base{QStringLiteral("lead"), QStringLiteral("num")};
  QSet<QString> withPinned = base;
  double sum = 0;
  bool anyPinned = false;
  for (const auto &[id, width] : columns) {
    const bool isPinned = pinned.contains(id);
    if (isPinned) {
      anyPinned = true;
      withPinned.insert(id);
    }
    if (isPinned || base.contains(id)) sum += width;
  }
  if (anyPinned && sum > 0.7 * available) return base;
  return withPinned;
}
