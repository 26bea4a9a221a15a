#include "export/ShotCsvExport.h"
#include "richtext/MarkdownPlainText.h"

#include "export/BoardContent.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"

namespace ShotCsvExport {

QString csvField(const QString &value) {
  QString v = value;
  // Formula-like leads: "=", "+", "@", tab, CR, or "-" not followed by a space.
  if (!v.isEmpty()) {
    const QChar c = v.front();
    const bool minusFormula = c == QLatin1Char('-') && !(v.size() > 1 && v[1] == QLatin1Char(' ')) && v.size() > 1;
    if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('@') || c == QLatin1Char('\t') ||
        c == QLatin1Char('\r') || minusFormula)
      v.prepend(QLatin1Char('\''));
  }
  if (v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\n')) ||
      v.contains(QLatin1Char('\r'))) {
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
  }
  return v;
}

QByteArray exportShotsCSV(const Project &project, const QList<Shot *> &shots) {
  const QList<ProjectCustomColumn> columns = project.activeCustomColumns();
  QStringList lines;
  QString header = qvtr("镜号,景别,运镜,焦段,场景时段,拍摄场景,时长(秒),状态,画面内容,台词,拍摄备注,实拍记录,标签");
  for (const ProjectCustomColumn &c : columns) header += QLatin1Char(',') + csvField(c.name);
  lines << header;
  // Texts as they read: the markup of the shot texts stays in the app.
  const auto plain = [](const QString &text) { return MarkdownPlainText::plainText(text); };
  for (const Shot *shot : shots) {
    QStringList fields{shot->shotNumber(),
                       shot->localizedSize(),
                       shot->localizedMovement(),
                       shot->focalLength().value_or(QString()),
                       shot->localizedShootingTime().value_or(QString()),
                       shot->shootingScene().value_or(QString()),
                       shot->durationSec() ? shortestNumberText(*shot->durationSec()) : QString(),
                       displayName(shot->status()),
                       plain(shot->content()),
                       plain(shot->dialogue().value_or(QString())),
                       plain(shot->note().value_or(QString())),
                       plain(shot->takeNote().value_or(QString())),
                       joinedTags(shot->tags())};
    const QMap<QString, QString> values = shot->customFields();
    for (const ProjectCustomColumn &c : columns) {
      const auto it = values.find(c.id);
      if (it == values.end()) {
        fields << QString();
      } else if (c.type == QLatin1String("select")) {
        QString name;
        if (c.options)
          for (const auto &o : *c.options)
            if (o.id == *it) {
              name = o.name;
              break;
            }
        fields << name;
      } else {
        fields << *it;
      }
    }
    for (QString &f : fields) f = csvField(f);
    lines << fields.join(QLatin1Char(','));
  }
  return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8();
}

QList<QStringList> parseCsv(const QString &input) {
  QString text = input;
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QList<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
          field += c;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      row << field;
      field.clear();
    } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
      row << field;
      rows << row;
      row.clear();
      field.clear();
      ++i;
    } else {
      field += c;
    }
  }
  row << field;
  rows << row;
  return rows;
}

}  // namespace ShotCsvExport
