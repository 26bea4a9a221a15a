#pragma once

#include <QAbstractButton>

// The button that shows and hides the sidebar, at the window's top-left corner (the window keeps
// its system title bar); Ctrl+Meta+S does the same. Its tooltip says what a click will do.
class SidebarToggle final : public QAbstractButton {
  Q_OBJECT
public:
  explicit SidebarToggle(QWidget *parent = nullptr);
  void setSidebarVisible(bool visible);
  QSize sizeHint() const override { return {28, 24}; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void retranslate();
  bool m_sidebarVisible = true;
};
