#include "ui/widgets/square_display.h"

#include <algorithm>
#include <cmath>

namespace kalido {

int SquareDisplay::ScaleFor(qreal ratio) {
  // A ratio a rounding error above a whole number is that number.
  const int k = static_cast<int>(std::ceil(ratio - 1e-6));
  return std::clamp(k, ScaledPixelImage::kMinScale, ScaledPixelImage::kMaxScale);
}

SquareDisplay::SquareDisplay(int scale) { SetScale(scale); }

void SquareDisplay::SetScale(int scale) {
  pixels_ = ScaledPixelImage(scale);
  if (pixels_.scale() == 1) {
    PixelImage& square = pixels_.tile(0, 0);
    image_ = QImage(reinterpret_cast<const uchar*>(square.data()), PixelImage::kWidth,
                    PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32);
  } else {
    image_ = QImage(pixels_.side(), pixels_.side(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(pixels_.scale());
    Publish();
  }
}

void SquareDisplay::Publish() {
  if (pixels_.scale() == 1) return;  // the image is the pixels themselves
  pixels_.CopyTo(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.bytesPerLine() / 4);
}

}  // namespace kalido
