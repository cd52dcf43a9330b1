/*
 * Collects the choices for a plot file in a form and converts them to the options of the plot
 * engine. A caller loads the stored choices, runs the dialog, and on acceptance stores them and
 * reads the options; the dialog itself writes no file. The controls hold the only copy of the
 * state, so loading, storing and converting all go through them. One method greys out the controls
 * that the current choices make irrelevant, and it runs after construction, after loading and on
 * the changes that matter.
 */
#include "ui/plotter/plot_save_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>

#include "ui/app/program_settings.h"

namespace kalido {
namespace {

// These names are shown to the user, stored in the settings and handed to ParsePaperSize, so a
// changed name affects all three uses.
constexpr const char* kPapers[] = {"A6", "A5", "A4",     "A3",    "A2",
                                   "A1", "A0", "Letter", "Legal", "Tabloid"};
constexpr const char* kCustom = "Custom";

// Range and decimals are set before the value, because setValue clamps and rounds to those in
// force. The pen box asks for 2 decimals, as its lower limit of 0.05 would not fit in one. The box
// has no parent until a layout of the dialog takes it in.
QDoubleSpinBox* MillimetreBox(double min, double max, double value, int decimals = 1) {
  auto* box = new QDoubleSpinBox;
  box->setRange(min, max);
  box->setDecimals(decimals);
  box->setValue(value);
  box->setSuffix(" mm");
  return box;
}

}  // namespace

PlotSaveDialog::PlotSaveDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Save for plotter");
  paper_ = new QComboBox;
  for (const char* name : kPapers) paper_->addItem(name);
  paper_->addItem(kCustom);
  paper_->setCurrentText("A4");
  customWidth_ = MillimetreBox(10, 5000, 300);
  customHeight_ = MillimetreBox(10, 5000, 400);
  auto* custom = new QHBoxLayout;
  custom->addWidget(customWidth_);
  custom->addWidget(customHeight_);
  landscape_ = new QCheckBox("Landscape");
  margin_ = MillimetreBox(0, 1000, 15);
  pen_ = MillimetreBox(0.05, 10, 0.3, 2);
  penFromDrawing_ = new QCheckBox("As wide as the drawing's pens");
  fill_ = new QComboBox;
  fill_->addItem("Leave out");
  fill_->addItem("Hatch with the pen");
  wideLines_ = new QCheckBox("Fill wide lines with parallel strokes");

  // Installing the layout on the dialog makes the dialog the parent of the controls in it,
  // including the two in the nested row, so they are deleted with it.
  auto* form = new QFormLayout(this);
  form->addRow("Paper:", paper_);
  form->addRow("Custom size:", custom);
  form->addRow("", landscape_);
  form->addRow("Margin:", margin_);
  form->addRow("Pen width:", pen_);
  form->addRow("", penFromDrawing_);
  form->addRow("Fills:", fill_);
  form->addRow("", wideLines_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(paper_, &QComboBox::currentIndexChanged, this, &PlotSaveDialog::updateEnabled);
  connect(penFromDrawing_, &QCheckBox::toggled, this, &PlotSaveDialog::updateEnabled);
  // The initial choices were made before the signals were connected, so the enabled states have to
  // be set once by hand.
  updateEnabled();
}

// Disabled controls keep their values, so switching to "Custom" and back loses no typed size.
void PlotSaveDialog::updateEnabled() {
  const bool custom = paper_->currentText() == kCustom;
  customWidth_->setEnabled(custom);
  customHeight_->setEnabled(custom);
  pen_->setEnabled(!penFromDrawing_->isChecked());
  wideLines_->setEnabled(!penFromDrawing_->isChecked());
}

PlotOptions PlotSaveDialog::options() const {
  PlotOptions o;
  if (paper_->currentText() == kCustom)
    o.paper = {customWidth_->value(), customHeight_->value()};
  else
    o.paper = ParsePaperSize(paper_->currentText().toStdString()).value_or(PaperSize{});
  o.landscape = landscape_->isChecked();
  o.marginMm = margin_->value();
  o.penMm = pen_->value();
  o.penFromDrawing = penFromDrawing_->isChecked();
  o.fill = fill_->currentIndex() == 1 ? PlotFill::Hatch : PlotFill::Drop;
  // The check mark survives while the box is disabled, so it must be masked here: with pens taken
  // from the drawing, the option is false even if the box is checked.
  o.fillWideLines = wideLines_->isChecked() && !o.penFromDrawing;
  return o;
}

void PlotSaveDialog::loadSettings() {
  QSettings settings = ProgramSettings();
  settings.beginGroup("plotter");
  const QString paper = settings.value("paper", "A4").toString();
  // A stored name that is not in the list leaves the current paper selected.
  if (paper_->findText(paper) >= 0) paper_->setCurrentText(paper);
  // The value now in the control serves as the default, so a missing key changes nothing; in a new
  // dialog that is the 300 set by the constructor.
  customWidth_->setValue(settings.value("customWidthMm", customWidth_->value()).toDouble());
  customHeight_->setValue(settings.value("customHeightMm", customHeight_->value()).toDouble());
  landscape_->setChecked(settings.value("landscape", false).toBool());
  margin_->setValue(settings.value("marginMm", margin_->value()).toDouble());
  pen_->setValue(settings.value("penMm", pen_->value()).toDouble());
  penFromDrawing_->setChecked(settings.value("penFromDrawing", false).toBool());
  fill_->setCurrentIndex(settings.value("hatch", false).toBool() ? 1 : 0);
  wideLines_->setChecked(settings.value("fillWideLines", false).toBool());
  updateEnabled();
}

// Keys and group must match those in loadSettings. The raw check marks are stored, not the masked
// values from options(), so a disabled choice comes back as the user left it.
void PlotSaveDialog::storeSettings() const {
  QSettings settings = ProgramSettings();
  settings.beginGroup("plotter");
  settings.setValue("paper", paper_->currentText());
  settings.setValue("customWidthMm", customWidth_->value());
  settings.setValue("customHeightMm", customHeight_->value());
  settings.setValue("landscape", landscape_->isChecked());
  settings.setValue("marginMm", margin_->value());
  settings.setValue("penMm", pen_->value());
  settings.setValue("penFromDrawing", penFromDrawing_->isChecked());
  settings.setValue("hatch", fill_->currentIndex() == 1);
  settings.setValue("fillWideLines", wideLines_->isChecked());
}

}  // namespace kalido
