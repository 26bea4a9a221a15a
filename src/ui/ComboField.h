#pragma once

#include "ui/ThemeColors.h"
#include "model/ShotFieldOptions.h"

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class KitLabel;
class FloatingMenuHandle;
class TextField;
class QKeyEvent;

// A single-line input with a list of preset values under it. While the input has focus the list
// opens (after one turn), led by the typed value when it is none of the presets; clicking a row
// writes that value and keeps focus in the input. With a category the field stores the canonical
// Chinese option and shows it in the application language; a focal length is rewritten to the
// "35mm" form on Return and when focus leaves. The list never takes focus; the input's keys drive
// it (Down opens it, Up and Down move its highlight, Return picks). The input is
// the field's focus proxy and carries its accessible name (label or placeholder).
class ComboField final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QString placeholder;
    QStringList presets;
    std::optional<ShotFieldOptions::Category> category;
    QFont font;
    ThemeColors::Role textColor = ThemeColors::Role::textPrimary;
    bool hugContent = false;
    std::optional<QFont> placeholderFont;
    bool compactChrome = false;
  };

  explicit ComboField(const Config &config, QWidget *parent = nullptr);
  ~ComboField() override;

  // The stored value (the owner's binding).
  void setText(const QString &text);
  QString text() const { return m_text; }
  std::function<void(const QString &)> onTextChanged;
  std::function<void()> onFocus;
  std::function<void()> onBlur;

  // Gives the input focus on the next turn (when first shown).
  void focusSoon();

  TextField *input() const { return m_input; }
  bool isMenuOpen() const { return m_showMenu; }
  FloatingMenuHandle *menuHandle() const { return m_menu.get(); }
  void openMenu();
  void closeMenu();
  // Picks list row `index` (the typed-value row first when there is one).
  void pickRow(int index);
  void commitNormalisation();

  // What the input shows for a stored value.
  static QString shownText(const QString &stored, const std::optional<ShotFieldOptions::Category> &category);
  // What a typed text stores.
  static QString storedText(const QString &typed, const std::optional<ShotFieldOptions::Category> &category);
  // The trimmed text when it is not empty and none of the presets.
  static std::optional<QString> typedValue(const QString &text, const QStringList &presets);
  static QSize listSize(const QStringList &presets, const std::optional<QString> &typed, int fieldWidth);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void write(const QString &stored, bool updateInput);
  void updatePlaceholder();
  bool handleKey(QKeyEvent *key);
  Config m_config;
  QString m_text;
  TextField *m_input;
  KitLabel *m_placeholder = nullptr;
  bool m_showMenu = false;
  std::unique_ptr<FloatingMenuHandle> m_menu;
  QPointer<QWidget> m_list;
  std::optional<QString> m_menuTyped;
  int m_keyHighlight = -1;  // the list row Up or Down last highlighted, until typing
};
