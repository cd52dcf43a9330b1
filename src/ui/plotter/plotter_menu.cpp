/*
 * Connects the drawing square's context menu to two actions: saving the current drawing as a plot
 * file and browsing variations of it. Saving runs dialog, file choice and writing in turn, and
 * stops quietly if the user cancels. Failures travel as message strings and are shown in a warning
 * box by the function that started the action.
 */
#include "ui/plotter/plotter_menu.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "output/drawing_file_qt.h"
#include "ui/app/main_window.h"
#include "ui/app/save_places.h"
#include "ui/plotter/plot_save_dialog.h"
#include "ui/plotter/variations_window.h"
#include "ui/widgets/square_context_menu.h"
#include "ui/widgets/status_notice.h"

namespace kalido {

constexpr int kVariationCount = 16;

// The entries hold a reference to the window, so the window must outlive them.
void AddPlotterMenuEntries(TForm1& window) {
  SquareContextMenu* menu = window.squareMenu();
  menu->addGroupBreak();
  menu->addEntry("Save for plotter...", [&window] { SaveForPlotter(window); });
  menu->addEntry("Variations...", [&window] { ShowVariations(window); });
}

QString WritePlotFile(TForm1& window, const PlotOptions& options, const QString& path) {
  const std::optional<Drawing>& drawing = window.session().currentDrawing();
  if (!drawing) return "There is no drawing to save.";
  const PlotFile plot = MakePlotFile(*drawing, options, window.CurrentRecipe());
  // The engine reports failure through its error text; nothing is written to disk in that case.
  if (!plot.error.empty())
    return QString("Cannot save %1: %2.").arg(path, QString::fromStdString(plot.error));
  return WriteFileAtomically(path, QByteArray::fromStdString(plot.svg));
}

void SaveForPlotter(TForm1& window) {
  PlotSaveDialog dialog(&window);
  dialog.loadSettings();
  if (dialog.exec() != QDialog::Accepted) return;
  // Stored before the file dialog opens, so the choices are kept even if the user then cancels it.
  dialog.storeSettings();
  QString path = QFileDialog::getSaveFileName(&window, "Save for plotter", DialogStartFolder(),
                                              "Plot files (*.svg)");
  if (path.isEmpty()) return;
  RememberDialogFolder(path);
  // Only a name without a suffix is extended: "plot" becomes "plot.svg", while "plot.txt" stays.
  if (QFileInfo(path).suffix().isEmpty()) path += ".svg";
  if (const QString error = WritePlotFile(window, dialog.options(), path); !error.isEmpty()) {
    QMessageBox::warning(&window, "Save for plotter", error);
    return;
  }
  window.notice()->showBriefly("Saved for plotter: " + QFileInfo(path).fileName());
}

void ShowVariations(TForm1& window) {
  std::string error;
  std::vector<Variation> variations =
      MakeVariations(window.CurrentRecipe(), kVariationCount, error);
  // An empty result with no error text means that the recipe was readable but no seed gave a
  // drawing.
  if (variations.empty()) {
    QMessageBox::warning(
        &window, "Variations",
        error.empty() ? QString("No variation draws anything.") : QString::fromStdString(error));
    return;
  }
  auto* shown = new VariationsWindow(
      std::move(variations),
      [&window](const std::string& recipe) {
        window.OpenRecipe(QByteArray::fromStdString(recipe), "the variation");
      },
      &window);
  // show() returns at once and no pointer is kept here, so Qt is told to delete the window when it
  // closes.
  shown->setAttribute(Qt::WA_DeleteOnClose);
  shown->show();
}

}  // namespace kalido
