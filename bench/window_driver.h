#pragma once
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QWindow>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_cases.h"
#include "ui/app/main_window.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/radio_group_widget.h"

namespace kalido::bench {

// Sets one control of the window the way a user does, so that its handler runs:
// sliders move, check boxes and radio buttons are clicked when their state must
// change, radio groups get a click on the item, spin boxes get their text.
inline void SetWindowControl(TForm1& form, const std::string& name, const std::string& value) {
  QWidget* w = form.findChild<QWidget*>(QString::fromStdString(name));
  if (auto* slider = qobject_cast<QSlider*>(w)) {
    slider->setValue(std::stoi(value));
  } else if (auto* group = qobject_cast<RadioGroup*>(w)) {
    if (QAbstractButton* item = group->item(std::stoi(value))) item->click();
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    combo->setCurrentIndex(std::stoi(value));
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->isChecked() != (value != "0")) button->click();
  } else if (w) {
    w->setProperty("text", QString::fromStdString(value));
  } else {
    throw std::runtime_error("no control named " + name);
  }
}

// A shown main window, started as main() starts it, on the case's page with its
// settings applied.
inline std::unique_ptr<TForm1> OpenWindow(const PageCase& c) {
  auto form = std::make_unique<TForm1>();
  form->show();
  // Until the platform has exposed the window, repaints paint nothing.
  QElapsedTimer waiting;
  waiting.start();
  while (!(form->windowHandle() && form->windowHandle()->isExposed()) && waiting.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QCoreApplication::processEvents();
  form->PageControl1->setCurrentIndex(c.page);
  for (const auto& [name, value] : c.settings) SetWindowControl(*form, name, value);
  return form;
}

}  // namespace kalido::bench
