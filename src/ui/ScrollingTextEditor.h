#pragma once

#include "ui/PlaceholderTextView.h"

// The multi-line input inside a scroll view: it grows with its text up to the height offered and
// scrolls beyond it, without rubber-banding. Every change of the content height of more than
// 0.5 px is reported on the next turn (the first report always happens).
class ScrollingTextEditor final : public PlaceholderTextView {
  Q_OBJECT
public:
  ScrollingTextEditor(const Config &config, std::function<void(int)> onContentHeight, QWidget *parent = nullptr);

  void setOnContentHeight(std::function<void(int)> callback) { m_onContentHeight = std::move(callback); }
  // The size for a proposal: width W and the smaller of the offered and content heights; nothing
  // for a missing or zero width.
  std::optional<QSize> sizeThatFits(std::optional<int> width, std::optional<int> height);
  void reportContentHeight();
  int lastReportedHeight() const { return m_lastReported; }

protected:
  void contentHeightMayHaveChanged() override { reportContentHeight(); }
  void resizeEvent(QResizeEvent *event) override;

private:
  std::function<void(int)> m_onContentHeight;
  int m_lastReported = -1;
};
