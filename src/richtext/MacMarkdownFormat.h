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
enum class MacMarkdownFormat {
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

inline size_t qHash(MacMarkdownFormat format, size_t seed = 0) { return ::qHash(int(format), seed); }
using MacMarkdownFormatSet = QSet<MacMarkdownFormat>;

// Titles, shortcuts and the operations of the formatting commands.
namespace MarkdownCommands {

inline constexpr std::array<MacMarkdownFormat, 13> kAllFormats{
    MacMarkdownFormat::bold,     MacMarkdownFormat::italic,   MacMarkdownFormat::strikethrough,
    MacMarkdownFormat::code,     MacMarkdownFormat::link,     MacMarkdownFormat::body,
    MacMarkdownFormat::heading1, MacMarkdownFormat::heading2, MacMarkdownFormat::heading3,
    MacMarkdownFormat::bullet,   MacMarkdownFormat::numbered, MacMarkdownFormat::checklist,
    MacMarkdownFormat::quote};

// The command at a menu index (0-12).
std::optional<MacMarkdownFormat> fromIndex(int index);

// Localized title ("粗体", ...), looked up when asked.
QString title(MacMarkdownFormat format);
// The shortcut (Ctrl for the command key, Alt for the option key); empty for the last four.
QKeySequence shortcut(MacMarkdownFormat format);
// The shortcut alone as shown in menus ("Ctrl+Alt+1"); empty without one.
QString shortcutText(MacMarkdownFormat format);
// The title, two spaces and the shortcut; the title alone without a shortcut.
QString shortcutCaption(MacMarkdownFormat format);
// The command whose shortcut a key press is (modifiers must match exactly).
std::optional<MacMarkdownFormat> matchShortcut(const QKeyEvent *event);

// Runs a command on the view's selection as one undoable change. False when nothing changed.
bool apply(MacMarkdownFormat format, MarkdownTextView &view);

// The commands that are on for a selection (for highlighting buttons).
MacMarkdownFormatSet activeFormats(const QString &text, qsizetype location, qsizetype length);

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
std::optional<Edit> editFor(MacMarkdownFormat format, const QString &text, qsizetype location,
                            qsizetype length);

// Range of every line the selection touches, with the last line's newline.
std::pair<qsizetype, qsizetype> lineRange(const QString &text, qsizetype location, qsizetype length);

}  // namespace MarkdownCommands
