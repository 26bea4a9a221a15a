#pragma once

#include <QString>
#include <stdexcept>

// A failure of the local store: it cannot be opened, its schema is not ours, or a save failed.
// `code` is the SQLite result code when one is known (0 otherwise). message() is for diagnostics;
// what the user reads is userText(), in plain words of the interface language.
class StoreError : public std::runtime_error {
public:
  // What went wrong, as far as the user is concerned.
  enum class Problem {
    other,         // anything else: the store cannot be written just now
    diskFull,      // no space left on the store's disk
    damaged,       // the file is not a readable database any more
    cannotWrite,   // the folder or file may not be written
    newerVersion,  // made by a newer version of the application
    foreign,       // a database of another program
  };

  StoreError(const QString &message, int code = 0)
      : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_problem(problemOf(code)) {}
  StoreError(const QString &message, int code, Problem problem)
      : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_problem(problem) {}

  QString message() const { return m_message; }
  int code() const { return m_code; }
  Problem problem() const { return m_problem; }
  QString userText() const { return userText(m_problem); }

  // The problem a SQLite result code stands for.
  static Problem problemOf(int code);
  // One sentence for the user: what happened; never SQLite's text or a path.
  static QString userText(Problem problem);
  // userText() of a StoreError, the text of any other error.
  static QString userTextOf(const std::exception &error);

private:
  QString m_message;
  int m_code;
  Problem m_problem;
};
