#pragma once

#include <QWidget>
#include <functional>

class KitLabel;
class QVBoxLayout;

// The header of a sheet: title (and subtitle), an optional trailing widget, the close button
// (named "关闭" for assistive technology), and a soft divider along the bottom.
class SheetHeader final : public QWidget {
  Q_OBJECT
public:
  SheetHeader(const QString &title, const QString &subtitle, std::function<void()> onClose,
                 QWidget *trailing = nullptr, QWidget *parent = nullptr);
  void setTitle(const QString &title);
  QString title() const;
  // Shown under the title; a header built without one keeps none.
  void setSubtitle(const QString &subtitle);

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  KitLabel *m_title;
  KitLabel *m_subtitle = nullptr;
  QWidget *m_close;
};

// Puts `fresh` in place of `current` in `column` (at the top when there is none yet), deleting the
// old one later, and makes `current` the new one: for sheets whose header changes with their stage.
void placeSheetHeader(QVBoxLayout *column, QWidget *&current, SheetHeader *fresh);
