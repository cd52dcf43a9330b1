#pragma once
#include <QDialog>

#include "engine/plot/plot_file.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace kalido {

// The choices of a plot file: paper (a named size or a custom one), orientation,
// margin, pen width or the drawing's widths, fills dropped or hatched, wide lines
// filled. The window keeps them between runs (QSettings).
class PlotSaveDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PlotSaveDialog(QWidget* parent = nullptr);

  // The options as the controls show them.
  PlotOptions options() const;
  // Shows the choices last stored, or the renderer's defaults.
  void loadSettings();
  void storeSettings() const;

  QComboBox* paper() const { return paper_; }
  QCheckBox* landscape() const { return landscape_; }
  QDoubleSpinBox* pen() const { return pen_; }
  QCheckBox* penFromDrawing() const { return penFromDrawing_; }
  QComboBox* fill() const { return fill_; }

 private:
  void updateEnabled();

  QComboBox* paper_;
  QDoubleSpinBox* customWidth_;
  QDoubleSpinBox* customHeight_;
  QCheckBox* landscape_;
  QDoubleSpinBox* margin_;
  QDoubleSpinBox* pen_;
  QCheckBox* penFromDrawing_;
  QComboBox* fill_;
  QCheckBox* wideLines_;
};

}  // namespace kalido
