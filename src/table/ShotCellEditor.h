#pragma once

#include "model/ProjectCustomColumn.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <QUuid>
#include <functional>
#include <optional>

class ModelContext;
class Shot;

// The in-cell editors: which editor a column gets, how typed text is written into the shot, and
// the editor widgets. Every change of the text is written at once (the host's commit is
// debounced); closing an editor writes nothing more.
namespace ShotCellEditor {

enum class Kind { none, text, plain, combo, tags };
struct Spec {
  Kind kind = Kind::none;
  QString placeholder;
  bool mono = false;
  bool centred = false;
  double fontSize = 13;
  bool secondaryColor = false;
};
Spec specFor(const QString &columnID, const QList<ProjectCustomColumn> &customColumns);

// Writes an editor's text into the shot through the column's field binding (combo texts in their
// built-in form, tags split at commas and line breaks); the binding marks the shot for sync and
// schedules its commit. True when the shot changed.
bool writeCellText(const QString &columnID, Shot &shot, ModelContext &context, const QString &text);
// The text an editor starts with.
QString editorText(const QString &columnID, const Shot &shot);

struct Callbacks {
  std::function<void()> end;                     // the editor asks to close (blur, Escape, Return)
  std::function<void(const QString &)> changed;  // the text changed
  std::function<void(double)> contentHeight;     // a text editor's content height
};

// The editor widget of a column, parented to `parent`, or nullptr for columns without one, still
// without its text (open() gives it). `presets` are the suggestions of combo editors;
// `projectTags` and `projectID` feed the tag field.
QWidget *make(const QString &columnID, const Shot &shot, const QList<ProjectCustomColumn> &customColumns,
              const QStringList &presets, const QStringList &projectTags, const std::optional<QUuid> &projectID, bool dark,
              Callbacks callbacks, QWidget *parent);

// Gives a shown editor the keys, named `heading` (its column's title), then its text: a screen
// reader meets the field with its name and the text it holds. Text put in before the focus would
// be taken as the caret moving in a field the reader already reads, and the field never be spoken.
void open(QWidget *editor, const QString &columnID, const Shot &shot, const QString &heading);

}  // namespace ShotCellEditor
