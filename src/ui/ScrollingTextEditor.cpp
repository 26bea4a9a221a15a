/*
 * Measures the text's content height and reports changes to a callback. Resizes, content changes
 * and size proposals all lead to reportContentHeight(), which drops repeats by comparing with
 * m_lastReported.
 */
#include "ui/ScrollingTextEditor.h"

#include "ui/OverlayScrollers.h"

#include <QPointer>
#include <QTimer>
#include <cmath>

ScrollingTextEditor::ScrollingTextEditor(const Config &config, std::function<void(int)> onContentHeight,
                                               QWidget *parent)
    : PlaceholderTextView(config, parent), m_onContentHeight(std::move(onContentHeight)) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  OverlayScrollers::apply(this);
}

void ScrollingTextEditor::reportContentHeight() {
  if (!m_onContentHeight) return;
  // A viewport without a width cannot wrap text, so the plain content height is used then.
  const int h = viewport()->width() > 0 ? contentHeightForWidth(viewport()->width()) : contentHeight();
  if (std::abs(h - m_lastReported) <= 0.5) return;
  // The height is stored before the deferred call, so further requests in the same turn do not
  // queue it again.
  m_lastReported = h;
  QPointer<ScrollingTextEditor> self(this);
  QTimer::singleShot(0, this, [self, h] {
    // The callback is looked up when the timer fires, so one replaced in the meantime receives the
    // report.
    if (self && self->m_onContentHeight) self->m_onContentHeight(h);
  });
}

std::optional<QSize> ScrollingTextEditor::sizeThatFits(std::optional<int> width, std::optional<int> height) {
  if (!width || *width <= 0) return std::nullopt;
  const int h = contentHeightForWidth(*width);
  reportContentHeight();
  return QSize(*width, height ? std::min(*height, h) : h);
}

void ScrollingTextEditor::resizeEvent(QResizeEvent *event) {
  PlaceholderTextView::resizeEvent(event);
  reportContentHeight();
}
