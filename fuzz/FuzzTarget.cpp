#include "FuzzTarget.h"

#ifdef QV_FUZZ_GUI
#include <QApplication>
using FuzzApplication = QApplication;
#else
#include <QCoreApplication>
using FuzzApplication = QCoreApplication;
#endif

namespace fuzz {

QList<QByteArray> parts(const QByteArray &input, int count) {
  QList<QByteArray> out;
  qsizetype from = 0;
  for (int i = 0; i + 1 < count; ++i) {
    const qsizetype nul = input.indexOf('\0', from);
    if (nul < 0) break;
    out.append(input.mid(from, nul - from));
    from = nul + 1;
  }
  out.append(input.mid(from));
  while (out.size() < count) out.append(QByteArray());
  return out;
}

}  // namespace fuzz

// One application object for the process: image plugins, the theme, fonts and timers expect it.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static FuzzApplication app(*argc, *argv);
  return 0;
}
