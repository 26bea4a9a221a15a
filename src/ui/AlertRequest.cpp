/*
 * Shows alerts by giving a sheet a factory that builds the card from copies of the texts and
 * actions, and passes the sheet's dismissal on to onDismissed.
 */
#include "ui/AlertRequest.h"

#include "ui/SheetRequest.h"

#include <QPointer>

AlertRequest::AlertRequest(QWidget *presentingView) : QObject(presentingView) {
  m_sheet = new SheetRequest(presentingView, SheetRequest::Options{false, false});
  m_sheet->onDismissed = [this] {
    if (onDismissed) onDismissed();
  };
}

void AlertRequest::present(const QString &title, const QString &message, QList<AlertAction> actions) {
  m_title = title;
  m_message = message;
  m_actions = std::move(actions);
  QPointer<SheetRequest> sheet(m_sheet);
  const QString t = m_title;
  const QString m = m_message;
  const auto a = m_actions;
  m_sheet->setPresented(false);
  // The factory captures copies and a guarded sheet pointer instead of this, so it reads nothing
  // from the request when it runs, and the card's close callback does nothing once the sheet is
  // gone.
  m_sheet->setContent([sheet, t, m, a]() -> QWidget * {
    return new AlertCard(t, m, a, [sheet] {
      if (sheet) sheet->dismissFromSheet();
    });
  });
  m_sheet->setPresented(true);
}

void AlertRequest::presentMessage(const QString &title, const QString &message, const QString &buttonTitle) {
  present(title, message, {AlertAction{buttonTitle, AlertAction::Role::normal, [] {}}});
}

void AlertRequest::close() { m_sheet->setPresented(false); }

bool AlertRequest::isPresented() const { return m_sheet->isPresented(); }
