// The main window's saving: the save dialog, saving now or in the background, and
// what the status line says about it.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "engine/generators/page_registry.h"
#include "ui/app/main_window.h"
#include "ui/app/save_places.h"
#include "ui/widgets/status_notice.h"

namespace kalido {
namespace {

// The PNG scales offered for saving, by the save dialog's filter.
struct SaveFilter {
  // Must differ from row to row, since ChooseSaveFile finds the scale by comparing this text, and
  // must contain "*." with a three-letter extension.
  const char* text;
  // Multiplies the side of the 440-pixel square: 4 gives 4 x 440 = 1760.
  int scale;
};
// The first row is the filter the dialog starts with.
constexpr SaveFilter kSaveFilters[] = {
    {"SVG drawing with its recipe (*.svg)", 1},
    {"PDF document (*.pdf)", 1},
    {"Enhanced metafile (*.emf)", 1},
    {"PNG picture, 440 x 440 (*.png)", 1},
    {"PNG picture, 2x: 880 x 880 (*.png)", 2},
    {"PNG picture, 4x: 1760 x 1760 (*.png)", 4},
    {"PNG picture, 10x: 4400 x 4400 (*.png)", 10},
};

// A page outside 0 to kGeneratorPageCount - 1 gives an empty caption instead of a lookup out of
// range.
QString Caption(int page) {
  return page >= 0 && page < kGeneratorPageCount ? GeneratorPageAt(page).caption : "";
}

}  // namespace

// Suggests a name built from the page caption and run.seedBefore, the same two values ShowOpened
// reports.
QString TForm1::SaveDialogStartPath() const {
  const RunRecord& run = session_->currentRun();
  return QDir(DialogStartFolder())
      .filePath(SuggestedFileName(Caption(run.page), run.seedBefore, "svg"));
}

// Returns an empty path when cancelled. pngScale is written only when a filter matches, so the
// caller sets a default first.
QString TForm1::ChooseSaveFile(int& pngScale) {
  QStringList filters;
  for (const SaveFilter& f : kSaveFilters) filters << f.text;
  QString selected = filters.front();
  const QString path = QFileDialog::getSaveFileName(this, "Save drawing", SaveDialogStartPath(),
                                                    filters.join(";;"), &selected);
  RememberDialogFolder(path);
  for (const SaveFilter& f : kSaveFilters)
    if (selected == f.text) pngScale = f.scale;
  // Without an extension, the chosen filter's one.
  if (!path.isEmpty() && !FormatForFileName(path.toStdString())) {
    const qsizetype star = selected.indexOf("*.");
    if (star >= 0) return path + selected.mid(star + 1, 4);
  }
  return path;
}

void TForm1::SaveDrawingAs() {
  int scale = 1;
  const QString path = ChooseSaveFile(scale);
  if (!path.isEmpty()) SaveDrawingInBackground(path, scale);
}

// Takes the drawing and its recipe in one call, so that both belong to the same run. An unknown
// extension is reported here; having no drawing yields nullopt without a message.
std::optional<SaveRequest> TForm1::CaptureSave(const QString& path, int scale) {
  const auto& drawing = session_->currentDrawing();
  const std::optional<OutputFormat> format = FormatForFileName(path.toStdString());
  if (!format) {
    const QString name = QFileInfo(path).fileName();
    ShowFileError(
        QString("Cannot save \"%1\": choose a name ending in .svg, .pdf, .emf or .png.").arg(name));
    return std::nullopt;
  }
  if (!drawing) return std::nullopt;
  return SaveRequest{path, *format, *drawing, CurrentRecipe(), scale};
}

// Saves before returning and reports through SaveFinished, as the background way does.
bool TForm1::SaveDrawing(const QString& path, int scale) {
  const std::optional<SaveRequest> request = CaptureSave(path, scale);
  if (!request) return false;
  const QString error = CarryOutSave(*request);
  SaveFinished(path, error, SaveKindText(*request));
  return error.isEmpty();
}

// True only means that the save was queued; its outcome arrives later in SaveFinished.
bool TForm1::SaveDrawingInBackground(const QString& path, int scale) {
  std::optional<SaveRequest> request = CaptureSave(path, scale);
  if (!request) return false;
  // Connected once, when the saver is made; connecting at each save would report one result
  // several times.
  if (!saver_) {
    saver_ = new BackgroundSaver(this);
    connect(saver_, &BackgroundSaver::progress, notice_, &StatusNotice::showBriefly);
    connect(saver_, &BackgroundSaver::finished, this, &TForm1::SaveFinished);
  }
  saver_->Add(std::move(*request));
  return true;
}

// An empty error means success.
void TForm1::SaveFinished(const QString& path, const QString& error, const QString& kind) {
  if (!error.isEmpty()) {
    notice_->showBriefly(error);
    ShowFileError(error);
    return;
  }
  const QFileInfo file(path);
  // All three texts go into one arg call, so a "%1" inside a file name is not taken for a
  // placeholder.
  notice_->showBriefly(
      QString("Saved \"%1\" (%2) in %3")
          .arg(file.fileName(), kind, QDir::toNativeSeparators(file.absolutePath())));
}

void TForm1::ShowOpened(const QString& source) {
  const RunRecord& run = session_->currentRun();
  notice_->showBriefly(
      QString("Opened %1: %2, seed %3").arg(source, Caption(run.page)).arg(run.seedBefore));
}

}  // namespace kalido
