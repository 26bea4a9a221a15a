#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <array>
#include <optional>

#include "model/ShotStatus.h"

class QPainter;
class Project;
namespace render { class TextMetrics; }

// One label/value row: a row of a board card or a label/value pair of a header block.
struct BoardField {
  QString label;
  QString value;
  bool operator==(const BoardField &) const = default;
};

struct BoardSheetSummary;

// "yyyy-MM-dd HH:mm" of the export time in the zone.
QString exportTimestampText(const QDateTime &when, const QTimeZone &zone = QTimeZone::systemTimeZone());

// The block that opens every exported document: eyebrow, title, subline and up to six pairs.
struct PDFCallSheetHeader {
  enum class Kind { storyboard, shotList, schedule, callSheet };

  struct Progress {
    qint64 done = 0, denominator = 0, pending = 0, reshoot = 0, cancelled = 0;
    static Progress fromStatuses(const QList<ShotStatus> &statuses);
    bool operator==(const Progress &) const = default;
  };

  struct Subline {
    enum class Type { progress, summary } type = Type::summary;
    Progress progress;
    QString lead;
    QStringList rest;
    static Subline makeProgress(const Progress &p) { return {Type::progress, p, {}, {}}; }
    static Subline makeSummary(const QString &lead, const QStringList &rest) { return {Type::summary, {}, lead, rest}; }
    bool operator==(const Subline &o) const {
      if (type != o.type) return false;
      return type == Type::progress ? progress == o.progress : (lead == o.lead && rest == o.rest);
    }
  };

  struct Geometry {
    bool isSplit = false;
    QRectF frame, eyebrow, title;
    std::optional<QRectF> bar, sublineText, divider;
    QList<QRectF> specLabels, specValues;
    double bottomRuleY = 0;
    bool operator==(const Geometry &) const = default;
  };

  Kind kind = Kind::storyboard;
  QString title;
  std::optional<Subline> subline;
  QList<BoardField> specs;

  Geometry layout(double x, double y, double width, const render::TextMetrics &metrics) const;
  Geometry layout(double x, double y, double width) const;
  // Draws the block; returns its height.
  double draw(QPainter &p, double x, double y, double width) const;
  // The block alone on a white bitmap; null when the size is empty.
  QImage renderImage(double width, double scale) const;

  QString eyebrowText() const;
  QString sublineLead() const;
  QString sublineRest() const;

  static QString percentText(const Progress &p);
  static QString countsText(const Progress &p);
  // Column widths for the available width and the natural widths of the three columns.
  static std::array<double, 3> fitColumns(double available, const std::array<double, 3> &natural);

  static PDFCallSheetHeader storyboard(const BoardSheetSummary &summary, bool includeProgress);
  static PDFCallSheetHeader shotList(const Project &project, const QList<ShotStatus> &statuses, int exportedCount,
                                     const std::optional<QString> &rangeLabel, bool includeProgress,
                                     const QDateTime &when);
  static QList<BoardField> projectSpecs(const Project &project, int exportedCount,
                                        const std::optional<QString> &rangeLabel, const QDateTime &when);
  static QString typeAndRatioText(const Project &project);
  static QString clientText(const Project &project);
  static QString shootingDateText(const Project &project);
};
