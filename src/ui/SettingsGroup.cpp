/*
 * Stacks an optional title above a content widget in one column without margins; an empty title
 * leaves out its gap too, and a null content adds nothing.
 */
#include "ui/SettingsGroup.h"

#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/Tokens.h"

#include <QVBoxLayout>

SettingsGroup::SettingsGroup(const QString &title, QWidget *content, QWidget *parent) : QWidget(parent) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!title.isEmpty()) {
    column->addWidget(new KitLabel(title, qvFont(Tokens::Type::title, QFont::DemiBold), ThemeColors::Role::textPrimary));
    column->addSpacing(Tokens::Space::xs);
  }
  if (content) column->addWidget(content);
}
