#pragma once

#include <QList>
#include <QString>
#include <optional>

// Script text cut into proposed shots (drafts), and the plan of new shots for the kept ones.
// Pure functions over values; safe on any thread.

enum class ScriptSplitMode { paragraph, sentence, headingAndParagraph };

QString scriptSplitModeRawValue(ScriptSplitMode mode);
std::optional<ScriptSplitMode> scriptSplitModeFromRawValue(const QString &raw);
QList<ScriptSplitMode> allScriptSplitModes();

struct ScriptShotDraft {
  QString id;  // "draft-%06d" of the 1-based position in the split's output
  QString dialogue;
  std::optional<QString> sceneTitle;
  std::optional<double> estimatedDuration;
  bool included = true;

  bool operator==(const ScriptShotDraft &) const = default;
};

struct ScriptDraftSummary {
  qint64 selectedCount = 0;
  double totalDuration = 0;

  explicit ScriptDraftSummary(const QList<ScriptShotDraft> &drafts);
  ScriptDraftSummary() = default;
  bool operator==(const ScriptDraftSummary &) const = default;
};

QList<ScriptShotDraft> splitScriptText(const QString &text, ScriptSplitMode mode, bool estimate);
QList<ScriptShotDraft> toggleDraftIncluded(const QList<ScriptShotDraft> &drafts, const QString &id);
QList<ScriptShotDraft> mergeDraftIntoPrevious(const QList<ScriptShotDraft> &drafts, const QString &id);
double estimatedSpokenSeconds(const QString &text);

// Shared pieces, exposed for tests.
QString cleanScriptLine(const QString &line);
QStringList splitSentences(const QString &cleanedLine);
QString trimScriptWhitespace(const QString &text);
bool isScriptWhitespace(char32_t scalar);
bool isCJKOrFullWidthPunctuation(char32_t scalar);

namespace ScriptBatchShotPlan {

struct Entry {
  qint64 order = 0;
  QString shotNumber;
  QString dialogue;
  std::optional<QString> shootingScene;
  std::optional<double> durationSec;

  bool operator==(const Entry &) const = default;
};

QList<Entry> entries(const QList<ScriptShotDraft> &drafts, const QList<qint64> &existingOrders);

}  // namespace ScriptBatchShotPlan
