#pragma once

#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class FloatingMenuHandle;
class HoverRowList;

// A dropdown picker: a face with the current title and a chevron that turns while open, and a list
// of every option (30 px rows, no scrolling) in a floating panel under it, as wide as the face or
// minWidth. A pick writes the value and closes; a click on the face of an open picker closes it.
// For assistive technology a combo box whose value is the current title. It takes the focus; the
// keys open the list and move through it while the face keeps the focus.
class SettingsPicker final : public QWidget {
  Q_OBJECT
public:
  using Option = QPair<QVariant, QString>;

  SettingsPicker(QList<Option> options, const QVariant &selection, int minWidth, QWidget *parent = nullptr);
  ~SettingsPicker() override;

  void setSelection(const QVariant &selection);
  QVariant selection() const { return m_selection; }
  std::function<void(const QVariant &)> onSelectionChanged;

  QString currentTitle() const;
  bool isOpen() const { return m_handle != nullptr; }
  FloatingMenuHandle *handle() const { return m_handle.get(); }
  void toggleMenu();
  void openMenu();
  void closeMenu();
  void pick(const QVariant &value);
  // The list's size for the current options.
  QSize menuSize() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void animateOpen(bool open);
  HoverRowList *list() const;
  QList<Option> m_options;
  QVariant m_selection;
  int m_minWidth;
  bool m_hover = false;
  qreal m_openProgress = 0;
  std::unique_ptr<FloatingMenuHandle> m_handle;
};
