/*
 * Tells its owner when the height of the text changes, so the field can grow with it. Resizing and
 * size queries both lead to reportContentHeight(), which drops repeats.
 */
#include "ui/MacScrollingTextEditor.h"

#include "ui/MacOverlayScrollers.h"

#include <QPointer>
#include <QTimer>
#include <cmath>

MacScrollingTextEditor::MacScrollingTextEditor(const Config &config, std::function<void(int)> onContentHeight,
                                               QWidget *parent)
    : PlaceholderTextView(config, parent), m_onContentHeight(std::move(onContentHeight)) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MacOverlayScrollers::apply(this);
}

void MacScrollingTextEditor::reportContentHeight() {
  if (!m_onContentHeight) return;
  const int h = viewport()->width() > 0 ? contentHeightForWidth(viewport()->width()) : contentHeight();
  // Heights are whole pixels, so 40 after 40 is silent and 41 is reported.
  if (std::abs(h - m_lastReported) <= 0.5) return;
  m_lastReported = h;
  QPointer<MacScrollingTextEditor> self(this);
  // Reporting from the event loop keeps the owner from changing the layout in the middle of a
  // resize or size query.
  QTimer::singleShot(0, this, [self, h] {
    if (self && self->m_onContentHeight) self->m_onContentHeight(h);
  });
}

std::optional<QSize> MacScrollingTextEditor::sizeThatFits(std::optional<int> width, std::optional<int> height) {
  if (!width || *width <= 0) return std::nullopt;
  const int h = contentHeightForWidth(*width);
  reportContentHeight();
  // Text 120 high gets 80 when offered 80, but stays 120 when offered 200 or no height.
  return QSize(*width, height ? std::min(*height, h) : h);
}

void MacScrollingTextEditor::resizeEvent(QResizeEvent *event) {
  PlaceholderTextView::resizeEvent(event);
  reportContentHeight();
}
