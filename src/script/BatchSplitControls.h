#pragma once

#include "codec/ScriptBatchSplit.h"

#include <QAbstractButton>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

// A duration in whole seconds ("2s", "1m 05s"; no hour unit), halves rounded away from zero.
QString formatDraftDuration(double seconds);
// Plain text as a label's rich text with `spacing` px between its lines.
QString spacedLines(const QString &text, int spacing);

// The batch split sheet's 15 px check square; the surrounding row or button toggles it.
class BatchSplitCheckbox final : public QWidget {
  Q_OBJECT
public:
  explicit BatchSplitCheckbox(bool on = false, QWidget *parent = nullptr);
  bool isOn() const { return m_on; }
  void setOn(bool on);
  QSize sizeHint() const override { return {15, 15}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool m_on;
};

// The segmented control of the split modes (paragraph, sentence, scene headings).
class BatchSplitModePicker final : public QWidget {
  Q_OBJECT
public:
  struct Option {
    ScriptSplitMode mode;
    QString title;  // untranslated key
    QString help;   // untranslated key
  };
  explicit BatchSplitModePicker(ScriptSplitMode selection, QWidget *parent = nullptr);
  static const QList<Option> &options();
  ScriptSplitMode selection() const { return m_selection; }
  void setSelection(ScriptSplitMode mode);  // quietly
  // Runs after a click changed the selection.
  std::function<void(ScriptSplitMode)> onChanged;
  QSize sizeHint() const override;
  QRect segmentRect(int index) const;
  void choose(int index);

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  bool event(QEvent *event) override;

private:
  static int indexOf(ScriptSplitMode mode);
  QList<int> segmentWidths() const;
  ScriptSplitMode m_selection;
};

// The "合并上镜" button of a preview row, shown while the row is hovered or holds the keys.
class BatchSplitMergeButton final : public QAbstractButton {
  Q_OBJECT
public:
  explicit BatchSplitMergeButton(QWidget *parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
};

// One draft of the preview: check square, the shot number it would get ("–" when excluded), the
// scene chip, the dialogue, the duration chip and, while hovered or focused, the merge button
// (the next Tab stop after the row). A click on the row toggles the draft.
class BatchSplitRow final : public QWidget {
  Q_OBJECT
public:
  BatchSplitRow(const ScriptShotDraft &draft, const std::optional<QString> &number, bool showsDuration, bool canMerge,
                std::function<void()> onToggle, std::function<void()> onMerge, bool forceHover = false,
                QWidget *parent = nullptr);
  ~BatchSplitRow() override;
  const ScriptShotDraft &draft() const { return m_draft; }
  bool isHovered() const { return m_hover || m_forceHover; }
  BatchSplitMergeButton *mergeButton() const { return m_merge; }
  QLabel *numberLabel() const { return m_number; }
  QLabel *durationChip() const { return m_duration; }
  // What a click on the row does.
  void toggle();
  // Shows the draft included or not and the number it would get, in place: the check square eases
  // over 0.12 s and the row's opacity (1, or 0.42 when left out) over 0.14 s.
  void setIncluded(bool included, const std::optional<QString> &number);

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void setHover(bool hover);
  void showMerge();
  ScriptShotDraft m_draft;
  bool m_canMerge;
  bool m_forceHover;
  bool m_hover = false;
  std::function<void()> m_onToggle;
  std::function<void()> m_onMerge;
  BatchSplitCheckbox *m_check = nullptr;
  QLabel *m_number = nullptr;
  QLabel *m_duration = nullptr;
  BatchSplitMergeButton *m_merge = nullptr;
  QMetaObject::Connection m_focusWatch;
};

// The plain-text editor of the pasted script: 13 px system font, line spacing 5, no smart
// substitutions, no focus ring, never focused by itself. The owner keeps the text: user edits go
// to onTextChanged at once; setBoundText() replaces the text only when it differs (so typing
// keeps the caret, selection and undo history).
class BatchSplitSourceEditor final : public QTextEdit {
  Q_OBJECT
public:
  explicit BatchSplitSourceEditor(QWidget *parent = nullptr);
  void setBoundText(const QString &text);
  void setEditable(bool editable);
  std::function<void(const QString &)> onTextChanged;

private:
  void applyLook();
  bool m_applying = false;
};
