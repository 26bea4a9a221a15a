#pragma once

#include <QObject>

// Process-wide signal that asks script editors to commit what is being typed (see
// endScriptEditing()).
class ScriptEditingHub final : public QObject {
  Q_OBJECT
public:
  static ScriptEditingHub &shared();
signals:
  void endEditing();
};
