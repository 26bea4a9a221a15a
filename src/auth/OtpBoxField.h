#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class MotionValue;
class QLineEdit;

// A one-time code typed into a row of boxes. An invisible single-line input holds the focus and the
// text, so typing, deleting and pasting behave as in any line edit; the boxes draw that text. Every
// change of the code (typed or set by the owner) keeps only its numeric characters, cut to
// boxCount, writes the cleaned text back when it differs, and calls onFilled when exactly
// boxCount characters remain. For assistive technology the input is named after the box the next
// digit goes to ("第 n 位，共 6 位"); its owner may describe it.
class OtpBoxField final : public QWidget {
  Q_OBJECT
public:
  explicit OtpBoxField(int boxCount = 6, QWidget *parent = nullptr);

  QString code() const;
  // The owner's change; handled exactly like a typed one (once the field has appeared).
  void setCode(const QString &code);
  int boxCount() const { return m_boxCount; }

  // Called during the handling of a change that leaves exactly boxCount characters.
  std::function<void()> onFilled;

  bool isFieldFocused() const;
  // The box the next character goes to, or -1 (unfocused or full).
  int activeBox() const;
  QLineEdit *input() const { return m_input; }
  // Where box `i` stands: its scale, its character's appearance (0 to 1), and the caret's opacity.
  const MotionValue *boxScale(int i) const { return m_scale.at(size_t(i)); }
  const MotionValue *characterAppearance(int i) const { return m_appear.at(size_t(i)); }
  const MotionValue *caret() const { return m_caret; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  void codeChanged(const QString &code);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void handleChange(const QString &text);
  void updateAccessibleName();
  QStringList characters() const;
  // Sends each box's scale and character towards where the code and the focus put them.
  void retarget();

  int m_boxCount;
  QLineEdit *m_input;
  bool m_appeared = false;
  std::vector<MotionValue *> m_scale;   // 1.0, or 1.05 for the active box
  std::vector<MotionValue *> m_appear;  // 0 for an empty box, 1 for a filled one
  MotionValue *m_caret;                 // the caret's opacity, fading to and fro
};
