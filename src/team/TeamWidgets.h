#pragma once

#include "model/PermissionLevel.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>

class KitLabel;
class MotionValue;
class QVBoxLayout;

// A 1 px line in a colour role (dividers of rows, sections and footers).
class MemberDivider final : public QWidget {
  Q_OBJECT
public:
  explicit MemberDivider(ThemeColors::Role role = ThemeColors::Role::borderSoft, int inset = 0,
                         QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  ThemeColors::Role m_role;
  int m_inset;
};

// An invite link: one selectable line on a subtle rounded fill, elided in the middle.
class InviteLinkBox final : public QLabel {
  Q_OBJECT
public:
  struct Style {
    ThemeColors::Role text = ThemeColors::Role::textSecondary;
    qreal fillOpacity = 1.0;
    bool monospace = false;
  };
  InviteLinkBox(const QString &text, const QString &accessibleName, const Style &style, QWidget *parent = nullptr);

protected:
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_full;
  qreal m_fillOpacity;
};

// One clickable row of the members and team views: menu rows (a check at the trailing edge),
// permission rows (a check at the leading edge, a description below), option rows (a round
// indicator, a description below) and action entries (a leading symbol, an own colour).
class ChoiceRow final : public QAbstractButton {
  Q_OBJECT
public:
  enum class Kind { menu, permission, option, action };
  struct Config {
    Kind kind = Kind::menu;
    QString title;
    QString subtitle;
    QString symbol;  // leading symbol (options and actions)
    std::optional<QColor> color;  // action entries: text and symbol colour
    int height = 34;
    // Corners of option rows: which of top and bottom are rounded (a card's first and last rows).
    bool roundTop = false;
    bool roundBottom = false;
    bool divider = false;  // a soft line along the bottom (options)
    int dividerInset = 14;  // where the line starts
    // Option rows: the title's size, the round indicator's diameter, its ring and its check.
    int titleSize = 14;
    int indicator = 18;
    qreal ringWidth = 1.5;
    qreal checkPt = 11;
  };
  explicit ChoiceRow(Config config, QWidget *parent = nullptr);
  void setSelected(bool selected);
  bool isSelected() const { return m_selected; }
  QString title() const { return m_config.title; }
  bool isHovered() const { return m_hover; }
  QSize sizeHint() const override;
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  int textWidth(int width) const;
  Config m_config;
  bool m_selected = false;
  bool m_hover = false;
  MotionValue *m_hoverMotion = nullptr;  // the hover fill, eased
};

// A titled card of the members panel: title, optional count and subtitle, a trailing widget, and
// the content on a surface with a soft outline.
class PermSection final : public QWidget {
  Q_OBJECT
public:
  PermSection(const QString &title, std::optional<int> count, const QString &subtitle, QWidget *trailing,
              QWidget *content, QWidget *parent = nullptr);
  void setCount(std::optional<int> count);
  void setSubtitle(const QString &subtitle);
  QString countText() const;
  QString subtitle() const;

private:
  KitLabel *m_count;
  KitLabel *m_subtitle;
};

// A text button drawn as a link: underlined under the pointer, 45 % when disabled.
class TextLinkButton final : public QAbstractButton {
  Q_OBJECT
public:
  TextLinkButton(const QString &title, ThemeColors::Role color, QWidget *parent = nullptr);
  void setTitle(const QString &title);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  ThemeColors::Role m_color;
  bool m_hover = false;
};

// "成员默认权限": three option rows (edit, change status, view only) and a footnote.
class TeamPermissionChoices final : public QWidget {
  Q_OBJECT
public:
  TeamPermissionChoices(PermissionLevel selection, const QString &footnote, QWidget *parent = nullptr);
  void setSelection(PermissionLevel level);
  PermissionLevel selection() const { return m_selection; }
  std::function<void(PermissionLevel)> onSelectionChanged;
  // The row of a level; none for projectAdmin.
  ChoiceRow *rowFor(PermissionLevel level) const;

private:
  PermissionLevel m_selection;
  QList<QPair<PermissionLevel, ChoiceRow *>> m_rows;
};

// A caption-sized rounded chip (role labels, access tags, badges).
class ChipLabel final : public QWidget {
  Q_OBJECT
public:
  ChipLabel(const QString &text, ThemeColors::Role color, qreal fontSize, bool outlined = false,
            const QString &symbol = {}, QWidget *parent = nullptr);
  QString text() const { return m_text; }
  void setText(const QString &text);
  QSize sizeHint() const override;
  // A badge instead of a capsule: a rounded rectangle of its own radius, padding and height, its
  // outline at `borderOpacity`.
  struct Shape {
    qreal radius = 5;
    int paddingH = 6;
    int height = 18;
    qreal borderOpacity = 0.8;
  };
  void setShape(const Shape &shape);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_text;
  ThemeColors::Role m_color;
  qreal m_fontSize;
  bool m_outlined;
  QString m_symbol;
  std::optional<Shape> m_shape;
};

// The one-line description of each permission level ("只能查看，不可修改", ...).
QString permissionDetail(PermissionLevel level);
