#pragma once
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "ui/plotter/variations.h"

class QToolButton;

namespace kalido {

// A grid of the variations of the shown drawing, each with its seed under it;
// clicking one hands its recipe to `take` and closes the window.
class VariationsWindow : public QDialog {
  Q_OBJECT
 public:
  VariationsWindow(std::vector<Variation> variations, std::function<void(const std::string&)> take,
                   QWidget* parent = nullptr);

  const std::vector<QToolButton*>& buttons() const { return buttons_; }

 private:
  std::vector<Variation> variations_;
  std::vector<QToolButton*> buttons_;
};

}  // namespace kalido
