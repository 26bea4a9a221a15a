#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class Project;
class Shot;

// The shot fields a board can show on its cards (the shot area's visible built-in columns).
enum class CardField { size, movement, focalLength, shootingTime, shootingScene, duration, status, tags, dialogue, note, takeNote };
using CardFieldSet = QSet<CardField>;

// The on-screen board's grid and the rules of a card's text rows. Pure. The board PDF's pages
// and grid are export/BoardLayout.h.
namespace BoardLayout {

inline constexpr int gap = 14;          // between cards and between rows
inline constexpr int slot = 254;        // one 240 card and one gap
inline constexpr double minCard = 160;
inline constexpr double maxCard = 320;
inline constexpr int padSide = 20;
inline constexpr int padTop = 20;
inline constexpr int padBottom = 24;
inline constexpr double initialGridWidth = 1000;

int columnCount(double gridWidth);
double cardWidth(double gridWidth);
// The shots cut into rows of `columns` in display order (the last one may be shorter).
QList<QList<Shot *>> rows(const QList<Shot *> &shots, int columns);
// The fields at least one shot of the row has a value for (duration and status never).
CardFieldSet rowFields(const QList<Shot *> &row);
// A set of fields as bits (1 << field): kept and compared without allocating.
using CardFieldMask = quint32;
CardFieldMask fieldMask(const CardFieldSet &fields);
CardFieldSet fieldSet(CardFieldMask mask);
CardFieldMask shotFieldMask(const Shot &shot);  // the fields the shot has a value for
CardFieldMask rowFieldMask(const QList<Shot *> &row);  // rowFields() as bits
// Width over height of the project's frame (16/9 for an unknown orientation).
double aspectRatio(const Project *project);
int imageHeight(double width, double aspectRatio);
// "12s", "2.5s"; nothing without a duration.
std::optional<QString> durationChipText(std::optional<double> seconds);

// Field rows of a card.
bool rowVisible(const QList<CardField> &columns, const CardFieldSet &fields, const CardFieldSet &rowFields);
QList<std::optional<QString>> metaValues(const Shot &shot, const QList<CardField> &columns, const CardFieldSet &fields);
QString metaLine(const QList<std::optional<QString>> &values, const std::optional<QString> &label = std::nullopt);
// Whether a labelled row shows its value (present and not blank).
bool labelledRowShown(const std::optional<QString> &value);

}  // namespace BoardLayout
