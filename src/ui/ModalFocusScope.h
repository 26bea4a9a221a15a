#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Makes a panel over the window modal for the keys: when it shows it takes the focus to its first
// text field (else its first control, else itself); while it is shown Tab and Shift+Tab go round
// its own controls, never to the window behind it; when it hides or goes it gives the focus back
// to the widget that had it before. A child of the panel; the sheet host uses the same rules.
class ModalFocusScope final : public QObject {
  Q_OBJECT
public:
  explicit ModalFocusScope(QWidget *scope);
  ~ModalFocusScope() override;

  // A menu of buttons: Up and Down move like Shift+Tab and Tab, Return presses the focused button.
  void setMenuKeys(bool on) { m_menuKeys = on; }
  // Where the focus goes back to, when what had it before was made again while the panel was open.
  void setReturnFocus(QWidget *widget) { m_returnFocus = widget; }

  // The widgets inside `scope` that Tab stops at, in the window's focus order.
  static QList<QWidget *> tabStops(QWidget *scope);
  // Focuses the first text field of `scope`, else its first control, else `scope`.
  static void focusFirstField(QWidget *scope);
  // Moves the focus to the next (previous) tab stop inside `scope`, round; false without any.
  static bool focusNextInside(QWidget *scope, bool next);
  // Where the keys are among the tab stops of `scope` (none: index -1), to put them back on the
  // same control when the content is made again in its place.
  struct Spot {
    qsizetype index = -1;
    QString name;
    QByteArray kind;
  };
  static Spot spotOf(QWidget *scope);
  // Focuses the stop of `scope` of the spot's kind and name (at its place, else anywhere), else the
  // stop at its place; returns it (none for an empty spot or without stops).
  static QWidget *restoreSpot(QWidget *scope, const Spot &spot);
  // Ends the scope of a panel that closes without being hidden (one that fades out): the focus goes
  // back where it was, and the scope is deleted.
  static void release(QWidget *scope);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void giveFocusBack();
  QPointer<QWidget> m_scope;
  QPointer<QWidget> m_returnFocus;
  bool m_menuKeys = false;
};
