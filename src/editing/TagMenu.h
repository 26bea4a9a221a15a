#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QScrollArea;

// The rows of a tag field's suggestion menu and the highlighted row. The field owns it, fills it
// and moves the highlight from the keyboard; the pointer moves it too. An index outside the rows
// highlights nothing.
class TagMenuModel final : public QObject {
  Q_OBJECT
public:
  struct Item {
    QString tag;
    bool isNew = false;  // the row that offers the typed text as a new tag
    bool operator==(const Item &) const = default;
  };

  using QObject::QObject;

  const QList<Item> &items() const { return m_items; }
  void setItems(const QList<Item> &items);
  int active() const { return m_active; }
  void setActive(int active);

signals:
  void itemsChanged();
  void activeChanged();

private:
  QList<Item> m_items;
  int m_active = 0;
};

// The list drawn in the floating panel under a tag field: one row per item (a new-tag row reads
// 添加“x” after a plus), the highlighted row with a hide control "×" when `onHide` is given. It
// never takes the keyboard.
class TagMenu final : public QWidget {
  Q_OBJECT
public:
  TagMenu(TagMenuModel &model, std::function<void(const TagMenuModel::Item &)> onPick,
          std::function<void(const QString &)> onHide, QWidget *parent = nullptr);

  // The rows' buttons, in order (for tests and assistive technology).
  QList<QWidget *> rows() const;
  QScrollArea *scrollArea() const { return m_scroll; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void rebuild();
  void followHighlight();

  QPointer<TagMenuModel> m_model;
  std::function<void(const TagMenuModel::Item &)> m_onPick;
  std::function<void(const QString &)> m_onHide;
  QScrollArea *m_scroll = nullptr;
  QWidget *m_list = nullptr;
  QList<QWidget *> m_rows;
  QPointer<QAbstractButton> m_hide;
  QString m_hoverX;
};
