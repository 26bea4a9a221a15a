#include "AccessibilityAudit.h"

#include "Pictures.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QMetaEnum>
#include <QPointer>
#include <QWidget>

#include <QDir>
#include <QImage>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace AccessibilityAudit {

namespace {

bool actsOnRole(QAccessible::Role role) {
  switch (role) {
  case QAccessible::Button:
  case QAccessible::ButtonDropDown:
  case QAccessible::ButtonMenu:
  case QAccessible::ButtonDropGrid:
  case QAccessible::CheckBox:
  case QAccessible::RadioButton:
  case QAccessible::ComboBox:
  case QAccessible::EditableText:
  case QAccessible::SpinBox:
  case QAccessible::Slider:
  case QAccessible::Dial:
  case QAccessible::Link:
  case QAccessible::PageTab:
  case QAccessible::MenuItem:
  case QAccessible::ListItem:
  case QAccessible::Cell:
  case QAccessible::HotkeyField: return true;
  default: return false;
  }
}

// Roles of things that hold controls rather than being one; they may take focus to catch keys.
bool containerRole(QAccessible::Role role) {
  switch (role) {
  case QAccessible::Window:
  case QAccessible::Dialog:
  case QAccessible::AlertMessage:
  case QAccessible::Pane:
  case QAccessible::Grouping:
  case QAccessible::PopupMenu:
  case QAccessible::MenuBar:
  case QAccessible::ToolBar:
  case QAccessible::List:
  case QAccessible::Table:
  case QAccessible::Tree:
  case QAccessible::PageTabList: return true;
  default: return false;
  }
}

bool hasActivation(QAccessibleInterface *iface) {
  QAccessibleActionInterface *actions = iface->actionInterface();
  if (!actions) return false;
  const QStringList names = actions->actionNames();
  return names.contains(QAccessibleActionInterface::pressAction()) ||
         names.contains(QAccessibleActionInterface::toggleAction()) ||
         names.contains(QAccessibleActionInterface::showMenuAction());
}

bool isControl(QWidget *w, QAccessibleInterface *iface) {
  const QAccessible::Role role = iface->role();
  if (actsOnRole(role) || hasActivation(iface)) return true;
  if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor) return true;
  if (w->focusPolicy() == Qt::NoFocus || w->focusProxy()) return false;
  // Scroll panes take focus only to scroll with the keyboard.
  if (qobject_cast<QAbstractScrollArea *>(w)) return false;
  return !containerRole(role);
}

QString roleName(QAccessible::Role role) {
  const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
  const char *key = roles.valueToKey(role);
  return key ? QString::fromLatin1(key) : QString::number(int(role));
}

QString step(const QWidget *w) {
  QString s = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) s += QLatin1Char('#') + w->objectName();
  return s;
}

QString pathOf(const QWidget *w, const QWidget *root) {
  QStringList steps;
  for (const QWidget *at = w; at; at = at->parentWidget()) {
    steps.prepend(step(at));
    if (at == root) break;
  }
  return steps.join(QLatin1String(" > "));
}

void check(const QString &where, QAccessibleInterface *iface, QStringList &out) {
  const QAccessible::Role role = iface->role();
  const QString label = QStringLiteral("%1 [%2]").arg(where, roleName(role));
  if (iface->text(QAccessible::Name).trimmed().isEmpty()) out << label + QStringLiteral(": no name");
  if (role == QAccessible::Client || role == QAccessible::NoRole) out << label + QStringLiteral(": no role");
}

// A table is read by rows and columns: every cell needs a name and a named column heading.
// Only the first rows are read (a long table repeats itself).
void checkTable(const QString &where, QAccessibleInterface *iface, QStringList &out) {
  if (iface->role() != QAccessible::Table) return;
  QAccessibleTableInterface *table = iface->tableInterface();
  if (!table) {
    out << where + QStringLiteral(" [Table]: no rows or cells");
    return;
  }
  if (iface->childCount() > 0 && (table->rowCount() == 0 || table->columnCount() == 0))
    out << where + QStringLiteral(" [Table]: no rows or cells");
  const int rows = std::min(table->rowCount(), 20);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < table->columnCount(); ++c) {
      const QString at = QStringLiteral("%1 > cell %2,%3").arg(where).arg(r).arg(c);
      QAccessibleInterface *cell = table->cellAt(r, c);
      if (!cell) {
        out << at + QStringLiteral(": missing");
        continue;
      }
      check(at, cell, out);
      QAccessibleTableCellInterface *place = cell->tableCellInterface();
      if (!place || place->rowIndex() != r || place->columnIndex() != c) {
        out << at + QStringLiteral(": not placed in the table");
        continue;
      }
      const QList<QAccessibleInterface *> headings = place->columnHeaderCells();
      if (headings.isEmpty() || headings.first()->text(QAccessible::Name).trimmed().isEmpty())
        out << at + QStringLiteral(": no column heading");
    }
  }
}

void walk(QWidget *w, QWidget *root, QStringList &out) {
  if (!w->isVisibleTo(root) && w != root) return;
  if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w)) {
    if (isControl(w, iface)) check(pathOf(w, root), iface, out);
    checkTable(pathOf(w, root), iface, out);
    // Painted parts: accessible children that are no widgets of their own.
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface *part = iface->child(i);
      if (!part || part->object() || part->state().invisible) continue;
      if (actsOnRole(part->role()) || hasActivation(part))
        check(QStringLiteral("%1 > part %2").arg(pathOf(w, root)).arg(i), part, out);
    }
  }
  for (QObject *child : w->children())
    if (auto *cw = qobject_cast<QWidget *>(child); cw && !cw->isWindow()) walk(cw, root, out);
}

}  // namespace

QStringList findings(QWidget *root) {
  QStringList out;
  if (root) walk(root, root, out);
  return out;
}

namespace {

void collectTabStops(QWidget *w, QWidget *root, QList<QWidget *> &out) {
  if (!w->isVisibleTo(root) && w != root) return;
  if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() && !w->isWindow()) out << w;
  for (QObject *child : w->children())
    if (auto *cw = qobject_cast<QWidget *>(child); cw && !cw->isWindow()) collectTabStops(cw, root, out);
}

}  // namespace

QStringList tabStopFindings(QWidget *root) {
  QStringList out;
  if (!root) return out;
  QList<QWidget *> stops;
  collectTabStops(root, root, stops);
  for (QWidget *w : std::as_const(stops)) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) continue;
    const QAccessible::Role role = iface->role();
    const QString label = QStringLiteral("%1 [%2]").arg(pathOf(w, root), roleName(role));
    const bool named = !iface->text(QAccessible::Name).trimmed().isEmpty();
    // A text area scrolls too, but it is a control (EditableText), not a container.
    const bool container = !actsOnRole(role) && (containerRole(role) || qobject_cast<QAbstractScrollArea *>(w));
    if ((role == QAccessible::Client || role == QAccessible::NoRole) && !container) out << label + QStringLiteral(": no role");
    if (!named) out << label + (container ? QStringLiteral(": unnamed container") : QStringLiteral(": no name"));
  }
  return out;
}

QStringList report(const QString &name) {
  QStringList out;
  // The focus-ring check moves the focus; the test goes on with its active window and focus as they were.
  const QPointer<QWidget> active = QApplication::activeWindow();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  QList<QPointer<QWidget>> windows;
  for (QWidget *window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowType() != Qt::ToolTip) windows << window;
  for (const QPointer<QWidget> &window : std::as_const(windows)) {
    if (!window || !window->isVisible()) continue;
    for (const QString &f : findings(window) + tabStopFindings(window) + focusRingFindings(window))
      if (!out.contains(f)) out << f;
  }
  if (active && QApplication::activeWindow() != active) {
    active->activateWindow();
    QApplication::setActiveWindow(active);
  }
  if (focus && !focus->hasFocus()) focus->setFocus(Qt::OtherFocusReason);
  QDir().mkpath(Pictures::folder());
  QFile file(QStringLiteral("%1/%2.a11y.txt").arg(Pictures::folder(), name));
  if (out.isEmpty()) {
    file.remove();
    return out;
  }
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  std::fprintf(stderr, "accessibility audit of %s:\n  %s\n", qPrintable(name), qPrintable(out.join(QStringLiteral("\n  "))));
  // Strict unless QV_AUDIT_STRICT=0 asks only for the written report.
  if (qEnvironmentVariable("QV_AUDIT_STRICT", QStringLiteral("1")) != QLatin1String("0")) ADD_FAILURE() << "accessibility audit of " << name.toStdString() << ":\n" << out.join(QLatin1Char('\n')).toStdString();
  return out;
}

QStringList focusRingFindings(QWidget *root) {
  QStringList out;
  if (!root) return out;
  QList<QWidget *> stops;
  collectTabStops(root, root, stops);
  if (stops.isEmpty()) return out;
  QWidget *window = root->window();
  if (QApplication::activeWindow() != window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
  }
  const QPointer<QWidget> before = QApplication::focusWidget();
  // Moving the focus may delete controls further on the list (a popup closing on focus out).
  QList<QPointer<QWidget>> guarded;
  for (QWidget *w : std::as_const(stops)) guarded << w;
  for (const QPointer<QWidget> &w : std::as_const(guarded)) {
    if (!w || !w->isVisible()) continue;
    // Text inputs show the focus by their caret.
    if (w->testAttribute(Qt::WA_InputMethodEnabled)) continue;
    // A view that draws its own ring must look different once the keys reach it.
    const bool own = w->property("qvOwnFocusRing").toBool();
    if (w->hasFocus()) w->clearFocus();  // the ring follows the focus arriving
    const QImage unfocused = own ? w->grab().toImage() : QImage();
    w->setFocus(Qt::TabFocusReason);
    if (!w || !w->hasFocus()) continue;
    if (own) {
      if (w->grab().toImage() != unfocused) continue;
    } else {
      const auto *ring = w->findChild<QWidget *>(QStringLiteral("qvFocusRing"), Qt::FindDirectChildrenOnly);
      if (ring && ring->isVisible() && ring->geometry() == w->rect() && !w->rect().isEmpty()) continue;
    }
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    out << QStringLiteral("%1 [%2]: no focus ring").arg(pathOf(w, root), iface ? roleName(iface->role()) : QString());
  }
  if (before) {
    before->setFocus(Qt::OtherFocusReason);
  } else if (QWidget *now = QApplication::focusWidget(); now && now->window() == window) {
    now->clearFocus();
  }
  return out;
}

}  // namespace AccessibilityAudit
