#pragma once

#include <QString>
#include <optional>

class Preferences;

// The build's release channel ("QVReleaseChannel", "QVBetaNumber": build settings, overridable by
// environment variables of the same names) and the user's opt-in to beta updates.
struct ReleaseChannel {
  std::optional<QString> channel;     // "QVReleaseChannel"
  std::optional<QString> betaNumber;  // "QVBetaNumber"

  // The values of this build.
  static ReleaseChannel current();

  bool isBetaBuild() const;
  // The beta's number as stored (untrimmed); none on a release build or when blank.
  std::optional<QString> beta() const;
  // "<version>", or "<version> 测试版" with " <number>" unless the number is exactly "1".
  QString versionLabelWithBeta(const QString &version) const;
  // The stored "qv.updates.receiveBeta", else whether this is a beta build.
  bool receiveBetaPreference(const Preferences &defaults) const;
};
