#include "script/ScriptIO.h"
#include "richtext/MarkdownPlainText.h"

#include "backend/ProductEventTracker.h"
#include "model/Project.h"
#include "platform/Tr.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <stdexcept>

namespace ScriptIO {
namespace {

FileChooser &chooser() {
  static FileChooser c{
      [](QWidget *parent) -> std::optional<QString> {
        const QString path = QFileDialog::getOpenFileName(
            parent, QString(), QString(), QStringLiteral("Scripts (*.docx *.md *.markdown *.txt);;All files (*)"));
        if (path.isEmpty()) return std::nullopt;
        return path;
      },
      [](QWidget *parent, const QString &proposed, ScriptFormat format) -> std::optional<QString> {
        const QString ext = ScriptFileFormat::extension(format);
        // A bare name starts in the user's Documents, not in the folder the app was started from.
        const QString start = QFileInfo(proposed).isAbsolute()
                                  ? proposed
                                  : QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(proposed);
        // The dialog adds the format's extension to a name typed without it (and asks before
        // replacing the file of that name).
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("*.") + ext);
        dialog.setDefaultSuffix(ext);
        dialog.selectFile(start);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        const QString path = dialog.selectedFiles().constFirst();
        if (path.isEmpty()) return std::nullopt;
        return path;
      }};
  return c;
}

bool writeWithChooser(QWidget *parent, const QString &fileName, const QByteArray &bytes, ScriptFormat format,
                      const QString &eventFormat) {
  ProductEventTracker::record(ProductEventTracker::Event::exportTriggered, {{QStringLiteral("format"), eventFormat}});
  const std::optional<QString> chosen = chooser().save(parent, fileName, format);
  if (!chosen) return false;
  QSaveFile file(pathWithExtension(*chosen, format));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw std::runtime_error("the script file was not written");
  return true;
}

QString writeFailure() { return qvtr("文件没有写入，请换个位置重试。"); }

}  // namespace

void setFileChooser(FileChooser c) { chooser() = std::move(c); }

QString pathWithExtension(const QString &path, ScriptFormat format) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const QString ext = ScriptFileFormat::extension(format);
  if (suffix == ext || (format == ScriptFormat::md && suffix == QLatin1String("markdown"))) return path;
  return path + QLatin1Char('.') + ext;
}

std::optional<Imported> pickImportFile(QWidget *parent) {
  const std::optional<QString> path = chooser().open(parent);
  if (!path) return std::nullopt;
  return readImportFile(*path);
}

Imported readImportFile(const QString &path) {
  const ScriptFormat format = ScriptFileFormat::formatForFileName(path);
  const QFileInfo info(path);
  if (info.exists() && info.size() > ScriptFileFormat::kMaxFileBytes)
    throw ScriptFileError(ScriptFileError::Case::tooLarge);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the script file cannot be read");
  const QByteArray bytes = file.read(ScriptFileFormat::kMaxFileBytes + 1);
  if (bytes.size() > ScriptFileFormat::kMaxFileBytes) throw ScriptFileError(ScriptFileError::Case::tooLarge);
  QString text = ScriptFileFormat::decodeText(bytes, format);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return {dot > 0 ? name.left(dot) : name, text};
}

QString importErrorMessage(const std::exception_ptr &failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ScriptFileError &error) {
    switch (error.errorCase()) {
    case ScriptFileError::Case::tooLarge: return qvtr("文件太大，无法导入。");
    case ScriptFileError::Case::unsupportedFormat: return qvtr("请选择 .docx、.md 或 .txt 文件。");
    case ScriptFileError::Case::invalidArchive:
    case ScriptFileError::Case::invalidDocument:
      break;
    }
    return qvtr("这个 Word 文件已损坏或无法解析，请在 Word / Pages 中另存为 .docx 后重试。");
  } catch (...) {
  }
  return qvtr("请选择 .docx，或 UTF-8 编码的 .md / .txt 文件。");
}

QString formatLabel(ScriptFormat format) {
  switch (format) {
  case ScriptFormat::md: return qvtr("Markdown（.md）");
  case ScriptFormat::txt: return qvtr("纯文本（.txt）");
  case ScriptFormat::docx: return qvtr("Word 文档（.docx）");
  }
  return {};
}

QList<MenuEntry> exportMenuEntries(std::function<void(ScriptFormat)> onFormat, std::function<void()> onTeleprompter) {
  QList<MenuEntry> entries;
  for (const ScriptFormat format : exportFormats()) {
    entries << MenuEntry::makeAction(formatLabel(format), [onFormat, format] {
      QTimer::singleShot(0, [onFormat, format] { onFormat(format); });
    });
  }
  if (onTeleprompter) {
    entries << MenuEntry::makeDivider();
    entries << MenuEntry::makeAction(qvtr("提词纯文本（TXT / Word）…"),
                                     [onTeleprompter] { QTimer::singleShot(0, onTeleprompter); });
  }
  return entries;
}

MenuEntry exportMenuEntry(std::function<void(ScriptFormat)> onFormat, std::function<void()> onTeleprompter) {
  return MenuEntry::makeSubmenu(qvtr("导出"), exportMenuEntries(std::move(onFormat), std::move(onTeleprompter)));
}

QList<ScriptFormat> exportFormats() {
  QList<ScriptFormat> formats;
  if (ScriptFileFormat::hasWordCodec()) formats << ScriptFormat::docx;
  formats << ScriptFormat::md << ScriptFormat::txt;
  return formats;
}

std::optional<QString> exportDocument(QWidget *parent, const ScriptDraftSession &session,
                                      const std::optional<ScriptDraftSession::Row> &row, ScriptFormat format) {
  const QString content = row ? session.liveContent(*row) : session.editorText();
  try {
    const ScriptFileFormat::ExportFile file =
        ScriptFileFormat::documentExport(session.exportTitle(row), content, format);
    saveScriptFile(parent, file.fileName, file.bytes, format);
  } catch (const std::exception &) {
    return writeFailure();
  }
  return std::nullopt;
}

std::optional<QString> exportVoiceover(QWidget *parent, const Project &project,
                                       const QList<VoiceoverSegment> &segments, ScriptFormat format) {
  const QString title = project.name() + QLatin1Char('-') + qvtr("逐镜台词");
  const QString label = qvtr("镜头");
  QStringList blocks;
  for (const VoiceoverSegment &s : segments)
    blocks << QStringLiteral("## ") + label + QLatin1Char(' ') + s.shotNumber + QLatin1Char('\n') + s.text;
  try {
    const ScriptFileFormat::ExportFile file = ScriptFileFormat::voiceoverExport(
        title, blocks.join(QStringLiteral("\n\n")), format, ProjectScriptUtils::voiceoverText(segments, label));
    saveScriptFile(parent, file.fileName, file.bytes, format);
  } catch (const std::exception &) {
    return writeFailure();
  }
  return std::nullopt;
}

std::optional<QString> exportTeleprompter(QWidget *parent, const QString &title, const QString &markdown, bool word,
                                          bool stripCues) {
  QString text = MarkdownPlainText::plainText(ProjectScriptUtils::normalizeLineBreaks(markdown));
  if (stripCues) text = ProjectScriptUtils::stripBracketCues(text);
  text = ProjectScriptUtils::tidyLines(text.split(QLatin1Char('\n')));
  try {
    const ScriptFileFormat::ExportFile file =
        ScriptFileFormat::teleprompterExport(title, text, word, qvtr("提词纯文本"));
    saveExportData(parent, file.fileName, file.bytes, word);
  } catch (const std::exception &) {
    return writeFailure();
  }
  return std::nullopt;
}

bool saveScriptFile(QWidget *parent, const QString &fileName, const QByteArray &bytes, ScriptFormat format) {
  return writeWithChooser(parent, fileName, bytes, format, ScriptFileFormat::extension(format));
}

bool saveExportData(QWidget *parent, const QString &fileName, const QByteArray &bytes, bool word) {
  const ScriptFormat format = word ? ScriptFormat::docx : ScriptFormat::txt;
  return writeWithChooser(parent, fileName, bytes, format,
                          QStringLiteral("teleprompter_") + ScriptFileFormat::extension(format));
}

}  // namespace ScriptIO
