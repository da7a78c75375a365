// make_icon PICTURE ICON: draws the program icon from the product bitmap.  The picture is set on a
// square of its own background colour, with rounded corners cut out, and written as a Windows icon
// of 16, 32 and 48 pixels (32-bit images with their transparency mask), which every icon reader
// takes.
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void put16(QByteArray& b, std::uint16_t v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>(v >> 8));
}
void put32(QByteArray& b, std::uint32_t v) {
  put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(b, static_cast<std::uint16_t>(v >> 16));
}

// One icon image: a BITMAPINFOHEADER of twice the height, the colour rows bottom-up (BGRA), then
// the AND mask rows (1 bit a pixel, rows padded to 4 bytes; 1 = transparent).
QByteArray icon_image(const QImage& img) {
  const int n = img.width();
  QByteArray b;
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(n));
  put32(b, static_cast<std::uint32_t>(2 * n));
  put16(b, 1);
  put16(b, 32);
  put32(b, 0);
  const int mask_row = ((n + 31) / 32) * 4;
  put32(b, static_cast<std::uint32_t>(n * n * 4 + mask_row * n));
  put32(b, 0);
  put32(b, 0);
  put32(b, 0);
  put32(b, 0);
  for (int y = n - 1; y >= 0; --y)
    for (int x = 0; x < n; ++x) {
      const QRgb p = img.pixel(x, y);
      b.append(static_cast<char>(qBlue(p)));
      b.append(static_cast<char>(qGreen(p)));
      b.append(static_cast<char>(qRed(p)));
      b.append(static_cast<char>(qAlpha(p)));
    }
  for (int y = n - 1; y >= 0; --y) {
    QByteArray row(mask_row, '\0');
    for (int x = 0; x < n; ++x)
      if (qAlpha(img.pixel(x, y)) < 128) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    b.append(row);
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon PICTURE ICON\n");
    return 2;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "make_icon: %s cannot be read\n", argv[1]);
    return 1;
  }
  // The square: the picture centred on its own background (the colour of its top-left corner).
  const int side = std::max(picture.width(), picture.height());
  QImage square(side, side, QImage::Format_ARGB32);
  square.fill(Qt::transparent);
  {
    QPainter p(&square);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, side, side), side * 0.16, side * 0.16);
    p.setClipPath(rounded);
    p.fillRect(square.rect(), QColor(picture.pixel(0, 0)));
    p.drawImage((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
  }

  const std::vector<int> sizes = {16, 32, 48};
  std::vector<QByteArray> images;
  for (int n : sizes)
    images.push_back(icon_image(square.scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32)));
  QByteArray out;
  put16(out, 0);
  put16(out, 1);   // an icon
  put16(out, static_cast<std::uint16_t>(sizes.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    out.append(static_cast<char>(sizes[i] % 256));
    out.append(static_cast<char>(sizes[i] % 256));
    out.append('\0');   // no palette
    out.append('\0');
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<std::uint32_t>(images[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const QByteArray& img : images) out.append(img);

  QFile f(QString::fromLocal8Bit(argv[2]));
  if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) {
    std::fprintf(stderr, "make_icon: %s cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
