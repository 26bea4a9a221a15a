#pragma once

#include "ui/AlertCard.h"

#include <QObject>

class SheetRequest;

// Presents alert cards from a view through the window's sheet presenter (backdrop clicks do
// nothing). The alert is built when presented; a later change of its texts does not reach it.
class AlertRequest final : public QObject {
  Q_OBJECT
public:
  explicit AlertRequest(QWidget *presentingView);

  void present(const QString &title, const QString &message, QList<AlertAction> actions);
  // One button that only closes the alert (a message alert).
  void presentMessage(const QString &title, const QString &message, const QString &buttonTitle);
  void close();
  bool isPresented() const;

  // Runs after the alert was closed by one of its own ways out.
  std::function<void()> onDismissed;

  SheetRequest *sheet() const { return m_sheet; }

private:
  SheetRequest *m_sheet;
  QString m_title;
  QString m_message;
  QList<AlertAction> m_actions;
};
