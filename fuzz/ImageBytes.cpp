// Bytes as a reference image: decoded whole and as a thumbnail, and scanned as a GIF.
#include "FuzzTarget.h"

#include "imagecodec/ImageDecode.h"

QV_FUZZ_TARGET(input) {
  const QImage thumbnail = ImageDecode::decode(input, 64);
  fuzz::require(thumbnail.isNull() || (thumbnail.width() <= 64 && thumbnail.height() <= 64),
                "a thumbnail is never larger than asked",
                QStringLiteral("%1 x %2").arg(thumbnail.width()).arg(thumbnail.height()));
  const QImage full = ImageDecode::decode(input);
  fuzz::require(full.isNull() || qint64(full.width()) * full.height() <= ImageDecode::maxFullPixels,
                "a picture is never larger than the bound",
                QStringLiteral("%1 x %2").arg(full.width()).arg(full.height()));
  if (const auto gif = ImageDecode::scanGif(input))
    fuzz::require(gif->delays.size() == gif->frameCount, "a GIF has one delay per frame");
}
