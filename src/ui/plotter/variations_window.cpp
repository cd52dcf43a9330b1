#include "ui/plotter/variations_window.h"

#include <QGridLayout>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

namespace kalido {

VariationsWindow::VariationsWindow(std::vector<Variation> variations,
                                   std::function<void(const std::string&)> take, QWidget* parent)
    : QDialog(parent), variations_(std::move(variations)) {
  setWindowTitle("Variations");
  auto* grid = new QGridLayout(this);
  constexpr int kColumns = 4;
  for (std::size_t i = 0; i < variations_.size(); ++i) {
    const Variation& v = variations_[i];
    const QImage image(reinterpret_cast<const uchar*>(v.thumbnail.pixels.data()), v.thumbnail.width,
                       v.thumbnail.height, v.thumbnail.width * 4, QImage::Format_RGB32);
    auto* button = new QToolButton;
    button->setIcon(QPixmap::fromImage(image.copy()));
    button->setIconSize(QSize(v.thumbnail.width, v.thumbnail.height));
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
