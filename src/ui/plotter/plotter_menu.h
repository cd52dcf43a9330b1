#pragma once
#include <QString>

#include "engine/plot/plot_file.h"

namespace kalido {

class TForm1;

// Adds "Save for plotter..." and "Variations..." to the drawing square's menu.
void AddPlotterMenuEntries(TForm1& window);

// Writes the shown drawing, with its recipe, as a plot file at `path` through a
// temporary file. The message of a failure; empty when written.
QString WritePlotFile(TForm1& window, const PlotOptions& options, const QString& path);

// The plot dialog (its choices kept between runs), then a file dialog, then the file.
void SaveForPlotter(TForm1& window);

// The shown drawing with the next 16 seeds, as a grid to take one from; the one
// taken is opened as a recipe, so it becomes the next drawing of the history.
void ShowVariations(TForm1& window);

}  // namespace kalido
