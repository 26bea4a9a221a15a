#include "palette/PaletteCandidates.h"

#include "model/Project.h"
#include "model/ProjectCustomColumn.h"
#include "model/ProjectOrientation.h"
#include "model/ProjectType.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/MarkdownPlainText.h"

namespace PaletteCandidates {

Fields projectFields(const Project &project) {
  return {project.name(), project.client(), displayName(project.type()),
          ratioLabel(projectOrientationOrLandscape(project.orientationRawValue()))};
}

Fields shotFields(const Shot &shot, const QList<ProjectCustomColumn> &activeColumns) {
  Fields fields{shot.content(), shot.dialogue(), shot.note(), shot.takeNote(), shot.shotNumber()};
  for (const QString &tag : shot.tags()) fields.append(tag);
  const QMap<QString, QString> values = shot.customFields();
  for (const ProjectCustomColumn &column : activeColumns) {
    const QString value = values.value(column.id);
    fields.append(column.isSelect() ? column.option(value).value_or(ProjectCustomColumn::Option{}).name : value);
  }
  return fields;
}

QString shotRawTitle(const Shot &shot) {
  if (!shot.content().isEmpty()) return shot.content();
  return shot.dialogue().value_or(QString());
}

QString shotTitle(const QString &rawTitle) {
  const QString plain = MarkdownPlainText::renderedText(rawTitle);
  const QString title = plain.trimmed();
  return title.isEmpty() ? qvtr("镜头") : title;
}

}  // namespace PaletteCandidates
