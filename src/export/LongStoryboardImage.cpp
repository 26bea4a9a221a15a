/*
 * Turns a project's shots into one tall picture of stacked cards, with a header above and a footer
 * below. Shots are first copied into an Input; measure works out block heights in points, and
 * scaleFor picks the pixels per point from the total. drawSlices then paints the picture in
 * horizontal bands from top to bottom and hands each to a sink, which either pastes it into a
 * QImage or feeds it to a PNG encoder. Measuring and drawing repeat the same offsets and widths,
 * so a change to one must be made in the other.
 */
#include "export/LongStoryboardImage.h"

#include "export/BoardContent.h"

#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/ProjectType.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "export/ShotTextRuns.h"

#include <QBuffer>
#include <zlib.h>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace LongStoryboardImage {

using render::FontSpec;
using render::Weight;
using render::hex;

namespace {

const QColor kInk = hex(0x171717), kSecondary = hex(0x3D3A36), kMuted = hex(0x77716B), kStroke = hex(0xDCD8D2),
             kSurfaceAlt = hex(0xF1F4FA), kPage = hex(0xF6F5F2);

const FontSpec kName{20, Weight::semibold}, kSubtitle{13, Weight::medium}, kFooter{10, Weight::regular},
    kTitle{14, Weight::semibold}, kPill{13, Weight::medium}, kMeta{13, Weight::medium}, kBody{13, Weight::regular},
    kLabelled{13, Weight::medium}, kPlaceholder{9, Weight::regular};

// In points: space around a card's content, between the picture and text columns, above each text
// row, and between stacked pictures.
constexpr double kPad = 14, kGap = 12, kRowGap = 5, kImageGap = 6;

// The text rows of a card as runs, in order.
std::vector<std::vector<render::Run>> textRows(const Card &c) {
  // Empty parts add no row at all, so they cost no gap in cardText either.
  std::vector<std::vector<render::Run>> rows;
  if (!c.metaLine.isEmpty()) rows.push_back({{c.metaLine, kMeta, kMuted}});
  if (!c.content.isEmpty()) rows.push_back(render::markdownRuns(c.content, kBody, kInk));
  for (const auto &[label, value] : c.labelled) {
    // Label and value share one row, so they flow and wrap as a single paragraph.
    std::vector<render::Run> row{{label, kLabelled, kSecondary}};
    for (auto &r : render::markdownRuns(value, kLabelled, kSecondary)) row.push_back(r);
    rows.push_back(row);
  }
  if (!c.tags.isEmpty()) rows.push_back({{qvtr("标签：%@", c.tags), kLabelled, kSecondary}});
  return rows;
}

// What is left of a card beside its picture. A 120 point box leaves kWidth - 160 (28 padding, 120
// box, 12 gap); a narrower portrait box leaves more.
double textColumnWidth(const Input &in) { return kWidth - 2 * kPad - in.box.width() - kGap; }

// Where a card's texts go, relative to the text column's top left; measuring and drawing both
// read it, so a card is exactly as tall as what it draws.
struct CardText {
  QStringList titleLines;
  double titleWidth = 0;
  QRectF pill;
  // Height of the first row, which title and pill share.
  double titleRow = 0;
  std::vector<std::vector<render::Run>> rows;
  // One entry per element of rows, at the same index.
  std::vector<double> rowTops;
  double height = 0;
};

CardText cardText(const Card &c, double width, const render::TextMetrics &m) {
  CardText t;
  // The title wraps beside its status pill; the pill sits centred on the title's lines.
  const QString status = displayName(c.status);
  // The extra 14 and 4 are insets of 7 at each side and 2 above and below, which drawCard applies
  // when it places the text in the pill.
  const double pillWidth = m.width(status, kPill) + 14, pillHeight = m.lineHeight(kPill) + 4;
  // 8 points separate title and pill. The floor of 1 keeps the wrapping width positive when a long
  // status fills the column.
  t.titleWidth = std::max(width - pillWidth - 8, 1.0);
  t.titleLines = m.wrap(qvtr("镜头 %@", c.shotNumber), kTitle, t.titleWidth);
  double natural = 0;
  for (const QString &line : t.titleLines) natural = std::max(natural, m.width(line, kTitle));
  // Shrinks the title to its widest line so the pill follows it directly. Rounding up plus one
  // point leaves slack: a widest line of 52.3 gives a width of 54 and a pill at 62.
  t.titleWidth = std::min(t.titleWidth, std::ceil(natural) + 1);
  t.titleRow = std::max(t.titleLines.size() * m.lineHeight(kTitle), pillHeight);
  t.pill = QRectF(t.titleWidth + 8, (t.titleRow - pillHeight) / 2, pillWidth, pillHeight);
  double y = t.titleRow;
  t.rows = textRows(c);
  for (const auto &row : t.rows) {
    // The gap comes before each row, the first included. With a title row of 24 and rows of 18 and
    // 36, the tops are 29 and 52 and the height is 88.
    y += kRowGap;
    t.rowTops.push_back(y);
    y += render::runsParagraphHeight(row, width);
  }
  t.height = y;
  return t;
}

}  // namespace

// Picture box in points for an orientation, at most 120 wide and 150 high. An unrecognised value
// gets the landscape box.
QSizeF boxSize(const QString &raw) {
  const auto o = projectOrientationFromRaw(raw);
  switch (o.value_or(ProjectOrientation::landscape)) {
    case ProjectOrientation::landscape: return {120, 67.5};
    case ProjectOrientation::portrait: return {84.375, 150};
    case ProjectOrientation::square: return {120, 120};
    case ProjectOrientation::portraitFourFive: return {120, 150};
    case ProjectOrientation::portraitThreeFour: return {112.5, 150};
    case ProjectOrientation::landscapeFourThree: return {120, 90};
    case ProjectOrientation::academy: return {120, 120 / 1.85};
    case ProjectOrientation::cinema: return {120, 120 / 2.39};
  }
  return {120, 67.5};
}

std::optional<QString> durationText(const std::optional<double> &s) { return boardDurationText(s); }

// Copies what a card shows out of the shot, so that layout and drawing work from the Card alone.
Card cardOf(const Shot &shot) {
  Card c;
  c.id = shot.remoteID();
  c.shotNumber = shot.shotNumber();
  c.status = shot.status();
  QStringList parts;
  // The plain strings are wrapped so that the list has one type. Absent values are skipped and
  // spaces and tabs trimmed; a blank value adds no part, so the separator never appears twice in a
  // row for it.
  for (const auto &p : {std::optional<QString>(shot.localizedSize()), std::optional<QString>(shot.localizedMovement()),
                        shot.focalLength(), shot.localizedShootingTime(), shot.shootingScene(),
                        durationText(shot.durationSec())}) {
    if (!p) continue;
    QString t = *p;
    while (!t.isEmpty() && (t.front() == QLatin1Char(' ') || t.front() == QLatin1Char('\t'))) t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == QLatin1Char(' ') || t.back() == QLatin1Char('\t'))) t.chop(1);
    if (!t.isEmpty()) parts << t;
  }
  c.metaLine = parts.join(QStringLiteral(" · "));
  c.content = shot.content();
  if (shot.dialogue() && !shot.dialogue()->isEmpty()) c.labelled.append({qvtr("台词："), *shot.dialogue()});
  if (shot.note() && !shot.note()->isEmpty()) c.labelled.append({qvtr("备注/机位："), *shot.note()});
  // Custom fields follow dialogue and note in the order they are given, without an emptiness test.
  for (const auto &[name, value] : shot.customFieldEntries()) c.labelled.append({name + QStringLiteral("："), value});
  if (!shot.tags().isEmpty()) c.tags = joinedTags(shot.tags());
  return c;
}

// Dereferences each shot, so the list must hold no null pointers. When images is empty, the caller
// sets references afterwards if pictures are wanted.
Input inputOf(const Project &project, const QList<Shot *> &shots, const QHash<QUuid, QList<QImage>> &images) {
  Input in;
  in.projectName = project.name();
  in.subtitle = qvtr("%@ · %@ · %lld 个镜头", displayName(project.type()),
                     ratioLabel(projectOrientationOrLandscape(project.orientationRawValue())), qint64(shots.size()));
  in.box = boxSize(project.orientationRawValue());
  for (const Shot *s : shots) in.cards << cardOf(*s);
  in.images = images;
  return in;
}

double Layout::total() const {
  double t = header + footer;
  for (double c : cards) t += c;
  // n cards need n rules, and an empty list still has the one under the header. The size is
  // converted to double before subtracting, because unsigned 0 - 1 would wrap. Header 80, footer
  // 66 and cards of 95 and 176 total 419.
  return t + std::max<double>(0, double(cards.size()) - 1) + 1;  // rules: after the header and between cards
}

// The header figures are those drawSlices paints with: text from 26 down, 16 in from each side, 4
// between name and subtitle.
Layout measure(const Input &in, const render::TextMetrics &m) {
  Layout l;
  l.header = 26 + m.wrappedHeight(in.projectName, kName, kWidth - 32) + 4 +
             m.wrappedHeight(in.subtitle, kSubtitle, kWidth - 32) + 16;
  const double tw = textColumnWidth(in);
  for (const Card &c : in.cards) {
    // A card without pictures still draws one placeholder box, so it is measured as having one.
    // Three landscape pictures take 3 * 67.5 + 2 * 6 = 214.5 points, or 242.5 with padding.
    const int pictures = std::max(1, pictureCount(in, c.id));
    const double imageColumn = pictures * in.box.height() + (pictures - 1) * kImageGap;
    l.cards.push_back(2 * kPad + std::max(imageColumn, cardText(c, tw, m).height));
  }
  l.footer = 28 + m.lineHeight(kFooter) + 24;
  return l;
}

double scaleFor(double H) {
  if (!(H > 0)) return 1;
  // The largest quarter step that keeps the image within 100 million pixels. For an area of 20
  // million square points the root is 2.236, which becomes 2.0 and 80 million pixels. The clamp to
  // 1 wins over that budget for very tall layouts.
  const double s = std::floor(4 * std::sqrt(100000000.0 / (H * kWidth))) / 4;
  return std::clamp(s, 1.0, 3.0);
}

namespace {

void drawPicture(QPainter &p, const QImage *image, const QRectF &box) {
  QPainterPath clip;
  clip.addRoundedRect(box, 10, 10);
  p.save();
  p.setClipPath(clip, Qt::IntersectClip);
  if (image && !image->isNull()) {
    // The larger ratio makes the picture cover the box, and the clip cuts the rest. A 1600 by 1200
    // image in a 120 by 67.5 box is drawn at 120 by 90, losing 11.25 points at top and bottom.
    const double scale = std::max(box.width() / image->width(), box.height() / image->height());
    QRectF r(0, 0, image->width() * scale, image->height() * scale);
    r.moveCenter(box.center());
    p.drawImage(r, *image);
  } else {
    p.fillRect(box, kSurfaceAlt);
    const double lh = render::QtTextMetrics::shared().lineHeight(kPlaceholder);
    render::drawFittedLine(p, qvtr("无参考图"), kPlaceholder, kMuted, box.left(), box.center().y() - lh / 2, box.width(),
                           Qt::AlignHCenter);
  }
  p.restore();
}

}  // namespace

// An entry in images takes precedence even when its list is empty; references count only for cards
// without one. measure and drawCard both ask here, which keeps the card height and the pictures
// drawn in step.
int pictureCount(const Input &in, const QUuid &card) {
  const auto it = in.images.find(card);
  return it != in.images.end() ? int(it->size()) : in.references.count(card);
}

// top is in points, and the painter must already be scaled. A card that crosses a band border is
// drawn once per band, with its pictures looked up again each time.
void drawCard(QPainter &p, const Input &in, qsizetype index, double top, double pixelsPerPoint) {
  const auto &m = render::QtTextMetrics::shared();
  const Card &c = in.cards.at(index);
  const auto decoded = in.images.find(c.id);
  const int count = pictureCount(in, c.id);
  double y = top + kPad;
  if (count == 0) drawPicture(p, nullptr, QRectF(kPad, y, in.box.width(), in.box.height()));
  for (int k = 0; k < count; ++k) {
    // Held for one turn of the loop, so pictures from references are not kept together in memory
    // here. One that cannot be read leaves a placeholder in its slot and the layout unchanged.
    const std::optional<QImage> read =
        decoded != in.images.end() ? std::optional<QImage>(decoded->at(k)) : in.references.picture(c.id, k, in.box, true, pixelsPerPoint);
    drawPicture(p, read ? &*read : nullptr, QRectF(kPad, y, in.box.width(), in.box.height()));
    y += in.box.height() + kImageGap;
  }
  const double x = kPad + in.box.width() + kGap, ty = top + kPad;
  const double tw = textColumnWidth(in);
  const CardText t = cardText(c, tw, m);
  // Centres the title lines when the pill is the taller of the two: 17 points of text in a row of
  // 20 start 1.5 lower.
  const double titleTop = ty + (t.titleRow - t.titleLines.size() * m.lineHeight(kTitle)) / 2;
  render::drawLines(p, t.titleLines, kTitle, kInk, x, titleTop, t.titleWidth);
  const QRectF pill = t.pill.translated(x, ty);
  render::fillRounded(p, pill, pill.height() / 2, kSurfaceAlt);
  render::drawLines(p, {displayName(c.status)}, kPill, kSecondary, pill.left() + 7, pill.top() + 2, pill.width() - 14);
  for (size_t i = 0; i < t.rows.size(); ++i)
    render::drawRunsParagraph(p, t.rows[i], x, ty + t.rowTops[i], tw, std::numeric_limits<int>::max());
}

namespace {

// Draws the image slice by slice, top to bottom, handing each to `sink` (its top pixel row and
// the slice); false when a slice cannot be made or the sink refuses it.
bool drawSlices(const Input &in, const std::function<bool(int top, const QImage &slice)> &sink, int sliceRows) {
  const Layout l = measure(in, render::QtTextMetrics::shared());
  const double H = l.total();
  if (!(H > 0)) return false;
  const double s = scaleFor(H);
  // Must match pixelSize, since the sinks size their output from it.
  const int wp = int(std::ceil(kWidth * s)), hp = int(std::ceil(H * s));
  // Block tops, in points.
  std::vector<double> tops;
  double y = l.header + 1;
  for (double h : l.cards) {
    tops.push_back(y);
    y += h + 1;
  }
  // The loop adds a rule after each card, but none follows the last, so one point is taken back.
  // With a header of 80 and cards of 95 and 176, the tops are 81 and 177 and the footer starts at
  // 353.
  const double footerTop = in.cards.isEmpty() ? l.header + 1 : y - 1;
  // One buffer is reused for the bands. Its 32-bit pixels are what PngStream::addRows reads as
  // QRgb.
  QImage slice(wp, std::min(hp, sliceRows), QImage::Format_RGB32);
  if (slice.isNull()) return false;
  slice.setDotsPerMeterX(2835);
  slice.setDotsPerMeterY(2835);
  for (int c = 0; c < hp; c += sliceRows) {
    const int k = std::min(hp - c, sliceRows);
    slice.fill(kPage);
    {
      // The inner scope ends the painter before the sink reads the slice.
      QPainter p(&slice);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      // The scale applies to coordinates first, then the shift in pixels: at scale 2 in the band
      // starting at row 1000, point 600 lands on row 200.
      p.translate(0, -c);
      p.scale(s, s);
      const double sliceTop = c / s, sliceBottom = (c + k) / s;
      auto visible = [&](double top, double h) { return top < sliceBottom && top + h > sliceTop; };
      if (visible(0, l.header)) {
        const auto &m = render::QtTextMetrics::shared();
        const QStringList name = m.wrap(in.projectName, kName, kWidth - 32);
        const double nameHeight = render::drawLines(p, name, kName, kInk, 16, 26, kWidth - 32);
        render::drawLines(p, m.wrap(in.subtitle, kSubtitle, kWidth - 32), kSubtitle, kMuted, 16, 26 + nameHeight + 4,
                          kWidth - 32);
      }
      p.fillRect(QRectF(0, l.header, kWidth, 1), kStroke);
      // Cards are in order: the first visible one is found by a binary search.
      size_t i = size_t(std::upper_bound(tops.begin(), tops.end(), sliceTop) - tops.begin());
      i = i > 0 ? i - 1 : 0;
      for (; i < tops.size() && tops[i] < sliceBottom; ++i) {
        // The extra point is the rule under the card, which is drawn along with it.
        if (!visible(tops[i], l.cards[i] + 1)) continue;
        drawCard(p, in, qsizetype(i), tops[i], s);
        if (i + 1 < tops.size()) p.fillRect(QRectF(0, tops[i] + l.cards[i], kWidth, 1), kStroke);
      }
      if (visible(footerTop, l.footer))
        render::drawFittedLine(p, qvtr("Velmora分镜 · Quorvane"), kFooter, kMuted, 0, footerTop + 28, kWidth,
                               Qt::AlignHCenter);
    }
    // A shorter last band is cut to its k rows, so the unused rows below are not passed on. A sink
    // must finish with the pixels before it returns, as the next turn paints over them.
    if (!sink(c, k == slice.height() ? slice : slice.copy(0, 0, wp, k))) return false;
  }
  return true;
}

void putBigEndian(QByteArray &out, quint32 v) {
  // Highest byte first, as PNG requires: 2835 becomes 00 00 0B 13.
  const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.append(bytes, 4);
}

void appendChunk(QByteArray &out, const char *type, const QByteArray &data) {
  putBigEndian(out, quint32(data.size()));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data);
  // The length counts the data alone, while the checksum covers type and data; start therefore
  // lies just after the length. The pointer is taken after the appends, which may have moved the
  // buffer.
  putBigEndian(out, quint32(crc32(0, reinterpret_cast<const Bytef *>(out.constData() + start), uInt(out.size() - start))));
}

// A PNG written row by row: 8-bit RGB, no interlace, every row filtered "Sub", one IDAT chunk per
// piece of deflate output.
class PngStream {
public:
  // Writes everything that must come before the image data. The height is fixed here, so the rows
  // added later have to sum to exactly that number.
  PngStream(int width, int height) : m_width(width) {
    m_out.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    putBigEndian(header, quint32(width));
    putBigEndian(header, quint32(height));
    header.append(char(8));  // bit depth
    header.append(char(2));  // colour type RGB
    header.append(3, '\0');  // compression, filter, interlace
    appendChunk(m_out, "IHDR", header);
    // A failure here is remembered rather than reported; addRows then skips its rows and finish
    // returns nullopt.
    m_ok = deflateInit(&m_z, 6) == Z_OK;
    const int dpm = 2835;  // 72 dpi, as the bitmap says
    QByteArray phys;
    putBigEndian(phys, dpm);
    putBigEndian(phys, dpm);
    phys.append(char(1));
    appendChunk(m_out, "pHYs", phys);
  }
  ~PngStream() { deflateEnd(&m_z); }

  // Expects 32-bit rows exactly m_width pixels wide, in order from the top across calls.
  bool addRows(const QImage &rows) {
    QByteArray line(1 + 3 * qsizetype(m_width), Qt::Uninitialized);
    for (int y = 0; y < rows.height() && m_ok; ++y) {
      const QRgb *in = reinterpret_cast<const QRgb *>(rows.constScanLine(y));
      uchar *o = reinterpret_cast<uchar *>(line.data());
      o[0] = 1;  // Sub: each byte less the one three to its left
      // Reset for each row, because the pixel left of the first counts as zero. Red values 10, 12,
      // 9 are stored as 10, 2, 253, the last wrapping modulo 256.
      uchar previous[3] = {0, 0, 0};
      for (int x = 0; x < m_width; ++x) {
        const uchar rgb[3] = {uchar(qRed(in[x])), uchar(qGreen(in[x])), uchar(qBlue(in[x]))};
        for (int b = 0; b < 3; ++b) {
          o[1 + 3 * x + b] = uchar(rgb[b] - previous[b]);
          previous[b] = rgb[b];
        }
      }
      feed(line, Z_NO_FLUSH);
    }
    return m_ok;
  }

  // Ends the compressed stream and moves the bytes out, so it can be called once.
  std::optional<QByteArray> finish() {
    feed({}, Z_FINISH);
    if (!m_ok) return std::nullopt;
    appendChunk(m_out, "IEND", {});
    return std::move(m_out);
  }

private:
  void feed(const QByteArray &data, int flush) {
    m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    m_z.avail_in = uInt(data.size());
    char buffer[65536];
    // A full output buffer means deflate may have more to give, so the loop goes on until some
    // room is left over. By then the input is used up and, with Z_FINISH, the stream has ended.
    do {
      m_z.next_out = reinterpret_cast<Bytef *>(buffer);
      m_z.avail_out = sizeof buffer;
      const int status = deflate(&m_z, flush);
      // Other codes are no failure here: Z_BUF_ERROR, for one, just says there was nothing left to
      // do after a buffer that filled exactly.
      if (status == Z_STREAM_ERROR) {
        m_ok = false;
        return;
      }
      const qsizetype produced = qsizetype(sizeof buffer - m_z.avail_out);
      if (produced > 0) m_pending.append(buffer, produced);
    } while (m_z.avail_out == 0);
    // Rows compress to small pieces, so they are collected until 1,048,576 bytes make a chunk
    // worthwhile; finishing writes the remainder. PNG readers join the IDAT chunks back into one
    // stream.
    if (m_pending.size() >= (1 << 20) || (flush == Z_FINISH && !m_pending.isEmpty())) {
      appendChunk(m_out, "IDAT", m_pending);
      m_pending.clear();
    }
  }

  int m_width;
  // Zeroed because deflateInit reads the allocator fields, where null selects zlib's own.
  z_stream m_z{};
  bool m_ok = false;
  QByteArray m_out, m_pending;
};

}  // namespace

// Needs the layout but draws nothing, so the height of an image can be checked before it is
// rendered.
QSize pixelSize(const Input &in) {
  const double H = measure(in, render::QtTextMetrics::shared()).total();
  if (!(H > 0)) return {};
  const double s = scaleFor(H);
  return {int(std::ceil(kWidth * s)), int(std::ceil(H * s))};
}

// Holds the full bitmap in memory, unlike exportLongImage. Returns a null image when the size is
// empty or memory for the image or a band cannot be had.
QImage render(const Input &in) {
  const QSize size = pixelSize(in);
  if (size.isEmpty()) return {};
  QImage out(size, QImage::Format_RGB32);
  if (out.isNull()) return {};
  out.setDotsPerMeterX(2835);
  out.setDotsPerMeterY(2835);
  const bool drawn = drawSlices(in, [&](int top, const QImage &slice) {
    QPainter(&out).drawImage(0, top, slice);
    return true;
  }, kSliceRows);
  return drawn ? out : QImage();
}

std::optional<QByteArray> encodePNGData(const QImage &image) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // RGB888 drops the unused fourth byte of each pixel, so the PNG has no alpha channel.
  if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> exportLongImage(const Input &input) {
  const QSize size = pixelSize(input);
  if (size.isEmpty()) return std::nullopt;
  // Only the current band and the compressed bytes are held, not the whole bitmap.
  PngStream png(size.width(), size.height());
  // Slices of about 8 MB whatever the scale.
  const int sliceRows = std::clamp(2'000'000 / size.width(), 64, kSliceRows);
  // At 1000 pixels wide the quotient is 2000 rows, and 2000 * 1000 * 4 bytes is 8 MB, unless
  // kSliceRows sets a lower cap. A failed encoder makes addRows return false, which stops the
  // drawing early.
  if (!drawSlices(input, [&](int, const QImage &slice) { return png.addRows(slice); }, sliceRows)) return std::nullopt;
  return png.finish();
}


}  // namespace LongStoryboardImage
