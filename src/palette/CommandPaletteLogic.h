#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The palette's pure rules: reading the typed text, matching a candidate's fields against it, and
// filtering and ordering the commands. No state; every call folds its fields again.
namespace CommandPaletteLogic {

// Sort order: project before global.
enum class Group { project, global };

struct Command {
  QString id;
  Group group = Group::global;
  QString label;
  QStringList keywords;
  bool disabled = false;
  QString symbol;  // the row's symbol name
  QString hint;    // a short chip at the row's end ("当前", a shortcut); empty for none

  bool operator==(const Command &) const = default;
};

struct ParsedQuery {
  bool commandsOnly = false;
  QString query;  // trimmed and lower-cased
  bool operator==(const ParsedQuery &) const = default;
};

ParsedQuery parseQuery(const QString &raw);
// Case, diacritics and width folded, canonically composed.
QString fold(const QString &text);
bool matches(const QString &query, const QVector<std::optional<QString>> &fields);
QVector<Command> filter(const QVector<Command> &commands, const QString &query);

}  // namespace CommandPaletteLogic
