#pragma once

#include "ui/ThemeColors.h"

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>

class PrimaryButton;
class TextField;
class QGraphicsOpacityEffect;
class QHBoxLayout;

// Building blocks shared by the account screens.

// A text in a fixed font whose colour is a theme role or a paired colour; wraps when asked.
class AuthText : public QLabel {
  Q_OBJECT
public:
  AuthText(const QFont &font, ThemeColors::Role role, QWidget *parent = nullptr);
  void setRole(ThemeColors::Role role);
  void setPair(const ColorPair &pair);
  void setOpacity(qreal opacity);

protected:
  void changeEvent(QEvent *event) override;

private:
  void applyColor();
  std::optional<ThemeColors::Role> m_role;
  ColorPair m_pair{};
  qreal m_opacity = 1.0;
};

// The input box of the account forms: a filled rounded rectangle with a border that takes the
// focus colour while its input has focus, a leading symbol, the input and an optional accessory.
// The show/hide button is the check box "显示密码" for assistive technology.
class AuthInputBox final : public QWidget {
  Q_OBJECT
public:
  struct Style {
    int height = 48;
    qreal radius = 12;
    qreal borderWidth = 1.5;
    int padH = 14;
    int padV = 0;
    int spacing = 10;
    ThemeColors::Role fill = ThemeColors::Role::fieldBackground;
    ThemeColors::Role idleBorder = ThemeColors::Role::fieldBorder;
    qreal textSize = 14;
    bool mediumText = true;
    bool symbolTintFollowsFocus = true;
    qreal eyeSize = 14;
  };
  AuthInputBox(const QString &symbol, const QString &placeholder, const Style &style, QWidget *parent = nullptr);

  TextField *field() const { return m_field; }
  // Adds "+86" and a vertical rule before the input (phone box).
  void addCountryPrefix(const QString &prefix);
  // Adds the show/hide button; `onToggle` runs on click.
  void addEyeButton(std::function<void()> onToggle);
  void setSecure(bool secure);
  bool isSecure() const { return m_secure; }
  bool isFocused() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  Style m_style;
  QString m_symbol;
  QLabel *m_symbolLabel;
  TextField *m_field;
  QHBoxLayout *m_row;
  QWidget *m_eye = nullptr;
  bool m_secure = false;
  void updateSymbol();
};

// The full-width primary button of the account screens: 48 px, accent fill, radius 8; a small
// spinner replaces the title while working (the button keeps the title as its accessible name);
// drawn at half opacity while disabled.
class AuthSubmitButton final : public QWidget {
  Q_OBJECT
public:
  AuthSubmitButton(const QString &title, qreal titleSize, QWidget *parent = nullptr);
  PrimaryButton *button() const { return m_button; }
  void setTitle(const QString &title);
  void setWorking(bool working);
  void setButtonEnabled(bool enabled);
  bool isButtonEnabled() const;
  // While working, keep the title with the spinner beside it (instead of the spinner alone).
  void setTitleBesideSpinner(bool beside);
  // The title as drawn now: empty while the spinner alone stands for it.
  QString shownTitle() const;
  // Runs the action (tests and the window's default action).
  void click();

signals:
  void clicked();

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  PrimaryButton *m_button;
  QWidget *m_spinner;
  QGraphicsOpacityEffect *m_opacity;
  QString m_title;
  qreal m_titleSize;
  bool m_working = false;
  bool m_titleBesideSpinner = false;
};

// A plain text button (links of the account screens): text only, dimmed while disabled; a button
// named by its title for assistive technology.
class AuthLinkButton final : public QWidget {
  Q_OBJECT
public:
  AuthLinkButton(const QString &title, const QFont &font, ThemeColors::Role role, QWidget *parent = nullptr);
  void setTitle(const QString &title);
  QString title() const { return m_title; }
  void setRole(ThemeColors::Role role);
  QSize sizeHint() const override;
  void click();

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  QString m_title;
  QFont m_font;
  ThemeColors::Role m_role;
};

// A plain button that shows one symbol (eye, back arrow); its owner names it.
class AuthSymbolButton final : public QWidget {
  Q_OBJECT
public:
  AuthSymbolButton(const QString &symbol, qreal pt, ThemeColors::Role role, int side, QWidget *parent = nullptr);
  void setSymbol(const QString &symbol);
  QString symbol() const { return m_symbol; }
  void click();

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QString m_symbol;
  qreal m_pt;
  ThemeColors::Role m_role;
};

// An image resource of the account screens (":/auth/<name>.png|jpg"); null when missing.
QPixmap authImage(const QString &name);
