#pragma once

#include <QPixmap>
#include <QString>
#include <vector>

class Preferences;

// One artwork of the sign-in brand panel: the picture is the resource "login-art-<file>.jpg".
struct LoginArt {
  QString file;
  QString artist;
  QString title;
  QString year;

  // The built-in list (21 entries, distinct keys); the first is the fallback.
  static const std::vector<LoginArt> &all();
  // The entry of this process, chosen once on first use (never the previous run's choice) and
  // stored under "mac.loginArt.last".
  static const LoginArt &current();
  // The choice itself, for a given previous key and random index source (tests).
  static const LoginArt &choose(const QString *previousKey, quint32 (*randomBelow)(quint32));
  // Forgets the process's choice (tests only).
  static void resetCurrentForTesting(Preferences *defaults = nullptr);

  // "artist · title · year".
  QString creditLine() const;
  // The picture, or a null pixmap when the resource is missing or unreadable.
  QPixmap picture() const;
};
