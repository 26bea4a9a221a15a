#include "table/HeaderRenameField.h"

#include "table/ShotTableStyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

using namespace ShotTableStyle;

namespace {
constexpr int kMaxCharacters = 20;

// Length in characters as the user sees them.
qsizetype cutAfterGraphemes(const QString &text, int count) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (int n = 0; n < count; ++n)
    if (finder.toNextBoundary() < 0) return -1;
  const qsizetype end = finder.position();
  return end < text.size() ? end : -1;
}
}  // namespace

HeaderRenameField::HeaderRenameField(const QString &text, const QString &placeholder, bool dark, QWidget *parent)
    : QLineEdit(text, parent) {
  setPlaceholderText(placeholder);
  setAccessibleName(placeholder);
  setFont(ShotTableStyle::font(TableFont::heading));
  setFrame(false);
  setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;border-radius:5px;padding:0 4px;}")
                    .arg(color(Color::surface, dark).name(), color(Color::textPrimary, dark).name(), color(Color::border, dark).name()));
  connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
    const qsizetype cut = cutAfterGraphemes(t, kMaxCharacters);
    if (cut >= 0) setText(t.left(cut));
  });
  qApp->installEventFilter(this);
}

HeaderRenameField::~HeaderRenameField() { qApp->removeEventFilter(this); }

void HeaderRenameField::cancel() {
  m_cancelled = true;
  finish();
}

void HeaderRenameField::finish() {
  if (m_finished) return;
  m_finished = true;
  qApp->removeEventFilter(this);
  const QString value = text();
  hide();
  if (!m_cancelled && onCommit) onCommit(value);
  if (onFinish) onFinish();
  deleteLater();
}

void HeaderRenameField::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) return cancel();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab) return finish();
  QLineEdit::keyPressEvent(event);
}

void HeaderRenameField::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) finish();
}

bool HeaderRenameField::eventFilter(QObject *watched, QEvent *event) {
  if (!m_finished && event->type() == QEvent::MouseButtonPress) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!rect().contains(mapFromGlobal(mouse->globalPosition().toPoint()))) finish();
  }
  return QLineEdit::eventFilter(watched, event);
}
