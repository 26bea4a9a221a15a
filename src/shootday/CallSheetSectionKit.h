#pragma once

#include "model/ShootDay.h"
#include "platform/Tr.h"
#include "shootday/CallSheetWidgets.h"
#include "ui/ContextMenuController.h"
#include "ui/MenuEntry.h"
#include "ui/TextField.h"

#include <QBoxLayout>
#include <QContextMenuEvent>

// Small pieces shared by the call sheet's section files (internal to shootday/).
namespace CallSheetSectionKit {

using namespace CallSheetUi;

inline Card *sectionCard() { return new Card; }

inline QString sceneTitle(const QString &key) { return key == ShootDay::noSceneKey() ? qvtr("未填写场景") : key; }

inline QWidget *hbox(const QList<QWidget *> &items, int spacing, const QMargins &margins = {}) {
  auto *w = new QWidget;
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(margins);
  h->setSpacing(spacing);
  for (QWidget *item : items) {
    if (item == nullptr)
      h->addStretch(1);
    else
      h->addWidget(item);
  }
  return w;
}

inline TextField *field(const QString &placeholder, qreal size, QFont::Weight weight, const QString &text,
                 ThemeColors::Role color = ThemeColors::Role::textPrimary) {
  auto *f = new TextField({placeholder, size, weight, color});
  f->setText(text);
  f->setCursorPosition(0);
  return f;
}

// Right-click menus of rows.
class MenuRow final : public QWidget {
public:
  std::function<QList<MenuEntry>()> entries;

protected:
  void contextMenuEvent(QContextMenuEvent *event) override {
    const QList<MenuEntry> list = entries ? entries() : QList<MenuEntry>();
    if (list.isEmpty()) return;
    auto *menu = new ContextMenuController(this);
    menu->presentAtPoint(list, event->globalPos(), window());
  }
};

inline QString minutesText(qint64 m) {
  if (m >= -59 && m <= 59) return qvtr("%lld 分钟", m);
  const qint64 h = m / 60, r = m % 60;
  if (r == 0) return qvtr("%lld 小时", h);
  return qvtr("%lld 小时 %lld 分", h, r);
}

}  // namespace CallSheetSectionKit
