#pragma once

#include "backend/BackendClient.h"
#include "shootday/GearKit.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class ModelContext;
class Preferences;

// The signed-in user's gear kits: a per-user cache in the preferences ("gearKits.<lower uid>")
// that shows at once, and the backend procedures my_gear_kits, upsert_gear_kit, delete_gear_kit.
// Nothing here touches the shared sync status or throws to its caller. Main thread only.
namespace GearKitSync {

// Lower-case id of the session's user; nothing when signed out.
std::optional<QString> cacheUserID(const BackendClient &client = backendClient());
QString cacheKey(const QString &user);
// The signed-in user's cached kits; empty when signed out, nothing cached or unreadable.
QList<GearKit> cachedKits(Preferences &prefs, const BackendClient &client = backendClient());
void writeCache(const QList<GearKit> &kits, const QString &user, Preferences &prefs);

// The user's kits from the backend (also written to that user's cache), or nothing on any
// failure or when the signed-in user changed meanwhile. Kits whose deletion is pending in the
// user's store (`context`) are left out.
QCoro::Task<std::optional<QList<GearKit>>> pull(Preferences *prefs, BackendClient *client,
                                                QPointer<ModelContext> context = {});
// Puts the kit first in the cache at once, marked unsent as made in `project` (the remote id of the
// project whose call sheet saved it; null when none), then sends it. Nothing when it was sent
// or, with the backend unreachable, kept marked for the push sweep; else the text of the failure:
// signed out, the account changed before sending, or a refused call.
QCoro::Task<std::optional<QString>> save(GearKit kit, Preferences *prefs, BackendClient *client,
                                         QUuid project = {});

// Each kit as the backend last gave it to this computer, per user in the preferences
// ("gearKits.bases.<lower uid>": kit id -> kit): a save sends its name and items with its own, so the
// backend merges what this computer changed since into what it holds (a rename here keeps the
// items another computer added meanwhile, and an item change there keeps the name given here).
// Written by pulls and by the answers of saves.
std::optional<GearKit> readBase(const QString &user, const QUuid &kit, Preferences &prefs);

// Kits saved on this computer that the backend has not confirmed, per user in the preferences
// ("gearKits.unsent.<lower uid>": "<kit>@<project>" or, project not known, "<kit>", joined by
// commas): their ids; pulls keep those kits as they are here.
QList<QUuid> unsentKitIDs(const QString &user, Preferences &prefs);
// Unsent kits of every user of this computer.
qsizetype unsentKitCount(Preferences &prefs);
// The signed-in user's unsent kits that count for `project`: saved in it, or where it is not known
// (marks of an earlier build, counted for every project rather than for none). Another account's
// marks wait for that account and count nowhere here; none while signed out.
qsizetype unsentKitCount(Preferences &prefs, const QUuid &project, const BackendClient &client = backendClient());
// Sends the signed-in user's unsent kits again; each mark goes when the backend took that kit.
QCoro::Task<> pushUnsent(Preferences *prefs, BackendClient *client);
// Records the deletion as pending in the user's store (`context`) as made in `project` (as for
// save), drops the kit from the cache, then from the backend. A failure stays pending: pulls leave
// the kit out and the push sweep sends the deletion again.
QCoro::Task<> remove(QUuid id, Preferences *prefs, BackendClient *client, QPointer<ModelContext> context = {},
                     QUuid project = {});

}  // namespace GearKitSync
