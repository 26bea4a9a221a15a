#pragma once

#include "ui/PlaceholderTextView.h"

// The multi-line input that grows with its text (no scroll bars; its height follows the content,
// at least minHeight).
class TextEditor final : public PlaceholderTextView {
  Q_OBJECT
public:
  explicit TextEditor(const Config &config, QWidget *parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  void resizeEvent(QResizeEvent *event) override;
  void contentHeightMayHaveChanged() override;
};
