#pragma once

#include <QString>
#include <functional>
#include <memory>

class PlaceholderTextView;
class QColor;
class QFont;
class QKeyEvent;
class QTextDocument;

// What the multi-line editor asks of the rich-text layer when markdown formatting is on. The
// rich-text folder installs a factory at start; without one the editor has no markdown aids.
// One support object per editor view, created on first use and owned by the view.
class MarkdownEditorSupport {
public:
  static constexpr int kCommandCount = 13;  // bold ... quote, in declaration order

  virtual ~MarkdownEditorSupport() = default;

  // Re-applies the dialect's styling to the whole document; changes attributes only.
  virtual void restyle(QTextDocument *document, const QFont &baseFont, const QColor &baseColor) = 0;
  // Title of formatting command 0..12 (localised).
  virtual QString commandTitle(int command) const = 0;
  // Applies command 0..12 to the editor's selection or current line as one undoable edit.
  virtual void apply(int command) = 0;
  // The floating format bar: a delayed show after a selection change, and hiding.
  virtual void scheduleShowFormatBar(bool stillSelecting) = 0;
  virtual void hideFormatBar(bool cancelPending) = 0;
  // Formatting shortcuts typed in the editor; true when handled.
  virtual bool handleShortcut(QKeyEvent *event) {
    (void)event;
    return false;
  }

  using Factory = std::function<std::unique_ptr<MarkdownEditorSupport>(PlaceholderTextView *view)>;
  static void setFactory(Factory factory);
  static const Factory &factory();
};
