#include "shots/SelectPicker.h"

#include "platform/Tr.h"
#include "shots/SelectOptionColor.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRow = 28;
// A 14-px line with 3 px above and below (the font's own line box is taller for CJK text).
constexpr int kChipHeight = 20;

// A clickable row of the picker: leading symbol or chip, title, trailing check.
class PickerRow final : public QAbstractButton {
public:
  PickerRow(const QString &name, QWidget *parent) : QAbstractButton(parent) {
    setAccessibleName(name);
    setFixedHeight(kRow);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
  }
  QHBoxLayout *row() const { return static_cast<QHBoxLayout *>(layout()); }

protected:
  void paintEvent(QPaintEvent *) override {
    if (!underMouse()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::fillSelected());
    p.drawRoundedRect(QRectF(rect()), 8, 8);
  }
  void enterEvent(QEnterEvent *e) override {
    update();
    QAbstractButton::enterEvent(e);
  }
  void leaveEvent(QEvent *e) override {
    update();
    QAbstractButton::leaveEvent(e);
  }
};

QLabel *symbolLabel(const QString &name, qreal pt, const QColor &tint, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setPixmap(Symbols::pixmap(name, pt, tint, parent->devicePixelRatioF()));
  return label;
}

QLabel *textLabel(const QString &text, qreal size, ThemeColors::Role role, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setFont(qvFont(size));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ThemeColors::color(role));
  label->setPalette(pal);
  return label;
}

}  // namespace

SelectChip::SelectChip(const ProjectCustomColumn::Option &option, QWidget *parent) : QWidget(parent), m_option(option) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SelectChip::sizeHint() const {
  const QFontMetrics fm(qvFont(12, QFont::Medium));
  return {fm.horizontalAdvance(m_option.name) + 16, kChipHeight};
}

void SelectChip::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor tint = selectOptionColor(m_option.color);
  tint.setAlphaF(0.18f);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(QRectF(rect()), 6, 6);
  p.setFont(qvFont(12, QFont::Medium));
  p.setPen(ThemeColors::textPrimary());
  p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, m_option.name);
}

QList<ProjectCustomColumn::Option> SelectPicker::filteredOptions(const QList<ProjectCustomColumn::Option> &options,
                                                                 const QString &query) {
  const QString q = query.trimmed();
  if (q.isEmpty()) return options;
  QList<ProjectCustomColumn::Option> out;
  for (const auto &o : options)
    if (o.name.contains(q, Qt::CaseInsensitive)) out.append(o);
  return out;
}

bool SelectPicker::canCreate(const QList<ProjectCustomColumn::Option> &options, const QString &query, bool canEdit) {
  const QString q = query.trimmed();
  if (!canEdit || q.isEmpty() || options.size() > 29) return false;
  for (const auto &o : options)
    if (o.name == q) return false;
  return true;
}

int SelectPicker::panelHeight(int count, bool canEdit) {
  return std::min(count + 1, 8) * kRow + 44 + (canEdit ? 34 : 0) + 8;
}

SelectPicker::SelectPicker(const ProjectCustomColumn &column, std::optional<QString> current, bool canEdit,
                           std::function<void(std::optional<QString>)> onPick,
                           std::function<void(const QString &)> onCreate, std::function<void()> onEditOptions,
                           QWidget *parent)
    : QWidget(parent), m_options(column.options.value_or(QList<ProjectCustomColumn::Option>{})),
      m_current(std::move(current)), m_canEdit(canEdit), m_onPick(std::move(onPick)), m_onCreate(std::move(onCreate)),
      m_onEditOptions(std::move(onEditOptions)) {
  setObjectName(QStringLiteral("selectPicker"));
  setFixedSize(kWidth, panelHeight(int(m_options.size()), canEdit));
  auto *column_ = new QVBoxLayout(this);
  column_->setContentsMargins(8, 8, 8, 8);
  column_->setSpacing(6);
  TextField::Config config;
  config.placeholder = canEdit ? qvtr("搜索或新建选项") : qvtr("搜索选项");
  config.size = 13;
  m_search = new TextField(config, this);
  m_search->setObjectName(QStringLiteral("search"));
  m_search->setFixedHeight(30);
  m_search->setTextMargins(9, 0, 9, 0);
  m_search->onTextChanged = [this](const QString &text) { setQuery(text); };
  m_search->onReturn = [this] { submit(); };
  m_search->onCancel = [this] {
    if (m_onPick) m_onPick(m_current);
  };
  column_->addWidget(m_search);
  m_list = new QWidget;
  m_listLayout = new QVBoxLayout(m_list);
  m_listLayout->setContentsMargins(0, 0, 0, 0);
  m_listLayout->setSpacing(0);
  if (m_options.size() >= 8) {
    auto *scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: the picker takes the keys
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_list);
    scroll->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    column_->addWidget(scroll, 1);
  } else {
    m_list->setParent(this);
    column_->addWidget(m_list);
  }
  if (canEdit) {
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("divider"));
    line->setFixedHeight(1);
    column_->addWidget(line);
    auto *edit = new PickerRow(qvtr("编辑选项…"), this);
    edit->setObjectName(QStringLiteral("editOptions"));
    edit->row()->addWidget(symbolLabel(QStringLiteral("slider.horizontal.3"), 11, ThemeColors::textTertiary(), edit));
    edit->row()->addWidget(textLabel(qvtr("编辑选项…"), 13, ThemeColors::Role::textPrimary, edit));
    edit->row()->addStretch(1);
    connect(edit, &QAbstractButton::clicked, this, [this] {
      if (m_onEditOptions) m_onEditOptions();
    });
    column_->addWidget(edit);
  }
  column_->addStretch(1);
  rebuild();
}

QSize SelectPicker::sizeHint() const { return {kWidth, panelHeight(int(m_options.size()), m_canEdit)}; }

QString SelectPicker::trimmedQuery() const { return m_query.trimmed(); }

void SelectPicker::setQuery(const QString &query) {
  m_query = query;
  rebuild();
}

void SelectPicker::submit() {
  const QString q = trimmedQuery();
  for (const auto &o : m_options)
    if (o.name == q) {
      if (m_onPick) m_onPick(o.id);
      return;
    }
  if (canCreate(m_options, q, m_canEdit)) {
    if (m_onCreate) m_onCreate(q);
    return;
  }
  const auto filtered = filteredOptions(m_options, q);
  if (!filtered.isEmpty() && m_onPick) m_onPick(filtered.first().id);
}

void SelectPicker::rebuild() {
  const auto old = m_list->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget *w : old) {
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
  }
  while (m_listLayout->count() > 0) delete m_listLayout->takeAt(0);
  const QString q = trimmedQuery();
  const auto filtered = filteredOptions(m_options, q);
  for (const auto &option : filtered) {
    auto *row = new PickerRow(option.name, m_list);
    row->setObjectName(QStringLiteral("option:") + option.id);
    row->row()->addWidget(new SelectChip(option, row));
    row->row()->addStretch(1);
    if (m_current == option.id) row->row()->addWidget(symbolLabel(QStringLiteral("checkmark"), 11, ThemeColors::accent(), row));
    const QString id = option.id;
    connect(row, &QAbstractButton::clicked, this, [this, id] {
      if (m_onPick) m_onPick(id);
    });
    m_listLayout->addWidget(row);
  }
  if (canCreate(m_options, q, m_canEdit)) {
    auto *create = new PickerRow(qvtr("新建「%@」", q), m_list);
    create->setObjectName(QStringLiteral("create"));
    create->row()->addWidget(symbolLabel(QStringLiteral("plus"), 11, ThemeColors::textTertiary(), create));
    create->row()->addWidget(textLabel(qvtr("新建「%@」", q), 13, ThemeColors::Role::textPrimary, create));
    create->row()->addStretch(1);
    connect(create, &QAbstractButton::clicked, this, [this, q] {
      if (m_onCreate) m_onCreate(q);
    });
    m_listLayout->addWidget(create);
  } else if (filtered.isEmpty()) {
    const QString text = !m_options.isEmpty() ? qvtr("没有匹配的选项")
                                              : (m_canEdit ? qvtr("输入名称新建第一个选项") : qvtr("还没有选项"));
    auto *message = textLabel(text, 12, ThemeColors::Role::textTertiary, m_list);
    message->setObjectName(QStringLiteral("message"));
    message->setFixedHeight(kRow);
    message->setContentsMargins(8, 0, 8, 0);
    m_listLayout->addWidget(message);
  }
  if (m_current && q.isEmpty()) {
    auto *clear = new PickerRow(qvtr("清除"), m_list);
    clear->setObjectName(QStringLiteral("clear"));
    clear->row()->addWidget(textLabel(qvtr("清除"), 13, ThemeColors::Role::textSecondary, clear));
    clear->row()->addStretch(1);
    connect(clear, &QAbstractButton::clicked, this, [this] {
      if (m_onPick) m_onPick(std::nullopt);
    });
    m_listLayout->addWidget(clear);
  }
}

void SelectPicker::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) {
    if (m_onPick) m_onPick(m_current);
    return;
  }
  QWidget::keyPressEvent(event);
}

void SelectPicker::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  QTimer::singleShot(0, m_search, [search = m_search] { search->setBecomeFirstResponder(true); });
}

void SelectPicker::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ThemeColors::color(ThemeColors::Role::border, 0.9), 1));
  p.setBrush(ThemeColors::surface());
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  const QRectF field(m_search->geometry());
  p.setPen(Qt::NoPen);
  p.setBrush(ThemeColors::fillSubtle());
  p.drawRoundedRect(field, 7, 7);
  if (auto *line = findChild<QWidget *>(QStringLiteral("divider"))) p.fillRect(line->geometry(), ThemeColors::border());
}
