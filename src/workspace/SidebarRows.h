#pragma once

#include <QAbstractButton>
#include <QString>

// The rows the sidebar draws itself (no list control): the search field that opens the palette,
// the entry rows (symbol, title, trailing count or badge) and the open project's row.

// "搜索": a field-like row that opens the command palette.
class SidebarSearchRow final : public QAbstractButton {
  Q_OBJECT
public:
  explicit SidebarSearchRow(QWidget *parent = nullptr);
  QSize sizeHint() const override;
  void retranslate();

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
};

// An entry row: selected look, hover look, and an optional trailing item.
class SidebarEntryRow final : public QAbstractButton {
  Q_OBJECT
public:
  enum class Trailing { none, count, badge };
  SidebarEntryRow(const QString &symbol, const char *titleKey, QWidget *parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return m_selected; }
  // A count capsule (always shown) or an accent badge (shown from 1, capped at 99).
  void setTrailing(Trailing kind, qint64 value);
  // The trailing text as drawn; empty when none is drawn.
  QString trailingText() const;
  void retranslate();
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  QString m_symbol;
  const char *m_titleKey;
  bool m_selected = false;
  Trailing m_trailing = Trailing::none;
  qint64 m_value = 0;
};

// The open project: a film tile, its name and its number of shots. Reacts to hovering only.
class SidebarProjectRow final : public QWidget {
  Q_OBJECT
public:
  explicit SidebarProjectRow(QWidget *parent = nullptr);
  void setProject(const QString &name, qint64 shotCount);
  QString shotCountText() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool event(QEvent *event) override;

private:
  QString m_name;
  qint64 m_shots = 0;
  bool m_hover = false;
};
