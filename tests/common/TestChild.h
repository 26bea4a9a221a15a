#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Helper processes of a test (a display server, a bus, a probe): started with a pipe from their
// output, ended with the test.
namespace TestChild {

struct Child {
  pid_t pid = -1;
  int out = -1;  // its stdout
  int in = -1;   // its stdin, when asked for
  QByteArray buffer;
};

// Starts `argv` (the first is the program); its stderr goes nowhere. A test that dies takes it along.
Child spawn(const QStringList &argv, bool withInput);
// The next line the child writes; the event loop runs meanwhile when there is one. Empty after
// `timeoutMs` or when the child ends without one.
QByteArray lineFrom(Child &c, int timeoutMs);
// Ends the child and waits for it.
void stop(Child &c);
// Whether the child still runs.
bool running(const Child &c);
// The full path of a program on PATH; empty when there is none.
QString tool(const char *name);

}  // namespace TestChild
