#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A user-defined column of a project's shot table, kept as JSON in Project::customColumnsJSON.
// Values compare by content: an absent `deleted` differs from false, absent `options` from an
// empty list.
struct ProjectCustomColumn {
  struct Option {
    QString id;     // a "select" cell stores this id
    QString name;   // shown in cells, pickers and exports
    QString color;  // key of optionColors()
    bool operator==(const Option &) const = default;
  };

  QString id;    // lower-case UUID text; the key of the column's values in Shot::customFieldsJSON
  QString name;  // header title
  QString type;  // "text" or "select"; anything but "select" behaves as text
  std::optional<bool> deleted;
  std::optional<QList<Option>> options;

  bool operator==(const ProjectCustomColumn &) const = default;

  bool isSelect() const { return type == QLatin1String("select"); }
  bool isDeleted() const { return deleted.value_or(false); }

  // What a cell shows for a stored value: the option's name for a "select" column (nothing for an
  // unknown id or a column without options), the value itself for any other type.
  std::optional<QString> displayValue(const QString &value) const;
  // The first option with that id.
  std::optional<Option> option(const QString &optionID) const;
  // Colour for the next option: red, orange, ... pink, then red again (never gray).
  QString nextOptionColor() const;

  // "gray", "red", "orange", "yellow", "green", "blue", "purple", "pink".
  static const QStringList &optionColors();

  // JSON array text of columns; empty text for an empty list. Optional keys are left out when absent.
  static QString encodeList(const QList<ProjectCustomColumn> &columns);
  // Reads the JSON array; empty or unreadable text (a required key missing or mistyped in any
  // column or option) gives an empty list.
  static QList<ProjectCustomColumn> decodeList(const QString &json);
  // The same, but nothing for unreadable text (empty text is an empty list).
  static std::optional<QList<ProjectCustomColumn>> tryDecodeList(const QString &json);
};
