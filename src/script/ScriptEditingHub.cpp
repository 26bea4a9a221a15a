#include "script/ScriptEditingHub.h"

ScriptEditingHub &ScriptEditingHub::shared() {
  static ScriptEditingHub hub;
  return hub;
}
