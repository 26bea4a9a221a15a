#include "schedule/SceneMinutesEditor.h"

#include "platform/Tr.h"
#include "schedule/ScenePlanSync.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 300;
constexpr int kInset = 10;

ButtonLabel stepLabel(const char *symbol) {
  ButtonLabel l;
  l.symbol = QString::fromLatin1(symbol);
  l.symbolPt = 12;
  l.fixedWidth = 28;
  l.height = 26;
  l.color = ThemeColors::Role::textPrimary;
  return l;
}

ButtonLabel wideLabel(const QString &text, ThemeColors::Role role) {
  ButtonLabel l;
  l.text = text;
  l.font = qvFont(12.5);
  l.color = role;
  l.paddingH = 6;
  l.height = 26;
  l.leading = true;
  return l;
}

}  // namespace

const QList<qint64> &SceneMinutesEditor::presets() {
  static const QList<qint64> list{15, 30, 45, 60, 90, 120, 180, 240, 300, 360, 480, 600};
  return list;
}

qint64 SceneMinutesEditor::minus(qint64 saved) { return std::max(saved - kStep, kLowest); }

qint64 SceneMinutesEditor::plus(std::optional<qint64> saved) { return std::min(saved.value_or(0) + kStep, kHighest); }

SceneMinutesEditor::SceneMinutesEditor(std::optional<qint64> value, qint64 shotCount, QWidget *parent)
    : QWidget(parent), m_value(value), m_shotCount(shotCount) {
  setFixedWidth(kWidth);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(kInset, kInset, kInset, kInset);
  column->setSpacing(8);

  auto *title = new KitLabel(qvtr("预计拍摄用时"), qvFont(11, QFont::Medium, 0.6), ThemeColors::Role::textTertiary, this);
  column->addWidget(title);

  auto *stepper = new QHBoxLayout;
  stepper->setSpacing(8);
  m_minus = new GhostButton(stepLabel("minus"), false, false, this);
  m_minus->setAccessibleName(qvtr("减少 15 分钟"));
  m_plus = new GhostButton(stepLabel("plus"), false, false, this);
  m_plus->setAccessibleName(qvtr("增加 15 分钟"));
  m_valueLabel = new KitLabel(QString(), qvFont(15, QFont::DemiBold), ThemeColors::Role::textPrimary, this);
  m_valueLabel->setAlignment(Qt::AlignCenter);
  stepper->addWidget(m_minus);
  stepper->addWidget(m_valueLabel, 1);
  stepper->addWidget(m_plus);
  column->addLayout(stepper);
  connect(m_minus, &QAbstractButton::clicked, this, [this] {
    if (m_value && onSet) onSet(minus(*m_value));
  });
  connect(m_plus, &QAbstractButton::clicked, this, [this] {
    if (onSet) onSet(plus(m_value));
  });

  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(4);
  for (qsizetype i = 0; i < presets().size(); ++i) {
    const qint64 preset = presets().at(i);
    ButtonLabel l = wideLabel(ScenePlanSync::shortMinutesText(preset), ThemeColors::Role::textSecondary);
    l.font = qvFont(12, QFont::Medium);
    l.leading = false;
    auto *button = new GhostButton(l, false, false, this);
    button->setMinimumWidth(10);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setAccessibleName(ScenePlanSync::minutesText(preset));
    connect(button, &QAbstractButton::clicked, this, [this, preset] {
      if (onSet) onSet(preset);
    });
    grid->addWidget(button, int(i / 4), int(i % 4));
    m_presets.append(button);
  }
  for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
  column->addLayout(grid);
  column->addSpacing(1);  // the hairline is painted here

  const qint64 estimate = ScenePlanSync::estimatedMinutes(m_shotCount);
  m_estimate = new GhostButton(
      wideLabel(qvtr("按镜头数估算（每镜 10 分钟，约 %@）", ScenePlanSync::minutesText(estimate)), ThemeColors::Role::textSecondary),
      false, false, this);
  m_estimate->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(m_estimate, &QAbstractButton::clicked, this, [this, estimate] {
    if (onSet) onSet(estimate);
  });
  column->addWidget(m_estimate);
  m_clear = new GhostButton(wideLabel(qvtr("清除"), ThemeColors::Role::textTertiary), false, false, this);
  m_clear->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(m_clear, &QAbstractButton::clicked, this, [this] {
    if (onClear) onClear();
  });
  column->addWidget(m_clear);
  refresh();
}

void SceneMinutesEditor::setValue(std::optional<qint64> value) {
  m_value = value;
  refresh();
}

QString SceneMinutesEditor::valueText() const {
  return m_value ? ScenePlanSync::minutesText(*m_value) : QStringLiteral("—");
}

void SceneMinutesEditor::refresh() {
  m_valueLabel->setText(valueText());
  m_minus->setEnabled(m_value && *m_value > kLowest);
  for (qsizetype i = 0; i < m_presets.size(); ++i) {
    const bool active = m_value && *m_value == presets().at(i);
    m_presets[i]->setActive(active);
    ButtonLabel l = m_presets[i]->label();
    l.color = active ? ThemeColors::Role::accent : ThemeColors::Role::textSecondary;
    m_presets[i]->setLabel(l);
  }
  m_clear->setVisible(m_value.has_value());
  adjustSize();
}

void SceneMinutesEditor::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
  const int y = m_estimate->geometry().top() - 5;
  p.fillRect(QRect(kInset, y, width() - 2 * kInset, 1), ThemeColors::color(ThemeColors::Role::border, 0.6));
}
