#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// The window-level stack of in-window sheets, owned by the root view. Entries are pushed and
// removed by SheetRequest (one per presenting view); the host draws them, first lowest.
class SheetPresenter final : public QObject {
  Q_OBJECT
public:
  struct Entry {
    QString id;                      // the presenting request's id
    QPointer<QWidget> content;       // built once per push; owned by the presenter from then on
    bool dismissOnBackdrop = false;  // a backdrop click closes the sheet
    bool chromeless = false;         // no backdrop, no card, no Escape handling
    std::function<void()> dismiss;   // clears the presenting flag or item
  };

  explicit SheetPresenter(QObject *parent = nullptr);
  ~SheetPresenter() override;

  const QList<Entry> &stack() const { return m_stack; }
  bool isEmpty() const { return m_stack.isEmpty(); }

  // Replaces the entry with the same id in place, else appends on top; one change.
  void present(Entry entry);
  // Removes every entry with `id`; unknown ids change nothing.
  void dismiss(const QString &id);

  // Makes this presenter the one found from `root` and its descendants.
  void attachTo(QWidget *root);
  // The presenter of the nearest ancestor it was attached to; none outside the root view.
  static SheetPresenter *find(const QWidget *widget);

  // The dismiss action of the sheet that shows `widget` (the content or inside it); empty outside
  // any sheet.
  std::function<void()> dismissActionFor(const QWidget *widget) const;

signals:
  void stackChanged();
  // The identifiers changed (push or removal), as opposed to a replacement in place.
  void idsChanged();

private:
  void release(QWidget *content);
  QList<Entry> m_stack;
  QPointer<QWidget> m_root;
};

// The sheet dismiss action available to sheet content: empty outside a sheet.
std::function<void()> macSheetDismiss(const QWidget *widget);
