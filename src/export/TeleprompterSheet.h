#pragma once

#include "script/ScriptPage.h"

#include <QWidget>
#include <functional>
#include <optional>

class AlertRequest;

class KitLabel;
class QPlainTextEdit;
class RollingNumber;
class KitButton;
class SettingsToggle;

// "导出提词纯文本": the plain text of a script document or of the voiceover, a switch that removes
// bracketed cues, export to .txt or Word, and copy. The preview, the copy and the files always
// follow the switch's current state.
class TeleprompterSheet final : public QWidget {
  Q_OBJECT
public:
  TeleprompterSheet(ScriptTeleprompterPayload payload, bool stripCues = false, QWidget *parent = nullptr);

  std::function<void()> onClose;

  QString plainText() const;
  QString payloadID() const;
  bool stripsCues() const { return m_strip; }
  void setStripsCues(bool on);
  void copy();
  bool isCopied() const { return m_copied; }
  // Saves through the save dialog; a failure is shown in the alert "导出失败" until it is closed.
  void exportFile(bool asWord);
  std::optional<QString> errorMessage() const { return m_error; }
  // The character count as shown ("123 字"), and its rolling digits.
  QString countText() const;
  const RollingNumber *countNumber() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  class CountLabel;
  void refresh();

  ScriptTeleprompterPayload m_payload;
  bool m_strip;
  bool m_copied = false;
  int m_copyTick = 0;
  std::optional<QString> m_error;
  QPlainTextEdit *m_preview;
  QWidget *m_empty;
  CountLabel *m_count;
  AlertRequest *m_alert;
  SettingsToggle *m_toggle;
  QWidget *m_toggleRow;
  KitButton *m_txt;
  KitButton *m_word;
  KitButton *m_copy;
};
