#pragma once

#include "ui/ThemeColors.h"

#include <QFont>
#include <QLineEdit>
#include <functional>
#include <optional>

// The single-line text input of forms that draw their own chrome (see TextFieldChrome): no
// frame, no background, text centred vertically. The owner keeps the text: setBoundText() pushes
// it unless the user is editing; every user change goes to onTextChanged. Escape runs onCancel
// (always handled); Return runs onReturn when set (editing goes on), else ends editing; the end
// of editing writes false to onFocusedChanged and runs onCommit. Its accessible name is its
// label (a QLabel whose buddy it is) or else its placeholder.
class TextField : public QLineEdit {
  Q_OBJECT
public:
  struct Config {
    QString placeholder;
    qreal size = 14;
    QFont::Weight weight = QFont::Normal;
    ThemeColors::Role color = ThemeColors::Role::textPrimary;
    ThemeColors::Role placeholderColor = ThemeColors::Role::textTertiary;
    std::optional<QFont> font;  // replaces size and weight when set
  };

  explicit TextField(const Config &config, QWidget *parent = nullptr);

  void setConfig(const Config &config);
  // Also the accessible name while no label names the field (hides QLineEdit's own).
  void setPlaceholderText(const QString &text);
  // The owner's value; ignored while the field is being edited.
  void setBoundText(const QString &text);
  bool isEditing() const;

  // Focus request: true asks once, 0.22 s later; false re-arms a later request.
  void setBecomeFirstResponder(bool request);

  std::function<void(const QString &)> onTextChanged;
  std::function<void()> onCancel;
  std::function<void()> onCommit;
  std::function<void()> onReturn;
  std::function<void(bool)> onFocusedChanged;  // the isFocused binding; unset: nothing

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  void applyLook();
  void endEditing();
  Config m_config;
  bool m_editing = false;
  bool m_didFocus = false;
};
