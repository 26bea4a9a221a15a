#include "editing/BatchTagsPanel.h"

#include "editing/FlowLayout.h"
#include "editing/TagField.h"
#include "editing/TagViewStyle.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotTagRules.h"
#include "platform/Tr.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/OverlayScrollers.h"
#include "ui/SettingsSegmented.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace S = TagViewStyle;

namespace {

// A tag of remove mode: accent fill while chosen.
class RemovalChip final : public QAbstractButton {
public:
  RemovalChip(const QString &tag, bool chosen, QWidget *parent) : QAbstractButton(parent), m_chosen(chosen) {
    setText(tag);
    setAccessibleName(tag);
    setCheckable(true);
    setChecked(chosen);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(S::removalChipHeight);
    setFont(qvFont(S::chipFont, QFont::Medium));  // measured and drawn in the one font
  }
  QSize sizeHint() const override {
    return {QFontMetrics(font()).horizontalAdvance(text()) + 2 * S::removalChipInset, S::removalChipHeight};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (m_chosen) {
      KitPaint::fillRounded(p, r, S::removalChipRadius, ThemeColors::accent());
    } else {
      KitPaint::fillRounded(p, r, S::removalChipRadius, ThemeColors::fillSubtle());
      KitPaint::strokeInside(p, r, S::removalChipRadius, 1, ThemeColors::border());
    }
    p.setFont(font());
    p.setPen(m_chosen ? ThemeColors::onAccent() : ThemeColors::textPrimary());
    p.drawText(rect().adjusted(S::removalChipInset, 0, -S::removalChipInset, 0), Qt::AlignCenter,
               QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, width() - 2 * S::removalChipInset));
  }

private:
  bool m_chosen;
};

}  // namespace

BatchTagsPanel::BatchTagsPanel(const QList<Shot *> &shots, const QStringList &projectTags,
                               std::function<void(const QStringList &, const QStringList &)> onApply,
                               ShotTagLibrary *library, QWidget *parent)
    : QWidget(parent), m_shots(shots), m_onApply(std::move(onApply)) {
  setFixedWidth(S::panelWidth);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(S::panelInset, S::panelInset, S::panelInset, S::panelInset);
  column->setSpacing(S::panelSpacing);

  auto *header = new KitLabel(qvtr("已选 %lld 个镜头", static_cast<long long>(shots.size())),
                              qvFont(S::panelHeaderFont, QFont::DemiBold), ThemeColors::Role::textPrimary, this);
  column->addWidget(header);

  m_switch = new SettingsSegmented({{QVariant(int(Mode::add)), qvtr("添加标签")},
                                    {QVariant(int(Mode::remove)), qvtr("移除标签")}},
                                   QVariant(int(Mode::add)), this);
  m_switch->setAccessibleName(qvtr("改标签"));
  m_switch->onSelectionChanged = [this](const QVariant &v) { setMode(Mode(v.toInt())); };
  column->addWidget(m_switch, 0, Qt::AlignLeft);

  m_middle = new QStackedWidget(this);
  m_middle->setFixedHeight(S::panelMiddleHeight);
  TagField::Options options;
  options.projectTags = projectTags;
  options.placeholder = qvtr("添加标签");
  options.autoFocus = true;
  const Shot *first = shots.isEmpty() ? nullptr : shots.first();
  if (first && first->project()) options.projectID = first->project()->remoteID();
  options.library = library;
  auto *addPage = new QWidget;
  auto *addColumn = new QVBoxLayout(addPage);
  addColumn->setContentsMargins(0, 0, 0, 0);
  m_field = new TagField({}, options, addPage);
  connect(m_field, &TagField::tagsChanged, this, &BatchTagsPanel::updateAction);
  addColumn->addWidget(m_field);
  addColumn->addStretch();
  m_middle->addWidget(addPage);
  m_removePage = new QWidget;
  new QVBoxLayout(m_removePage);
  m_removePage->layout()->setContentsMargins(0, 0, 0, 0);
  m_middle->addWidget(m_removePage);
  column->addWidget(m_middle);

  auto *actions = new QHBoxLayout;
  actions->addStretch();
  m_action = new DialogPrimaryButton(qvtr("添加"), false, this);
  connect(m_action, &QAbstractButton::clicked, this, &BatchTagsPanel::apply);
  actions->addWidget(m_action);
  column->addLayout(actions);
  updateAction();
}

QStringList BatchTagsPanel::adding() const { return m_field->tags(); }

QStringList BatchTagsPanel::removalChoices() const { return ShotTagRules::projectTags(m_shots); }

void BatchTagsPanel::setMode(Mode mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  m_switch->setSelection(QVariant(int(mode)));
  if (mode == Mode::remove) rebuildRemovals();
  m_middle->setCurrentIndex(mode == Mode::add ? 0 : 1);
  m_action->setText(mode == Mode::add ? qvtr("添加") : qvtr("移除"));
  updateAction();
}

void BatchTagsPanel::toggleRemoval(const QString &tag) {
  if (m_removing.contains(tag)) m_removing.removeAll(tag);
  else m_removing.append(tag);
  rebuildRemovals();
  updateAction();
}

void BatchTagsPanel::rebuildRemovals() {
  QLayout *page = m_removePage->layout();
  while (QLayoutItem *item = page->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  const QStringList choices = removalChoices();
  if (choices.isEmpty()) {
    auto *note = new KitLabel(qvtr("所选镜头还没有标签。"), qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary,
                              m_removePage);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    page->addWidget(note);
    return;
  }
  auto *scroll = new QScrollArea(m_removePage);
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the tags
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAccessibleName(qvtr("移除标签"));
  OverlayScrollers::apply(scroll);
  QPalette clear = scroll->palette();
  clear.setColor(QPalette::Window, Qt::transparent);
  scroll->setPalette(clear);
  scroll->viewport()->setAutoFillBackground(false);
  auto *list = new QWidget;
  list->setAutoFillBackground(false);
  auto *flow = new FlowLayout(S::removalSpacing, S::removalSpacing, list);
  for (const QString &tag : choices) {
    auto *chip = new RemovalChip(tag, m_removing.contains(tag), list);
    QPointer<BatchTagsPanel> self(this);
    connect(chip, &QAbstractButton::clicked, this, [self, tag] {
      // The chip is rebuilt by the toggle: let its click finish first.
      QMetaObject::invokeMethod(self, [self, tag] { if (self) self->toggleRemoval(tag); }, Qt::QueuedConnection);
    });
    flow->addWidget(chip);
  }
  scroll->setWidget(list);
  page->addWidget(scroll);
}

void BatchTagsPanel::updateAction() {
  m_action->setEnabled(m_mode == Mode::add ? !m_field->tags().isEmpty() : !m_removing.isEmpty());
}

void BatchTagsPanel::apply() {
  if (!m_onApply) return;
  if (m_mode == Mode::add) m_onApply(m_field->tags(), {});
  else m_onApply({}, m_removing);
}

void BatchTagsPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
}
