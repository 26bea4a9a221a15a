#pragma once

#include <QWidget>

// A titled group of the settings window: the optional title (15 px semibold) above the content.
// Draws no card of its own.
class SettingsGroup final : public QWidget {
  Q_OBJECT
public:
  SettingsGroup(const QString &title, QWidget *content, QWidget *parent = nullptr);
};
