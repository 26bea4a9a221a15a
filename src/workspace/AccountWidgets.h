#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

// The account's pieces at the foot of the sidebar and in its menu.

// The round avatar: the image filling the circle, else the name's first character upper-cased
// ("?" for no name) on the team-avatar disc; a 1.5 px border over it.
void paintAccountAvatar(class QPainter &p, const QRectF &circle, const QImage &avatar, const QString &name);
QString avatarInitial(const QString &name);

// The account button: avatar, displayed name and a chevron; a click opens the account menu.
class MotionValue;

class AccountButton final : public QAbstractButton {
  Q_OBJECT
public:
  explicit AccountButton(QWidget *parent = nullptr);
  void setAccount(const QString &name, const QImage &avatar);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QImage m_avatar;
};

// One row of the account menu: symbol, title, optional trailing text (faint: smaller and at 75 %)
// and chevron; hover highlight; destructive red; disabled rows are dimmed to 40 % and inert.
class AccountMenuRow final : public QAbstractButton {
  Q_OBJECT
public:
  struct Content {
    QString title;
    QString icon;
    std::optional<QString> trailing;
    bool trailingFaint = false;
    bool showChevron = false;
    bool destructive = false;
  };
  explicit AccountMenuRow(Content content, QWidget *parent = nullptr);

  void setContent(Content content);
  const Content &content() const { return m_content; }
  bool isHighlighted() const { return m_hover && isEnabled(); }
  static QColor destructiveRed();
  QSize sizeHint() const override;
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }

protected:
  void paintEvent(QPaintEvent *event) override;
  bool event(QEvent *event) override;

private:
  Content m_content;
  bool m_hover = false;
};

// The light / dark / system switch: three icon segments in a capsule, a knob sliding under the
// selected one. Reads and writes the stored value through the two functions; an unknown stored
// value selects no segment.
class AppearanceSwitch final : public QWidget {
  Q_OBJECT
public:
  struct Option {
    QString value;
    QString symbol;
    const char *labelKey;
  };
  static const QList<Option> &options();

  AppearanceSwitch(std::function<QString()> read, std::function<void(const QString &)> write,
                   QWidget *parent = nullptr);

  // Re-reads the stored value (the knob slides to it).
  void sync();
  void retranslate();
  int selectedIndex() const { return m_selected; }
  QAbstractButton *segment(int index) const { return m_segments.value(index); }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  std::function<QString()> m_read;
  std::function<void(const QString &)> m_write;
  QList<QAbstractButton *> m_segments;
  int m_selected = -1;
  qreal m_knobX = -1;
  MotionValue *m_slide;
};
