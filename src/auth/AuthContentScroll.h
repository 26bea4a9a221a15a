#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// The page frame of the account screens shown before the workspace: the brand panel (400 px,
// the run's artwork, tagline, headline and credit line) beside a scrolling column that holds the
// screen's content at most 340 px wide, centred while it fits and 32 px below the top otherwise.
class AuthContentScroll final : public QWidget {
  Q_OBJECT
public:
  // Takes ownership of `content`.
  explicit AuthContentScroll(QWidget *content, QWidget *parent = nullptr);

  QWidget *content() const { return m_content; }
  QScrollArea *scrollArea() const { return m_scroll; }
  QWidget *brandPanel() const { return m_brand; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QWidget *m_content;
  QWidget *m_brand;
  QScrollArea *m_scroll;
};
