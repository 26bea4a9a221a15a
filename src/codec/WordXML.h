#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A small read-only element tree of one WordprocessingML part. Elements of the main namespace
// (transitional or strict) keep their local name; every other element has an empty name but
// stays in the tree so its descendants are reachable. Only the text of "t" elements is kept.
class WordXML {
public:
  QString name;
  QHash<QString, QString> attributes;  // prefixed attributes under their qualified name
  std::vector<std::unique_ptr<WordXML>> nodes;
  QString text;

  // At most 96 levels of nesting and 150,000 elements.
  static constexpr int maxOpenAncestors = 95;
  static constexpr qint64 maxElements = 150'000;

  // Throws ScriptDocxError(invalidDocument) on any failure: undecodable bytes, a document type
  // declaration, malformed XML, no element, or a limit passed.
  static std::unique_ptr<WordXML> parse(const QByteArray &bytes);

  QList<const WordXML *> children(const QString &named) const;
  const WordXML *firstChild(const QString &named) const;
  // The outermost elements with that name, in document order, searching each listed element.
  static QList<const WordXML *> descendants(const QString &named, const QList<const WordXML *> &in);
  QList<const WordXML *> childList() const;
  // Exact key first, else a prefixed key whose last piece after ":" is the name.
  std::optional<QString> attribute(const QString &key) const;
};
