#pragma once

#include <QWidget>

class SettingsButton;

// A monospaced, selectable text with a copy button ("复制", then "已复制").
class ApiCodeBox final : public QWidget {
  Q_OBJECT
public:
  ApiCodeBox(const QString &code, const QString &copyLabel, QWidget *parent = nullptr);
  QString code() const { return m_code; }
  SettingsButton *copyButton() const { return m_copy; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_code;
  SettingsButton *m_copy;
};
