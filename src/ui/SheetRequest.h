#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class SheetPresenter;

// A view's request for an in-window sheet, bound to a flag or to an item (the presenting view
// keeps the flag or item; the request mirrors it into the window's SheetPresenter).
// While the view is hidden its entry is withdrawn and the flag kept; shown again with the flag
// still set, the sheet is pushed again. Without a presenter above the view nothing is shown.
class SheetRequest final : public QObject {
  Q_OBJECT
public:
  struct Options {
    bool dismissOnBackdrop = false;
    bool chromeless = false;  // flag mode only; item sheets are always card sheets
  };

  SheetRequest(QWidget *presentingView, std::function<QWidget *()> content, Options options);
  SheetRequest(QWidget *presentingView, Options options);
  ~SheetRequest() override;

  QString id() const { return m_id; }
  // The function that builds the sheet's content at the next push.
  void setContent(std::function<QWidget *()> content) { m_content = std::move(content); }

  // Flag mode: setting true pushes the sheet built from the content function, false removes it.
  void setPresented(bool presented);
  bool isPresented() const { return m_presented; }

  // Item mode: a new identity replaces the content in place, the same identity changes nothing,
  // none removes the sheet.
  void setItem(const std::optional<QString> &identity, std::function<QWidget *()> content = {});
  std::optional<QString> item() const { return m_item; }

  // The sheet's own ways out (backdrop, Escape, a button calling macSheetDismiss) clear the flag
  // or item; the owner hears it here.
  std::function<void()> onDismissed;

  // Runs the sheet's dismiss action (clears the flag or item).
  void dismissFromSheet();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void push();
  void withdraw();
  SheetPresenter *presenter() const;

  QPointer<QWidget> m_view;
  std::function<QWidget *()> m_content;
  Options m_options;
  QString m_id;
  bool m_presented = false;
  std::optional<QString> m_item;
  bool m_itemMode = false;
};
