#pragma once

#include <QColor>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextFormat>
#include <optional>
#include <vector>

class AttributedText;

// The colour extension of the markdown dialect: "[text]{red bg-yellow}". Texts store only swatch
// keys; the colour of a key is chosen for the appearance when the text is drawn.
namespace ShotTextColor {

struct Swatch {
  const char *key;
  quint32 light;  // 0xRRGGBB
  quint32 dark;
};

// The 22 swatches: seven text colours, seven light backgrounds, eight strong backgrounds.
const std::vector<Swatch> &swatches();
// Rows of the colour panel (slices of `swatches()` in table order).
std::vector<Swatch> textColorRow();
std::vector<Swatch> lightBackgroundRow();
std::vector<Swatch> strongBackgroundRow();

bool isBackgroundKey(const QString &key);

// Text-format properties with which rendered text remembers the key that gave a run its
// colour ("quorvane.textColor" and "quorvane.textBackground"); values are the key strings.
inline constexpr const char *textColorKeyName = "quorvane.textColor";
inline constexpr const char *backgroundKeyName = "quorvane.textBackground";
inline constexpr int textColorKey = QTextFormat::UserProperty + 1;
inline constexpr int backgroundKey = QTextFormat::UserProperty + 2;

// One colour edit of a selection.
struct Change {
  enum class Kind { font, background, reset };
  Kind kind = Kind::reset;
  std::optional<QString> key;  // font/background: the new key, none to remove

  static Change font(std::optional<QString> key) { return {Kind::font, std::move(key)}; }
  static Change background(std::optional<QString> key) { return {Kind::background, std::move(key)}; }
  static Change resetAll() { return {Kind::reset, std::nullopt}; }
  bool operator==(const Change &other) const {
    return kind == other.kind && (kind == Kind::reset || key == other.key);
  }
};

// The span pattern text (keys longest first) and its compiled form.
const QString &spanPattern();
const QRegularExpression &spanRegex();

// "red  bg-yellow" -> ["red", "bg-yellow"].
QStringList splitKeyList(QStringView keys);

// Colour of a swatch key in the current appearance (or the one asked for); none when unknown.
std::optional<QColor> colorForKey(const QString &key);
std::optional<QColor> colorForKey(const QString &key, bool dark);
// The fixed light colour of a key, for exports.
std::optional<QColor> lightColorForKey(const QString &key);

// Nearest swatch key of an outside colour 0xRRGGBB; none when the colour should not be kept.
std::optional<QString> nearestKey(quint32 rgb, bool isBackground);

struct Keys {
  std::optional<QString> font;
  std::optional<QString> background;
  bool operator==(const Keys &) const = default;
};

// Colours of the first span whose whole range contains the selection.
Keys currentKeys(const QString &text, qsizetype location, qsizetype length);

// Key list of a span after a change: at most two keys, the text colour first.
QStringList keysAfterChange(const QStringList &tokens, const Change &change);

// "[text]{k1 k2}"; text unchanged without keys; empty for empty text.
QString spanText(const QString &text, const QStringList &keys);

struct Result {
  QString text;
  qsizetype location = 0;
  qsizetype length = 0;
};

// Applies a change to the selection of a markdown text; none when nothing changes.
std::optional<Result> apply(const Change &change, const QString &text, qsizetype location,
                            qsizetype length);
std::optional<Result> applyToLine(const QString &line, qsizetype start, qsizetype end,
                                  const Change &change);

// A copy of rendered text in which every run with a colour key also carries the key's fixed
// light colour.
AttributedText resolvingKeys(const AttributedText &text);

}  // namespace ShotTextColor
