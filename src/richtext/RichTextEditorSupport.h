#pragma once

#include "ui/MarkdownEditorSupport.h"

#include <QPointer>
#include <memory>

class MarkdownFormatBar;
class PlaceholderTextView;

// The markdown aids of the kit's multi-line editor: live styling, the formatting commands of its
// "格式" submenu and shortcuts, and its floating format bar.
class RichTextEditorSupport final : public MarkdownEditorSupport {
public:
  explicit RichTextEditorSupport(PlaceholderTextView *view);
  ~RichTextEditorSupport() override;

  // Makes every markdown editor of the kit use this support. Called once at start.
  static void install();

  void restyle(QTextDocument *document, const QFont &baseFont, const QColor &baseColor) override;
  QString commandTitle(int command) const override;
  void apply(int command) override;
  void scheduleShowFormatBar(bool stillSelecting) override;
  void hideFormatBar(bool cancelPending) override;
  bool handleShortcut(QKeyEvent *event) override;

  MarkdownFormatBar *formatBar() const { return m_bar.get(); }

private:
  QPointer<PlaceholderTextView> m_view;
  std::unique_ptr<MarkdownFormatBar> m_bar;
};
