#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// A reference image inside a ShotInput: a stored path or image bytes not stored yet.
struct DraftRefImage {
  QUuid id = QUuid::createUuid();
  std::optional<QString> path;
  std::optional<QByteArray> pendingData;
  bool operator==(const DraftRefImage &) const = default;
};

// The editable values of one new shot as imports and the new-project sheet collect them; the shot
// operations turn it into a Shot.
struct ShotInput {
  QUuid id = QUuid::createUuid();
  QString shotNumber;
  QString size;
  QString movement;
  QString focalLength;
  QString shootingTime;
  QString shootingScene;
  QString content;
  QString dialogue;
  QString note;
  QString takeNote;
  QStringList tags;
  QString durationText;
  std::optional<QMap<QString, QString>> customFields;
  QList<DraftRefImage> refImages;

  // Seconds of a typed duration: "90", "90s", "1.5秒", "1:30", "01:02:03" (pieces unbounded and
  // fractional). Nothing for blank, malformed, negative or non-finite text.
  static std::optional<double> parseDuration(const QString &text);
};
