// The views of ScriptBatchSplitSheet: source picker, options, paste column, preview rows, footer.
#include "script/ScriptBatchSplitSheet.h"
#include "script/ScriptBatchSplitSheetParts.h"

#include "editing/ShotEdits.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/Shot.h"
#include "platform/DelayTimer.h"
#include "platform/Tr.h"
#include "script/BatchSplitControls.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptIO.h"
#include "script/ScriptMenuButton.h"
#include "script/ScriptPillButton.h"
#include "script/ScriptViewKit.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/MotionValue.h"
#include "ui/RollingLabel.h"
#include "ui/OverlayScrollers.h"
#include "ui/SettingsToggle.h"
#include "ui/SheetPresenter.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/ThemeColors.h"

#include "ui/Theme.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

using Role = ThemeColors::Role;

namespace {

// The picker's label: symbol, title (middle-elided, at most 180 px) and an optional chevron.
void paintSourceLabel(QPainter &p, const QRect &area, const QString &icon, const QString &title, bool chevron) {
  p.setRenderHint(QPainter::Antialiasing);
  // The left inset is 9, the symbol takes 12 and the gap 6, so the title starts 27 px in.
  // sourceLabelWidth() adds up the same numbers, so a change here has to be made there too.
  int x = area.left() + 9;
  Symbols::draw(p, QRectF(x, area.center().y() - 6, 12, 12), icon, 11, ThemeColors::textTertiary());
  x += 12 + 6;
  const QFont font = qvFont(12.5, QFont::DemiBold);
  p.setFont(font);
  const QFontMetrics fm(font);
  const QString shown = fm.elidedText(title, Qt::ElideMiddle, 180);
  p.setPen(ThemeColors::textPrimary());
  // The rectangle is one pixel wider than the measured text, which leaves room for rounding at its
  // right edge.
  p.drawText(QRect(x, area.top(), fm.horizontalAdvance(shown) + 1, area.height()), Qt::AlignVCenter | Qt::AlignLeft,
             shown);
  x += fm.horizontalAdvance(shown) + 6;
  if (chevron) Symbols::draw(p, QRectF(x, area.center().y() - 5, 10, 10), QStringLiteral("chevron.down"), 9,
                             ThemeColors::textTertiary());
}

int sourceLabelWidth(const QString &title, bool chevron) {
  const QFontMetrics fm(qvFont(12.5, QFont::DemiBold));
  // A title 100 px wide with a chevron needs 9 + 12 + 6 + 100 + 16 + 9 = 152 px. From 180 px on
  // the title stops adding width, so the label is at most 232 px wide, or 216 without the chevron.
  return 9 + 12 + 6 + std::min(fm.horizontalAdvance(title), 180) + (chevron ? 6 + 10 : 0) + 9;
}

// A box painted behind the source editor: field background, 9 px radius, field border.
class EditorBox final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::outlinedBox(p, rect(), 9, ThemeColors::fieldBackground(), ThemeColors::fieldBorder());
  }
};

// The title field's chrome: surface, 7 px radius, field border.
class FieldBox final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::outlinedBox(p, rect(), 7, ThemeColors::surface(), ThemeColors::fieldBorder());
  }
};

// A panel filled with one colour role.
class Fill final : public QWidget {
public:
  // The role is kept instead of a finished colour and resolved at each paint, so a repaint is
  // enough to pick up a changed theme.
  Fill(Role role, qreal opacity, QWidget *parent) : QWidget(parent), m_role(role), m_opacity(opacity) {}

protected:
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), ThemeColors::color(m_role, m_opacity)); }

private:
  Role m_role;
  qreal m_opacity;
};

constexpr int kPasteColumnWidth = 320;
const MotionCurve kPasteColumnCurve = MotionCurve::spring(0.34, 0.9);

// Fixes the thickness to 1 px and leaves the length to the layout the line is put in.
QWidget *divider(QWidget *parent, bool vertical = false) {
  auto *line = new Fill(Role::border, vertical ? 0.7 : 0.8, parent);
  if (vertical)
    line->setFixedWidth(1);
  else
    line->setFixedHeight(1);
  return line;
}

}  // namespace

namespace batchsplit {

// Stores no title of its own. The label function is asked for the symbol and title each time the
// size or the picture is needed, so whoever changes the source must also trigger a new layout and
// a repaint, as refresh() does.
class SourcePicker final : public ScriptMenuButton {
public:
  SourcePicker(std::function<QList<MenuEntry>()> entries, std::function<std::pair<QString, QString>()> label,
               QWidget *parent)
      : ScriptMenuButton(qvtr("选择要拆镜的脚本"), std::move(entries), false, parent), m_label(std::move(label)) {
    setCornerRadius(6);
  }
  QSize sizeHint() const override { return {sourceLabelWidth(m_label().second, true), 28}; }

protected:
  void paintLabel(QPainter &p, const QRect &area) override {
    const auto [icon, title] = m_label();
    paintSourceLabel(p, area, icon, title, true);
  }

private:
  std::function<std::pair<QString, QString>()> m_label;
};

// The fixed label shown instead of the picker when the project has no documents.
class SourceLabel final : public QWidget {
public:
  using QWidget::QWidget;
  // Measured with the same text that paintEvent() draws and without a chevron, since there is
  // nothing to open.
  QSize sizeHint() const override { return {sourceLabelWidth(qvtr("粘贴 / 导入新文本"), false), 28}; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    paintSourceLabel(p, rect(), QStringLiteral("text.insert"), qvtr("粘贴 / 导入新文本"), false);
  }
};

// The "同时保存为项目脚本文稿" row: check square and text, the whole row one button.
class SaveCheckbox final : public QAbstractButton {
public:
  explicit SaveCheckbox(QWidget *parent) : QAbstractButton(parent) {
    // The button does not flip by itself. A click reaches toggleSaveAsDocument(), and refresh()
    // sets the mark through setOn(), so the box shows saveAsDocument even when the toggle was
    // refused.
    setCheckable(false);
    setText(qvtr("同时保存为项目脚本文稿"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    m_box = new BatchSplitCheckbox(true, this);
    m_box->move(0, 3);
  }
  void setOn(bool on) { m_box->setOn(on); }
  bool isOn() const { return m_box->isOn(); }
  QSize sizeHint() const override { return {240, 21}; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    if (!isEnabled()) p.setOpacity(0.45);
    p.setFont(qvFont(12.5, QFont::Medium));
    p.setPen(ThemeColors::textPrimary());
    // The text starts 23 px in to leave room for the check square, which is a child widget and
    // draws itself.
    p.drawText(rect().adjusted(23, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  }

private:
  BatchSplitCheckbox *m_box;
};

}  // namespace batchsplit

using batchsplit::SaveCheckbox;
using batchsplit::SourceLabel;
using batchsplit::SourcePicker;

// ---- Views --------------------------------------------------------------------------------

void ScriptBatchSplitSheet::buildViews() {
  d->alert = new AlertRequest(this);
  // Dismissing the alert also forgets the error behind it, so importError does not outlive the
  // message. clearImportError() works from the other side and closes the alert.
  d->alert->onDismissed = [this] { d->importError.reset(); };
  auto *body = new QVBoxLayout(this);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(buildHeader());
  body->addWidget(divider(this));
  body->addWidget(buildOptionBar());
  body->addWidget(divider(this));

  auto *main = new QWidget(this);
  auto *mainRow = new QHBoxLayout(main);
  mainRow->setContentsMargins(0, 0, 0, 0);
  mainRow->setSpacing(0);
  // Comes first in the row, so it sits at the leading edge. The preview has the row's stretch and
  // takes over the width when this column is hidden.
  d->pasteColumn = buildPasteColumn();
  mainRow->addWidget(d->pasteColumn);
  d->pasteDivider = divider(main, true);
  mainRow->addWidget(d->pasteDivider);

  d->previewStack = new QStackedWidget(main);
  d->previewScroll = new QScrollArea(d->previewStack);
  d->previewScroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the rows
  d->previewScroll->setFrameShape(QFrame::NoFrame);
  // The rows follow the viewport's width; with the horizontal scroll bar off they could not be
  // reached sideways.
  d->previewScroll->setWidgetResizable(true);
  d->previewScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  d->previewScroll->setObjectName(QStringLiteral("batchSplitPreview"));
  // The selector names this one scroll area, so the transparent background does not spread to the
  // widgets inside it. The sheet's own surface shows through.
  d->previewScroll->setStyleSheet(QStringLiteral("QScrollArea#batchSplitPreview { background: transparent; }"));
  d->previewScroll->viewport()->setAutoFillBackground(false);
  d->previewScroll->setAutoFillBackground(false);
  OverlayScrollers::apply(d->previewScroll);
  // Made without a parent because setWidget() below takes ownership.
  d->rowsHost = new QWidget;
  d->rowsHost->setAutoFillBackground(false);
  auto *rows = new QVBoxLayout(d->rowsHost);
  rows->setContentsMargins(14, 12, 14, 12);
  rows->setSpacing(2);
  d->previewScroll->setWidget(d->rowsHost);
  // The order of the two addWidget() calls matters: this page gets index 0 and the empty page
  // index 1, and refresh() picks them by number.
  d->previewStack->addWidget(d->previewScroll);

  auto *empty = new QWidget(d->previewStack);
  auto *emptyColumn = new QVBoxLayout(empty);
  emptyColumn->setContentsMargins(24, 0, 24, 24);
  emptyColumn->setSpacing(10);
  emptyColumn->addStretch(1);
  auto *icon = new QLabel(empty);
  icon->setPixmap(Symbols::pixmap(QStringLiteral("text.badge.plus"), 26, ThemeColors::color(Role::textTertiary, 0.7),
                                  devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  icon->setContentsMargins(0, 0, 0, 4);
  emptyColumn->addWidget(icon);
  auto *emptyTitle = ScriptViewKit::label(qvtr("还没有可拆的台词"), 14, QFont::DemiBold, Role::textPrimary, empty);
  emptyTitle->setAlignment(Qt::AlignCenter);
  emptyColumn->addWidget(emptyTitle);
  d->emptyHint = ScriptViewKit::label(QString(), 12.5, QFont::Normal, Role::textTertiary, empty);
  d->emptyHint->setWordWrap(true);
  d->emptyHint->setAlignment(Qt::AlignCenter);
  d->emptyHint->setMaximumWidth(320);
  auto *hintRow = new QHBoxLayout;  // centred; a wrapping label keeps its height-for-width here
  hintRow->addStretch(1);
  // A stretch of 100 against 1 on either side gives the label nearly all the width up to its
  // maximum of 320. What is left over is shared by the two sides, which centres it.
  hintRow->addWidget(d->emptyHint, 100);
  hintRow->addStretch(1);
  emptyColumn->addLayout(hintRow);
  emptyColumn->addStretch(1);
  d->previewStack->addWidget(empty);
  mainRow->addWidget(d->previewStack, 1);
  body->addWidget(main, 1);

  body->addWidget(divider(this));
  body->addWidget(buildFooter());
}

QWidget *ScriptBatchSplitSheet::buildHeader() {
  auto *header = new QWidget(this);
  auto *row = new QHBoxLayout(header);
  row->setContentsMargins(22, 12, 22, 12);
  row->setSpacing(12);
  auto *titles = new QVBoxLayout;
  titles->setSpacing(3);
  auto *title = ScriptViewKit::label(qvtr("从脚本快速拆镜"), 15, QFont::DemiBold, Role::textPrimary, header);
  title->setFont(qvFont(15, QFont::DemiBold, -0.3));
  titles->addWidget(title);
  auto *subtitle = ScriptViewKit::label(
      qvtr("按段落、句子或场次预览，确认后一键生成镜头；台词、场景与时长会自动填好。"), 12, QFont::Normal,
      Role::textTertiary, header);
  titles->addWidget(subtitle);
  row->addLayout(titles, 1);
  // The sheet's dialog is called by its title.
  setAccessibleName(title->text());
  ButtonLabel close;
  close.symbol = QStringLiteral("xmark");
  close.symbolPt = 12;
  close.color = Role::textTertiary;
  close.fixedWidth = 28;
  close.height = 28;
  d->closeButton = new GhostButton(close, false, false, header);
  d->closeButton->setToolTip(qvtr("关闭"));
  KitAccessibility::setTip(d->closeButton, qvtr("关闭"));
  // Goes through closeIfIdle(), like the cancel button, so a running generation is not interrupted
  // by closing.
  connect(d->closeButton, &QAbstractButton::clicked, this, [this] { closeIfIdle(); });
  row->addWidget(d->closeButton, 0, Qt::AlignTop);
  return header;
}

QWidget *ScriptBatchSplitSheet::buildOptionBar() {
  auto *bar = new QWidget(this);
  bar->setFixedHeight(48);
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(22, 0, 22, 0);
  row->setSpacing(12);
  // Both functions read the sheet when they are called: the entries reflect the current rows and
  // check marks, the label the current source. Nothing has to be pushed into the picker when the
  // source changes.
  d->picker = new SourcePicker([this] { return sourceMenuEntries(); },
                               [this] {
                                 return std::pair{d->source.isPaste() ? QStringLiteral("text.insert")
                                                                      : QStringLiteral("doc.text"),
                                                  sourceTitle()};
                               },
                               bar);
  row->addWidget(d->picker);
  // Picker and fixed label are both in the row. refresh() shows the picker when the project has
  // documents and this label otherwise.
  d->fixedLabel = new SourceLabel(bar);
  row->addWidget(d->fixedLabel);
  d->modePicker = new BatchSplitModePicker(d->mode, bar);
  // setMode() returns early for the mode already set, so refresh() handing the selection back
  // cannot start a loop.
  d->modePicker->onChanged = [this](ScriptSplitMode mode) { setMode(mode); };
  row->addWidget(d->modePicker);
  row->addStretch(1);
  auto *estimateLabel = ScriptViewKit::label(qvtr("自动估算时长"), 12, QFont::Medium, Role::textSecondary, bar);
  d->estimateToggle = new SettingsToggle(d->estimate, bar);
  const QString help = qvtr("按语速估算每镜时长（中文约每秒 4 字），写入「时长」列");
  estimateLabel->setToolTip(help);
  d->estimateToggle->setToolTip(help);
  KitAccessibility::setLabel(estimateLabel, d->estimateToggle);
  // `toggled` is emitted for changes made in code as well as by the user, which is why refresh()
  // blocks the signal when it sets the switch.
  connect(d->estimateToggle, &QAbstractButton::toggled, this, [this](bool on) { setEstimate(on); });
  auto *pair = new QHBoxLayout;
  pair->setSpacing(8);
  pair->addWidget(estimateLabel);
  pair->addWidget(d->estimateToggle);
  row->addLayout(pair);
  return bar;
}

QWidget *ScriptBatchSplitSheet::buildPasteColumn() {
  auto *column = new Fill(Role::fillSubtle, 0.55, this);
  // The fixed width is also the end value of the slide in refresh() and the base of the
  // placeholder's width below.
  column->setFixedWidth(kPasteColumnWidth);
  auto *stack = new QVBoxLayout(column);
  stack->setContentsMargins(18, 14, 18, 16);
  stack->setSpacing(10);

  auto *header = new QHBoxLayout;
  header->setSpacing(6);
  header->addWidget(ScriptViewKit::label(qvtr("原文"), 12, QFont::DemiBold, Role::textSecondary, column));
  header->addStretch(1);
  ButtonLabel import;
  import.text = qvtr("导入文件…");
  import.symbol = QStringLiteral("square.and.arrow.down");
  import.symbolPt = 11;
  import.font = qvFont(12, QFont::Medium);
  import.color = Role::textSecondary;
  import.paddingH = 8;
  import.height = 24;
  d->importButton = new GhostButton(import, false, false, column);
  d->importButton->setToolTip(qvtr("导入 .docx、.md 或 .txt 文件"));
  connect(d->importButton, &QAbstractButton::clicked, this, [this] { importFile(); });
  header->addWidget(d->importButton);
  stack->addLayout(header);

  auto *box = new EditorBox(column);
  auto *boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(12, 10, 12, 10);
  d->editor = new BatchSplitSourceEditor(box);
  d->editor->setAccessibleName(qvtr("原文"));
  // Typing goes to setPasteText(), whose refresh() hands the same text back to the editor. The
  // test for equal text there ends the round trip.
  d->editor->onTextChanged = [this](const QString &text) { setPasteText(text); };
  OverlayScrollers::apply(d->editor);
  boxLayout->addWidget(d->editor);
  d->placeholder = ScriptViewKit::label(
      qvtr("把脚本或口播稿粘贴到这里…\n\n空行分段；用「# 标题」或「第一场：」标出场次。"), 13, QFont::Normal,
      Role::textTertiary, box);
  // Its lines stand as far apart as the editor's (line spacing 5).
  d->placeholder->setTextFormat(Qt::RichText);
  d->placeholder->setText(
      spacedLines(qvtr("把脚本或口播稿粘贴到这里…\n\n空行分段；用「# 标题」或「第一场：」标出场次。"), 5));
  d->placeholder->setWordWrap(true);
  // The placeholder lies over the editor, so clicks have to pass through it to put the cursor in
  // the text.
  d->placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
  d->placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Placed by hand, not by the layout, so that it can overlap the editor. 12 matches the box's
  // left margin, and 11 is one pixel below its top margin.
  d->placeholder->move(12, 11);
  // The column's 320 minus its side margins (2 x 18) and the box's (2 x 12) leaves 260. The width
  // has to be set before adjustSize(), which works out the height of the wrapped text from it.
  d->placeholder->setFixedWidth(320 - 36 - 24);
  d->placeholder->adjustSize();
  stack->addWidget(box, 1);

  auto *options = new QVBoxLayout;
  options->setSpacing(8);
  d->saveCheckbox = new SaveCheckbox(column);
  // The click changes saveAsDocument first; the mark follows when refresh() runs.
  connect(d->saveCheckbox, &QAbstractButton::clicked, this, [this] { toggleSaveAsDocument(); });
  options->addWidget(d->saveCheckbox);
  d->titleBox = new FieldBox(column);
  d->titleBox->setFixedHeight(30);
  auto *titleLayout = new QHBoxLayout(d->titleBox);
  titleLayout->setContentsMargins(10, 0, 10, 0);
  TextField::Config config;
  config.size = 13;
  d->titleField = new TextField(config, d->titleBox);
  d->titleField->setToolTip(qvtr("文稿标题"));
  d->titleField->setAccessibleName(qvtr("文稿标题"));
  d->titleField->onTextChanged = [this](const QString &text) { setDocTitle(text); };
  titleLayout->addWidget(d->titleField);
  options->addWidget(d->titleBox);
  stack->addLayout(options);
  return column;
}

QWidget *ScriptBatchSplitSheet::buildFooter() {
  auto *footer = new QWidget(this);
  footer->setFixedHeight(62);
  auto *row = new QHBoxLayout(footer);
  row->setContentsMargins(22, 0, 22, 0);
  row->setSpacing(12);
  // The status lines keep their own heights, 3 apart, centred in the footer.
  auto *status = new QVBoxLayout;
  status->setSpacing(3);
  status->addStretch(1);
  d->failureRow = new QWidget(footer);
  auto *failureLine = new QHBoxLayout(d->failureRow);
  failureLine->setContentsMargins(0, 0, 0, 0);
  failureLine->setSpacing(5);
  d->failureIcon = new QLabel(d->failureRow);
  failureLine->addWidget(d->failureIcon, 0, Qt::AlignTop);
  d->failureLabel = ScriptViewKit::label(QString(), 12, QFont::Medium, Role::danger, d->failureRow);
  // Failure messages are whole sentences that may carry the store's own error text, so they can
  // need more than one line.
  d->failureLabel->setWordWrap(true);
  failureLine->addWidget(d->failureLabel, 1);
  status->addWidget(d->failureRow);
  // Its digits roll upward, eased out over 0.18 s, as the selection changes.
  d->summaryLabel = new RollingLabel(QString(), qvFont(12.5, QFont::DemiBold), Role::textPrimary,
                                     MotionCurve::easeOut(180), footer);
  status->addWidget(d->summaryLabel);
  d->appendLabel = ScriptViewKit::label(QString(), 11.5, QFont::Normal, Role::textTertiary, footer);
  status->addWidget(d->appendLabel);
  status->addStretch(1);
  row->addLayout(status, 1);
  d->cancelButton = new ScriptPillButton(qvtr("取消"), false, footer);
  connect(d->cancelButton, &QAbstractButton::clicked, this, [this] { closeIfIdle(); });
  row->addWidget(d->cancelButton);
  // Created without text: the title depends on the number of included drafts and is set by
  // refresh().
  d->generateButton = new ScriptPillButton(QString(), true, footer);
  connect(d->generateButton, &QAbstractButton::clicked, this, [this] { startGenerate(); });
  row->addWidget(d->generateButton);
  return footer;
}

// Copies the whole state into the widgets and may be called after every change, however small. It
// must not change the sheet's state itself, or the setters that call it would start one another.
void ScriptBatchSplitSheet::refresh() {
  // The picker is null until the views are built, so an early call ends here.
  if (!d->picker) return;
  ScriptDraftSession *s = session();
  // Without a session there are no documents to pick, and the fixed label is shown.
  const bool hasRows = s && !s->rows().isEmpty();
  d->picker->setVisible(hasRows);
  d->fixedLabel->setVisible(!hasRows);
  d->picker->setEnabled(!d->working);
  // The picker reads its title through a function and cannot notice a change, so both its size and
  // its picture are invalidated here.
  d->picker->updateGeometry();
  d->picker->update();
  d->modePicker->setSelection(d->mode);
  {
    // Without the blocker, setChecked() would emit `toggled` and call back into setEstimate() from
    // inside refresh().
    const QSignalBlocker block(d->estimateToggle);
    d->estimateToggle->setChecked(d->estimate);
  }

  const bool paste = d->source.isPaste();
  // The paste column slides in from the leading edge, or out to it, on a spring.
  if (d->pasteColumn->isHidden() == paste && isVisible()) {
    // Reached when the column has to flip: hidden while pasted text is chosen, or shown while a
    // document is. Before the sheet is visible the column changes without the slide.
    if (paste) {
      d->pasteColumn->show();
      Motion::fixedWidth(d->pasteColumn, 0, kPasteColumnWidth, kPasteColumnCurve);
    } else {
      Motion::narrowAway(d->pasteColumn, kPasteColumnCurve);
    }
  }
  d->pasteColumn->setVisible(paste);
  d->pasteDivider->setVisible(paste);
  d->importButton->setEnabled(!d->working);
  // Brings in text that did not come from typing, such as an imported file.
  d->editor->setBoundText(d->pasteText);
  // Stays locked once the shots exist, because a retry saves pasteText and the document should
  // hold the text the shots were made from.
  d->editor->setEditable(!d->working && !d->createdShots);
  d->placeholder->setVisible(d->pasteText.isEmpty());
  d->saveCheckbox->setOn(d->saveAsDocument);
  // Unlike the editor, the checkbox stays usable after the shots are created. If saving the
  // document failed, the user can untick it, which removes the retry and leaves closing the sheet.
  d->saveCheckbox->setEnabled(!d->working && !d->savedScriptID);
  // The placeholder is the title generateShots() falls back to when the field is blank, so the
  // user sees the name the document would get.
  d->titleField->setPlaceholderText(defaultDocumentTitle());
  d->titleField->setBoundText(d->docTitle);
  d->titleField->setEnabled(d->saveAsDocument && !d->working && !d->savedScriptID);
  // The title field dims with the checkbox, eased out over 0.16 s.
  const qreal titleOpacity = d->saveAsDocument ? 1.0 : 0.45;
  // The effect is looked up on the box, so it is created on the first refresh and reused later.
  // setGraphicsEffect() hands its ownership to the box.
  auto *fade = qobject_cast<QGraphicsOpacityEffect *>(d->titleBox->graphicsEffect());
  if (!fade) {
    fade = new QGraphicsOpacityEffect(d->titleBox);
    fade->setOpacity(titleOpacity);
    d->titleBox->setGraphicsEffect(fade);
  }
  MotionValue *titleFade = Motion::value(d->titleBox, "fade", titleOpacity, [fade](qreal v) { fade->setOpacity(v); });
  // Compares the target, not the current opacity, so a refresh in the middle of a fade does not
  // restart it.
  if (titleFade->target() != titleOpacity) {
    if (isVisible())
      titleFade->animateTo(titleOpacity, MotionCurve::easeOut(160));
    else
      titleFade->setValue(titleOpacity);
  }

  d->emptyHint->setText(
      spacedLines(paste ? qvtr("在左侧粘贴脚本，或导入 .docx / .md / .txt 文件，预览会实时出现在这里。")
                        : qvtr("这篇文稿还没有正文。可以先在脚本页写好，或切换到「粘贴 / 导入新文本」。"),
                  2));
  d->previewStack->setCurrentIndex(d->drafts.isEmpty() ? 1 : 0);
  rebuildRows();

  d->failureRow->setVisible(d->failure.has_value());
  if (d->failure) {
    d->failureLabel->setText(*d->failure);
    d->failureIcon->setPixmap(Symbols::pixmap(QStringLiteral("exclamationmark.circle"), 12, ThemeColors::danger(),
                                              devicePixelRatioF()));
  }
  // A failure takes the place of both the summary and the append line, and they return when
  // startGenerate() clears it.
  d->summaryLabel->setVisible(!d->failure);
  d->summaryLabel->rollTo(selectionSummaryText());
  // With no project or no live shots the count is 0 and the append line stays hidden.
  const qint64 existing = d->project ? d->project->liveShots().size() : 0;
  d->appendLabel->setVisible(!d->failure && existing >= 1);
  d->appendLabel->setText(qvtr("追加到末尾，不影响已有 %lld 个镜头", existing));
  d->cancelButton->setEnabled(!d->working);
  const QString title = generateButtonTitle();
  d->generateButton->setBusy(d->working);
  d->generateButton->setText(title);
  d->generateButton->setAccessibleName(title);
  // canGenerate() is false while working, so a second click cannot queue another generation.
  d->generateButton->setEnabled(canGenerate());
  // The title's width changes with the number in it and with the retry text, so the footer has to
  // lay the button out again.
  d->generateButton->updateGeometry();
  d->closeButton->setEnabled(!d->working);
}

void ScriptBatchSplitSheet::rebuildRows() {
  const QList<std::optional<QString>> numbers = previewShotNumbers();
  // Frozen rows are built without the merge action. The flag is part of the key, so entering or
  // leaving this state rebuilds the rows.
  const bool frozen = d->working || d->createdShots;
  // Rows are rebuilt only when what they show changed; a draft toggled in or out changes its row
  // (and the numbers below it) in place.
  QString key = QString::number(d->estimate) + QString::number(frozen) + QString::number(Theme::instance().isDark());
  for (qsizetype i = 0; i < d->drafts.size(); ++i) {
    const ScriptShotDraft &draft = d->drafts[i];
    // The control characters keep neighbouring fields apart: without them "ab" + "c" and "a" +
    // "bc" would give the same key. A missing duration is written as -1. `included` is left out on
    // purpose, so a toggle takes the in-place path below.
    key += QLatin1Char('\x1f') + draft.id + QLatin1Char('\x1e') + draft.dialogue + QLatin1Char('\x1e') +
           draft.sceneTitle.value_or(QString()) + QLatin1Char('\x1e') +
           QString::number(draft.estimatedDuration.value_or(-1));
  }
  // The cast relies on buildViews() having given rowsHost a QVBoxLayout.
  auto *layout = static_cast<QVBoxLayout *>(d->rowsHost->layout());
  if (key == d->rowsKey) {
    qsizetype i = 0;
    // The layout ends with a stretch that has no widget. `i` advances for real rows alone, so each
    // row is paired with its own draft and number.
    for (int at = 0; at < layout->count() && i < d->drafts.size(); ++at)
      if (auto *row = qobject_cast<BatchSplitRow *>(layout->itemAt(at)->widget())) {
        row->setIncluded(d->drafts[i].included, numbers[i]);
        ++i;
      }
    return;
  }
  // Stored before the rows are built, so the next call with the same drafts updates them in place.
  d->rowsKey = key;
  // The keys stay on the row of the same draft (a toggled row is made again in its place).
  QString focusedDraft;
  // Climbs from the focused widget because the focus may be on a control inside a row. This has to
  // happen before the old rows are hidden and removed.
  for (QWidget *f = QApplication::focusWidget(); f; f = f->parentWidget())
    if (auto *r = qobject_cast<BatchSplitRow *>(f); r && r->parentWidget() == d->rowsHost) focusedDraft = r->draft().id;
  // Taking an item out of the layout hands it to this loop, which deletes it. Its widget is a
  // separate object: it is hidden at once, so old and new rows are not seen together, and deleted
  // later, in case an event of that row is still being handled.
  while (QLayoutItem *item = layout->takeAt(0)) {
    if (QWidget *w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  for (qsizetype i = 0; i < d->drafts.size(); ++i) {
    // The callbacks keep the draft's id instead of its index, since a merge shifts the positions
    // of the rows after it.
    const QString id = d->drafts[i].id;
    QPointer<ScriptBatchSplitSheet> self(this);
    // The first draft has no previous one to merge into, hence `i > 0`.
    auto *row = new BatchSplitRow(
        d->drafts[i], numbers[i], d->estimate, i > 0 && !frozen,
        [self, id] {
          // Runs in the next turn, after the row's own click handling has finished, because the
          // change can replace that very row. The sheet is the timer's context, so a pending call
          // is dropped if the sheet is destroyed.
          if (self) QTimer::singleShot(0, self, [self, id] { self->toggleDraft(id); });
        },
        [self, id] {
          if (self) QTimer::singleShot(0, self, [self, id] { self->mergeDraft(id); });
        },
        false, d->rowsHost);
    layout->addWidget(row);
    // If the focused draft was merged away or the text was split anew, no id may match, and the
    // focus is not moved to another row.
    if (!focusedDraft.isEmpty() && id == focusedDraft) row->setFocus(Qt::OtherFocusReason);
  }
  // Keeps a short list at the top of the scroll area. It is added at each rebuild because the loop
  // above took the old stretch out as well.
  layout->addStretch(1);
}
