/*
 * Builds palette inputs from fixed in-memory data. The command, project and shot callbacks return
 * the same rows on every call, while the thumbnail callback logs its request and answers later
 * through a timer. A test can then set or replace single callbacks before it constructs a palette
 * from the struct.
 */
#pragma once

#include "palette/CommandPalette.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace palettetest {

// Three commands, two recent projects and two shots (one with markup and a picture); thumbnails
// arrive red on the next event-loop turn and every request is logged in `asked`.
inline CommandPalette::Inputs sampleInputs(QStringList &asked) {
  using CommandPaletteLogic::Command;
  using CommandPaletteLogic::Group;
  // Callbacks not set here, such as hasProject, close and runCommand, are left to the test that
  // needs them.
  CommandPalette::Inputs in;
  in.commands = [] {
    return QVector<Command>{{QStringLiteral("newShot"), Group::project, QStringLiteral("新建镜头"), {QStringLiteral("new shot")}, false,
                             QStringLiteral("plus"), QStringLiteral("⇧Ctrl N")},
                            {QStringLiteral("settings"), Group::global, QStringLiteral("打开设置"), {QStringLiteral("shezhi")}, false,
                             QStringLiteral("gearshape")},
                            {QStringLiteral("newProject"), Group::global, QStringLiteral("新建项目"), {}, false,
                             QStringLiteral("plus.rectangle.on.folder")}};
  };
  in.projects = [] {
    return QVector<CommandPalette::Item>{{QStringLiteral("p1"), QStringLiteral("夏日短片"), QStringLiteral("ACME"),
                                          {QStringLiteral("夏日短片"), QStringLiteral("ACME")}},
                                         {QStringLiteral("p2"), QStringLiteral("新建筑纪录片"), QString(), {QStringLiteral("新建筑纪录片")}}};
  };
  in.shots = [] {
    QVector<CommandPalette::Item> shots;
    shots.append({QStringLiteral("s1"), QStringLiteral("**特写** 新建筑外立面"), QStringLiteral("夏日短片 · 镜 1"),
                  {QStringLiteral("**特写** 新建筑外立面")}, ShotStatus::shot, QStringLiteral("refs/s1.jpg")});
    // The empty title exercises the fallback label. The row still matches a search for 新建 through
    // its search text, and its empty path means there is no picture to request.
    shots.append({QStringLiteral("s2"), QString(), QStringLiteral("夏日短片 · 镜 2"), {QStringLiteral("新建 空镜")},
                  ShotStatus::reshoot, QString()});
    return shots;
  };
  // Holds `asked` by reference, so the caller's list must outlive every use of these inputs.
  in.thumbnail = [&asked](const QString &id, const QString &path, std::function<void(const QImage &)> done) {
    // One entry is id, space, path, for example "s1 refs/s1.jpg".
    asked.append(id + u' ' + path);
    QImage red(96, 54, QImage::Format_RGB32);
    red.fill(QColor(230, 30, 30));
    // Captures by value because the locals are gone when the timer fires. Nothing arrives until
    // the event loop runs.
    QTimer::singleShot(0, [red, done] { done(red); });
  };
  return in;
}

}  // namespace palettetest
