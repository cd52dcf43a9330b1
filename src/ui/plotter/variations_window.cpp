#include "ui/plotter/variations_window.h"

#include <QGridLayout>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

namespace kalido {
namespace {

// The side of a thumbnail on screen: its own size where the grid fits the screen's
// free height (with room for the frame and a caption per row), smaller where it
// would not, but never under 64 pixels.
int ThumbnailSide(const QWidget* parent, int own, int rows) {
  const QScreen* screen = parent ? parent->screen() : nullptr;
  if (!screen || rows <= 0) return own;
  constexpr int kFrameRoom = 80, kCaptionRoom = 28;
  const int fits = (screen->availableGeometry().height() - kFrameRoom) / rows - kCaptionRoom;
  return std::clamp(fits, 64, own);
}

}  // namespace

VariationsWindow::VariationsWindow(std::vector<Variation> variations,
                                   std::function<void(const std::string&)> take, QWidget* parent)
    : QDialog(parent), variations_(std::move(variations)) {
  setWindowTitle("Variations");
  auto* grid = new QGridLayout(this);
  constexpr int kColumns = 4;
  const int rows = (static_cast<int>(variations_.size()) + kColumns - 1) / kColumns;
  const int side =
      variations_.empty() ? 0 : ThumbnailSide(parent, variations_.front().thumbnail.width, rows);
  for (std::size_t i = 0; i < variations_.size(); ++i) {
    const Variation& v = variations_[i];
    const QImage image(reinterpret_cast<const uchar*>(v.thumbnail.pixels.data()), v.thumbnail.width,
                       v.thumbnail.height, v.thumbnail.width * 4, QImage::Format_RGB32);
    auto* button = new QToolButton;
    button->setIcon(QPixmap::fromImage(image.copy()));
    button->setIconSize(QSize(side, side));
    button->setText(QString("Seed %1").arg(v.seed));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, i, take] {
      const std::string recipe = variations_[i].recipe;
      accept();
      take(recipe);
    });
    grid->addWidget(button, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
    buttons_.push_back(button);
  }
}

}  // namespace kalido
