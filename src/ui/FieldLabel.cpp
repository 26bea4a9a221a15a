/*
 * A KitLabel with its font and colour role fixed at construction.
 */
#include "ui/FieldLabel.h"

#include "ui/Fonts.h"
#include "ui/Tokens.h"

FieldLabel::FieldLabel(const QString &text, QWidget *parent)
    : KitLabel(text, qvFont(Tokens::Type::secondary), ThemeColors::Role::textSecondary, parent) {}
