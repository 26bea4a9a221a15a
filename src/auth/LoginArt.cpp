/*
 * Picks one artwork per process for the sign-in panel and builds its credit text and picture. The
 * first call of current() reads the key stored by an earlier run, lets choose() draw among the
 * other entries and stores the new key for the next run; later calls return the same entry. The
 * choice and the preferences it uses live in one static object, and both functions that touch it
 * take the same mutex.
 */
#include "auth/LoginArt.h"

#include "platform/Preferences.h"

#include <QRandomGenerator>
#include <mutex>

namespace {

const QString kLastKey = QStringLiteral("mac.loginArt.last");

// Wraps the system generator as a plain function, the type choose() takes; results run from 0 to
// bound - 1.
quint32 systemRandomBelow(quint32 bound) { return QRandomGenerator::system()->bounded(bound); }

// An empty art means nothing has been drawn yet; null defaults stand for the standard preferences.
struct CurrentChoice {
  std::optional<LoginArt> art;
  Preferences *defaults = nullptr;
};

// Built on first use, so it does not depend on the initialization order of other statics.
CurrentChoice &currentChoice() {
  static CurrentChoice choice;
  return choice;
}

std::mutex &choiceMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

// The list lives until the process ends, so references and pointers to its entries stay valid. An
// entry's file is both the stored key and part of its resource name; changing it affects both.
const std::vector<LoginArt> &LoginArt::all() {
  // Our own generated studies; the credit line names them as the panel shows them.
  static const std::vector<LoginArt> list = {
      {QStringLiteral("dawn-set"), QStringLiteral("Quorvane Studio"), QStringLiteral("Dawn Set"), QStringLiteral("2024")},
      {QStringLiteral("blue-hour"), QStringLiteral("Quorvane Studio"), QStringLiteral("Blue Hour"), QStringLiteral("2023")},
      {QStringLiteral("harbor-light-2"), QStringLiteral("Lin Qiao"), QStringLiteral("Harbor Light II"), QStringLiteral("2021–24")},
      {QStringLiteral("200410"), QStringLiteral("Mara Velde"), QStringLiteral("Night Exterior"), QStringLiteral("c. 2004")},
      {QStringLiteral("desert-road"), QStringLiteral("Quorvane Studio"), QStringLiteral("Desert Road"), QStringLiteral("2022")},
      {QStringLiteral("rain-on-glass"), QStringLiteral("Tomas Ibarra"), QStringLiteral("Rain on Glass"), QStringLiteral("2019")},
      {QStringLiteral("north-window"), QStringLiteral("Ada Rook"), QStringLiteral("North Window"), QStringLiteral("2018–20")},
      {QStringLiteral("8812"), QStringLiteral("Quorvane Studio"), QStringLiteral("Study 8812"), QStringLiteral("2025")},
      {QStringLiteral("long-take"), QStringLiteral("Shen Yue"), QStringLiteral("Long Take"), QStringLiteral("2020")},
      {QStringLiteral("golden-field"), QStringLiteral("Quorvane Studio"), QStringLiteral("Golden Field"), QStringLiteral("2023")},
      {QStringLiteral("stage-left"), QStringLiteral("Iris Calder"), QStringLiteral("Stage Left"), QStringLiteral("c. 1998")},
      {QStringLiteral("tide-line"), QStringLiteral("Quorvane Studio"), QStringLiteral("Tide Line"), QStringLiteral("2024")},
      {QStringLiteral("city-lights-3"), QStringLiteral("Jun Arai"), QStringLiteral("City Lights III"), QStringLiteral("2017")},
      {QStringLiteral("first-frost"), QStringLiteral("Quorvane Studio"), QStringLiteral("First Frost"), QStringLiteral("2022")},
      {QStringLiteral("130721"), QStringLiteral("Noor Haddad"), QStringLiteral("Day Thirteen"), QStringLiteral("2013")},
      {QStringLiteral("red-curtain"), QStringLiteral("Quorvane Studio"), QStringLiteral("Red Curtain"), QStringLiteral("2021")},
      {QStringLiteral("mountain-pass"), QStringLiteral("Elias Berg"), QStringLiteral("Mountain Pass"), QStringLiteral("2015–16")},
      {QStringLiteral("quiet-set"), QStringLiteral("Quorvane Studio"), QStringLiteral("Quiet Set"), QStringLiteral("2025")},
      {QStringLiteral("low-sun"), QStringLiteral("Wen Hsu"), QStringLiteral("Low Sun"), QStringLiteral("2012")},
      {QStringLiteral("deep-water"), QStringLiteral("Quorvane Studio"), QStringLiteral("Deep Water"), QStringLiteral("2024")},
      {QStringLiteral("last-light"), QStringLiteral("Rosa Lind"), QStringLiteral("Last Light"), QStringLiteral("c. 2010")},
  };
  return list;
}

// With a previous key that is in the list, 20 of the 21 entries remain and the index runs from 0
// to 19. A null or unknown key excludes nothing.
const LoginArt &LoginArt::choose(const QString *previousKey, quint32 (*randomBelow)(quint32)) {
  std::vector<const LoginArt *> candidates;
  for (const auto &art : all()) {
    if (previousKey && art.file == *previousKey) continue;
    candidates.push_back(&art);
  }
  // Keeps randomBelow from being called with a bound of 0, which has no valid index.
  if (candidates.empty()) return all().front();
  return *candidates.at(randomBelow(quint32(candidates.size())));
}

const LoginArt &LoginArt::current() {
  // Held through the draw and the store, so two threads that ask first at the same time get one
  // choice.
  std::lock_guard lock(choiceMutex());
  CurrentChoice &choice = currentChoice();
  if (!choice.art) {
    Preferences &defaults = choice.defaults ? *choice.defaults : Preferences::standard();
    const std::optional<QString> previous = defaults.stringValue(kLastKey);
    // The pointer refers to the local optional, which outlives the call.
    const LoginArt &chosen = choose(previous ? &*previous : nullptr, systemRandomBelow);
    defaults.setValueSoon(kLastKey, chosen.file);
    choice.art = chosen;
  }
  // Refers to the copy in the static object, so the reference holds until resetCurrentForTesting()
  // clears it.
  return *choice.art;
}

void LoginArt::resetCurrentForTesting(Preferences *defaults) {
  std::lock_guard lock(choiceMutex());
  currentChoice().art.reset();
  // The given preferences must live until the next reset, as only their address is kept.
  currentChoice().defaults = defaults;
}

QString LoginArt::creditLine() const {
  const QString dot = QStringLiteral(" \u00B7 ");
  return artist + dot + title + dot + year;
}

// Needs a running QGuiApplication, as every QPixmap does.
QPixmap LoginArt::picture() const {
  return QPixmap(QStringLiteral(":/auth/login-art-%1.jpg").arg(file));
}
