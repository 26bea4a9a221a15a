#include "script/ScriptViewKit.h"

#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/Theme.h"

#include <QLabel>

namespace ScriptViewKit {
namespace {

constexpr const char *kRoleProperty = "qvScriptRole";
constexpr const char *kOpacityProperty = "qvScriptOpacity";

void applyRole(QWidget *widget) {
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return;
  QColor c = ThemeColors::color(ThemeColors::Role(role.toInt()));
  c.setAlphaF(c.alphaF() * widget->property(kOpacityProperty).toReal());
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  widget->setPalette(p);
}

}  // namespace

QLabel *label(const QString &text, qreal pt, QFont::Weight weight, ThemeColors::Role role, QWidget *parent,
              qreal opacity) {
  auto *l = new QLabel(text, parent);
  l->setFont(qvFont(pt, weight));
  setRole(l, role, opacity);
  return l;
}

void setRole(QWidget *widget, ThemeColors::Role role, qreal opacity) {
  widget->setProperty(kRoleProperty, int(role));
  widget->setProperty(kOpacityProperty, opacity);
  applyRole(widget);
}

void retint(QWidget *root) {
  applyRole(root);
  for (QWidget *child : root->findChildren<QWidget *>()) applyRole(child);
}

void followTheme(QWidget *root) {
  QObject::connect(&Theme::instance(), &Theme::changed, root, [root] {
    retint(root);
    root->update();
  });
}

GhostButton *iconButton(const QString &symbol, const QString &help, int width, int height, qreal symbolPt,
                        QWidget *parent) {
  ButtonLabel content;
  content.symbol = symbol;
  content.symbolPt = symbolPt;
  content.color = ThemeColors::Role::textSecondary;
  content.fixedWidth = width;
  content.height = height;
  content.paddingH = 0;
  auto *b = new GhostButton(content, false, false, parent);
  b->setToolTip(help);
  b->setAccessibleName(help);
  return b;
}

}  // namespace ScriptViewKit
