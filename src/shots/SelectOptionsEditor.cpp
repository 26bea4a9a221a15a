#include "shots/SelectOptionsEditor.h"

#include "platform/Tr.h"
#include "shots/SelectOptionColor.h"
#include "shots/TableArrangement.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/PopoverController.h"
#include "ui/SheetHeader.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/ThemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBoundaryFinder>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// A round colour control: the option's colour, or a ring around the current swatch of a palette.
class ColorDot final : public QAbstractButton {
public:
  ColorDot(const QString &key, qreal diameter, bool ring, QWidget *parent)
      : QAbstractButton(parent), m_key(key), m_diameter(diameter), m_ring(ring) {
    setFixedSize(ring || diameter > 12 ? 22 : 20, ring || diameter > 12 ? 22 : 20);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    if (m_ring) {
      p.setPen(QPen(ThemeColors::textPrimary(), 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(c, m_diameter / 2 + 2, m_diameter / 2 + 2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(selectOptionColor(m_key));
    p.drawEllipse(c, m_diameter / 2, m_diameter / 2);
  }

private:
  QString m_key;
  qreal m_diameter;
  bool m_ring;
};

}  // namespace

QString SelectOptionsEditor::colorName(const QString &key) {
  if (key == QLatin1String("red")) return qvtr("红");
  if (key == QLatin1String("orange")) return qvtr("橙");
  if (key == QLatin1String("yellow")) return qvtr("黄");
  if (key == QLatin1String("green")) return qvtr("绿");
  if (key == QLatin1String("blue")) return qvtr("蓝");
  if (key == QLatin1String("purple")) return qvtr("紫");
  if (key == QLatin1String("pink")) return qvtr("粉");
  return qvtr("灰");
}

SelectOptionsEditor::Options SelectOptionsEditor::withNewOption(Options options) {
  static const QStringList cycle{QStringLiteral("red"),  QStringLiteral("orange"), QStringLiteral("yellow"),
                                 QStringLiteral("green"), QStringLiteral("blue"),  QStringLiteral("purple"),
                                 QStringLiteral("pink")};
  const QString color = cycle[options.size() % cycle.size()];
  options.append({QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(), QString(), color});
  return options;
}

SelectOptionsEditor::Options SelectOptionsEditor::cleaned(const Options &options) {
  Options out;
  for (auto option : options) {
    option.name = trimmedColumnName(option.name);
    if (!option.name.isEmpty()) out.append(option);
  }
  return out;
}

SelectOptionsEditor::Options SelectOptionsEditor::moved(Options options, int from, int to) {
  if (from < 0 || from >= options.size()) return options;
  const auto option = options.takeAt(from);
  const int target = std::clamp(from < to ? to - 1 : to, 0, int(options.size()));
  options.insert(target, option);
  return options;
}

SelectOptionsEditor::SelectOptionsEditor(const ProjectCustomColumn &column, std::function<void(const Options &)> onSave,
                                         std::function<void()> onCancel, QWidget *parent)
    : QWidget(parent), m_options(column.options.value_or(Options{})), m_onSave(std::move(onSave)),
      m_onCancel(std::move(onCancel)) {
  setObjectName(QStringLiteral("selectOptionsEditor"));
  setFixedWidth(360);
  auto *column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  column_->addWidget(new SheetHeader(qvtr("编辑选项"), column.name, [this] {
    if (m_onCancel) m_onCancel();
  }, nullptr, this));
  auto *scroll = new QScrollArea(this);
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the options
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFixedHeight(300);
  scroll->setWidgetResizable(true);
  m_rows = new QWidget(scroll);
  m_rowsLayout = new QVBoxLayout(m_rows);
  m_rowsLayout->setContentsMargins(16, 6, 16, 6);
  m_rowsLayout->setSpacing(0);
  scroll->setWidget(m_rows);
  scroll->viewport()->setAutoFillBackground(false);
  m_rows->setAutoFillBackground(false);
  column_->addWidget(scroll);

  auto *footer = new QWidget(this);
  auto *row = new QHBoxLayout(footer);
  row->setContentsMargins(16, 12, 16, 12);
  ButtonLabel addLabel;
  addLabel.symbol = QStringLiteral("plus");
  addLabel.text = qvtr("添加选项");
  addLabel.font = qvFont(13, QFont::Medium);
  auto *add = new GhostButton(addLabel, false, false, footer);
  add->setObjectName(QStringLiteral("addOption"));
  add->setAccessibleName(addLabel.text);
  connect(add, &QAbstractButton::clicked, this, [this] { addOption(); });
  m_add = add;
  row->addWidget(add);
  row->addStretch(1);
  ButtonLabel cancelLabel;
  cancelLabel.text = qvtr("取消");
  cancelLabel.font = qvFont(13, QFont::Medium);
  auto *cancel = new GhostButton(cancelLabel, false, false, footer);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setAccessibleName(cancelLabel.text);
  cancel->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(cancel, &QAbstractButton::clicked, this, [this] {
    if (m_onCancel) m_onCancel();
  });
  row->addWidget(cancel);
  auto *saveButton = new DialogPrimaryButton(qvtr("保存"), false, footer);
  saveButton->setObjectName(QStringLiteral("save"));
  saveButton->setAccessibleName(qvtr("保存"));
  connect(saveButton, &QAbstractButton::clicked, this, [this] { save(); });
  row->addWidget(saveButton);
  column_->addWidget(footer);
  rebuildRows();
}

void SelectOptionsEditor::addOption() {
  if (m_options.size() >= kMaxOptions) return;
  m_options = withNewOption(m_options);
  rebuildRows();
  // The new row's name takes what is typed next, scrolled into sight.
  const QString id = m_options.last().id;
  QWidget *row = m_rows->findChild<QWidget *>(QStringLiteral("option:") + id, Qt::FindDirectChildrenOnly);
  if (auto *name = row ? row->findChild<TextField *>() : nullptr) {
    name->setFocus(Qt::OtherFocusReason);
    QPointer<TextField> field(name);
    QTimer::singleShot(0, this, [this, field] {
      if (!field) return;
      field->setFocus(Qt::OtherFocusReason);
      if (auto *scroll = qobject_cast<QScrollArea *>(m_rows->parentWidget() ? m_rows->parentWidget()->parentWidget() : nullptr))
        scroll->ensureWidgetVisible(field);
    });
  }
}

void SelectOptionsEditor::removeOption(const QString &id) {
  m_options.removeIf([&](const ProjectCustomColumn::Option &o) { return o.id == id; });
  QTimer::singleShot(0, this, [this] { rebuildRows(); });
}

void SelectOptionsEditor::renameOption(const QString &id, const QString &name) {
  for (auto &o : m_options)
    if (o.id == id) o.name = name;
  // Names longer than 20 characters are cut at once; white space stays until saving.
  for (auto &o : m_options) {
    if (o.id != id) continue;
    QString cut = o.name;
    int count = 0;
    qsizetype at = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, cut);
    while (count < 20 && finder.toNextBoundary() >= 0) {
      at = finder.position();
      ++count;
    }
    if (count == 20 && at < cut.size()) o.name = cut.left(at);
  }
}

void SelectOptionsEditor::recolorOption(const QString &id, const QString &color) {
  for (auto &o : m_options)
    if (o.id == id) o.color = color;
  QTimer::singleShot(0, this, [this] { rebuildRows(); });
}

void SelectOptionsEditor::moveOption(int from, int to) {
  m_options = moved(m_options, from, to);
  QTimer::singleShot(0, this, [this] { rebuildRows(); });
}

void SelectOptionsEditor::save() {
  if (m_onSave) m_onSave(cleaned(m_options));
}

void SelectOptionsEditor::rebuildRows() {
  const auto old = m_rows->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget *w : old) {
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
  }
  while (m_rowsLayout->count() > 0) delete m_rowsLayout->takeAt(0);
  for (int i = 0; i < m_options.size(); ++i) {
    const auto option = m_options[i];
    auto *row = new QWidget(m_rows);
    row->setObjectName(QStringLiteral("option:") + option.id);
    row->setProperty("optionIndex", i);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 3, 0, 3);
    h->setSpacing(10);
    auto *handle = new QLabel(row);
    handle->setObjectName(QStringLiteral("handle"));
    handle->setPixmap(Symbols::pixmap(QStringLiteral("line.3.horizontal"), 11,
                                      ThemeColors::color(ThemeColors::Role::textTertiary, 0.7), devicePixelRatioF()));
    handle->setCursor(Qt::OpenHandCursor);
    handle->installEventFilter(this);
    h->addWidget(handle);
    auto *dot = new ColorDot(option.color, 12, false, row);
    dot->setToolTip(qvtr("颜色"));
    dot->setAccessibleName(qvtr("颜色"));
    QPointer<SelectOptionsEditor> self(this);
    const QString id = option.id;
    connect(dot, &QAbstractButton::clicked, this, [self, dot, id, current = option.color] {
      if (!self) return;
      auto *popover = new PopoverController(dot);
      auto *swatches = new QWidget;
      auto *line = new QHBoxLayout(swatches);
      line->setContentsMargins(10, 10, 10, 10);
      line->setSpacing(8);
      for (const QString &key : selectOptionPalette()) {
        auto *swatch = new ColorDot(key, 16, key == current, swatches);
        swatch->setToolTip(colorName(key));
        swatch->setAccessibleName(colorName(key));
        connect(swatch, &QAbstractButton::clicked, self, [self, popover, id, key] {
          popover->close(true, false);
          if (self) self->recolorOption(id, key);
        });
        line->addWidget(swatch);
      }
      popover->present(dot->window(), PopoverController::Edge::bottom, PopoverController::Alignment::center, swatches,
                       {}, QRect(dot->mapToGlobal(QPoint(0, 0)), dot->size()));
    });
    h->addWidget(dot);
    TextField::Config config;
    config.placeholder = qvtr("选项名称");
    config.size = 13;
    auto *name = new TextField(config, row);
    name->setBoundText(option.name);
    name->onTextChanged = [self, id, name](const QString &text) {
      if (!self) return;
      self->renameOption(id, text);
      for (const auto &o : self->m_options)
        if (o.id == id && o.name != text) name->setText(o.name);
    };
    h->addWidget(name, 1);
    ButtonLabel removeLabel;
    removeLabel.symbol = QStringLiteral("xmark");
    removeLabel.symbolPt = 10;
    removeLabel.fixedWidth = 20;
    removeLabel.height = 20;
    removeLabel.paddingH = 0;
    removeLabel.color = ThemeColors::Role::textTertiary;
    auto *remove = new GhostButton(removeLabel, false, false, row);
    remove->setObjectName(QStringLiteral("remove"));
    remove->setToolTip(qvtr("删除选项（用到它的格子会变成空）"));
    remove->setAccessibleName(qvtr("删除选项（用到它的格子会变成空）"));
    connect(remove, &QAbstractButton::clicked, this, [self, id] {
      if (self) self->removeOption(id);
    });
    h->addWidget(remove);
    m_rowsLayout->addWidget(row);
  }
  m_rowsLayout->addStretch(1);
  m_add->setEnabled(m_options.size() < kMaxOptions);
}

bool SelectOptionsEditor::eventFilter(QObject *watched, QEvent *event) {
  auto *handle = qobject_cast<QWidget *>(watched);
  if (!handle || handle->objectName() != QLatin1String("handle")) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    m_dragFrom = handle->parentWidget()->property("optionIndex").toInt();
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && m_dragFrom >= 0) {
    const QPoint at = m_rows->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    int gap = int(m_options.size());
    for (QWidget *row : m_rows->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!row->geometry().contains(at)) continue;
      const int index = row->property("optionIndex").toInt();
      gap = at.y() - row->y() > row->height() / 2 ? index + 1 : index;
    }
    const int from = m_dragFrom;
    m_dragFrom = -1;
    moveOption(from, gap);
    return true;
  }
  return false;
}

void SelectOptionsEditor::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
}
