/*
 * Fixes a label's font and text role; the rest is KitLabel's.
 */
#include "ui/MacFieldLabel.h"

#include "ui/Fonts.h"
#include "ui/Tokens.h"

MacFieldLabel::MacFieldLabel(const QString &text, QWidget *parent)
    : KitLabel(text, qvFont(Tokens::Type::secondary), MacTheme::Role::textSecondary, parent) {}
