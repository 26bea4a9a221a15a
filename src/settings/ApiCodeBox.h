#pragma once

#include <QWidget>

class SettingsButton;

// A monospaced, selectable text with a copy button: the copy label with "doc.on.doc", then for
// 1.6 s after each copy "已复制" with a check mark (a later copy does not postpone the return).
class ApiCodeBox final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kConfirmMs = 1600;

  ApiCodeBox(const QString &code, const QString &copyLabel, QWidget *parent = nullptr);
  QString code() const { return m_code; }
  SettingsButton *copyButton() const { return m_copy; }
  bool isCopied() const { return m_copied; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void setCopied(bool copied);

  QString m_code;
  QString m_copyLabel;
  SettingsButton *m_copy;
  bool m_copied = false;
};
