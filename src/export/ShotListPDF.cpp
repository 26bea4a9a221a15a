#include "export/ShotListPDF.h"

#include "export/BoardContent.h"
#include "export/BoardPDFExport.h"
#include "export/RenderKit.h"
#include "export/ShotTextRuns.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

namespace ShotListPDF {

using render::FontSpec;
using render::Weight;
using render::hex;

namespace {

const FontSpec kTitle{14, Weight::semibold}, kRowTitle{12, Weight::semibold}, kBody{11, Weight::regular},
    kMeta{9.5, Weight::regular}, kFooter{8.5, Weight::regular}, kLabel{7.5, Weight::semibold},
    kPlaceholder{9, Weight::regular};
const QColor kInk = hex(0x171717), kMuted = hex(0x77716B), kValue = hex(0x3D3A36), kRule = hex(0xDCD8D2),
             kPlaceholderFill = hex(0xF1F4FA), kWhite = hex(0xFFFFFF);

double textHeight(const QString &text, const FontSpec &f, double w) {
  return std::ceil(render::QtTextMetrics::shared().wrappedHeight(text, f, w));
}

double valueHeight(const QString &value, double w) {
  return std::ceil(render::runsHeight(render::renderedMarkdownRuns(value, kBody, kValue), w));
}


void drawThumbnail(QPainter &p, const std::optional<QImage> &image, const QRectF &r) {
  QPainterPath path;
  path.addRoundedRect(r, 8, 8);
  if (image && !image->isNull()) {
    p.save();
    p.setClipPath(path);
    QRectF drawn = r;
    if (image->width() > 0 && image->height() > 0) {
      const double s = std::max(r.width() / image->width(), r.height() / image->height());
      drawn = QRectF(0, 0, image->width() * s, image->height() * s);
      drawn.moveCenter(r.center());
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(drawn, *image);
    p.restore();
  } else {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, kPlaceholderFill);
    p.restore();
    render::drawFittedLine(p, qvtr("参考图"), kPlaceholder, kMuted, r.left(), r.center().y() - 6, r.width(), Qt::AlignHCenter);
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kRule, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.restore();
}

void drawCard(QPainter &p, const Input &in, const Card &card) {
  const Row &row = in.rows[card.row];
  const double x = kMargin, y = card.y, W = kContentWidth;
  const QSizeF t = thumbnailSize(in.ratio);
  const QRectF frame(x, y, W, card.height);
  render::fillRounded(p, frame, 10, kWhite);
  render::strokeRounded(p, frame, 10, kRule, 1);
  QList<std::optional<QImage>> pics;
  if (const auto it = in.pictures.find(row.id); it != in.pictures.end()) {
    pics = it->mid(card.firstPicture, card.pictureCount);
  } else {
    for (int k = card.firstPicture; k < std::min(card.firstPicture + card.pictureCount, in.references.count(row.id)); ++k)
      pics << in.references.picture(row.id, k, t);
  }
  if (pics.isEmpty()) pics << std::nullopt;
  if (!card.first) {
    const QString label = qvtr("镜头 %@ · 参考图（续）", row.shotNumber);
    render::drawLines(p, render::QtTextMetrics::shared().wrap(label, kMeta, W - 24), kMeta, kMuted, x + 12, y + 12, W - 24);
    double top = y + 28;
    for (const auto &img : pics) {
      drawThumbnail(p, img, QRectF(x + 12, top, t.width(), t.height()));
      top += t.height() + 8;
    }
    return;
  }
  double top = y + 14;
  for (const auto &img : pics) {
    drawThumbnail(p, img, QRectF(x + 12, top, t.width(), t.height()));
    top += t.height() + 8;
  }
  const double X = x + 12 + t.width() + 14, TW = W - t.width() - 42;
  const auto &m = render::QtTextMetrics::shared();
  render::drawLines(p, m.wrap(qvtr("镜头 %@", row.shotNumber), kRowTitle, TW - 78), kRowTitle, kInk, X, y + 15, TW - 78);
  const auto [fill, ink] = boardStatusColors(row.status);
  const QRectF chip(x + W - 78, y + 14, 58, 20);
  render::fillRounded(p, chip, 10, fill);
  render::drawFittedLine(p, displayName(row.status), kMeta, ink, chip.left(), chip.top() + 4, 58, Qt::AlignHCenter);
  double c = y + 36;
  if (!row.metaLine.isEmpty()) {
    render::drawLines(p, m.wrap(row.metaLine, kMeta, TW), kMeta, kMuted, X, c, TW);
    c += textHeight(row.metaLine, kMeta, TW) + 6;
  }
  for (int i = 0; i < row.sections.size(); ++i) {
    if (i > 0) c += 6;
    const auto &[label, value] = row.sections[i];
    const double lh = textHeight(label, kLabel, TW);
    render::drawLines(p, m.wrap(label, kLabel, TW), kLabel, kMuted, X, c, TW);
    render::drawRunsParagraph(p, render::renderedMarkdownRuns(value, kBody, kValue), X, c + lh + 1, TW,
                              std::numeric_limits<int>::max());
    c += lh + 1 + valueHeight(value, TW);
  }
}

}  // namespace

QSizeF thumbnailSize(double r) {
  if (!(r > 0)) return {128, 72};
  if (128 / r > 150) return {150 * r, 150};
  return {128, 128 / r};
}

QString displayValue(const std::optional<QString> &v) {
  const QString t = v.value_or(QString()).trimmed();
  return t.isEmpty() ? QStringLiteral("-") : t;
}

QString durationText(const std::optional<double> &s) {
  const auto t = boardDurationText(s);
  return t ? *t : QStringLiteral("-");
}

QString metaLine(const Shot &shot) {
  QStringList parts;
  for (const QString &p : {displayValue(shot.localizedSize()), displayValue(shot.localizedMovement()),
                           displayValue(shot.focalLength()), displayValue(shot.localizedShootingTime()),
                           displayValue(shot.shootingScene()), durationText(shot.durationSec())})
    if (p != QLatin1String("-")) parts << p;
  return parts.join(QStringLiteral(" · "));
}

Row rowOf(const Shot &shot) {
  Row r;
  r.id = shot.remoteID();
  r.shotNumber = shot.shotNumber();
  r.status = shot.status();
  r.metaLine = metaLine(shot);
  r.sections.append({qvtr("画面"), displayValue(shot.content())});
  const std::pair<const char *, std::optional<QString>> optional[] = {
      {QV_TR_NOOP("台词"), shot.dialogue()}, {QV_TR_NOOP("拍摄备注 / 机位"), shot.note()}, {QV_TR_NOOP("实拍记录"), shot.takeNote()}};
  for (const auto &[key, value] : optional)
    if (displayValue(value) != QLatin1String("-")) r.sections.append({qvtr(key), displayValue(value)});
  for (const auto &entry : shot.customFieldEntries()) r.sections.append(entry);
  if (!shot.tags().isEmpty()) r.sections.append({qvtr("标签"), joinedTags(shot.tags())});
  return r;
}

Input inputOf(const Project &project, const QList<Shot *> &shots, const Pictures &pictures,
              const std::optional<QString> &scopeLabel, bool includeProgress, const QDateTime &when) {
  Input in;
  QList<ShotStatus> statuses;
  for (const Shot *s : shots) {
    statuses << s->status();
    in.rows << rowOf(*s);
  }
  in.header = PDFCallSheetHeader::shotList(project, statuses, int(shots.size()), scopeLabel, includeProgress, when);
  in.projectName = project.name();
  in.scopeText = scopeLabel.value_or(qvtr("全部镜头"));
  in.ratio = boardAspectRatio(project.orientationRawValue());
  in.pictures = pictures;
  return in;
}

double textColumnHeight(const Row &row, double width) {
  double h = 0;
  if (!row.metaLine.isEmpty()) h += textHeight(row.metaLine, kMeta, width) + 6;
  for (int i = 0; i < row.sections.size(); ++i) {
    if (i > 0) h += 6;
    h += textHeight(row.sections[i].first, kLabel, width) + 1 + valueHeight(row.sections[i].second, width);
  }
  return h;
}

double rowHeight(int k, const Row &row, double ratio) {
  k = std::max(k, 1);
  const QSizeF t = thumbnailSize(ratio);
  const double images = k * t.height() + (k - 1) * 8 + 28;
  return std::max(images, textColumnHeight(row, kPageWidth - 68 - t.width() - 42) + 42);
}

double continuationRowHeight(int n, double ratio) {
  n = std::max(n, 1);
  return n * thumbnailSize(ratio).height() + (n - 1) * 8 + 44;
}

std::vector<Page> paginate(const Input &in, double firstTop) {
  std::vector<Page> pages(1);
  double y = firstTop;
  auto breakPage = [&] {
    pages.emplace_back();
    y = 62;
  };
  for (int i = 0; i < in.rows.size(); ++i) {
    const Row &row = in.rows[i];
    const auto decoded = in.pictures.find(row.id);
    const int n = decoded != in.pictures.end() ? int(decoded->size()) : in.references.count(row.id);
    if (y + rowHeight(1, row, in.ratio) > kLimit && !(pages.back().cards.empty() && y == 62)) breakPage();
    int k = 1;
    while (k < n && rowHeight(k + 1, row, in.ratio) <= kLimit - y) ++k;
    const double h = rowHeight(k, row, in.ratio);
    pages.back().cards.push_back({i, 0, k, true, y, h});
    y += h + 10;
    while (k < n) {
      if (y + continuationRowHeight(1, in.ratio) > kLimit) breakPage();
      int j = 1;
      while (k + j < n && continuationRowHeight(j + 1, in.ratio) <= kLimit - y) ++j;
      const double c = continuationRowHeight(j, in.ratio);
      pages.back().cards.push_back({i, k, j, false, y, c});
      y += c + 10;
      k += j;
    }
  }
  return pages;
}

// The pages of the list given to `sink`.
static bool draw(const Input &in, const pdfdoc::Sink &sink);

std::optional<QByteArray> makeData(const Input &in) {
  std::optional<QByteArray> bytes;
  draw(in, [&](const QSizeF &size, const QString &title, int count, const std::function<void(int, QPainter &)> &page) {
    bytes = pdfdoc::write(size, title, count, page, pdfdoc::Info::none);
    return bytes.has_value();
  });
  return bytes;
}

bool writeFile(const Input &in, const QString &path) {
  return draw(in, [&](const QSizeF &size, const QString &title, int count, const std::function<void(int, QPainter &)> &page) {
    return pdfdoc::writeFile(path, size, title, count, page, pdfdoc::Info::none);
  });
}

static bool draw(const Input &in, const pdfdoc::Sink &sink) {
  const double headerHeight = in.header.layout(kMargin, kMargin, kContentWidth).frame.height();
  const double titleY = kMargin + headerHeight + 18;
  const double firstTop = titleY + textHeight(qvtr("镜头清单"), kTitle, kContentWidth) + 10;
  const std::vector<Page> pages = paginate(in, firstTop);
  return sink(QSizeF(kPageWidth, kPageHeight), in.projectName, int(pages.size()), [&](int index, QPainter &p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, kPageWidth, kPageHeight), kWhite);
    render::drawLine(p, 34, kPageHeight - 40, kPageWidth - 34, kPageHeight - 40, kRule, 0.6);
    render::drawFittedLine(p, qvtr("Velmora分镜 · Quorvane"), kFooter, kMuted, 34, kPageHeight - 32, 220);
    render::drawFittedLine(p, qvtr("第 %lld 页", index + 1), kFooter, kMuted, kPageWidth - 34 - 80, kPageHeight - 32, 80,
                           Qt::AlignRight);
    if (index == 0) {
      in.header.draw(p, kMargin, kMargin, kContentWidth);
      render::drawFittedLine(p, qvtr("镜头清单"), kTitle, kInk, kMargin, titleY, kContentWidth);
      if (in.rows.isEmpty()) render::drawFittedLine(p, qvtr("暂无镜头"), kBody, kMuted, kMargin, firstTop, kContentWidth);
    } else {
      const auto &m = render::QtTextMetrics::shared();
      render::drawLines(p, m.wrap(in.projectName, kMeta, 310), kMeta, kInk, 34, 34, 310);
      render::drawLines(p, m.wrap(in.scopeText, kFooter, 170), kFooter, kMuted, kPageWidth - 34 - 170, 35, 170,
                        Qt::AlignRight);
      render::drawLine(p, 34, 54, kPageWidth - 34, 54, kRule, 0.6);
    }
    for (const Card &card : pages[size_t(index)].cards) drawCard(p, in, card);
  });
}

}  // namespace ShotListPDF
