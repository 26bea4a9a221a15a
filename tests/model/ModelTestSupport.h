#pragma once

#include "model/Project.h"
#include "model/Shot.h"

#include <QHash>
#include <memory>

// Small builders shared by the model tests.
namespace ModelTestSupport {

inline std::unique_ptr<Project> makeProject(const QString &name = QStringLiteral("广告片")) {
  return std::make_unique<Project>(name, ProjectType::ad, ProjectOrientation::landscape, QString(), std::nullopt,
                                   QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC));
}

inline std::unique_ptr<Shot> makeShot(qint64 order, const std::optional<QString> &scene = std::nullopt,
                                      const QStringList &tags = {}) {
  return std::make_unique<Shot>(order, QStringLiteral("%1").arg(order, 2, 10, QLatin1Char('0')), QString(),
                                QString(), std::nullopt, std::nullopt, scene, QStringLiteral("内容"), std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt, tags, ShotStatus::pending, std::nullopt,
                                QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC), false);
}

// A lookup that translates the given keys and falls back to the key.
inline TextLookup table(const QHash<QString, QString> &entries) {
  return [entries](const QString &key) { return entries.value(key, key); };
}

inline TextLookup identity() {
  return [](const QString &key) { return key; };
}

}  // namespace ModelTestSupport
