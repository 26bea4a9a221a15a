#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares. A target defines QV_FUZZ_TARGET's body over one input; built
// with libFuzzer it is fuzzed, otherwise the replay driver (Replay.cpp) feeds it the seeds and
// reproducers. A property that does not hold ends the process as a sanitizer finding would.
#define QV_FUZZ_TARGET(input)                                                   \
  static void qvFuzzOne(const QByteArray &input);                               \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {     \
    qvFuzzOne(QByteArray::fromRawData(reinterpret_cast<const char *>(data),     \
                                      static_cast<qsizetype>(size)));           \
    return 0;                                                                   \
  }                                                                             \
  static void qvFuzzOne(const QByteArray &input)

namespace fuzz {

// Ends the run when `holds` is false, naming the property and the values that broke it.
inline void require(bool holds, const char *property, const QString &detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n%s\n", property, detail.toUtf8().constData());
  std::abort();
}

// Splits an input into a few parts at NUL bytes (the last part takes the rest), so one input can
// carry several values; missing parts are empty.
QList<QByteArray> parts(const QByteArray &input, int count);

}  // namespace fuzz
