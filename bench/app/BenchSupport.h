#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <unistd.h>
#include <utility>
#include <vector>

// A login keyring with an empty password, stored in plain form and made the default, under
// `dir` (a data home's "keyrings"): gnome-keyring opens it with no prompt.
inline bool writeLoginKeyring(const QString &dir) {
  if (!QDir().mkpath(dir)) return false;
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const std::pair<const char *, QByteArray> files[] = {
      {"login.keyring", "[keyring]\ndisplay-name=login\nctime=0\nmtime=0\nlock-on-idle=false\nlock-after=false\n"},
      {"default", "login"}};
  for (const auto &[name, text] : files) {
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return true;
}

// Runs this program again under `wrapper` (its arguments after it); answers 77 (skipped) when the
// wrapper cannot be run.
inline int reexec(std::vector<const char *> wrapper, int argc, char **argv) {
  std::vector<char *> args;
  for (const char *w : wrapper) args.push_back(const_cast<char *>(w));
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp(args[0], args.data());
  std::fprintf(stderr, "needs %s\n", args[0]);
  return 77;
}
