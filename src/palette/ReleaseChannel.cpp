#include "palette/ReleaseChannel.h"

#include "platform/Preferences.h"
#include "platform/Tr.h"


#ifndef QV_RELEASE_CHANNEL
#define QV_RELEASE_CHANNEL ""
#endif
#ifndef QV_BETA_NUMBER
#define QV_BETA_NUMBER ""
#endif

namespace {

std::optional<QString> setting(const char *name, const char *built) {
  if (qEnvironmentVariableIsSet(name)) return qEnvironmentVariable(name);
  const QString value = QString::fromUtf8(built);
  return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

}  // namespace

ReleaseChannel ReleaseChannel::current() {
  return {setting("QVReleaseChannel", QV_RELEASE_CHANNEL), setting("QVBetaNumber", QV_BETA_NUMBER)};
}

bool ReleaseChannel::isBetaBuild() const { return channel && channel->toLower() == QLatin1String("beta"); }

std::optional<QString> ReleaseChannel::beta() const {
  if (!isBetaBuild() || !betaNumber) return std::nullopt;
  for (const QChar c : *betaNumber) {
    if (c != u' ' && c != u'\t') return betaNumber;
  }
  return std::nullopt;
}

QString ReleaseChannel::versionLabelWithBeta(const QString &version) const {
  if (!isBetaBuild()) return version;
  QString label = version + QStringLiteral(" ") + qvtr("测试版");
  if (const auto number = beta(); number && *number != QLatin1String("1")) label += QStringLiteral(" ") + *number;
  return label;
}

bool ReleaseChannel::receiveBetaPreference(const Preferences &defaults) const {
  return defaults.boolValue(QStringLiteral("qv.updates.receiveBeta")).value_or(isBetaBuild());
}
