#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class AuthText;
class QLabel;
class QPushButton;

// The card that confirms a sent password-reset mail, drawn over the whole sign-in view: a dimmed
// backdrop and a 320 px card with a picture, a title, the message naming the address and "好".
// A click on the backdrop or the button calls onDismiss; removing the dialog is the owner's job.
class ResetEmailSentDialog final : public QWidget {
  Q_OBJECT
public:
  ResetEmailSentDialog(const QString &email, std::function<void()> onDismiss, QWidget *parent);

  QWidget *card() const { return m_card; }
  QWidget *okButton() const { return m_ok; }
  QString message() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void layoutCard();
  QString m_email;
  std::function<void()> m_onDismiss;
  QWidget *m_card;
  AuthText *m_message;
  QWidget *m_ok;
  qreal m_shown = 0;  // 0 → 1 on the appearance spring
  QPixmap m_cardPicture;  // drawn at scale until the card settles
};
