/*
 * Connects one PlaceholderTextView to the markdown commands, the restyling and a format bar of its
 * own. install() registers a factory that builds such an object for a view. Commands arrive as
 * plain int indices, are turned into a MarkdownFormat on entry, and reach the text through a
 * MarkdownTextView made for that one call.
 */
#include "richtext/RichTextEditorSupport.h"

#include "richtext/MarkdownFormat.h"
#include "richtext/MarkdownFormatBar.h"
#include "richtext/MarkdownHighlighter.h"
#include "richtext/MarkdownTextView.h"
#include "ui/PlaceholderTextView.h"

#include <QKeyEvent>

RichTextEditorSupport::RichTextEditorSupport(PlaceholderTextView *view)
    : m_view(view), m_bar(std::make_unique<MarkdownFormatBar>(view)) {
  // The bar's callback holds its own weak pointer, so it answers false once the view is gone
  // instead of reading a deleted object.
  QPointer<PlaceholderTextView> weak(view);
  m_bar->isEnabled = [weak] { return weak && weak->allowsMarkdownFormatting(); };
}

RichTextEditorSupport::~RichTextEditorSupport() = default;

void RichTextEditorSupport::install() {
  MarkdownEditorSupport::setFactory(
      [](PlaceholderTextView *view) { return std::make_unique<RichTextEditorSupport>(view); });
}

void RichTextEditorSupport::restyle(QTextDocument *document, const QFont &baseFont, const QColor &baseColor) {
  restyleMarkdown(document, baseFont, baseColor);
}

QString RichTextEditorSupport::commandTitle(int command) const {
  const auto format = MarkdownCommands::fromIndex(command);
  return format ? MarkdownCommands::title(*format) : QString();
}

void RichTextEditorSupport::apply(int command) {
  const auto format = MarkdownCommands::fromIndex(command);
  if (!format || !m_view) return;
  MarkdownTextView view(m_view.data());
  MarkdownCommands::apply(*format, view);
}

void RichTextEditorSupport::scheduleShowFormatBar(bool stillSelecting) { m_bar->scheduleShow(stillSelecting); }

void RichTextEditorSupport::hideFormatBar(bool cancelPending) { m_bar->hide(cancelPending); }

bool RichTextEditorSupport::handleShortcut(QKeyEvent *event) {
  const auto format = MarkdownCommands::matchShortcut(event);
  // A false return means that nothing was changed and the event was not accepted here.
  if (!format || !m_view || m_view->isReadOnly()) return false;
  MarkdownTextView view(m_view.data());
  MarkdownCommands::apply(*format, view);
  event->accept();
  return true;
}
