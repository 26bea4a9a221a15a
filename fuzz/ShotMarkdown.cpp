// Text as the markdown of shot texts: lines read as blocks, spans read and rendered.
#include "FuzzTarget.h"

#include "richtext/ShotMarkdown.h"

#include <QStringDecoder>

namespace {

// Every span lies inside its parent and after the one before it.
void checkNodes(const std::vector<ShotMarkdown::InlineNode> &nodes, qsizetype from, qsizetype to) {
  qsizetype at = from;
  for (const ShotMarkdown::InlineNode &node : nodes) {
    fuzz::require(node.start >= at && node.start <= node.contentStart && node.contentStart <= node.contentEnd &&
                      node.contentEnd <= node.end && node.end <= to,
                  "inline spans nest in order");
    checkNodes(node.children, node.contentStart, node.contentEnd);
    at = node.end;
  }
}

}  // namespace

QV_FUZZ_TARGET(input) {
  QStringDecoder utf8(QStringConverter::Utf8);
  const QString text = utf8.decode(input.left(4096));
  for (QStringView line : QStringView(text).split(u'\n')) {
    const ShotMarkdown::Block block = ShotMarkdown::parseBlock(line);
    fuzz::require(block.markerEnd >= 0 && block.markerEnd <= line.size(), "a block's marker lies in its line");
  }
  checkNodes(ShotMarkdown::readInline(text), 0, text.size());
  ShotMarkdown::containsMarkup(text);
  ShotMarkdown::attributedString(text);
}
