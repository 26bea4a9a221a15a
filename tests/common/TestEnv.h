#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>

// Test process environment: private XDG folders, offscreen platform, backend settings.
namespace TestEnv {

// A fresh temporary folder that lives until the process ends.
QString tempDir();

// The source tree (for fixtures).
QString sourceDir();

// The translations of a Qt Linguist .ts file, by source text (empty when it cannot be read).
QHash<QString, QString> tsEntries(const QString &path);

// The texts the sources of src/<folder> look up: keys of qvtr() and QV_TR_NOOP() that hold a Han
// character, read from the files matching `patterns`.
QSet<QString> sourceTextKeys(const QString &folder, const QStringList &patterns = {QStringLiteral("*.cpp")});
// "<language>: <key>" for every key that lacks a translation, or whose translation drops or adds a
// "%@" or "%lld", in any of the four languages; the .ts files of all `tsFolders` are read together.
QStringList translationGaps(const QSet<QString> &keys, const QStringList &tsFolders);

// Whether a tool the tests use is present. On CI (CI=true), where scripts/setup installs every tool,
// a missing one is recorded as a failure of the running test, so its skip cannot hide it.
bool requireTool(bool present, const char *tool);

// Starts a new peak of this process's resident memory (the kernel sets the high-water mark to the
// current resident size); false when it cannot.
bool resetPeakMemory();
// The process's peak resident memory since the last reset, in MiB (-1 when unknown).
qint64 peakMemoryMiB();

// Value of a setting from the environment or the local backend's .local/backend.env.
QString backendSetting(const char *name);
// scripts/backend with one command ("stop-gateway", "start-gateway") for this build's stand-in; true
// on success.
bool backendCommand(const QString &command);

}  // namespace TestEnv
