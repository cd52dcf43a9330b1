#include "ui/pages/data_page.h"

#include <QHash>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "ui/widgets/control_factory.h"

namespace kalido {

DataPage::DataPage(PageHost& host, std::span<const PageItem> items) : host_(host) {
  using K = PageItem::Kind;
  QHash<QString, QWidget*> made;
  for (const PageItem& item : items) {
    QWidget* w = nullptr;
    switch (item.kind) {
      case K::Label:
      case K::WrappedLabel: {
        QLabel* label = MakeLabel(this, item.name, item.text, item.place);
        if (item.kind == K::WrappedLabel) label->setWordWrap(true);
        w = label;
        break;
      }
      case K::Slider:
        w = MakeSlider(this, item.name, item.place, item.tickInterval, item.pageStep,
                       item.lineStep);
        break;
      case K::CheckBox:
        w = MakeCheckBox(this, item.name, item.text, item.place);
        break;
      case K::RadioButton:
        w = MakeRadioButton(this, item.name, item.text, item.place);
        break;
      case K::RadioGroup: {
        QStringList texts;
        for (const char* text : item.items) texts << text;
        w = MakeRadioGroup(this, item.name, item.text, texts, item.columns, item.place);
        break;
      }
    }
    made.insert(item.name, w);
  }

  // Handlers are connected once every widget exists, so none runs while the page is built.
  for (const PageItem& item : items) {
    QWidget* w = made.value(item.name);
    switch (item.kind) {
      case K::Label:
      case K::WrappedLabel:
        break;
      case K::Slider: {
        auto* slider = static_cast<QSlider*>(w);
        if (!item.captionLabel) {
          connect(slider, &QSlider::valueChanged, this, [this] { host_.RedrawPattern(); });
          break;
        }
        auto* label = qobject_cast<QLabel*>(made.value(item.captionLabel));
        if (!label)
          throw std::logic_error(std::string(item.name) + ": no caption label " +
                                 item.captionLabel + " on its page");
        const QString format = QString::fromUtf8(item.captionFormat);
        connect(slider, &QSlider::valueChanged, this, [this, label, format](int position) {
          label->setText(format.arg(position));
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
        connect(static_cast<QRadioButton*>(w), &QRadioButton::toggled, this, [this](bool checked) {
          if (checked) host_.RedrawPattern();
        });
        break;
      case K::RadioGroup:
        connect(static_cast<RadioGroup*>(w), &RadioGroup::clicked, this,
                [this] { host_.RedrawPattern(); });
        break;
    }
  }
}

}  // namespace kalido
