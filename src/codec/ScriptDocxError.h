#pragma once

#include <exception>

// The one error of the script codec: ZIP container, XML tree, Word writer and reader, file
// formats. The description is English; callers choose the texts a user sees.
class ScriptDocxError : public std::exception {
public:
  enum class Kind { invalidArchive, invalidDocument, tooLarge, unsupportedFormat };

  explicit ScriptDocxError(Kind kind) : kind_(kind) {}

  Kind kind() const { return kind_; }
  const char *what() const noexcept override;

  bool operator==(const ScriptDocxError &other) const { return kind_ == other.kind_; }

private:
  Kind kind_;
};
