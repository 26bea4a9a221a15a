#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class SheetPresenter;
class SheetBackdrop;
class SheetCard;

// Draws the presenter's stack over the whole root view: card sheets on a dimmed backdrop (black at
// 22 %, fading in over 0.16 s; clicks never reach the window beneath; a click dismisses only when
// the entry allows it), centred cards with a 14 px radius, border, shadow and a 28 px margin, and
// Escape inside a card dismissing it; chromeless entries fill the host. Empty: lets every click
// through. A card sheet is modal for the keys: shown, it focuses its first text field (else its
// first control); Tab and Shift+Tab go round its own controls (a chromeless entry's too); closed, it
// gives the focus back to the widget that had it before. A new sheet closes the window's open
// popovers (they would stand above it).
class SheetHost final : public QWidget {
  Q_OBJECT
public:
  SheetHost(SheetPresenter *presenter, QWidget *root);

  SheetPresenter *presenter() const { return m_presenter; }
  // The card widget of an entry (tests and focus handling).
  QWidget *cardFor(const QString &id) const;
  QWidget *backdropFor(const QString &id) const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  // Tab inside a chromeless entry on top goes round its own controls too.
  bool focusNextPrevChild(bool next) override;

private:
  void sync();
  void relayout();

  QPointer<SheetPresenter> m_presenter;
  struct Layer {
    QPointer<SheetBackdrop> backdrop;
    QPointer<SheetCard> card;
    QPointer<QWidget> content;
    QPointer<QWidget> returnFocus;  // the focus widget when the sheet was first shown
    bool fresh = false;             // not yet given its first focus
  };
  QHash<QString, Layer> m_layers;
};
