#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Tells assistive technology of a change that moves no focus (a status changed, an undo, a
// filter's count, an export done, a toast): an AT-SPI announcement from `source` (the active
// window when null), read by the screen reader as a live region's text. Polite announcements wait
// for the current speech, assertive ones (errors) interrupt it. A screen reader that takes no
// announcements (Orca before the signal existed) gets the message as a notification appearing.
namespace Announcement {

enum class Politeness { polite = 1, assertive = 2 };

void announce(QWidget *source, const QString &message, Politeness politeness = Politeness::polite);

// Every announcement of the process, as it is made (tests listen here in process).
class Log final : public QObject {
  Q_OBJECT
public:
  static Log &instance();
signals:
  void announced(const QString &message, Politeness politeness);
};

}  // namespace Announcement
