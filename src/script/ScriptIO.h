#pragma once

#include "script/ProjectScriptUtils.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptFileFormat.h"
#include "ui/MenuEntry.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>

class Project;
class QWidget;

// Script files in and out: reading a chosen file into a title and markdown, the failure
// sentences, and writing documents, voiceovers and teleprompter texts to a chosen place
// (atomically, through QSaveFile).
namespace ScriptIO {

struct Imported {
  QString title;
  QString text;
};

// Where files are chosen. The default shows the modal file dialogs; tests replace it.
struct FileChooser {
  std::function<std::optional<QString>(QWidget *parent)> open;
  std::function<std::optional<QString>(QWidget *parent, const QString &proposedName, ScriptFormat format)> save;
};
void setFileChooser(FileChooser chooser);
// The chosen path of a saved file, with the format's extension added unless it already ends so
// ("name.final" becomes "name.final.md").
QString pathWithExtension(const QString &path, ScriptFormat format);

// Shows the open dialog and reads the chosen file; nothing when cancelled. Throws as readImportFile.
std::optional<Imported> pickImportFile(QWidget *parent);
// Reads a file (at most 32 MiB) by its extension; CR LF and CR become LF; the title is the file
// name without its last extension. Throws ScriptFileError or std::runtime_error (unreadable).
Imported readImportFile(const QString &path);
QString importErrorMessage(const std::exception_ptr &failure);

QString formatLabel(ScriptFormat format);
// The "导出" menu's entries: the formats (Word first when its codec is there), then, with a
// teleprompter action, a divider and the teleprompter entry. Actions run on a later turn of the
// event loop.
QList<MenuEntry> exportMenuEntries(std::function<void(ScriptFormat)> onFormat, std::function<void()> onTeleprompter);
MenuEntry exportMenuEntry(std::function<void(ScriptFormat)> onFormat, std::function<void()> onTeleprompter);
// The export formats in menu order (the Word entry only once its codec is there).
QList<ScriptFormat> exportFormats();

// Each returns nothing on success or cancel, else the failure sentence.
std::optional<QString> exportDocument(QWidget *parent, const ScriptDraftSession &session,
                                      const std::optional<ScriptDraftSession::Row> &row, ScriptFormat format);
std::optional<QString> exportVoiceover(QWidget *parent, const Project &project,
                                       const QList<VoiceoverSegment> &segments, ScriptFormat format);
std::optional<QString> exportTeleprompter(QWidget *parent, const QString &title, const QString &markdown, bool word,
                                          bool stripCues);

// Records "export_triggered", asks where, writes atomically. False when cancelled; throws when
// writing fails.
bool saveScriptFile(QWidget *parent, const QString &fileName, const QByteArray &bytes, ScriptFormat format);
bool saveExportData(QWidget *parent, const QString &fileName, const QByteArray &bytes, bool word);

}  // namespace ScriptIO
