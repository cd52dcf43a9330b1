// The window's plot file, its dialog's kept choices, and the variations grid.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "engine/drawing/raster.h"
#include "engine/drawing/vector_writers.h"
#include "engine/session/recipe_reader.h"
#include "engine/session/render_job.h"
#include "ui/app/main_window.h"
#include "ui/plotter/plot_save_dialog.h"
#include "ui/plotter/plotter_menu.h"
#include "ui/plotter/variations.h"
#include "ui/plotter/variations_window.h"

using namespace kalido;

// Tests the plot feature from the window down to the external renderer. Expected results come from
// a second route, such as another process, a new dialog or a direct render job, and are compared
// with what the window produced.
class PlotterTest : public QObject {
  Q_OBJECT
 private slots:
  // Makes QStandardPaths return test locations instead of the user's own.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The saved plot file carries the drawing's recipe; kalido-render draws the same
  // plot file from it, byte for byte.
  void savedPlotFileIsWhatTheRendererMakesOfItsRecipe() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.svg");
    PlotOptions options;
    // Letter size in millimetres, upright. Landscape swaps the sides, so the file is expected to
    // be 279.4 wide and 215.9 high.
    options.paper = {215.9, 279.4};
    options.landscape = true;
    options.penMm = 0.5;
    // An empty message means that the file was written.
    QCOMPARE(WritePlotFile(form, options, path), QString());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.contains("width=\"279.4mm\" height=\"215.9mm\""));
    QVERIFY(bytes.contains("stroke-width=\"0.5\""));
    QProcess render;
    // The arguments must repeat the options set above, since only the drawing comes from the
    // recipe in the file; paper, orientation and pen are given again.
    render.start(KALIDO_RENDER_PATH, {"--recipe", path, "--format", "plot-svg", "--paper", "Letter",
                                      "--landscape", "--pen", "0.5"});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    QCOMPARE(render.readAllStandardOutput(), bytes);
  }

  void dialogKeepsItsChoicesBetweenRuns() {
    {
      PlotSaveDialog dialog;
      dialog.loadSettings();
      dialog.paper()->setCurrentText("Letter");
      dialog.landscape()->setChecked(true);
      dialog.fill()->setCurrentIndex(1);
      dialog.penFromDrawing()->setChecked(true);
      // Taking the widths from the drawing disables the pen box at once, through the toggled
      // signal.
      QVERIFY(!dialog.pen()->isEnabled());
      dialog.storeSettings();
    }
    // The first dialog is already destroyed, so the choices can only come from the stored
    // settings.
    PlotSaveDialog again;
    again.loadSettings();
    const PlotOptions o = again.options();
    // The size stays upright although landscape is set: the options carry the orientation as a
    // separate flag.
    QCOMPARE(o.paper.widthMm, 215.9);
    QCOMPARE(o.paper.heightMm, 279.4);
    QVERIFY(o.landscape);
    QVERIFY(o.penFromDrawing);
    QVERIFY(o.fill == PlotFill::Hatch);
  }

  // Variation k is the shown drawing's page and settings from seed S + k; clicking
  // one shows it and adds it to the history.
  void variationsAreTheNextSeedsAndTakingOneKeepsIt() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const std::string recipe = form.CurrentRecipe();
    const RecipeRead read = ReadRecipe(recipe);
    QVERIFY(read.contents);
    const std::uint32_t seed = read.contents->snapshot.seedBefore;
    std::string error;
    std::vector<Variation> variations = MakeVariations(recipe, 4, error);
    QCOMPARE(variations.size(), std::size_t{4});
    std::vector<Drawing> expected;
    for (std::uint32_t k = 1; k <= 4; ++k) {
      // Only page and seed are filled in. That matches the window's drawing because the test moves
      // none of its controls; a changed setting would have to be copied too.
      RenderJob job;
      job.page = read.contents->snapshot.page;
      job.seed = seed + k;
      expected.push_back(*RunRenderJob(job).drawing);
      // Seeds count from 1 and the vector from 0, so seed + 1 is at index 0.
      const Variation& v = variations[k - 1];
      QCOMPARE(v.seed, seed + k);
      QVERIFY(v.recipe.find("--seed " + std::to_string(seed + k)) != std::string::npos);
      PixelImage square;
      RasterizeDrawing(expected.back(), square);
      QVERIFY(Thumbnail(square).pixels == v.thumbnail.pixels);
    }
    // Taken before the click, so the one entry added by taking a variation can be told apart.
    const std::size_t before = form.history().size();
    VariationsWindow window(std::move(variations), [&form](const std::string& taken) {
      form.OpenRecipe(QByteArray::fromStdString(taken), "the variation");
    });
    window.show();
    QCOMPARE(window.buttons().size(), std::size_t{4});
    // Button 2 is the third variation, made from seed + 3, so the drawing must equal expected[2].
    QTest::mouseClick(window.buttons()[2], Qt::LeftButton);
    QCOMPARE(form.history().size(), before + 1);
    QCOMPARE(WriteCommandListing(*form.session().currentDrawing()),
             WriteCommandListing(expected[2]));
    // Taking a variation also closes the window. It lives on the stack here, so it can still be
    // asked afterwards.
    QVERIFY(!window.isVisible());
  }
};

QTEST_MAIN(PlotterTest)
#include "plotter_uitest.moc"
