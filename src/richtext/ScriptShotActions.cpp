/*
 * Builds the row of two buttons that passes selected script text to the host's callbacks. Wording,
 * tooltip and enabled state are read from the actions once, while the row is built, so a change of
 * shot needs a new row. A click then runs a copy of the callback with the text captured at that
 * time.
 */
#include "richtext/ScriptShotActions.h"

#include "platform/Tr.h"
#include "richtext/RichTextViewStyle.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"

#include <QHBoxLayout>
#include <QWidget>

QString ScriptShotActions::fillTitle() const {
  return shotNumber ? qvtr("填入镜 %@ 台词", *shotNumber) : qvtr("填入台词");
}

QString ScriptShotActions::fillTooltip() const {
  return fill ? qvtr("填入台词") : qvtr("先在分镜表选择镜头");
}

QWidget *ScriptShotActions::makeActionRow(const ScriptShotActions &actions, const QString &selection,
                                             QWidget *parent) {
  const auto &st = RichTextViewStyle::actionRow();
  auto *row = new QWidget(parent);
  row->setObjectName(QStringLiteral("shotActions"));
  row->setFixedSize(st.width, st.height);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(st.paddingH, 0, st.paddingH, 0);
  layout->setSpacing(st.spacing);
  // This stretch and the one after the buttons share the spare width, which centres the pair.
  layout->addStretch(1);

  auto makeButton = [&](const QString &symbol, const QString &title, const QString &tip, const char *name) {
    ButtonLabel label;
    label.symbol = RichTextViewStyle::symbolIfKnown(symbol);
    label.symbolPt = st.symbolPt;
    label.text = title;
    label.font = qvFont(st.titlePt, QFont::Medium);
    label.color = ThemeColors::Role::textSecondary;
    label.paddingH = st.buttonPaddingH;
    label.height = st.buttonHeight;
    label.spacing = st.labelSpacing;
    auto *button = new GhostButton(label, false, false, row);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);  // the text view keeps the keyboard and its selection
    HoverTip::attach(button, tip);
    layout->addWidget(button);
    return button;
  };

  auto *split = makeButton(QStringLiteral("plus.rectangle.on.rectangle"), qvtr("拆为新镜头"), qvtr("拆为新镜头"), "split");
  // The connection holds copies of the callback and the text, so `actions` may go out of scope
  // after the call. With `row` as context, the connection ends when the row is destroyed.
  QObject::connect(split, &QAbstractButton::clicked, row, [fn = actions.split, selection] {
    if (fn) fn(selection);
  });
  auto *fill = makeButton(QStringLiteral("text.badge.plus"), actions.fillTitle(), actions.fillTooltip(), "fill");
  fill->setEnabled(actions.canFill());
  QObject::connect(fill, &QAbstractButton::clicked, row, [fn = actions.fill, selection] {
    if (fn) fn(selection);
  });
  layout->addStretch(1);
  return row;
}
