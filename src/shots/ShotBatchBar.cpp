#include "shots/ShotBatchBar.h"

#include "editing/BatchTagsPanel.h"
#include "editing/ShotEdits.h"
#include "model/ShotTagRules.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "shots/ShotAreaStyle.h"
#include "shots/ShotBatchActions.h"
#include "ui/Announcement.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/PopoverController.h"
#include "ui/StatusChipButton.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/ThemeColors.h"

#include <QGraphicsDropShadowEffect>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A capsule button of the bar: a faint on-accent fill behind a symbol and a title.
class BarButton final : public QAbstractButton {
public:
  BarButton(const QString &symbol, const QString &title, bool destructive, QWidget *parent)
      : QAbstractButton(parent), m_symbol(symbol), m_destructive(destructive) {
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
  }
  QSize sizeHint() const override {
    return {QFontMetrics(qvFont(13, QFont::Medium)).horizontalAdvance(text()) + 11 + 5 + 22, 26};
  }

protected:
  void paintEvent(QPaintEvent *) override;

private:
  QString m_symbol;
  bool m_destructive;
};

const QColor kDestructive(0xFF, 0x6B, 0x61);  // the delete button's title and symbol

void BarButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ThemeColors::color(ThemeColors::Role::onAccent, 0.12 + (underMouse() ? 0.08 : 0)));
  p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  const QColor tint = m_destructive ? kDestructive : ThemeColors::onAccent();
  Symbols::draw(p, QRectF(11, (height() - 11) / 2.0, 11, 11), m_symbol, 11, tint);
  p.setFont(qvFont(13, QFont::Medium));
  p.setPen(tint);
  p.drawText(QRect(11 + 11 + 5, 0, width() - 27, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace

ShotBatchBar::ShotBatchBar(Inputs inputs, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_inputs(inputs), m_hooks(std::move(hooks)) {
  setObjectName(QStringLiteral("batchBar"));
  m_menu = new ContextMenuController(this);
  m_popover = new PopoverController(this);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(14, 9, 14, 9);
  row->setSpacing(10);
  m_count = new QLabel(this);
  m_count->setObjectName(QStringLiteral("count"));
  m_count->setFont(qvFont(13, QFont::Medium));
  m_count->setMinimumWidth(QFontMetrics(m_count->font()).horizontalAdvance(qvtr("已选 %lld 项", qint64(88))));
  row->addWidget(m_count);
  auto *divider = new QWidget(this);
  divider->setObjectName(QStringLiteral("barDivider"));
  divider->setFixedSize(1, 16);
  row->addWidget(divider);
  m_chipSlot = new QWidget(this);
  auto *slot = new QHBoxLayout(m_chipSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_chipSlot);
  rebuildChip();  // before the buttons: first in the Tab order as on screen

  const auto button = [&](const QString &symbol, const QString &title, bool destructive, const char *name) {
    auto *b = new BarButton(symbol, title, destructive, this);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
  };
  if (inputs.canEdit) {
    auto *tags = button(QStringLiteral("tag"), qvtr("标签"), false, "tags");
    connect(tags, &QAbstractButton::clicked, this, [this] { openTagsPanel(); });
    auto *move = button(QStringLiteral("arrow.up.arrow.down"), qvtr("移动"), false, "move");
    connect(move, &QAbstractButton::clicked, this, [this] { openMoveMenu(); });
    auto *copy = button(QStringLiteral("plus.square.on.square"), qvtr("复制"), false, "copy");
    connect(copy, &QAbstractButton::clicked, this, [this] { openCopyMenu(); });
  }
  m_noticeLabel = new QLabel(this);
  m_noticeLabel->setObjectName(QStringLiteral("notice"));
  m_noticeLabel->setFont(qvFont(12, QFont::Medium));
  m_noticeLabel->hide();
  row->addWidget(m_noticeLabel);
  auto *remove = button(QStringLiteral("trash"), qvtr("删除"), true, "delete");
  connect(remove, &QAbstractButton::clicked, this, [this] { deleteSelected(); });
  auto *done = button(QStringLiteral("checkmark"), qvtr("完成"), false, "done");
  connect(done, &QAbstractButton::clicked, this, [this] { finish(); });

  auto *shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 5);
  shadow->setColor(QColor(0, 0, 0, 64));
  setGraphicsEffect(shadow);
  refresh();
}

ShotBatchBar::~ShotBatchBar() = default;

bool ShotBatchBar::holdsKeys() const {
  const QWidget *focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

void ShotBatchBar::finish() {
  const bool keys = holdsKeys();
  const auto shots = ShotBatchActions::selectedShots(m_inputs.project, m_hooks.selection ? m_hooks.selection() : QSet<QUuid>{});
  const std::optional<QUuid> first = shots.isEmpty() ? std::nullopt : std::optional<QUuid>(shots.first()->remoteID());
  const auto returnKeys = m_hooks.returnKeys;
  if (m_hooks.done) m_hooks.done();  // removes this bar
  if (keys && returnKeys) returnKeys(first);
}

void ShotBatchBar::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    finish();
    return;
  }
  QWidget::keyPressEvent(event);
}

QString ShotBatchBar::countText() const {
  return qvtr("已选 %lld 项", qint64(m_hooks.selection ? m_hooks.selection().size() : 0));
}

void ShotBatchBar::refresh() {
  m_count->setText(countText());
  QPalette pal = m_count->palette();
  pal.setColor(QPalette::WindowText, ThemeColors::onAccent());
  m_count->setPalette(pal);
  QPalette notice = m_noticeLabel->palette();
  notice.setColor(QPalette::WindowText, ThemeColors::color(ThemeColors::Role::onAccent, 0.8));
  m_noticeLabel->setPalette(notice);
  rebuildChip();
  adjustSize();
}

void ShotBatchBar::rebuildChip() {
  // Every refresh of the bar: no ordering of thousands of shots.
  const auto common = ShotBatchActions::commonStatus(m_inputs.project, m_hooks.selection ? m_hooks.selection() : QSet<QUuid>{});
  if (m_chip && m_chip->isMenuOpen()) return;
  // One chip for the bar's life: it keeps its place in the Tab order and the keys it has.
  if (m_chip) {
    m_chip->setStatus(common);
    return;
  }
  m_chip = new StatusChipButton(common, StatusChip::Size::sm, true,
                                [this](ShotStatus status) { setStatus(static_cast<int>(status)); }, m_chipSlot);
  m_chip->setFocusPolicy(Qt::StrongFocus);  // the status for all is reached by Tab too
  m_chip->setObjectName(QStringLiteral("statusChip"));
  m_chip->setToolTip(qvtr("批量设状态"));
  m_chip->setAccessibleName(qvtr("批量设状态"));
  m_chipSlot->layout()->addWidget(m_chip);
}

void ShotBatchBar::setStatus(int status) {
  if (!m_inputs.canStatus) {
    if (m_hooks.denied) m_hooks.denied();
    return;
  }
  const auto shots = ShotBatchActions::selectedShots(m_inputs.project, m_hooks.selection());
  // Thousands of shots change over several turns; a change taking more than a second shows its progress.
  ShotEdits::changeStatusesInBatches(shots, static_cast<ShotStatus>(status), *m_inputs.context,
                                     noticeProgress([](qint64 done, qint64 total) {
                                       return qvtr("正在更改状态：%lld / %lld", done, total);
                                     }, [](qint64 total) { return qvtr("已更改 %lld 个镜头的状态", total); }));
  QTimer::singleShot(0, this, [this] { refresh(); });
}

void ShotBatchBar::deleteSelected() {
  if (!m_inputs.canEdit) {
    if (m_hooks.denied) m_hooks.denied();
    return;
  }
  const QSet<QUuid> selection = m_hooks.selection();
  const auto shots = ShotBatchActions::selectedShots(m_inputs.project, selection);
  if (shots.isEmpty()) return;
  Shot *inspected = m_hooks.selectedShot ? m_hooks.selectedShot() : nullptr;
  if (inspected && selection.contains(inspected->remoteID()) && m_hooks.setSelectedShot) m_hooks.setSelectedShot(nullptr);
  // The keys go to the row after the last deleted one (else the one before the first).
  const bool keys = holdsKeys();
  std::optional<QUuid> next;
  if (m_inputs.project) {
    const QList<Shot *> ordered = m_inputs.project->orderedShots();
    qsizetype last = -1, firstDeleted = -1;
    for (qsizetype i = 0; i < ordered.size(); ++i)
      if (selection.contains(ordered[i]->remoteID())) {
        last = i;
        if (firstDeleted < 0) firstDeleted = i;
      }
    for (qsizetype i = last + 1; i < ordered.size() && !next; ++i)
      if (!selection.contains(ordered[i]->remoteID())) next = ordered[i]->remoteID();
    for (qsizetype i = firstDeleted - 1; i >= 0 && !next; --i)
      if (!selection.contains(ordered[i]->remoteID())) next = ordered[i]->remoteID();
  }
  const auto returnKeys = m_hooks.returnKeys;
  ModelContext *context = m_inputs.context;
  // Clearing the selection removes this bar: the deletion runs after it.
  if (m_hooks.setSelection) m_hooks.setSelection({});
  // The bar is gone while thousands are deleted: their progress is a toast.
  ShotEdits::deleteShotsInBatches(shots, *context, ShotEdits::deleteProgressToast());
  if (keys && returnKeys) returnKeys(next);
}

void ShotBatchBar::moveSelected(const std::function<void(const QList<Shot *> &)> &move) {
  const auto shots = ShotBatchActions::selectedShots(m_inputs.project, m_hooks.selection());
  if (shots.isEmpty()) return;
  const QUuid first = shots.first()->remoteID();
  move(shots);
  // A move picked from the bar's menu or form leaves the keys on the table, on the first moved row.
  if (m_hooks.returnKeys) m_hooks.returnKeys(first);
}

void ShotBatchBar::moveToStart() {
  moveSelected([this](const QList<Shot *> &shots) {
    ShotEdits::moveShotsInBatches(shots, m_inputs.project, ShotEdits::ShotMoveTarget::front(), *m_inputs.context, moveProgress());
  });
}

void ShotBatchBar::moveToEnd() {
  moveSelected([this](const QList<Shot *> &shots) {
    ShotEdits::moveShotsInBatches(shots, m_inputs.project, ShotEdits::ShotMoveTarget::end(), *m_inputs.context, moveProgress());
  });
}

bool ShotBatchBar::applyMoveTo(const QString &typed) {
  const auto target = ShotBatchActions::moveBeforeNumber(typed, m_inputs.project, m_hooks.selection());
  if (!target) {
    m_moveToError = true;
    return false;
  }
  moveSelected([this, target](const QList<Shot *> &shots) {
    ShotEdits::moveShotsInBatches(shots, m_inputs.project, *target, *m_inputs.context, moveProgress());
  });
  return true;
}

void ShotBatchBar::copyIntoProject() {
  const auto copies = ShotEdits::copyShotsIntoProject(
      ShotBatchActions::selectedShots(m_inputs.project, m_hooks.selection()), m_inputs.project, *m_inputs.context);
  showNotice(qvtr("已复制 %lld 个镜头", qint64(copies.size())), true);
}

void ShotBatchBar::copyToProject(Project *target) {
  if (!target) return;
  // The images are copied after the notice; those that could not be copied are reported then.
  const int count = ShotEdits::copyShotsToOtherProject(
      ShotBatchActions::selectedShots(m_inputs.project, m_hooks.selection()), target, *m_inputs.context,
      [failure = m_hooks.failure](const ShotEdits::CopyImagesOutcome &outcome) {
        const QString text = ShotEdits::copyImagesFailureText(outcome);
        if (failure && !text.isEmpty()) failure(text);
      });
  showNotice(qvtr("已复制 %lld 个镜头到「%@」", qint64(count), target->name()), true);
}

void ShotBatchBar::applyTags(const QStringList &add, const QStringList &remove) {
  m_popover->close(false, false);
  ShotEdits::changeTagsInBatches(ShotBatchActions::selectedShots(m_inputs.project, m_hooks.selection()), add, remove,
                                 *m_inputs.context, noticeProgress([](qint64 done, qint64 total) {
                                   return qvtr("正在更改标签：%lld / %lld", done, total);
                                 }, [](qint64 total) { return qvtr("已更改 %lld 个镜头的标签", total); }));
}

ShotEdits::BatchProgress ShotBatchBar::noticeProgress(const std::function<QString(qint64, qint64)> &doing,
                                                     const std::function<QString(qint64)> &done) {
  QPointer<ShotBatchBar> self(this);
  return [self, doing, done](int count, int total, bool slow) {
    if (!self) return;
    if (count < total) self->showNotice(doing(count, total));
    else if (slow) self->showNotice(done(total), true);
    else Announcement::announce(self, done(total));  // a quick batch shows no notice but is told
    if (count == total) self->refresh();
  };
}

ShotEdits::BatchProgress ShotBatchBar::moveProgress() {
  return noticeProgress([](qint64 done, qint64 total) { return qvtr("正在调整顺序：%lld / %lld", done, total); },
                        [](qint64 total) { return qvtr("已调整 %lld 个镜头的顺序", total); });
}

void ShotBatchBar::showNotice(const QString &text, bool result) {
  if (result) Announcement::announce(this, text);
  m_notice = text;
  m_noticeLabel->setText(text);
  m_noticeLabel->show();
  adjustSize();
  QPointer<ShotBatchBar> self(this);
  QTimer::singleShot(ShotAreaStyle::noticeMs, this, [self, text] {
    if (!self || self->m_notice != text) return;
    self->m_notice.reset();
    self->m_noticeLabel->hide();
    self->adjustSize();
  });
}

void ShotBatchBar::openMoveMenu() {
  auto *anchor = findChild<QWidget *>(QStringLiteral("move"));
  if (!anchor) return;
  QPointer<ShotBatchBar> self(this);
  const QList<MenuEntry> entries{
      MenuEntry::makeAction(qvtr("移到最前"), [self] { if (self) self->moveToStart(); }),
      MenuEntry::makeAction(qvtr("移到最后"), [self] { if (self) self->moveToEnd(); }),
      MenuEntry::makeAction(qvtr("移到指定镜号之前…"), [self] { if (self) self->openMoveToForm(); }),
  };
  m_menu->present(entries, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()), true, 8, window());
}

void ShotBatchBar::openCopyMenu() {
  auto *anchor = findChild<QWidget *>(QStringLiteral("copy"));
  if (!anchor) return;
  QPointer<ShotBatchBar> self(this);
  QList<MenuEntry> entries{MenuEntry::makeAction(qvtr("复制到本项目"), [self] { if (self) self->copyIntoProject(); })};
  const auto targets = ShotBatchActions::copyTargetProjects(*m_inputs.context, m_inputs.project, m_inputs.userID);
  if (targets.isEmpty()) {
    entries.append(MenuEntry::makeAction(qvtr("没有可复制到的其他项目"), [] {}));
  } else {
    QList<MenuEntry> children;
    for (Project *p : targets.mid(0, 20)) {
      QPointer<Project> target(p);
      children.append(MenuEntry::makeAction(p->name().isEmpty() ? qvtr("未命名项目") : p->name(), [self, target] {
        if (self && target) self->copyToProject(target);
      }));
    }
    entries.append(MenuEntry::makeSubmenu(qvtr("复制到其他项目"), children));
  }
  m_menu->present(entries, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()), true, 8, window());
}

void ShotBatchBar::openMoveToForm() {
  auto *anchor = findChild<QWidget *>(QStringLiteral("move"));
  if (!anchor) return;
  m_moveToError = false;
  auto *form = new QWidget;
  form->setObjectName(QStringLiteral("moveToForm"));
  auto *column = new QVBoxLayout(form);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(10);
  auto *title = new QLabel(qvtr("移到指定镜号之前"), form);
  title->setFont(qvFont(13, QFont::DemiBold));
  column->addWidget(title);
  auto *line = new QHBoxLayout;
  line->setSpacing(8);
  TextField::Config config;
  config.placeholder = qvtr("镜号，如 5");
  config.size = 13;
  auto *field = new TextField(config, form);
  field->setFixedWidth(120);
  line->addWidget(field);
  ButtonLabel moveLabel;
  moveLabel.text = qvtr("移动");
  moveLabel.font = qvFont(13, QFont::Medium);
  auto *go = new GhostButton(moveLabel, true, false, form);
  line->addWidget(go);
  column->addLayout(line);
  auto *error = new QLabel(qvtr("没有这个镜号"), form);
  error->setFont(qvFont(12));
  QPalette pal = error->palette();
  pal.setColor(QPalette::WindowText, QColor(0xD9, 0x54, 0x4E));
  error->setPalette(pal);
  error->hide();
  column->addWidget(error);
  QPointer<ShotBatchBar> self(this);
  const auto apply = [self, field, error] {
    if (!self) return;
    if (self->applyMoveTo(field->text()))
      self->m_popover->close(true, false);
    else
      error->show();
  };
  field->onReturn = apply;
  connect(go, &QAbstractButton::clicked, form, apply);
  m_popover->present(window(), PopoverController::Edge::top, PopoverController::Alignment::center, form, {},
                     QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
  field->setBecomeFirstResponder(true);
}

void ShotBatchBar::openTagsPanel() {
  auto *anchor = findChild<QWidget *>(QStringLiteral("tags"));
  if (!anchor || !m_inputs.project) return;
  QPointer<ShotBatchBar> self(this);
  auto *panel = new BatchTagsPanel(ShotBatchActions::selectedShots(m_inputs.project, m_hooks.selection()),
                                   ShotTagRules::projectTags(m_inputs.project->orderedShots()),
                                   [self](const QStringList &add, const QStringList &remove) {
                                     if (self) self->applyTags(add, remove);
                                   });
  m_popover->present(window(), PopoverController::Edge::top, PopoverController::Alignment::center, panel, {},
                     QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
}

void ShotBatchBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ThemeColors::accent());
  p.drawRoundedRect(QRectF(rect()), ShotAreaStyle::batchRadius, ShotAreaStyle::batchRadius);
  if (auto *divider = findChild<QWidget *>(QStringLiteral("barDivider")))
    p.fillRect(divider->geometry(), ThemeColors::color(ThemeColors::Role::onAccent, 0.25));
}
