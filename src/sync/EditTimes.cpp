#include "sync/EditTimes.h"

namespace EditTimes {

QJsonObject FieldWrite::timesJson() const {
  QJsonObject out;
  for (auto it = times.cbegin(); it != times.cend(); ++it) out.insert(it.key(), double(it.value()));
  return out;
}

FieldWrite fieldWrite(const UnsyncedFields &marks, const QStringList &allFields) {
  FieldWrite out;
  const QMap<QString, qint64> &local = marks.times();
  if (marks.isWholeRecord()) {
    const qint64 made = local.value(QLatin1String(UnsyncedFields::kWholeRecord));
    for (const QString &field : allFields) {
      out.fields.append(field);
      out.times.insert(field, std::max(made, local.value(field, made)));
    }
    return out;
  }
  out.fields = marks.fields();
  for (const QString &field : std::as_const(out.fields)) out.times.insert(field, local.value(field));
  return out;
}

}  // namespace EditTimes
