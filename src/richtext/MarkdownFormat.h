#pragma once

#include "richtext/ShotTextColor.h"

#include <QKeySequence>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

class MarkdownTextView;
class QKeyEvent;

// The formatting commands, in menu order (a "格式" menu entry carries the index of its command).
enum class MarkdownFormat {
  bold,
  italic,
  strikethrough,
  code,
  link,
  body,
  heading1,
  heading2,
  heading3,
  bullet,
  numbered,
  checklist,
  quote
};

inline size_t qHash(MarkdownFormat format, size_t seed = 0) { return ::qHash(int(format), seed); }
using MarkdownFormatSet = QSet<MarkdownFormat>;

// Titles, shortcuts and the operations of the formatting commands.
namespace MarkdownCommands {

inline constexpr std::array<MarkdownFormat, 13> kAllFormats{
    MarkdownFormat::bold,     MarkdownFormat::italic,   MarkdownFormat::strikethrough,
    MarkdownFormat::code,     MarkdownFormat::link,     MarkdownFormat::body,
    MarkdownFormat::heading1, MarkdownFormat::heading2, MarkdownFormat::heading3,
    MarkdownFormat::bullet,   MarkdownFormat::numbered, MarkdownFormat::checklist,
    MarkdownFormat::quote};

// The command at a menu index (0-12).
std::optional<MarkdownFormat> fromIndex(int index);

// Localized title ("粗体", ...), looked up when asked.
QString title(MarkdownFormat format);
// The shortcut (Ctrl for the command key, Alt for the option key); empty for the last four.
QKeySequence shortcut(MarkdownFormat format);
// The shortcut alone as shown in menus ("Ctrl+Alt+1"); empty without one.
QString shortcutText(MarkdownFormat format);
// The title, two spaces and the shortcut; the title alone without a shortcut.
QString shortcutCaption(MarkdownFormat format);
// The command whose shortcut a key press is (modifiers must match exactly).
std::optional<MarkdownFormat> matchShortcut(const QKeyEvent *event);

// Runs a command on the view's selection as one undoable change. False when nothing changed.
bool apply(MarkdownFormat format, MarkdownTextView &view);

// The commands that are on for a selection (for highlighting buttons).
MarkdownFormatSet activeFormats(const QString &text, qsizetype location, qsizetype length);

// Name of a colour swatch ("bg-red2" -> "红色"); the key itself when unknown.
QString swatchDisplayName(const QString &key);

// Applies a colour change to the view's selection as one undoable change (only the changed
// middle of the text is replaced). False when nothing changed.
bool applyTextColorChange(const ShotTextColor::Change &change, MarkdownTextView &view);

// ---- Pure edits (text, selection) -> (replaced range, replacement, new selection) --------

struct Edit {
  qsizetype location = 0;  // replaced range
  qsizetype length = 0;
  QString replacement;
  qsizetype newLocation = 0;  // selection afterwards
  qsizetype newLength = 0;
};

// The edit a command makes; none when it changes nothing.
std::optional<Edit> editFor(MarkdownFormat format, const QString &text, qsizetype location,
                            qsizetype length);

// Range of every line the selection touches, with the last line's newline.
std::pair<qsizetype, qsizetype> lineRange(const QString &text, qsizetype location, qsizetype length);

}  // namespace MarkdownCommands
