#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "web/EmbedNativeDialogs.h"

class AlertRequest;
class ContextMenuController;
class SheetRequest;

// One item of a pick sheet: the optional icon ("plus", else a folder), prefix, label and trailing
// text in a 36 px row, lit under the pointer; a disabled item is dimmed and takes no click.
class EmbedPickRow final : public QAbstractButton {
  Q_OBJECT
public:
  explicit EmbedPickRow(EmbedNativeDialogs::Item item, QWidget *parent = nullptr);
  const EmbedNativeDialogs::Item &item() const { return m_item; }
  // The symbol drawn before the texts; empty without an icon.
  QString symbol() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  EmbedNativeDialogs::Item m_item;
  bool m_hover = false;
};

// Shows the store's pending request over the window that holds it: "confirm" as an alert card,
// "prompt" as a one-line text sheet, "images" in the image viewer and every other kind as a pick
// list. Every way out answers the request exactly once (through the store). An invisible child of
// the page.
class EmbedDialogHost final : public QWidget {
  Q_OBJECT
public:
  explicit EmbedDialogHost(EmbedNativeDialogs &store, QWidget *parent);
  ContextMenuController *menus() const { return m_menus; }

  // The content of the prompt or pick sheet (tests). The prompt answers its text trimmed, never
  // an empty one.
  static QWidget *promptSheet(EmbedNativeDialogs &store, const EmbedNativeDialogs::Request &request,
                              std::function<void()> close);
  static QWidget *pickSheet(EmbedNativeDialogs &store, const EmbedNativeDialogs::Request &request,
                            std::function<void()> close);
  // The pick items whose "label prefix" holds the query (trimmed of spaces and tabs, any case), in
  // the page's order; ids and trailing texts are not searched.
  static QList<EmbedNativeDialogs::Item> filterPickItems(const QList<EmbedNativeDialogs::Item> &items, const QString &query);
  // A pick list shows its search field from this many items on.
  static constexpr int kPickSearchFrom = 7;

private:
  void sync();

  EmbedNativeDialogs &m_store;
  AlertRequest *m_alert;
  SheetRequest *m_sheet;
  SheetRequest *m_viewer;
  ContextMenuController *m_menus;
  std::optional<QUuid> m_shown;
};
