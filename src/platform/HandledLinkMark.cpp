#include "platform/HandledLinkMark.h"

#include "platform/Preferences.h"

#include <QCryptographicHash>

namespace HandledLinkMark {

QString digest(const QString &link) {
  return QString::fromLatin1(QCryptographicHash::hash(link.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex());
}

void remember(Preferences &defaults, const QString &link) { defaults.setValue(kKey, digest(link)); }

bool isHandled(const Preferences &defaults, const QString &link) {
  return defaults.stringValue(kKey).value_or(QString()) == digest(link);
}

}  // namespace HandledLinkMark

void rememberHandledInviteLink(const QString &link) { HandledLinkMark::remember(Preferences::standard(), link); }
