#pragma once

#include "ui/ThemeColors.h"

#include <QFont>
#include <QTextEdit>
#include <functional>
#include <memory>

class MarkdownEditorSupport;
class QMenu;

// The multi-line plain-text view of the kit: placeholder drawn at the first line while empty,
// its own undo history, focus and blur callbacks, Return-to-submit with Shift-Return breaking the
// line, and, with markdown formatting on, live restyling, the format bar and a "格式" submenu
// (through MarkdownEditorSupport). The owner keeps the text: setBoundText() writes it only while
// the view is neither focused nor composing; every change goes to onTextChanged. Its accessible
// name is its label (a QLabel whose buddy it is) or else its placeholder.
class PlaceholderTextView : public QTextEdit {
  Q_OBJECT
public:
  struct Config {
    QString placeholder;
    qreal size = 14;
    QFont::Weight weight = QFont::Normal;
    ThemeColors::Role color = ThemeColors::Role::textPrimary;
    ThemeColors::Role placeholderColor = ThemeColors::Role::textTertiary;
    qreal lineSpacing = 0;
    bool spacingAppliesToText = false;
    int minHeight = 20;
    bool markdownFormatting = false;  // read once, at creation
  };

  explicit PlaceholderTextView(const Config &config, QWidget *parent = nullptr);
  ~PlaceholderTextView() override;

  // Applies a new configuration (markdown formatting is kept from creation).
  void setConfig(const Config &config);
  const Config &config() const { return m_config; }

  void setBoundText(const QString &text);
  bool isBeingEdited() const;
  bool hasMarkedText() const { return m_composing; }

  // Asks once in the view's life for keyboard focus, on the next turn.
  void requestFocusOnce();

  bool allowsMarkdownFormatting() const { return m_markdown; }
  MarkdownEditorSupport *markdownSupport();
  // The height the text needs (2 px above and below), at least minHeight.
  int contentHeight() const;
  int contentHeightForWidth(int width) const;
  QFont placeholderFont() const;

  // Applies formatting command 0..12; other tags are ignored.
  void applyMarkdownFormat(int tag);
  // The context menu with the "格式" submenu (for tests and the context-menu event).
  QMenu *buildContextMenu(const QPoint &pos);

  std::function<void(const QString &)> onTextChanged;
  std::function<void()> onFocus;
  std::function<void()> onBlur;
  std::function<void()> onEnter;  // set: Return submits

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool event(QEvent *event) override;
  virtual void contentHeightMayHaveChanged() {}

private:
  void applyLook();
  void restyle();
  Config m_config;
  bool m_markdown;
  bool m_composing = false;
  bool m_didFocus = false;
  bool m_selectingWithMouse = false;
  bool m_restyling = false;
  std::unique_ptr<MarkdownEditorSupport> m_support;
};
