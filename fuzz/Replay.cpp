// Feeds a fuzz target the files it is given, and the files of the folders it is given in name
// order, one input at a time: the seeds and the reproducers of faults once found.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

void feed(const QString &path, int &count) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    std::exit(2);
  }
  // A copy of its own, so reading past the end is caught as under the fuzzer.
  const QByteArray bytes = file.readAll();
  std::fprintf(stderr, "%s\n", qPrintable(path));
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
  ++count;
}

}  // namespace

int main(int argc, char **argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  int count = 0;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(""), 0);
  for (int i = 1; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    if (QFileInfo(path).isDir()) {
      for (const QString &name : QDir(path).entryList(QDir::Files, QDir::Name))
        feed(path + QLatin1Char('/') + name, count);
    } else if (QFileInfo::exists(path)) {
      feed(path, count);
    }
  }
  std::printf("%d inputs replayed\n", count);
  return 0;
}
