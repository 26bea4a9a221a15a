#include "codec/WordXML.h"

#include "codec/ScriptDocxError.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <deque>

namespace {

const QString &transitionalNamespace() {
  static const QString ns = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
  return ns;
}

const QString &strictNamespace() {
  static const QString ns = QStringLiteral("http://purl.oclc.org/ooxml/wordprocessingml/main");
  return ns;
}

bool decodesAs(QStringConverter::Encoding encoding, const QByteArray &bytes, QString &out) {
  QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
  out = decoder.decode(bytes);
  return !decoder.hasError();
}

[[noreturn]] void invalidXml() { throw ScriptDocxError(ScriptDocxError::Kind::invalidDocument); }

}  // namespace

std::unique_ptr<WordXML> WordXML::parse(const QByteArray &bytes) {
  QString decoded;
  if (!decodesAs(QStringConverter::Utf8, bytes, decoded) && !decodesAs(QStringConverter::Utf16, bytes, decoded))
    invalidXml();
  if (decoded.contains(QLatin1String("<!DOCTYPE"))) invalidXml();

  QXmlStreamReader reader(bytes);
  reader.setNamespaceProcessing(true);
  std::unique_ptr<WordXML> root;
  std::vector<WordXML *> stack;
  qint64 count = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD:
      case QXmlStreamReader::EntityReference:
        invalidXml();
      case QXmlStreamReader::StartElement: {
        ++count;
        if (qsizetype(stack.size()) > maxOpenAncestors || count > maxElements) invalidXml();
        auto element = std::make_unique<WordXML>();
        const QStringView ns = reader.namespaceUri();
        if (ns == transitionalNamespace() || ns == strictNamespace()) element->name = reader.name().toString();
        for (const QXmlStreamAttribute &a : reader.attributes())
          element->attributes.insert(a.qualifiedName().toString(), a.value().toString());
        WordXML *raw = element.get();
        if (stack.empty())
          root = std::move(element);
        else
          stack.back()->nodes.push_back(std::move(element));
        stack.push_back(raw);
        break;
      }
      case QXmlStreamReader::Characters:
        if (!stack.empty() && stack.back()->name == QLatin1String("t")) stack.back()->text += reader.text();
        break;
      case QXmlStreamReader::EndElement:
        if (!stack.empty()) stack.pop_back();
        break;
      default:
        break;
    }
  }
  if (reader.hasError() || !root) invalidXml();
  return root;
}

QList<const WordXML *> WordXML::children(const QString &named) const {
  QList<const WordXML *> out;
  for (const auto &node : nodes)
    if (node->name == named) out.append(node.get());
  return out;
}

const WordXML *WordXML::firstChild(const QString &named) const {
  for (const auto &node : nodes)
    if (node->name == named) return node.get();
  return nullptr;
}

QList<const WordXML *> WordXML::childList() const {
  QList<const WordXML *> out;
  out.reserve(qsizetype(nodes.size()));
  for (const auto &node : nodes) out.append(node.get());
  return out;
}

QList<const WordXML *> WordXML::descendants(const QString &named, const QList<const WordXML *> &in) {
  QList<const WordXML *> out;
  // Iterative walk in document order (the tree may be 96 levels deep).
  std::vector<std::pair<const QList<const WordXML *> *, qsizetype>> frames;
  std::deque<QList<const WordXML *>> lists;  // stable addresses while frames point into it
  lists.push_back(in);
  frames.emplace_back(&lists.back(), 0);
  while (!frames.empty()) {
    auto &[list, index] = frames.back();
    if (index >= list->size()) {
      frames.pop_back();
      lists.pop_back();
      continue;
    }
    const WordXML *element = list->at(index++);
    if (element->name == named) {
      out.append(element);
    } else if (!element->nodes.empty()) {
      lists.push_back(element->childList());
      frames.emplace_back(&lists.back(), 0);
    }
  }
  return out;
}

std::optional<QString> WordXML::attribute(const QString &key) const {
  if (auto it = attributes.constFind(key); it != attributes.constEnd()) return it.value();
  for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
    const QStringList pieces = it.key().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!pieces.isEmpty() && pieces.last() == key) return it.value();
  }
  return std::nullopt;
}
