#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "export/RenderKit.h"

// Inline markup of values printed on board cards: "**"/"__" bold, colour spans and line breaks;
// every other tag is removed, everything else prints as typed.
namespace BoardRichText {

struct Run {
  QString text;
  bool bold = false;
  std::optional<quint32> colorHex;
  bool operator==(const Run &) const = default;
};

std::vector<Run> parse(const QString &value);
std::optional<quint32> parseColor(const QString &word);
// Styled runs for drawing: regular or bold font, the run's colour or the default one.
std::vector<render::Run> styledRuns(const QString &value, const render::FontSpec &regular,
                                    const render::FontSpec &bold, const QColor &defaultColor);

}  // namespace BoardRichText
