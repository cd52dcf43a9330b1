/*
 * Turns a list of item descriptions into a working page in two passes. The first pass creates the
 * widgets and files them by name, so that an item can find the box it sits in. The second pass
 * looks the widgets up again and connects the controls to a redraw through the host, writing a
 * slider's caption first where it has one. A list that doesn't fit together ends the constructor
 * with std::logic_error.
 */
#include "ui/pages/data_page.h"

#include <QCheckBox>
#include <QHash>
#include <QRadioButton>
#include <QSlider>
#include <stdexcept>
#include <string>

#include "ui/pages/page_item_widgets.h"
#include "ui/widgets/radio_group_widget.h"
#include "ui/widgets/super_spin_widget.h"

namespace kalido {

DataPage::DataPage(PageHost& host, std::span<const PageItem> items) : host_(host) {
  using K = PageItem::Kind;
  QHash<QString, QWidget*> made;
  for (const PageItem& item : items) {
    if (item.kind == K::StepButton || item.kind == K::ComboBox)
      throw std::logic_error(std::string(item.name) + ": a data page has no step buttons or lists");
    QWidget* parent = item.inside ? made.value(item.inside) : this;
    // QHash::value gives null for an unknown name, so a box must stand before its contents in the
    // list; one listed later ends up here.
    if (!parent)
      throw std::logic_error(std::string(item.name) + ": no box " + item.inside + " before it");
    made.insert(item.name, MakeItemWidget(parent, item));
  }

  // Handlers are connected once every widget exists, so none runs while the page is built.
  for (const PageItem& item : items) {
    QWidget* w = made.value(item.name);
    switch (item.kind) {
      case K::Label:
      case K::WrappedLabel:
      case K::GroupBox:
      // The first pass has already thrown for these two kinds; they are listed only to complete
      // the switch.
      case K::StepButton:
      case K::ComboBox:
        break;
      case K::Slider: {
        auto* slider = static_cast<QSlider*>(w);
        if (!item.captionLabel) {
          connect(slider, &QSlider::valueChanged, this, [this] { host_.RedrawPattern(); });
          break;
        }
        // Unlike a box, the caption label may stand anywhere in the list, because all widgets
        // exist by now.
        QWidget* caption = made.value(item.captionLabel);
        if (!caption)
          throw std::logic_error(std::string(item.name) + ": no caption label " +
                                 item.captionLabel + " on its page");
        // The lambda keeps its own copy of the item, so it doesn't refer back to the span after
        // the constructor returns.
        connect(slider, &QSlider::valueChanged, this, [this, caption, item](int position) {
          WriteSliderCaption(caption, item, position);
          host_.RedrawPattern();
        });
        break;
      }
      case K::CheckBox:
        // Every change of the check mark, also one made from code, counts as a click.
        connect(static_cast<QCheckBox*>(w), &QCheckBox::toggled, this,
                [this] { host_.RedrawPattern(); });
        break;
      case K::RadioButton:
        // Choosing another button in a group toggles two of them, the old one off and the new one
        // on. Reacting only to the one switched on gives one redraw instead of two.
        connect(static_cast<QRadioButton*>(w), &QRadioButton::toggled, this, [this](bool checked) {
          if (checked) host_.RedrawPattern();
        });
        break;
      case K::RadioGroup:
        connect(static_cast<RadioGroup*>(w), &RadioGroup::clicked, this,
                [this] { host_.RedrawPattern(); });
        break;
      case K::SpinBox:
        connect(static_cast<SuperSpin*>(w), &SuperSpin::changed, this,
                [this] { host_.RedrawPattern(); });
        break;
    }
  }
}

}  // namespace kalido
