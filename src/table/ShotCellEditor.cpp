#include "table/ShotCellEditor.h"

#include "editing/ShotFieldBinding.h"
#include "editing/TagField.h"
#include "ui/ComboField.h"
#include "model/Shot.h"
#include "model/ShotFieldOptions.h"
#include "model/ShotTagRules.h"
#include "platform/Tr.h"
#include "table/ShotTableStyle.h"
#include "table/TableCellText.h"
#include "ui/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>

using namespace ShotTableStyle;

namespace ShotCellEditor {

namespace {

std::optional<ShotFieldOptions::Category> categoryOf(const QString &raw) {
  if (raw == QLatin1String("size")) return ShotFieldOptions::Category::size;
  if (raw == QLatin1String("movement")) return ShotFieldOptions::Category::movement;
  if (raw == QLatin1String("focalLength")) return ShotFieldOptions::Category::focalLength;
  if (raw == QLatin1String("shootingTime")) return ShotFieldOptions::Category::shootingTime;
  if (raw == QLatin1String("shootingScene")) return ShotFieldOptions::Category::shootingScene;
  return std::nullopt;
}

QStringList splitTags(const QString &text) {
  static const QRegularExpression separators(QStringLiteral("[,，、\\n]"));
  return text.split(separators);
}

// Ends the edit when focus goes elsewhere (not to the editor's own popup).
template <typename Base>
class FocusEnding : public Base {
public:
  using Base::Base;
  std::function<void()> onEnd;

protected:
  void focusOutEvent(QFocusEvent *event) override {
    Base::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && onEnd) onEnd();
  }
};

}  // namespace

Spec specFor(const QString &id, const QList<ProjectCustomColumn> &customColumns) {
  if (id == QLatin1String("content")) return {Kind::text, qvtr("输入画面内容…"), false, false, 14, false};
  if (id != QLatin1String("num")) {
    if (const auto custom = TableCellText::customColumn(id, customColumns)) {
      if (custom->isSelect()) return {};
      return {Kind::text, custom->name, false, false, 13, true};
    }
  }
  if (id == QLatin1String("num")) return {Kind::plain, QString(), true, true, 13, false};
  if (!id.startsWith(QLatin1String("col."))) return {};
  const QString raw = id.mid(4);
  if (categoryOf(raw)) return {Kind::combo, TableCellText::compactColumnTitle(raw), false, false, 13, true};
  if (raw == QLatin1String("duration")) return {Kind::plain, qvtr("时长"), true, false, 13, true};
  if (raw == QLatin1String("tags")) return {Kind::tags, qvtr("标签"), false, false, 13, false};
  if (raw == QLatin1String("dialogue")) return {Kind::text, qvtr("台词"), false, false, 13, true};
  if (raw == QLatin1String("note")) return {Kind::text, qvtr("备注"), false, false, 13, true};
  if (raw == QLatin1String("takeNote")) return {Kind::text, qvtr("实拍记录"), false, false, 13, true};
  return {};
}

QString editorText(const QString &id, const Shot &shot) {
  if (id == QLatin1String("col.duration")) return durationText(shot.durationSec());
  if (id == QLatin1String("col.tags")) return shot.tags().join(QStringLiteral(", "));
  if (id.startsWith(QLatin1String("col."))) {
    const QString raw = id.mid(4);
    if (const auto category = categoryOf(raw)) {
      // Built-in options show in the application language.
      if (raw == QLatin1String("size")) return shot.localizedSize();
      if (raw == QLatin1String("movement")) return shot.localizedMovement();
      if (raw == QLatin1String("shootingTime")) return shot.shootingTime() ? shot.localizedShootingTime().value_or(QString()) : QString();
    }
  }
  return TableCellText::cellEditText(id, shot).value_or(QString());
}

bool writeCellText(const QString &id, Shot &shot, ModelContext &context, const QString &text) {
  const auto binding = ShotFieldBinding::forColumn(id);
  if (!binding) return false;
  if (binding->kind() == ShotFieldBinding::Kind::tags) return binding->setTags(&shot, context, splitTags(text));
  QString value = text;
  if (id.startsWith(QLatin1String("col.")))
    if (const auto category = categoryOf(id.mid(4))) value = ShotFieldOptions::canonicalValue(text, *category);
  return binding->set(&shot, context, value);
}

QWidget *make(const QString &id, const Shot &shot, const QList<ProjectCustomColumn> &customColumns, const QStringList &presets,
              const QStringList &projectTags, const std::optional<QUuid> &projectID, bool dark, Callbacks callbacks, QWidget *parent) {
  const Spec spec = specFor(id, customColumns);
  const QColor textColor = color(spec.secondaryColor ? Color::textSecondary : Color::textPrimary, dark);
  const QColor surface = color(Color::surface, dark);
  const QString sheet = QStringLiteral("background:%1;color:%2;border:1px solid %3;border-radius:6px;")
                            .arg(surface.name(), textColor.name(), color(Color::border, dark).name());
  switch (spec.kind) {
    case Kind::none: return nullptr;
    case Kind::text: {
      auto *edit = new FocusEnding<QPlainTextEdit>(parent);
      edit->setObjectName(QStringLiteral("cellTextEditor"));
      edit->setFont(qvFont(spec.fontSize));
      edit->setPlaceholderText(spec.placeholder);
      edit->setAccessibleName(spec.placeholder);
      edit->setStyleSheet(QStringLiteral("QPlainTextEdit{%1}").arg(sheet));
      edit->setFrameShape(QFrame::NoFrame);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->onEnd = callbacks.end;
      QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, cb = callbacks.changed] { cb(edit->toPlainText()); });
      auto report = [edit, cb = callbacks.contentHeight] {
        const QFontMetricsF fm(edit->font());
        const double lines = edit->document()->documentLayout()->documentSize().height();
        if (cb) cb(std::ceil(lines * (fm.lineSpacing() + 0) + 8));
      };
      QObject::connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, edit, report);
      QTimer::singleShot(0, edit, report);
      return edit;
    }
    case Kind::tags: {
      TagField::Options options;
      options.projectTags = projectTags;
      options.placeholder = spec.placeholder;
      options.compact = true;
      options.autoFocus = true;
      options.suggestOnFocus = true;
      options.onBlur = callbacks.end;
      // The field stays open after a tag is added, so the next typed tag is kept too; Return on an
      // empty input, Escape, Tab or a click elsewhere ends the edit (the table's keys).
      options.finishAfterAdd = false;
      options.projectID = projectID;
      auto *field = new TagField(shot.tags(), options, parent);
      field->setObjectName(QStringLiteral("cellTagsEditor"));
      // Opaque: wider than a narrow cell, it lies over the next columns while open.
      field->setAutoFillBackground(true);
      QPalette fill = field->palette();
      fill.setColor(QPalette::Window, surface);
      field->setPalette(fill);
      field->setAccessibleName(spec.placeholder);
      QObject::connect(field, &TagField::tagsChanged, field,
                       [cb = callbacks.changed](const QStringList &tags) { cb(tags.join(QLatin1Char('\n'))); });
      return field;
    }
    case Kind::combo: {
      ComboField::Config config;
      config.placeholder = spec.placeholder;
      config.presets = presets;
      config.category = categoryOf(id.mid(4));
      config.font = qvFont(13);
      config.textColor = ThemeColors::Role::textSecondary;
      config.compactChrome = true;
      auto *combo = new ComboField(config, parent);
      combo->setObjectName(QStringLiteral("cellComboEditor"));
      combo->onTextChanged = callbacks.changed;
      combo->onBlur = callbacks.end;
      return combo;
    }
    case Kind::plain: {
      auto *line = new FocusEnding<QLineEdit>(parent);
      line->setObjectName(QStringLiteral("cellPlainEditor"));
      line->setFont(spec.mono ? font(id == QLatin1String("num") ? TableFont::number : TableFont::duration) : qvFont(13));
      line->setPlaceholderText(spec.placeholder);
      line->setAccessibleName(spec.placeholder.isEmpty() ? TableCellText::defaultColumnTitle(id) : spec.placeholder);
      line->setAlignment(spec.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
      line->setFrame(false);
      line->setStyleSheet(QStringLiteral("QLineEdit{%1padding-left:%2px;}").arg(sheet).arg(spec.centred ? 0 : 5));
      line->onEnd = callbacks.end;
      QObject::connect(line, &QLineEdit::textEdited, line, [cb = callbacks.changed](const QString &t) { cb(t); });
      return line;
    }
  }
  return nullptr;
}

void open(QWidget *editor, const QString &id, const Shot &shot, const QString &heading) {
  QWidget *keys = editor->focusProxy() ? editor->focusProxy() : editor;
  if (!heading.isEmpty()) keys->setAccessibleName(heading);
  editor->setFocus(Qt::OtherFocusReason);
  if (auto *edit = qobject_cast<QPlainTextEdit *>(editor)) {
    const QSignalBlocker quiet(edit);  // the shot holds this text already
    edit->setPlainText(editorText(id, shot));
    edit->moveCursor(QTextCursor::End);
  } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
    line->setText(editorText(id, shot));
    line->selectAll();
  } else if (auto *combo = qobject_cast<ComboField *>(editor)) {
    combo->setText(TableCellText::cellEditText(id, shot).value_or(QString()));
  }
}

}  // namespace ShotCellEditor
