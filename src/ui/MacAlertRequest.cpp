/*
 * Turns an alert into the content of a sheet request: present() stores a function that builds the
 * card, then opens the sheet. The card's way out goes back through the sheet, whose dismissal is
 * passed on to onDismissed.
 */
#include "ui/MacAlertRequest.h"

#include "ui/MacSheetRequest.h"

#include <QPointer>

MacAlertRequest::MacAlertRequest(QWidget *presentingView) : QObject(presentingView) {
  m_sheet = new MacSheetRequest(presentingView, MacSheetRequest::Options{false, false});
  m_sheet->onDismissed = [this] {
    if (onDismissed) onDismissed();
  };
}

void MacAlertRequest::present(const QString &title, const QString &message, QList<MacAlertAction> actions) {
  m_title = title;
  m_message = message;
  m_actions = std::move(actions);
  // The builder holds copies and a guarded pointer, not this object, so a card that outlives the
  // sheet request dismisses nothing.
  QPointer<MacSheetRequest> sheet(m_sheet);
  const QString t = m_title;
  const QString m = m_message;
  const auto a = m_actions;
  m_sheet->setPresented(false);
  m_sheet->setContent([sheet, t, m, a]() -> QWidget * {
    return new MacAlertCard(t, m, a, [sheet] {
      if (sheet) sheet->dismissFromSheet();
    });
  });
  m_sheet->setPresented(true);
}

void MacAlertRequest::presentMessage(const QString &title, const QString &message, const QString &buttonTitle) {
  present(title, message, {MacAlertAction{buttonTitle, MacAlertAction::Role::normal, [] {}}});
}

void MacAlertRequest::close() { m_sheet->setPresented(false); }

bool MacAlertRequest::isPresented() const { return m_sheet->isPresented(); }
