#pragma once

#include "model/ShotInput.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

// Storyboard tables (pasted from a spreadsheet, or a CSV/TSV file) turned into shot inputs: parse
// the text into headers and rows, match each header to a shot field, check the rows against a
// column mapping, and make one ShotInput per accepted row. Pure functions: no state, any thread.
namespace StoryboardTableImport {

// Limits of one import.
inline constexpr qsizetype kMaxBytes = 2'000'000;
inline constexpr qsizetype kMaxCellCharacters = 10000;
inline constexpr qsizetype kMaxColumns = 64;
inline constexpr qsizetype kMaxRows = 1001;  // header + 1000 shots
inline constexpr qsizetype kMaxShotNumberCharacters = 64;

// The target of one column; the raw value is the Chinese title.
enum class Field { ignore, number, content, dialogue, size, movement, focal, scene, time, duration, note, tags };
inline constexpr Field kAllFields[] = {Field::ignore, Field::number, Field::content, Field::dialogue,
                                       Field::size,   Field::movement, Field::focal, Field::scene,
                                       Field::time,   Field::duration, Field::note,  Field::tags};

QString rawValue(Field field);
std::optional<Field> fieldFromRaw(const QString &raw);
// The title in the application language.
QString displayTitle(Field field);

struct Table {
  QStringList headers;
  QList<QStringList> rows;  // each at most as long as headers
  bool operator==(const Table &) const = default;
};

struct Row {
  QMap<Field, QString> values;
  bool operator==(const Row &) const = default;

  // The value of a field, empty when the row has none.
  QString value(Field field) const { return values.value(field); }
  ShotInput makeShotInput() const;
};

// The error of decodeText and parse; `message` is in the application language.
class ImportError : public std::exception {
public:
  explicit ImportError(QString message);
  const QString &message() const { return m_message; }
  const char *what() const noexcept override { return m_utf8.constData(); }

private:
  QString m_message;
  QByteArray m_utf8;
};

// A file's bytes as text: UTF-16 with its byte-order mark, else UTF-8; anything else (legacy code
// pages such as GB18030, spreadsheets) is refused with a message, never decoded into garbage.
QString decodeText(const QByteArray &data);
Table parse(const QString &text);

// Lower-cased, only letters and digits kept.
QString normalizeHeader(const QString &header);
// A header naming a column of pictures ("Picture", "参考图", ...) in any language carried.
bool isPictureHeader(const QString &header);
// The field of one header; a picture column's header gives `ignore`.
Field fieldForHeader(const QString &header);
// The header words taken for a field, its title first (untranslated).
QStringList headerWords(Field field);
// One field per header. Where two columns name one field, the plainer word keeps it ("Scene"
// beside "Location", 内容描述 beside 画面); two equally plain ones both keep it.
// Without any content column, the first picture-column header is taken for the content, as
// tables exported by earlier versions headed it.
QList<Field> guessFields(const QStringList &headers);

struct Conversion {
  QList<Row> rows;
  QStringList problems;
};
// Never fails: the rows that could be read and every problem as a line naming its table row.
Conversion makeShots(const Table &table, const QList<Field> &mapping);

}  // namespace StoryboardTableImport
