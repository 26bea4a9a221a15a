#pragma once

#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) {
  *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}

// An in-memory store and builders for projects and shots.
namespace LibraryTestSupport {

inline QDateTime at(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(1700000000 + seconds, Qt::UTC); }

struct Store {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &context() { return store->mainContext(); }

  Project *project(const QString &name = QStringLiteral("广告片"), const std::optional<QString> &owner = std::nullopt) {
    auto p = std::make_unique<Project>(name, ProjectType::ad, ProjectOrientation::landscape, QString(), std::nullopt,
                                       at(0));
    p->setOwnerID(owner);
    return context().insert(std::move(p));
  }

  Shot *shot(Project *project, qint64 order, ShotStatus status = ShotStatus::pending,
             const QStringList &images = {}, qint64 updated = 0) {
    auto s = std::make_unique<Shot>(order, QString::number(order), QString(), QString(), std::nullopt, std::nullopt,
                                    std::nullopt, QStringLiteral("内容"), std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, QStringList(), status, std::nullopt, at(updated), false);
    s->setRefImagePaths(images);
    s->setProject(project);
    return context().insert(std::move(s));
  }
};

}  // namespace LibraryTestSupport
