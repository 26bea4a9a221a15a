#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class ModelContext;
class Shot;

// The value bindings of the table's in-cell editors: a getter turning a shot field into the
// editor's text and a setter writing the text back only when the value changes, then setting
// needsSync and scheduling the shot's debounced commit. No undo step (the table registers
// "编辑镜头" when an editor closes with a changed value).
class ShotFieldBinding {
public:
  enum class Kind { text, optionalText, customField, tags, duration };
  enum class Field {
    shotNumber, content, size, movement,                                   // text
    focalLength, shootingTime, shootingScene, dialogue, note, takeNote,   // optional text
    durationSec, tags, customField
  };

  // The binding of a table column ("num", "content", "col.size", ..., "custom:<id>"); none for
  // "col.status" and unknown columns.
  static std::optional<ShotFieldBinding> forColumn(const QString &columnID);

  Kind kind() const { return m_kind; }
  Field field() const { return m_field; }
  bool trims() const { return m_trim; }
  QString customColumnID() const { return m_customID; }

  // The editor's text (tags joined by nothing: use tags()).
  QString get(const Shot &shot) const;
  // Writes the text; true when the shot changed (then needsSync is set and a commit scheduled).
  bool set(Shot *shot, ModelContext &context, const QString &text) const;
  QStringList tags(const Shot &shot) const;
  bool setTags(Shot *shot, ModelContext &context, const QStringList &tags) const;

private:
  ShotFieldBinding(Kind kind, Field field, bool trim = false, QString customID = {})
      : m_kind(kind), m_field(field), m_trim(trim), m_customID(std::move(customID)) {}
  Kind m_kind;
  Field m_field;
  bool m_trim = false;
  QString m_customID;
};

// Free forms of the bindings, as the editors of other views call them.
bool shotCustomFieldBindingSet(Shot *shot, ModelContext &context, const QString &columnID, const QString &text);
QString shotCustomFieldBindingGet(const Shot &shot, const QString &columnID);
bool shotTagsBindingSet(Shot *shot, ModelContext &context, const QStringList &tags);
QString shotDurationBindingGet(const Shot &shot);
bool shotDurationBindingSet(Shot *shot, ModelContext &context, const QString &text);

// Seconds of a duration typed into the cell: the unit "秒" (in the application language) and "s"
// removed, horizontal space trimmed, then a whole locale-independent number that is finite and not
// negative; none otherwise (the cell then clears the duration).
std::optional<double> parseDurationText(const QString &text);
// A duration as the cell shows it: whole values without a decimal point, others in the shortest
// text that reads back the same; infinities and NaN as "inf", "-inf", "nan".
QString durationText(std::optional<double> seconds);
