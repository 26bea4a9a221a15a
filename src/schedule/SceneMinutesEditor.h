#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class GhostButton;
class KitLabel;

// The popover content that plans a scene's minutes: a 15-minute stepper (15…6000), twelve presets,
// the estimate from the shot count and, with a value, "清除". Every choice runs onSet at once and
// the editor stays open; "清除" runs onClear.
class SceneMinutesEditor final : public QWidget {
  Q_OBJECT
public:
  static const QList<qint64> &presets();
  static constexpr qint64 kStep = 15;
  static constexpr qint64 kLowest = 15;
  static constexpr qint64 kHighest = 6000;
  // The stepper's results: minus never below 15, plus never above 6000 (none counts as 0).
  static qint64 minus(qint64 saved);
  static qint64 plus(std::optional<qint64> saved);

  SceneMinutesEditor(std::optional<qint64> value, qint64 shotCount, QWidget *parent = nullptr);
  void setValue(std::optional<qint64> value);
  std::optional<qint64> value() const { return m_value; }

  std::function<void(std::optional<qint64>)> onSet;
  std::function<void()> onClear;

  GhostButton *minusButton() const { return m_minus; }
  GhostButton *plusButton() const { return m_plus; }
  GhostButton *estimateButton() const { return m_estimate; }
  GhostButton *clearButton() const { return m_clear; }
  const QList<GhostButton *> &presetButtons() const { return m_presets; }
  QString valueText() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void refresh();
  std::optional<qint64> m_value;
  qint64 m_shotCount;
  GhostButton *m_minus;
  GhostButton *m_plus;
  KitLabel *m_valueLabel;
  QList<GhostButton *> m_presets;
  GhostButton *m_estimate;
  GhostButton *m_clear;
};
