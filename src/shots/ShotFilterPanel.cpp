#include "shots/ShotFilterPanel.h"

#include "ui/Announcement.h"

#include "model/ShotStatus.h"
#include "platform/Tr.h"
#include "shots/FilterChip.h"
#include "editing/FlowLayout.h"
#include "shots/SelectOptionColor.h"
#include "shots/ShotAreaStyle.h"
#include "ui/Fonts.h"
#include "ui/KitButton.h"
#include "ui/GhostButton.h"
#include "ui/ModalFocusScope.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget *divider(QWidget *parent) {
  auto *line = new QWidget(parent);
  line->setFixedHeight(1 + 12);
  line->setObjectName(QStringLiteral("divider"));
  return line;
}

QLabel *sectionHeader(const QString &title, QWidget *parent) {
  auto *label = new QLabel(title.toUpper(), parent);
  QFont font = qvFont(11, QFont::Medium);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ThemeColors::textTertiary());
  label->setPalette(pal);
  label->setContentsMargins(14, 0, 14, 7);
  return label;
}

QWidget *chipBlock(QWidget *parent, FlowLayout *&flow) {
  auto *block = new QWidget(parent);
  flow = new FlowLayout(6, 6, block);
  flow->setContentsMargins(12, 0, 12, 10);
  return block;
}

}  // namespace

QStringList ShotFilterPanel::panelTags(const QStringList &available, const QStringList &chosen) {
  QStringList out = available;
  QSet<QString> lower;
  for (const auto &t : available) lower.insert(t.toLower());
  for (const auto &t : chosen)
    if (!lower.contains(t.toLower())) {
      out.append(t);
      lower.insert(t.toLower());
    }
  return out;
}

ShotFilterState ShotFilterPanel::choosingSort(ShotFilterState state, ShotSortMode mode) {
  if (state.sortMode == mode) {
    state.ascending = !state.ascending;
  } else {
    state.sortMode = mode;
    state.ascending = mode == ShotSortMode::shotNumber;
  }
  return state;
}

ShotFilterPanel::ShotFilterPanel(QWidget *parent) : QWidget(parent) {
  setFixedWidth(ShotAreaStyle::filterPanelWidth);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 6, 0, 6);
  column->setSpacing(0);

  auto *searchRow = new QWidget(this);
  searchRow->setFixedHeight(38);
  auto *row = new QHBoxLayout(searchRow);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(8);
  auto *glass = new QLabel(searchRow);
  glass->setPixmap(Symbols::pixmap(QStringLiteral("magnifyingglass"), 13, ThemeColors::textTertiary(), devicePixelRatioF()));
  row->addWidget(glass);
  TextField::Config config;
  config.placeholder = qvtr("搜索镜头（画面/台词/景别…）");
  config.size = 13;
  m_search = new TextField(config, searchRow);
  m_search->setObjectName(QStringLiteral("search"));
  m_search->onTextChanged = [this](const QString &text) {
    ShotFilterState s = m_inputs.state;
    s.search = text;
    change(s);
  };
  row->addWidget(m_search, 1);
  auto *clearSearch = new QToolButton(searchRow);
  clearSearch->setObjectName(QStringLiteral("clearSearch"));
  clearSearch->setAutoRaise(true);
  clearSearch->setIcon(QIcon(Symbols::pixmap(QStringLiteral("xmark.circle.fill"), 13, ThemeColors::textTertiary(), 2)));
  clearSearch->setAccessibleName(qvtr("清除搜索"));
  clearSearch->setToolTip(qvtr("清除搜索"));
  clearSearch->setCursor(Qt::PointingHandCursor);
  connect(clearSearch, &QToolButton::clicked, this, [this] {
    ShotFilterState s = m_inputs.state;
    s.search.clear();
    m_search->setBoundText(QString());
    change(s);
  });
  row->addWidget(clearSearch);
  column->addWidget(searchRow);

  m_body = new QWidget(this);
  m_bodyLayout = new QVBoxLayout(m_body);
  m_bodyLayout->setContentsMargins(0, 0, 0, 0);
  m_bodyLayout->setSpacing(0);
  column->addWidget(m_body);
  rebuild();
}

void ShotFilterPanel::setInputs(const Inputs &inputs) {
  // The count the keys' change leads to is heard (a search only when the count moves).
  const bool countChanged = inputs.resultCount != m_inputs.resultCount;
  if (m_countToHear == CountToHear::always || (m_countToHear == CountToHear::changed && countChanged))
    Announcement::announce(this, qvtr("显示 %lld / %lld 个镜头", qint64(inputs.resultCount), qint64(inputs.totalCount)));
  m_countToHear = CountToHear::no;
  m_inputs = inputs;
  m_search->setBoundText(inputs.state.search);
  rebuild();
}

void ShotFilterPanel::change(const ShotFilterState &state) {
  const ShotFilterState old = m_inputs.state;
  if (old.sortMode != state.sortMode || old.ascending != state.ascending) {
    const QString mode = ShotSortModes::title(state.sortMode);
    Announcement::announce(this, state.ascending ? qvtr("%@，升序", mode) : qvtr("%@，降序", mode));
  }
  ShotFilterState sameSort = state;
  sameSort.sortMode = old.sortMode;
  sameSort.ascending = old.ascending;
  if (sameSort != old) {
    ShotFilterState searchOnly = old;
    searchOnly.search = state.search;
    m_countToHear = searchOnly == sameSort ? CountToHear::changed : CountToHear::always;
  }
  m_inputs.state = state;
  if (onChange) onChange(state);
  // The owner answers with setInputs(); rebuild on the next turn in any case (click handlers
  // must not delete their own chip).
  QTimer::singleShot(0, this, [this] { rebuild(); });
}

void ShotFilterPanel::rebuild() {
  if (auto *clear = findChild<QToolButton *>(QStringLiteral("clearSearch"))) clear->setVisible(!m_inputs.state.search.isEmpty());
  // The keys stay on the same chip, sort entry or button of the new content.
  const ModalFocusScope::Spot spot = ModalFocusScope::spotOf(m_body);
  const auto old = m_body->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget *w : old) {
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
  }
  while (m_bodyLayout->count() > 0) delete m_bodyLayout->takeAt(0);
  const ShotFilterState &st = m_inputs.state;

  m_bodyLayout->addWidget(divider(m_body));
  m_bodyLayout->addWidget(sectionHeader(qvtr("状态"), m_body));
  // The chips wrap onto a second line when their names are long (English, Japanese).
  FlowLayout *statuses = nullptr;
  QWidget *statusRow = chipBlock(m_body, statuses);
  auto *all = new FilterChip(qvtr("全部"), std::nullopt, !st.status, statusRow);
  connect(all, &QAbstractButton::clicked, this, [this] {
    ShotFilterState s = m_inputs.state;
    s.status.reset();
    change(s);
  });
  statuses->addWidget(all);
  for (const auto status : {ShotStatus::pending, ShotStatus::shot, ShotStatus::reshoot, ShotStatus::cancelled}) {
    auto *chip = new FilterChip(displayName(status), shotStatusColor(status), st.status == status, statusRow);
    connect(chip, &QAbstractButton::clicked, this, [this, status] {
      ShotFilterState s = m_inputs.state;
      s.status = status;
      change(s);
    });
    statuses->addWidget(chip);
  }
  m_bodyLayout->addWidget(statusRow);

  const QStringList tags = panelTags(m_inputs.availableTags, st.tags);
  if (!tags.isEmpty()) {
    m_bodyLayout->addWidget(divider(m_body));
    m_bodyLayout->addWidget(sectionHeader(qvtr("标签"), m_body));
    FlowLayout *flow = nullptr;
    QWidget *block = chipBlock(m_body, flow);
    for (const QString &tag : tags) {
      bool chosen = false;
      for (const auto &t : st.tags) chosen = chosen || t.toLower() == tag.toLower();
      auto *chip = new FilterChip(tag, std::nullopt, chosen, block);
      flow->addWidget(chip);
      connect(chip, &QAbstractButton::clicked, this, [this, tag, chosen] {
        ShotFilterState s = m_inputs.state;
        if (chosen) {
          s.tags.removeIf([&](const QString &t) { return t.toLower() == tag.toLower(); });
        } else {
          s.tags.append(tag);
        }
        change(s);
      });
    }
    m_bodyLayout->addWidget(block);
  }

  for (const ProjectCustomColumn &column : m_inputs.selectColumns) {
    m_bodyLayout->addWidget(divider(m_body));
    m_bodyLayout->addWidget(sectionHeader(column.name, m_body));
    FlowLayout *flow = nullptr;
    QWidget *block = chipBlock(m_body, flow);
    const QString key = QStringLiteral("custom:") + column.id;
    for (const auto &option : column.options.value_or(QList<ProjectCustomColumn::Option>{})) {
      const bool chosen = st.customSelects.value(key).contains(option.id);
      auto *chip = new FilterChip(option.name, selectOptionColor(option.color), chosen, block);
      flow->addWidget(chip);
      const QString optionID = option.id;
      connect(chip, &QAbstractButton::clicked, this, [this, key, optionID] {
        ShotFilterState s = m_inputs.state;
        QSet<QString> set = s.customSelects.value(key);
        if (set.contains(optionID))
          set.remove(optionID);
        else
          set.insert(optionID);
        if (set.isEmpty())
          s.customSelects.remove(key);
        else
          s.customSelects.insert(key, set);
        change(s);
      });
    }
    m_bodyLayout->addWidget(block);
  }

  m_bodyLayout->addWidget(divider(m_body));
  m_bodyLayout->addWidget(sectionHeader(qvtr("排序"), m_body));
  auto *sorts = new QWidget(m_body);
  auto *sortColumn = new QVBoxLayout(sorts);
  sortColumn->setContentsMargins(8, 0, 8, 6);
  sortColumn->setSpacing(1);
  for (const auto mode : ShotSortModes::all()) {
    auto *sortRow = new PanelRow(ShotSortModes::title(mode), sorts);
    sortRow->setObjectName(QStringLiteral("sort-") + ShotSortModes::rawValue(mode));
    const bool current = st.sortMode == mode;
    sortRow->setCurrent(current);
    if (current) {
      sortRow->setTrailingSymbol(st.ascending ? QStringLiteral("arrow.up") : QStringLiteral("arrow.down"));
      sortRow->setAccessibleDescription(st.ascending ? qvtr("升序") : qvtr("降序"));
    }
    connect(sortRow, &QAbstractButton::clicked, this, [this, mode] { change(choosingSort(m_inputs.state, mode)); });
    sortColumn->addWidget(sortRow);
  }
  m_bodyLayout->addWidget(sorts);

  m_bodyLayout->addWidget(divider(m_body));
  const bool active = st.isActive();
  auto *footer = new QWidget(m_body);
  auto *footerRow = new QHBoxLayout(footer);
  footerRow->setContentsMargins(14, 4, 14, 10);
  ButtonLabel clearLabel;
  clearLabel.text = qvtr("清除筛选");
  clearLabel.font = qvFont(13, QFont::Medium);
  clearLabel.color = active ? ThemeColors::Role::accent : ThemeColors::Role::textTertiary;
  clearLabel.paddingH = 0;
  auto *clear = new GhostButton(clearLabel, false, false, footer);
  clear->setObjectName(QStringLiteral("clearFilter"));
  clear->setAccessibleName(clearLabel.text);
  clear->setEnabled(active);
  connect(clear, &QAbstractButton::clicked, this, [this] { change(ShotFilterState{}); });
  footerRow->addWidget(clear);
  footerRow->addStretch(1);
  auto *counts = new QLabel(QStringLiteral("%1 / %2").arg(m_inputs.resultCount).arg(m_inputs.totalCount), footer);
  counts->setObjectName(QStringLiteral("counts"));
  counts->setFont(qvFont(12, QFont::Medium));
  QPalette pal = counts->palette();
  pal.setColor(QPalette::WindowText, ThemeColors::textTertiary());
  counts->setPalette(pal);
  footerRow->addWidget(counts);
  m_bodyLayout->addWidget(footer);

  if (m_inputs.canExport) {
    m_bodyLayout->addWidget(divider(m_body));
    ButtonLabel exportLabel;
    exportLabel.symbol = QStringLiteral("square.and.arrow.up");
    exportLabel.symbolPt = 13;
    exportLabel.text = active ? qvtr("导出筛选结果（%lld 个镜头）", qint64(m_inputs.resultCount))
                              : qvtr("导出筛选结果（先筛选）");
    exportLabel.font = qvFont(13, QFont::Medium);
    exportLabel.height = 34;
    exportLabel.paddingH = 12;
    auto *exporter = new GhostButton(exportLabel, false, false, m_body);
    exporter->setObjectName(QStringLiteral("export"));
    exporter->setAccessibleName(exportLabel.text);
    exporter->setEnabled(active);
    auto *wrap = new QWidget(m_body);
    auto *wrapRow = new QHBoxLayout(wrap);
    wrapRow->setContentsMargins(12, 2, 12, 2);
    wrapRow->addWidget(exporter, 1);
    connect(exporter, &QAbstractButton::clicked, this, [this] {
      if (onExport) onExport();
    });
    m_bodyLayout->addWidget(wrap);
  }
  if (spot.index >= 0) {
    // Shown now, not when the layout gets to them, so the keys can be given back at once.
    for (QWidget *w : m_body->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
      if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
    ModalFocusScope::restoreSpot(m_body, spot);
  }
  adjustSize();
}

void ShotFilterPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
  for (QWidget *line : findChildren<QWidget *>(QStringLiteral("divider"))) {
    if (!line->isVisible()) continue;
    const QRect r(line->mapTo(this, QPoint(0, 0)), line->size());
    p.fillRect(QRect(0, r.center().y(), width(), 1), ThemeColors::border());
  }
}

void ShotFilterPanel::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_search->setBecomeFirstResponder(true);
}
