// Writes the seed inputs of the picture loader fuzz target into the directory given
// as the only argument: small valid BMP, PNG, JPEG, GIF, ICO and netpbm pictures, each
// behind a first byte that sends it down each way into the loader.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <vector>

#include "fuzz_inputs.h"

namespace {

using namespace kalido::fuzz;

// 3 x 2 pixels: every primary, black and white, one of them half clear.
QImage Sample(QImage::Format format) {
  QImage image(3, 2, QImage::Format_ARGB32);
  const QRgb pixels[6] = {qRgb(255, 0, 0),     qRgb(0, 255, 0), qRgb(0, 0, 255),
                          qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgba(200, 100, 50, 128)};
  for (int i = 0; i < 6; ++i) image.setPixel(i % 3, i / 3, pixels[i]);
  return image.convertToFormat(format);
}

QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format, quality)) {
    std::fprintf(stderr, "cannot write a %s seed\n", format);
    std::exit(1);
  }
  return bytes;
}

// A 2 x 2 GIF with a four-colour table. Qt reads GIF but does not write it, so the
// LZW codes are packed here: 3 bits each, a clear code before every two pixels so
// that the code table never grows past 3 bits.
QByteArray Gif() {
  QByteArray gif("GIF89a");
  gif += QByteArray("\x02\x00\x02\x00\x81\x00\x00", 7);  // 2 x 2, global table of 4
  gif += QByteArray("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12);
  gif += QByteArray("\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00", 10);  // image descriptor
  gif += char(2);                                                     // LZW minimum code size
  const int codes[] = {4, 0, 1, 4, 2, 3, 5};                          // clear, pixels, end
  QByteArray packed;
  int bits = 0, buffered = 0;
  for (int code : codes) {
    buffered |= code << bits;
    bits += 3;
    while (bits >= 8) {
      packed += char(buffered & 0xFF);
      buffered >>= 8;
      bits -= 8;
    }
  }
  if (bits > 0) packed += char(buffered & 0xFF);
  gif += char(packed.size());
  gif += packed;
  gif += char(0);     // end of the image data
  gif += char(0x3B);  // trailer
  return gif;
}

int IndexOf(const char* fileName) {
  for (int i = 0; i < kInputNameCount; ++i)
    if (QByteArray(kInputNames[i].fileName) == fileName) return i;
  std::fprintf(stderr, "no input name %s\n", fileName);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(dir.path())) return 1;

  struct Seed {
    const char* fileName;
    QByteArray bytes;
  };
  const std::vector<Seed> seeds = {
      {"p.bmp", Encode(Sample(QImage::Format_RGB888), "BMP")},
      {"p.bmp", Encode(Sample(QImage::Format_Indexed8), "BMP")},
      {"p.bmp", Encode(Sample(QImage::Format_Mono), "BMP")},
      {"p.bmp", Encode(Sample(QImage::Format_ARGB32), "BMP")},
      {"p.png", Encode(Sample(QImage::Format_RGB32), "PNG")},
      {"p.png", Encode(Sample(QImage::Format_ARGB32), "PNG")},
      {"p.png", Encode(Sample(QImage::Format_Indexed8), "PNG")},
      {"p.png", Encode(Sample(QImage::Format_Grayscale16), "PNG")},
      {"p.png", Encode(Sample(QImage::Format_RGBA64), "PNG")},
      {"p.jpg", Encode(Sample(QImage::Format_RGB32), "JPEG", 90)},
      {"p.jpg", Encode(Sample(QImage::Format_Grayscale8), "JPEG", 50)},
      {"p.gif", Gif()},
      {"p.ico", Encode(Sample(QImage::Format_ARGB32), "ICO")},
      {"p.pbm", Encode(Sample(QImage::Format_Mono), "PBM")},
      {"p.pgm", Encode(Sample(QImage::Format_Grayscale8), "PGM")},
      {"p.ppm", Encode(Sample(QImage::Format_RGB32), "PPM")},
      {"p.xbm", Encode(Sample(QImage::Format_Mono), "XBM")},
      {"p.xpm", Encode(Sample(QImage::Format_ARGB32), "XPM")},
  };
  int written = 0;
  for (const Seed& seed : seeds) {
    // ICO files are never decoded as such; their bytes still make a good start for
    // the decoders reached through the clipboard and the other names.
    for (Way way : {Way::Bytes, Way::File, Way::Clipboard, Way::Memory}) {
      QByteArray input;
      input += char(Selector(IndexOf(seed.fileName), way));
      input += seed.bytes;
      QFile file(dir.filePath(QString("seed-%1").arg(written++, 3, 10, QChar('0'))));
      if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size()) return 1;
    }
  }
  std::printf("%d seeds in %s\n", written, argv[1]);
  return 0;
}
