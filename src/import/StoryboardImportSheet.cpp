/*
 * Turns pasted or loaded table text into storyboard rows, with a column mapping and preview to
 * check before handing them over. Text from the editor or a file lands in m_source, waits out a
 * short debounce, is parsed on a worker thread, and comes back as m_table plus a guessed m_fields.
 * m_generation tells a current result from a superseded one, and m_parsedSource records which text
 * the table belongs to. State changes end in refresh(), which rebuilds the lower part of the form
 * and decides whether the primary button is enabled.
 */
#include "import/StoryboardImportSheet.h"

#include "platform/Tr.h"
#include "richtext/RichTextFonts.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsPicker.h"
#include "ui/SettingsRow.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetPresenter.h"
#include "ui/SheetRequest.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QtConcurrent>

namespace sti = StoryboardTableImport;
using Role = ThemeColors::Role;

namespace {

// Result carried from the worker to the UI thread: a set table means success, otherwise error
// holds the message to show.
struct ParseOutcome {
  std::optional<sti::Table> table;
  QString error;
};

// Runs on a worker thread, so it touches no widget and turns exceptions into values that the
// finished handler can display. ImportError is caught first because it carries its own QString
// message.
ParseOutcome parseText(const QString &text) {
  try {
    return {sti::parse(text), {}};
  } catch (const sti::ImportError &e) {
    return {std::nullopt, e.message()};
  } catch (const std::exception &e) {
    return {std::nullopt, QString::fromUtf8(e.what())};
  }
}

// maxLines 0 means no height limit. Otherwise the height is capped at that many lines plus 2
// pixels: with a line spacing of 16, three lines give 50.
KitLabel *wrapped(const QString &text, qreal size, Role role, int maxLines = 0) {
  auto *label = new KitLabel(text, qvFont(size), role);
  label->setWordWrap(true);
  if (maxLines > 0) label->setMaximumHeight(int(QFontMetrics(label->font()).lineSpacing() * maxLines + 2));
  return label;
}

}  // namespace

StoryboardImportSheet::StoryboardImportSheet(OnImport onImport, QWidget *parent)
    : QWidget(parent), m_onImport(std::move(onImport)) {
  setFixedSize(620, 720);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new SheetHeader(qvtr("导入分镜表"), QString(), [this] { close(); }));

  auto *scroll = new QScrollArea;
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the form
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto *body = new QWidget;
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(16);
  column->addWidget(wrapped(qvtr("从 Excel / Numbers 复制表格（含标题行），或选择 CSV UTF-8 文件。最多 1000 个镜头；参考图可在导入后添加。"),
                            12.5, Role::textTertiary));

  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  auto *choose = new SettingsButton(qvtr("选择 CSV 文件"), QStringLiteral("doc"));
  choose->setAccessibleName(qvtr("选择 CSV 文件"));
  auto *copy = new SettingsButton(qvtr("复制模板"), QStringLiteral("doc.on.doc"));
  copy->setAccessibleName(qvtr("复制模板"));
  connect(choose, &QAbstractButton::clicked, this, [this] { chooseFile(); });
  connect(copy, &QAbstractButton::clicked, this, [this] { copyTemplate(); });
  buttons->addWidget(choose);
  buttons->addStretch(1);
  buttons->addWidget(copy);
  column->addLayout(buttons);

  m_editor = new QPlainTextEdit;
  m_editor->setFont(RichTextFonts::monospacedFont(12));
  m_editor->setFixedHeight(150);
  m_editor->setAccessibleName(qvtr("粘贴分镜表，包含标题行"));
  m_editor->setPlaceholderText(qvtr("粘贴分镜表，包含标题行"));
  m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit{border:1px solid %1;border-radius:8px;padding:8px;background:%2;color:%3;}")
                              .arg(ThemeColors::border().name(QColor::HexArgb), ThemeColors::surface().name(),
                                   ThemeColors::textPrimary().name()));
  connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
    // setSource() stores m_source before filling the editor, so its own change normally stops here
    // and is not scheduled twice. If the editor returns the text in another form, such as \r\n as
    // \n, m_source takes the editor's form, which keeps later comparisons consistent.
    if (m_editor->toPlainText() == m_source) return;
    m_source = m_editor->toPlainText();
    scheduleParse();
  });
  column->addWidget(m_editor);

  m_errorLabel = wrapped(QString(), 12, Role::danger);
  m_errorLabel->hide();
  column->addWidget(m_errorLabel);

  // Holds the mapping and preview; refresh() empties and refills its layout, while the editor and
  // the error label above stay in place and keep focus and cursor.
  m_dynamic = new QWidget;
  m_dynamicLayout = new QVBoxLayout(m_dynamic);
  m_dynamicLayout->setContentsMargins(0, 0, 0, 0);
  m_dynamicLayout->setSpacing(16);
  column->addWidget(m_dynamic);
  column->addStretch(1);
  scroll->setWidget(body);
  // QScrollArea::setWidget() turns on the body's background fill, so this has to come after it.
  // With both fills off, the surface painted by paintEvent() shows through.
  scroll->viewport()->setAutoFillBackground(false);
  body->setAutoFillBackground(false);
  layout->addWidget(scroll, 1);

  ButtonLabel cancelLabel;
  cancelLabel.text = qvtr("取消");
  cancelLabel.font = qvFont(14);
  cancelLabel.color = Role::textSecondary;
  cancelLabel.paddingH = 14;
  cancelLabel.height = 30;
  auto *cancel = new GhostButton(cancelLabel);
  cancel->setAccessibleName(qvtr("取消"));
  connect(cancel, &QAbstractButton::clicked, this, [this] { close(); });
  m_primary = new DialogPrimaryButton(qvtr("使用 %lld 个镜头", qint64(0)));
  connect(m_primary, &QAbstractButton::clicked, this, [this] { importRows(); });
  layout->addWidget(new SheetFooter({cancel, m_primary}));

  // Each start() restarts the 200 ms, so a burst of typing leads to one parse after the last
  // change.
  m_debounce.setSingleShot(true);
  m_debounce.setInterval(200);
  connect(&m_debounce, &QTimer::timeout, this, [this] { parseNow(); });
  // Must stay last: refresh() uses the error label, the dynamic layout and the primary button
  // created above.
  refresh();
}

StoryboardImportSheet::~StoryboardImportSheet() { ++m_generation; }

void StoryboardImportSheet::keyPressEvent(QKeyEvent *event) {
  // Return outside the paste area is the primary action.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    importRows();
    return;
  }
  QWidget::keyPressEvent(event);
}

void StoryboardImportSheet::present(QWidget *presentingView, OnImport onImport) {
  auto *request = new SheetRequest(presentingView, SheetRequest::Options{});
  request->setContent([onImport] { return new StoryboardImportSheet(onImport); });
  QPointer<SheetRequest> guard(request);
  // The callback is stored in the request itself, so deleting the request directly would destroy
  // the function while it runs; deleteLater() waits for the event loop. The guard covers a request
  // that is already gone.
  request->onDismissed = [guard] {
    if (guard) guard->deleteLater();
  };
  request->setPresented(true);
}

QString StoryboardImportSheet::templateText() {
  // Each line has nine columns. The doubled comma in the first shot and the trailing comma in the
  // second stand for empty cells and keep the columns aligned.
  return QStringLiteral(
      "镜号,画面内容,台词,景别,运镜,拍摄场景,场景时段,时长,备注\n01,清晨阳光落在桌面上,,特写,固定,咖啡店,日景,3,保留环境声\n"
      "02,主角推门进店,早上好,中景,跟,咖啡店,日景,4,");
}

void StoryboardImportSheet::setSource(const QString &text) {
  m_source = text;
  if (m_editor->toPlainText() != text) m_editor->setPlainText(text);
  scheduleParse();
}

// Raising the generation at once makes a parse already running for the old text drop its result.
// The immediate refresh() disables the primary button for changed text, while the old preview
// stays visible until the new parse finishes.
void StoryboardImportSheet::scheduleParse() {
  ++m_generation;
  m_debounce.start();
  refresh();
}

void StoryboardImportSheet::parseNow() {
  const QString text = m_source;
  // Example: a parse started as generation 4 is still running when an edit makes it 5 and the
  // timer makes it 6; the first result then carries 4 and is ignored.
  const quint64 generation = ++m_generation;
  // Blank text is an empty form, not an error, so it clears the table and any message without
  // starting a worker.
  if (text.trimmed().isEmpty()) {
    m_table.reset();
    m_fields.clear();
    m_error.reset();
    refresh();
    return;
  }
  // As a child of the sheet the watcher goes away with it. A parse still running then finishes
  // unobserved, which is harmless to the sheet because it works on its own copy of the text.
  auto *watcher = new QFutureWatcher<ParseOutcome>(this);
  connect(watcher, &QFutureWatcher<ParseOutcome>::finished, this, [this, watcher, generation, text] {
    // Placed before the generation check so that watchers of superseded parses are released too.
    watcher->deleteLater();
    if (generation != m_generation) return;  // superseded by a newer text
    const ParseOutcome outcome = watcher->result();
    if (outcome.table) {
      m_table = outcome.table;
      // A successful parse guesses the mapping afresh, so choices made in the pickers do not
      // survive an edit of the text.
      m_fields = sti::guessFields(m_table->headers);
      m_error.reset();
      m_parsedSource = text;
    } else {
      m_table.reset();
      m_fields.clear();
      m_error = outcome.error;
    }
    refresh();
  });
  // Set only after connecting, so a parse that finishes very quickly cannot slip past the handler.
  watcher->setFuture(QtConcurrent::run(parseText, text));
}

void StoryboardImportSheet::setField(int column, sti::Field field) {
  // Calls from the pickers arrive queued, and by then a new parse may have left fewer columns or
  // none.
  if (column < 0 || column >= m_fields.size()) return;
  m_fields[column] = field;
  refresh();
}

bool StoryboardImportSheet::canImport() const {
  // The source comparison blocks importing between an edit and the end of its parse, when m_table
  // still describes the older text.
  if (!m_table || m_error || m_parsedSource != m_source) return false;
  const sti::Conversion preview = sti::makeShots(*m_table, m_fields);
  // One problem blocks the whole import: nine good rows and one reported problem give false, not a
  // partial import.
  return !preview.rows.isEmpty() && preview.problems.isEmpty();
}

void StoryboardImportSheet::importRows() {
  // Needed although the button is disabled at such times, because the Return key comes here
  // directly.
  if (!canImport()) return;
  const QList<sti::Row> rows = sti::makeShots(*m_table, m_fields).rows;
  // The callback may destroy the sheet. Calling a local copy keeps the function alive until it
  // returns, and self tells whether there is still a sheet to close.
  const OnImport onImport = m_onImport;
  QPointer<StoryboardImportSheet> self(this);
  if (onImport) onImport(rows);
  if (self) close();
}

void StoryboardImportSheet::copyTemplate() {
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(templateText());
}

// Hides QWidget::close(), so calls within this class come here. The dismiss function from
// macSheetDismiss() wins, onClose is the fallback, and with neither set nothing happens.
void StoryboardImportSheet::close() {
  if (std::function<void()> dismiss = macSheetDismiss(this)) {
    dismiss();
    return;
  }
  if (onClose) onClose();
}

void StoryboardImportSheet::chooseFile() {
  QPointer<StoryboardImportSheet> self(this);
  auto *dialog = new QFileDialog(window(), qvtr("选择 CSV 文件"), QString(),
                                 QStringLiteral("CSV / TSV (*.csv *.tsv *.txt)"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  // open() returns at once and the dialog outlives this method, so it has to delete itself on
  // closing.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, [self](const QString &path) {
    if (self) self->loadFile(path);
  });
  dialog->open();
}

void StoryboardImportSheet::loadFile(const QString &path) {
  const QFileInfo info(path);
  // A missing file passes this test on purpose of the condition and is reported by open() below
  // with the system's message. Failures in this method leave the pasted text and table alone, but
  // m_error keeps canImport() false.
  if (info.exists() && info.size() > sti::kMaxBytes) {
    m_error = qvtr("每次请选择不超过 2 MB 的文件。");
    refresh();
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    m_error = file.errorString();
    refresh();
    return;
  }
  try {
    // Reads at most one byte past the limit: memory stays bounded if the file grew after the size
    // check, and an oversized file still yields more than kMaxBytes.
    const QString text = sti::decodeText(file.read(sti::kMaxBytes + 1));
    // Cleared first because setSource() refreshes immediately and would show the old message
    // again.
    m_error.reset();
    setSource(text);
  } catch (const sti::ImportError &e) {
    m_error = e.message();
    refresh();
  }
}

void StoryboardImportSheet::refresh() {
  m_errorLabel->setVisible(m_error.has_value());
  m_errorLabel->setText(m_error.value_or(QString()));

  // Rebuild the mapping and preview.
  while (QLayoutItem *item = m_dynamicLayout->takeAt(0)) {
    // takeAt() hands over only the layout item; the widget remains a child of m_dynamic and needs
    // its own deletion. It is deferred, so code still running in an old widget can finish.
    if (QWidget *w = item->widget()) w->deleteLater();
    delete item;
  }
  qint64 accepted = 0;
  if (m_table) {
    auto *mapping = new QWidget;
    auto *mappingLayout = new QVBoxLayout(mapping);
    mappingLayout->setContentsMargins(0, 0, 0, 0);
    mappingLayout->setSpacing(0);
    auto *hint = wrapped(qvtr("检查每一列的用途；不需要的列选择忽略。"), 12, Role::textTertiary);
    mappingLayout->addWidget(hint);
    mappingLayout->addSpacing(2);
    QList<SettingsPicker::Option> options;
    for (const sti::Field field : sti::kAllFields) options.append({QVariant(int(field)), sti::displayTitle(field)});
    for (qsizetype c = 0; c < m_table->headers.size(); ++c) {
      const QString header = m_table->headers.at(c);
      const QString title = header.isEmpty() ? qvtr("第 %lld 列", qint64(c + 1)) : header;
      // value(c) falls back to the default Field instead of reading out of range if a column has
      // no mapping.
      auto *picker = new SettingsPicker(options, QVariant(int(m_fields.value(c))), 120);
      QPointer<StoryboardImportSheet> self(this);
      const int column = int(c);
      picker->onSelectionChanged = [self, column](const QVariant &value) {
        // setField() leads to refresh(), which discards this picker. Queuing lets the picker
        // finish its own callback first, and self is tested again because the sheet may be gone by
        // delivery.
        if (self) QMetaObject::invokeMethod(self, [self, column, value] {
            if (self) self->setField(column, sti::Field(value.toInt()));
          }, Qt::QueuedConnection);
      };
      mappingLayout->addWidget(new SettingsRow(title, picker, nullptr, c == m_table->headers.size() - 1));
    }
    m_dynamicLayout->addWidget(new SettingsGroup(qvtr("识别字段"), mapping));

    const sti::Conversion preview = sti::makeShots(*m_table, m_fields);
    accepted = preview.rows.size();
    // Lists at most eight problems, so 12 problems show the first 8; canImport() still looks at
    // the full list.
    for (qsizetype k = 0; k < std::min<qsizetype>(8, preview.problems.size()); ++k)
      m_dynamicLayout->addWidget(wrapped(preview.problems.at(k), 12, Role::danger));
    auto *rows = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    const qsizetype shown = std::min<qsizetype>(5, preview.rows.size());
    for (qsizetype k = 0; k < shown; ++k) {
      const sti::Row &row = preview.rows.at(k);
      auto *item = new QWidget;
      auto *itemLayout = new QVBoxLayout(item);
      itemLayout->setContentsMargins(0, 9, 0, 9);
      itemLayout->setSpacing(3);
      itemLayout->addWidget(wrapped(row.value(sti::Field::number) + QStringLiteral("  ") + row.value(sti::Field::content), 13,
                                    Role::textPrimary, 3));
      if (!row.value(sti::Field::dialogue).isEmpty())
        itemLayout->addWidget(wrapped(row.value(sti::Field::dialogue), 12, Role::textTertiary, 2));
      // Separators go between rows only: with five shown, the first four get one. The selector
      // names previewRow so that labels inside the row do not inherit the border.
      if (k + 1 < shown) {
        // A plain widget draws its style sheet's border only with a styled background.
        item->setAttribute(Qt::WA_StyledBackground);
        item->setStyleSheet(QStringLiteral("QWidget#previewRow{border-bottom:1px solid %1;}").arg(ThemeColors::borderSoft().name(QColor::HexArgb)));
      }
      item->setObjectName(QStringLiteral("previewRow"));
      rowsLayout->addWidget(item);
    }
    m_dynamicLayout->addWidget(new SettingsGroup(qvtr("%lld 个镜头 · 预览前 5 个", accepted), rows));
  }
  m_primary->setText(qvtr("使用 %lld 个镜头", accepted));
  m_primary->setAccessibleName(m_primary->text());
  // Stricter than a count above zero: the button can read 12 shots and still be disabled because
  // of a problem, an error or text not parsed yet.
  m_primary->setEnabled(canImport());
}

void StoryboardImportSheet::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), ThemeColors::surface());
}
