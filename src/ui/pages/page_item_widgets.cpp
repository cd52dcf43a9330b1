/*
 * Turns the plain description of a page item into a Qt widget and writes slider captions from the
 * same description. The item's kind picks the factory, and MakePageWidget then casts the result to
 * the class the page stores. A kind without a case, or a caption widget of an unsuitable class,
 * ends in std::logic_error.
 */
#include "ui/pages/page_item_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QStringList>

#include "ui/widgets/control_factory.h"
#include "ui/widgets/spin_controls.h"

namespace kalido {

QWidget* MakeItemWidget(QWidget* parent, const PageItem& item) {
  using K = PageItem::Kind;
  const QRect place = PlaceOf(item);
  // Called only for the radio group and the combo box, the two kinds that use the item's list of
  // texts.
  auto texts = [&item] {
    QStringList list;
    for (const char* text : item.items) list << text;
    return list;
  };
  switch (item.kind) {
    case K::Label:
    case K::WrappedLabel: {
      QLabel* label = MakeLabel(parent, item.name, item.text, place);
      if (item.kind == K::WrappedLabel) label->setWordWrap(true);
      return label;
    }
    case K::Slider:
      return MakeSlider(parent, item.name, place, item.tickInterval, item.pageStep, item.lineStep);
    case K::CheckBox:
      return MakeCheckBox(parent, item.name, item.text, place);
    case K::RadioButton:
      return MakeRadioButton(parent, item.name, item.text, place);
    case K::RadioGroup:
      return MakeRadioGroup(parent, item.name, item.text, texts(), item.columns, place);
    case K::GroupBox: {
      // Made without a factory, so the object name and the place have to be set here.
      auto* box = new QGroupBox(item.text, parent);
      box->setObjectName(item.name);
      box->setGeometry(place);
      return box;
    }
    case K::SpinBox:
      return MakeSpinBox(parent, item.name, place);
    case K::StepButton:
      return MakeStepButton(parent, item.name, item.text, item.tag, place);
    case K::ComboBox:
      return MakeEditableComboBox(parent, item.name, texts(), place);
  }
  // Reached only when no case matched, since every case returns.
  throw std::logic_error(std::string("page item ") + item.name + " of no known kind");
}

void WriteSliderCaption(QWidget* captionWidget, const PageItem& slider, int position) {
  const QString text = QString::fromStdString(SliderCaption(slider, position));
  // qobject_cast yields null for a null pointer too, so a missing caption widget also ends in the
  // throw below.
  if (auto* box = qobject_cast<QGroupBox*>(captionWidget))
    box->setTitle(text);
  else if (auto* label = qobject_cast<QLabel*>(captionWidget))
    label->setText(text);
  else
    throw std::logic_error(std::string(slider.name) + ": its caption is no label or group box");
}

}  // namespace kalido
