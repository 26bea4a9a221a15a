#pragma once

#include <QString>

// Line-based merging of two versions of a script, so that a save refused for a stale revision
// keeps what both writers typed.
namespace ScriptMerge {

// Three-way merge: the changes of `ours` and of `theirs` against `base`, applied together. Where
// both changed the same lines differently, their lines come first, then ours (nothing dropped).
QString merge3(const QString &base, const QString &ours, const QString &theirs);

// Merge without a common ancestor: the lines both versions share once, in order, and every line
// only one of them has at its place (theirs before ours where both differ at one spot). A line
// removed by one side comes back; no typed line is lost.
QString mergeUnion(const QString &ours, const QString &theirs);

}  // namespace ScriptMerge
