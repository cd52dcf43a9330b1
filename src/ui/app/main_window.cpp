/*
 * Puts the drawing window together and runs its redraw cycle. Control changes, page changes and
 * point drags go into the pattern session; RedrawPattern then has the session make a drawing,
 * paints it into display_, adds the guide lines and publishes the image that Image1 shows. The
 * session holds the state, and the point widgets and the mask and colour map views are brought in
 * line with it by separate calls. The constructor builds and binds the widgets and draws while
 * hidden; the first show event sets the start values and begins the history.
 */
#include "ui/app/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "engine/attributes/attributes.h"
#include "engine/controls/control_table.h"
#include "engine/drawing/raster.h"
#include "engine/session/recipe.h"
#include "output/drawing_mime_qt.h"
#include "output/picture_loader_qt.h"
#include "ui/app/copy_keys.h"
#include "ui/app/escape_key_watcher.h"
#include "ui/app/fixed_size_keeper.h"
#include "ui/app/history_window.h"
#include "ui/app/keeping_keys.h"
#include "ui/app/point_reset_entry.h"
#include "ui/app/program_icon.h"
#include "ui/app/window_notices.h"
#include "ui/pages/color_page.h"
#include "ui/pages/generator_page_factory.h"
#include "ui/pages/line_width_page.h"
#include "ui/pages/mask_page.h"
#include "ui/plotter/plotter_menu.h"
#include "ui/widgets/control_binding.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/point_shape_widget.h"
#include "ui/widgets/square_context_menu.h"
#include "ui/widgets/square_view_widget.h"
#include "ui/widgets/status_bar_widget.h"
#include "ui/widgets/status_notice.h"
#include "ui/widgets/super_spin_widget.h"
#include "ui/widgets/widget_control_reader.h"

namespace kalido {
namespace {

// A 16 x 16 glyph of two overlapping document pages.
QIcon CopyGlyph() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(1, 1, 8, 10);
  // Drawn second and filled white, so the front page hides the corner of the back one.
  p.drawRect(6, 4, 8, 10);
  p.setPen(QColor(0, 0, 128));
  // Three text lines, at y = 7, 9 and 11, inside the front page.
  for (int y = 7; y <= 12; y += 2) p.drawLine(8, y, 12, y);
  return QIcon(pixmap);
}

// Writes whole rows through scanLine, which works because Format_RGB32 keeps one QRgb per pixel.
// The image is a copy: a later change of the map shows up only after another call.
QImage ColorMapImage(const ColorMap& map) {
  QImage image(ColorMap::kSize, ColorMap::kSize, QImage::Format_RGB32);
  for (int y = 0; y < ColorMap::kSize; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < ColorMap::kSize; ++x) row[x] = ToPixel(map.Sample(x, y));
  }
  return image;
}

QImage MaskImage(const Mask& mask) {
  QImage image(Mask::kSize, Mask::kSize, QImage::Format_RGB32);
  for (int y = 0; y < Mask::kSize; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < Mask::kSize; ++x) row[x] = ToPixel(mask.PixelAt(x, y));
  }
  return image;
}

}  // namespace

// With no screen the frame keeps its default values. Width and height are checked separately, so
// one can be measured while the other is estimated: a reported 527 mm becomes 527000 micrometres,
// while 1920 pixels without a size count as 20 inches, or 508 mm.
DrawingFrame ScreenFrame() {
  DrawingFrame frame;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return frame;
  frame.widthPixels = screen->size().width();
  frame.heightPixels = screen->size().height();
  const QSizeF mm = screen->physicalSize();
  // Without a reported size, take the pixels at 96 per inch.
  frame.widthMicrometres =
      mm.width() >= 1 ? qRound(mm.width() * 1000) : MicrometresAt96Dpi(frame.widthPixels);
  frame.heightMicrometres =
      mm.height() >= 1 ? qRound(mm.height() * 1000) : MicrometresAt96Dpi(frame.heightPixels);
  return frame;
}

// The order matters. The session comes first because BuildLayout reads its mask, colour map and
// points; the widgets must exist before they are looked up and bound; FormCreate comes last
// because it draws with all of this in place.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent), session_(std::make_unique<PatternSession>(ScreenFrame())) {
  setObjectName("Form1");
  setWindowTitle(kWindowCaption);
  setWindowIcon(ProgramIcon());
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  setFont(font);
  setFixedSize(792, 508);
  new FixedSizeKeeper(this);
  move(46, 43);
  BuildLayout();
  controlWidgets_ = std::make_unique<WidgetControlReader>(this);
  // From here on every control widget pushes its changes into the session, which
  // the redraw, the history and the recipes read.
  ControlBinding::Attach(this, session_->controls());
  new EscapeKeyWatcher(this,
                       [this](int key, Qt::KeyboardModifiers shift) { FormKeyUp(key, shift); });
  new CopyKeys(this, [this] { SpeedButton9Click(); });
  new KeepingKeys(this, [this](const QKeyEvent& key) { return HandleKeepingKey(key); });
  setAcceptDrops(true);  // a saved drawing dropped on the window opens it
  FormCreate();
}

// The history window reads the history, which goes before the window's children do.
TForm1::~TForm1() {
  delete historyWindow_;
  // Blocks until the queued disk syncs have finished, while the members are still intact.
  syncPool_.waitForDone();
}

void TForm1::BuildLayout() {
  // Created bottom to top: later widgets lie above earlier ones.
  Bevel1 = new Bevel(this);
  Bevel1->setGeometry(8, 8, 457, 457);
  Image1 = new SquareView("Image1", false, this);
  Image1->setGeometry(16, 16, 440, 440);
  // The first pictures are drawn before the window is shown, at the density of the
  // screen it will open on.
  display_.SetScale(SquareDisplay::ScaleFor(devicePixelRatioF()));
  display_.SetGuidesOverlaid(SquareDisplay::GuidesOverlaidAt(devicePixelRatioF()));
  // The image is handed over once. Later redraws just publish into display_ and call update() on
  // the view.
  Image1->showImage(&display_.image());
  connect(Image1, &SquareView::densityChanged, this, &TForm1::ShowSquareAtScale);
  Image2 = new SquareView("Image2", false, this);
  Image2->setGeometry(16, 16, 440, 440);
  Image2->hide();
  Shape1 = new MaskFrame(this);
  // The starting frame leaves 50 pixels free on each side of the square: 66 - 16 on the left and
  // 456 - 406 on the right.
  Shape1->setGeometry(66, 66, 340, 340);
  Shape1->hide();
  Point3 = new PointShapeWidget("Point3", 3, QColor(0, 0, 255), this);
  Point2 = new PointShapeWidget("Point2", 2, QColor(0, 255, 0), this);
  Point4 = new PointShapeWidget("Point4", 4, QColor(255, 255, 0), this);
  Point1 = new PointShapeWidget("Point1", 1, QColor(255, 0, 0), this);
  for (PointShapeWidget* p : {Point1, Point2, Point3, Point4}) p->hide();
  Image3 = new SquareView("Image3", true, this);
  Image3->setGeometry(16, 16, 440, 440);
  Image3->hide();
  SpeedButton9 = new QToolButton(this);
  SpeedButton9->setObjectName("SpeedButton9");
  // Lies over the bottom right corner of the square, which ends at 456 in both directions. Being
  // created after the three views, it stays on top of whichever is shown.
  SpeedButton9->setGeometry(424, 426, 24, 24);
  SpeedButton9->setAutoRaise(true);
  SpeedButton9->setAutoFillBackground(true);
  SpeedButton9->setToolTip("Copy to clipboard");
  SpeedButton9->setIcon(CopyGlyph());
  SpeedButton9->setIconSize(QSize(16, 16));
  // A click on the button leaves the keyboard focus with the control that had it.
  SpeedButton9->setFocusPolicy(Qt::NoFocus);

  PageControl2 = new PageControl(this);
  PageControl2->setObjectName("PageControl2");
  PageControl2->setGeometry(480, 342, 305, 131);
  BuildAttributePages();
  PageControl1 = new PageControl(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setGeometry(480, 8, 305, 321);
  BuildGeneratorPages();

  SBar = new StatusBar(this);
  SBar->setGeometry(0, 489, 792, 19);
  SBar->setPanelText(2, kCopyInstruction);
  notice_ = new StatusNotice(SBar, 0);
  TabSet1 = new QTabBar(this);
  TabSet1->setObjectName("TabSet1");
  TabSet1->setShape(QTabBar::RoundedSouth);
  TabSet1->setExpanding(false);
  TabSet1->setDrawBase(false);
  for (const char* tab : {"Image", "Color Map", "Placement Mask"}) TabSet1->addTab(tab);
  TabSet1->setGeometry(8, 463, 456, 21);
  ShowMaskAndColorMap();
  squareMenu_ = new SquareContextMenu(this, Image1->geometry());
  QAction* resetPoints = squareMenu_->addEntry("Reset points", [this] { ResetPoints(); });
  // Offered only on the pages that show points, and enabled while a reset would move one.
  connect(squareMenu_, &QMenu::aboutToShow, this, [this, resetPoints] {
    const int page = PageControl1->currentIndex();
    resetPoints->setVisible(PageHasPoints(page));
    // The reset is tried on a copy: its result tells whether a point would move, and the session's
    // own points stay where they are.
    ControlPoints copy = session_->points();
    resetPoints->setEnabled(ResetPagePoints(copy, page));
  });
  AddKeepingMenuEntries();
  AddPlotterMenuEntries(*this);

  // Connected after the pages and tabs are filled, so the index changes made while building reach
  // no handler here. FormCreate runs the first page change itself.
  connect(SpeedButton9, &QToolButton::clicked, this, &TForm1::SpeedButton9Click);
  connect(PageControl1, &PageControl::currentChanged, this, &TForm1::PageControl1Change);
  connect(TabSet1, &QTabBar::currentChanged, this, &TForm1::TabSet1Change);
  for (PointShapeWidget* p : {Point1, Point2, Point3, Point4}) {
    connect(p, &PointShapeWidget::mouseDown, this, &TForm1::Point1MouseDown);
    connect(p, &PointShapeWidget::mouseMove, this, &TForm1::Point1MouseMove);
    connect(p, &PointShapeWidget::mouseUp, this, &TForm1::Point1MouseUp);
  }
}

void TForm1::BuildGeneratorPages() {
  // Pages are added in index order because PageControl1Change hands the tab index straight to the
  // session as the page number.
  for (int i = 0; i < kGeneratorPageCount; ++i)
    PageControl1->addPage(CreateGeneratorPage(i, *this), GeneratorPageAt(i).caption);
  PageControl1->setCurrentIndex(PageIndex(kStartPage));
}

void TForm1::BuildAttributePages() {
  TabSheet6 = new LineWidthPage(*this);
  TabSheet22 = new ColorPage(*this);
  TabSheet12 = new MaskPage(*this);
  const std::tuple<QWidget*, const char*, const char*> pages[] = {
      {TabSheet6, "TabSheet6", "Line Width"},
      {TabSheet22, "TabSheet22", "Color"},
      {TabSheet12, "TabSheet12", "Mask"}};
  for (const auto& [page, name, caption] : pages) {
    page->setObjectName(name);
    PageControl2->addPage(page, caption);
  }
  // Index 1 is the Color page, the second entry of the table above.
  PageControl2->setCurrentIndex(1);
}

// PageControl1Change has to run before the final redraw, since it gives the session its page and
// sets up that page's points. The drawings made here enter the history too, until FormShow trims
// it.
void TForm1::FormCreate() {
  TabSheet6->LW_CB1Click();
  PageControl1Change();
  RedrawPattern();
  // The start-up mask and colour map are already in the session; show them.
  ShowMaskAndColorMap();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  // A window can be shown again after being hidden. The flag is set before FormShow runs, so the
  // start values are applied once and later settings are not overwritten.
  shown_ = true;
  FormShow();
}

void TForm1::FormShow() {
  // The spin boxes start at 0; each start value that changes a box's text raises
  // its change event, which redraws (eight times: two start at 0), in the table's
  // show order. The history begins with the picture the user sees first.
  std::vector<const ControlDef*> spins;
  for (const ControlDef& d : AllControls())
    if (d.kind == ControlKind::SpinBox) spins.push_back(&d);
  // std::sort keeps no order among equals, so boxes sharing a showOrder would be set in an
  // unspecified sequence.
  std::sort(spins.begin(), spins.end(),
            [](const ControlDef* a, const ControlDef* b) { return a->showOrder < b->showOrder; });
  for (const ControlDef* d : spins)
    if (auto* spin = qobject_cast<SuperSpin*>(controlWidgets_->Find(d->name)))
      spin->setValue(d->start);
  // Selecting the entry from code raises no event.
  for (const ControlDef& d : AllControls())
    if (d.kind == ControlKind::ComboBox)
      if (auto* combo = qobject_cast<QComboBox*>(controlWidgets_->Find(d.name))) {
        {
          // The inner block ends the silence before Report runs. With its signals blocked the box
          // tells nobody of the new entry, so Report has to pass it on.
          const QSignalBlocker block(combo);
          combo->setCurrentIndex(static_cast<int>(d.start));
        }
        ControlBinding::Report(combo);
      }
  // Drops the drawings that the start values above caused. The history file is brought in after
  // this, so those passing pictures are gone by then. The path is read here, which is why it must
  // be set before the first show.
  session_->history().KeepOnlyCurrent();
  if (!historyPath_.isEmpty()) StartLastingHistory();
  UpdateHistoryActions();
}

// Both views hold copies, so this must be called after the session's mask or colour map changes.
void TForm1::ShowMaskAndColorMap() {
  Image2->setImage(MaskImage(session_->mask()));
  Image3->setImage(ColorMapImage(session_->colorMap()));
}

void TForm1::RedrawPattern() {
  // Handlers run one at a time; a redraw never starts inside another. Should one
  // try, the redraw under way already draws the present settings.
  // Controls being set back to a recorded drawing: it is drawn once, afterwards.
  if (restoring_) return;
  if (redrawing_) {
    ++nestedRedraws_;
    Q_ASSERT(!redrawing_);
    return;
  }
  redrawing_ = true;
  // Counts redraws that began, including those that yield no new drawing; the ones turned away
  // above are left out.
  ++redrawCount_;
  const int page = session_->page();
  // A false result leaves the old picture in place and records nothing. The guide lines are still
  // drawn below, because the points may have moved.
  if (session_->Redraw(isVisible())) {
    FinishDrawing();
    RecordDrawing();
  }
  // Say why the square keeps its old picture.
  const bool maskStops = EmptyMaskStopsPage(page) && session_->mask().empty();
  // Set on every redraw that gets this far, so the notice disappears once the mask has a pixel
  // again or the page changes to one that an empty mask does not stop.
  notice_->setLasting(maskStops ? kMaskAllowsNoPixel : "");
  DrawGuides();
  // Publishing comes before update(), so the repaint finds the finished picture.
  display_.Publish();
  Image1->update();
  redrawing_ = false;
}

// Works from the kept drawing, so neither the history nor redrawCount_ changes. At scale 2 the
// 440-pixel square takes 880 device pixels a side. Before there is a drawing, just the guide lines
// are drawn.
void TForm1::ShowSquareAtScale(int scale) {
  // The overlay choice can change while the scale stays the same, so both are compared before
  // returning early.
  const bool overlaid = SquareDisplay::GuidesOverlaidAt(Image1->devicePixelRatioF());
  if (scale == display_.scale() && overlaid == display_.guidesOverlaid()) return;
  display_.SetScale(scale);
  display_.SetGuidesOverlaid(overlaid);
  if (session_->currentDrawing()) display_.Draw(*session_->currentDrawing());
  DrawGuides();
  display_.Publish();
  Image1->update();
}

void TForm1::PageControl1Change() {
  const int index = PageControl1->currentIndex();
  // The session must know the page before RedrawPattern below, which draws the session's page and
  // not the tab's.
  session_->SetPage(index);
  if (index >= 0 && index < kGeneratorPageCount) {
    if (SetupPagePoints(session_->points(), index)) {
      // Rays 1: the line-width label and slider follow their check box.
      const bool widths = TabSheet6->LW_CB1->isChecked();
      TabSheet6->LW_L1->setVisible(widths);
      TabSheet6->LW_1->setVisible(widths);
    }
    SyncPointWidgets();
  }
  RedrawPattern();
}

// Copies positions one way, from session to widgets. Shapes count from 1 and the array from 0, so
// shape 1 goes to widgets[0], which is Point1.
void TForm1::SyncPointWidgets() {
  PointShapeWidget* widgets[] = {Point1, Point2, Point3, Point4};
  for (int n = 1; n <= 4; ++n) {
    const PointShape& s = session_->points().shape(n);
    widgets[n - 1]->move(s.left, s.top);
    widgets[n - 1]->setVisible(s.visible);
  }
}

// The window holds the mouse for the pressed point while any button is down (Qt's
// implicit grab), so right and middle drags behave like left ones: the pressed
// point receives every move and the release, wherever the pointer goes.
void TForm1::Point1MouseDown(PointShapeWidget* sender, Qt::MouseButton, Qt::KeyboardModifiers shift,
                             int x, int y) {
  const bool ctrl = shift.testFlag(Qt::ControlModifier);
  if (PointMouseDown(session_->points(), drag_, sender->tag(), ctrl, x, y)) {
    SyncPointWidgets();
    RedrawPattern();
  }
}

void TForm1::Point1MouseMove(PointShapeWidget* sender, Qt::KeyboardModifiers, int x, int y) {
  // The widgets are synced on every move, but the picture is redrawn only when PointMouseMove asks
  // for it.
  const bool redraw = PointMouseMove(session_->points(), drag_, sender->tag(), x, y);
  SyncPointWidgets();
  if (redraw) RedrawPattern();
}

void TForm1::Point1MouseUp(PointShapeWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  // Ends the drag without a redraw; the moves have already requested theirs.
  PointMouseUp(drag_);
}

void TForm1::ClearImage() { display_.Clear(); }

// Needs a current drawing, which is dereferenced unchecked: RedrawPattern calls this only after
// the session reports success. Clearing first removes the previous picture's lines.
void TForm1::FinishDrawing() {
  ClearImage();
  display_.Draw(*session_->currentDrawing());
}

void TForm1::DrawGuides() {
  display_.DrawGuides(session_->points());
  // An empty list takes away lines overlaid earlier, for when the guides are no longer overlaid by
  // the view.
  Image1->setGuideLines(display_.guidesOverlaid() ? GuideLines(session_->points())
                                                  : QList<QLine>());
}

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers shift) {
  // Shift+Esc closes too; Alt or Ctrl held with Esc does not. quit() ends the event loop even if
  // another window is still open.
  if (key == Qt::Key_Escape && !(shift & (Qt::AltModifier | Qt::ControlModifier))) {
    close();
    QCoreApplication::quit();
  }
}

// The cases follow the order in which BuildLayout adds the tabs. The points are not hidden here:
// Image3 was created after them and lies above them, while Image2 and Shape1 lie below. An index
// of -1, meaning no tab, leaves the view as it is.
void TForm1::TabSet1Change(int newTab) {
  switch (newTab) {
    case 0:
      Image1->show();
      Image2->hide();
      Image3->hide();
      SBar->setPanelText(1, "");
      Shape1->hide();
      break;
    case 1:
      Image1->hide();
      Image2->hide();
      Image3->show();
      SBar->setPanelText(1, "Color Map ON");
      Shape1->hide();
      break;
    case 2:
      Image1->hide();
      Image2->show();
      Image3->hide();
      SBar->setPanelText(1, "Mask ON");
      Shape1->show();
      break;
    default:
      break;
  }
}

QString TForm1::ChoosePictureFile() {
  return QFileDialog::getOpenFileName(this, "Open", QString(), PictureFileFilter());
}

void TForm1::ShowPictureError(const QString& message) {
  QMessageBox::critical(this, kApplicationTitle, message);
}

std::optional<PictureLoad> TForm1::FetchPicture(PictureSource source) {
  std::optional<PictureLoad> picture;
  if (source == PictureSource::Clipboard) {
    picture = ClipboardPicture(QGuiApplication::clipboard()->mimeData());
  } else {
    const QString path = ChoosePictureFile();
    if (!path.isEmpty()) picture = LoadPictureFile(path);
  }
  // Failures are reported here and turned into an empty result, so callers treat them like a
  // cancelled dialog and neither change nor redraw anything.
  if (picture && picture->outcome == PictureLoad::Outcome::Failed) {
    ShowPictureError(picture->error);
    return std::nullopt;
  }
  return picture;
}

void TForm1::LoadColorMap(PictureSource source) {
  const std::optional<PictureLoad> picture = FetchPicture(source);
  if (!picture) return;
  if (ApplyPicture(*picture, session_->colorMap())) {
    session_->pictureNotes().colorMapLoaded = true;
    ShowMaskAndColorMap();
  }
  // Runs even when ApplyPicture returned false; the loaded note and the view change only when it
  // returned true.
  RedrawPattern();
}

void TForm1::LoadMask(PictureSource source) {
  const std::optional<PictureLoad> picture = FetchPicture(source);
  if (!picture) return;
  if (ApplyPicture(*picture, session_->mask())) {
    session_->pictureNotes().maskLoaded = true;
    ShowMaskAndColorMap();
  }
  // The mask is measured before the redraw, so the drawing and the frame both go by the newly
  // loaded mask.
  MeasureMaskAndFrame();
  RedrawPattern();
}

// The result depends on the invert setting as well as on the mask, so a change of either calls for
// a new measurement. FrameRect is read afterwards and goes unshifted into setGeometry, so its
// values are window coordinates.
void TForm1::MeasureMaskAndFrame() {
  session_->mask().MeasureMask(ReadAttributes(session_->controls()).maskInvert);
  const Mask::Frame frame = session_->mask().FrameRect();
  Shape1->setGeometry(frame.left, frame.top, frame.width, frame.height);
}

void TForm1::SpeedButton9Click() {
  const auto& drawing = session_->currentDrawing();
  // With nothing drawn yet the clipboard keeps its contents.
  if (!drawing) return;
  std::unique_ptr<QMimeData> copied = MakeDrawingMimeData(*drawing, CurrentRecipe());
  // The text is made before release(), because the clipboard then owns the data and may delete it.
  const QString copiedText = CopiedFormatsText(*copied);
  QGuiApplication::clipboard()->setMimeData(copied.release());
  notice_->showBriefly(copiedText);
}

void TForm1::ResetPoints() {
  // A reset that moves nothing draws nothing, so it adds no drawing to the history.
  if (!ResetPagePoints(session_->points(), PageControl1->currentIndex())) return;
  // Ends a drag in progress, so that the next mouse move does not carry on from the position
  // before the reset.
  drag_ = {};
  SyncPointWidgets();
  RedrawPattern();
}

}  // namespace kalido
