#pragma once

#include "ui/MacAlertCard.h"

#include <QObject>

class MacSheetRequest;

// Presents alert cards from a view through the window's sheet presenter (backdrop clicks do
// nothing). The alert is built when presented; a later change of its texts does not reach it.
class MacAlertRequest final : public QObject {
  Q_OBJECT
public:
  explicit MacAlertRequest(QWidget *presentingView);

  void present(const QString &title, const QString &message, QList<MacAlertAction> actions);
  // One button that only closes the alert (a message alert).
  void presentMessage(const QString &title, const QString &message, const QString &buttonTitle);
  void close();
  bool isPresented() const;

  // Runs after the alert was closed by one of its own ways out.
  std::function<void()> onDismissed;

  MacSheetRequest *sheet() const { return m_sheet; }

private:
  MacSheetRequest *m_sheet;
  QString m_title;
  QString m_message;
  QList<MacAlertAction> m_actions;
};
