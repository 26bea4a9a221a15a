#pragma once

#include <QString>
#include <exception>

// Turns a failed account action into one short message in the application language.
// The text matched is the lower-cased description of the error (for backend errors the service's
// message, code and details); transport failures are decided by their kind, never their text.

QString authErrorMessage(const std::exception &error);
QString emailChangeErrorMessage(const std::exception &error);
QString phoneBindingErrorMessage(const std::exception &error);
bool isPhoneInUseError(const std::exception &error);

// The description the mappings match against, as the error reports it (not lower-cased).
QString errorDescription(const std::exception &error);
