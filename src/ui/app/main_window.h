#pragma once
#include <QTabBar>
#include <QThreadPool>
#include <QToolButton>
#include <QWidget>

class QAction;
class QKeyEvent;
class QDragEnterEvent;
class QDropEvent;
#include <atomic>
#include <memory>
#include <optional>

#include "engine/drawing/pixel_image.h"
#include "engine/points/point_drag.h"
#include "engine/session/drawing_history.h"
#include "engine/session/history_file.h"
#include "engine/session/pattern_session.h"
#include "output/picture_loader_qt.h"
#include "ui/app/background_save.h"
#include "ui/pages/page_host.h"
#include "ui/widgets/square_display.h"

namespace kalido {

class PageControl;
class SquareView;
class MaskFrame;
class Bevel;
class StatusBar;
class PointShapeWidget;
class WidgetControlReader;
class LineWidthPage;
class ColorPage;
class MaskPage;
class HistoryWindow;
class SquareContextMenu;
class StatusNotice;

inline constexpr const char* kApplicationTitle = "KALIDO ( for ORBEN )";
inline constexpr const char* kWindowCaption = "KALIDO (for ORBEN)";
inline constexpr const char* kCopyInstruction =
    "Press button in bottom right corner of image to copy contents in clipboard";

// The one window of the program: the drawing square with its three views, the two
// page controls, the view tabs, the status line and the copy button. It owns the
// pattern session and runs the redraw cycle; pages only call RedrawPattern.
class TForm1 : public QWidget, public PageHost {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The redraw cycle.
  void RedrawPattern() override;
  bool FormVisible() const override { return isVisible(); }
  void PageControl1Change();
  void FinishDrawing();
  void ClearImage();
  void DrawGuides();

  // Handlers of the window itself.
  void FormKeyUp(int key, Qt::KeyboardModifiers shift);
  void TabSet1Change(int newTab);
  void SpeedButton9Click();
  // "Reset points" of the square's menu: the current page's points back where the
  // page starts them (point_reset.h), then one redraw; nothing when none moves.
  void ResetPoints();

  // Requests of the attribute pages.
  void LoadColorMap(PictureSource source) override;
  void LoadMask(PictureSource source) override;
  void MeasureMaskAndFrame() override;
  // Mouse handlers shared by the four control points; x, y are relative to the
  // point's top-left corner.
  void Point1MouseDown(PointShapeWidget* sender, Qt::MouseButton button,
                       Qt::KeyboardModifiers shift, int x, int y);
  void Point1MouseMove(PointShapeWidget* sender, Qt::KeyboardModifiers shift, int x, int y);
  void Point1MouseUp(PointShapeWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                     int x, int y);

  // Keeping and recalling drawings (main_window_keeping.cpp). Every drawing the
  // window shows goes into the history; Back, Forward and the history window bring
  // one back exactly, with its controls, points and random state, in one drawing.
  DrawingHistory& history() { return session_->history(); }
  bool HistoryBack();
  bool HistoryForward();
  bool RestoreHistoryEntry(std::size_t index);
  // Opens a drawing saved or copied by the program (its SVG or its recipe text):
  // shows exactly the recorded drawing, or shows what is wrong and changes nothing.
  bool OpenRecipe(const QByteArray& contents, const QString& source);
  void OpenRecipeFile();
  // Opens the drawing saved in the file at `path` (chosen or dropped).
  void OpenRecipePath(const QString& path);
  void PasteRecipe();
  // Saving (main_window_saving.cpp). Save as... asks for a file, then saves in the
  // background.
  void SaveDrawingAs();
  // Saves the shown drawing now; the format comes from the extension, `scale`
  // sizes a PNG. The status line says what was saved where.
  bool SaveDrawing(const QString& path, int scale = 1);
  // The same on the saver's worker thread: the drawing and its recipe are taken
  // now, the file is written while the window goes on. False when refused at once
  // (no drawing, unknown extension).
  bool SaveDrawingInBackground(const QString& path, int scale = 1);
  BackgroundSaver* saver() const { return saver_; }
  // Where the save dialog starts: the last folder used and a name made of the
  // page and the seed of the shown drawing.
  QString SaveDialogStartPath() const;
  void ShowHistoryWindow();
  // Ctrl+H: opens the history window, or closes it when it is open.
  void ToggleHistoryWindow();
  HistoryWindow* historyWindow() const;
  // Keeps the history in the file at `path` from now on, across runs: drawings of
  // earlier runs come before the first picture, and every drawing made is appended
  // as it is made. Call before the window is first shown. Without it (tests, tools)
  // the history lasts as long as the window.
  void KeepHistoryIn(const QString& path);
  // Drops every drawing but the shown one, in the window and in the file.
  void ClearHistory();
  // The square menu's Back and Forward, enabled only where they lead somewhere.
  QAction* backAction() const { return backAction_; }
  QAction* forwardAction() const { return forwardAction_; }
  // The recipe of the shown drawing, loaded pictures embedded.
  std::string CurrentRecipe() const;
  // Restores done so far (each one drawing, no redraw).
  int restoreCount() const { return restoreCount_; }

  PatternSession& session() { return *session_; }
  // The square's pixels on a screen of one device pixel per pixel; at a higher
  // density, its top-left 440 x 440 device pixels.
  const PixelImage& image1Pixels() const { return display_.pixels().tile(0, 0); }
  // The square at the screen's density, as shown.
  const ScaledPixelImage& squarePixels() const { return display_.pixels(); }
  // Draws the square again at `scale` device pixels per pixel: the kept drawing and
  // the guide lines, with no generator run. Runs when the view is about to be painted
  // on a screen of another density.
  void ShowSquareAtScale(int scale);
  int redrawCount() const { return redrawCount_; }
  // Redraws refused because another one was still running; a handler that causes
  // one is a fault.
  int nestedRedraws() const { return nestedRedraws_; }
  // The right-click menu of the drawing square; entries can be added to it.
  SquareContextMenu* squareMenu() const { return squareMenu_; }
  // Status panel 0: lasting and brief notices.
  StatusNotice* notice() const { return notice_; }

  // Controls placed on the window, named as everywhere in the program.
  Bevel* Bevel1 = nullptr;
  SquareView* Image1 = nullptr;
  SquareView* Image2 = nullptr;
  MaskFrame* Shape1 = nullptr;
  PointShapeWidget* Point3 = nullptr;
  PointShapeWidget* Point2 = nullptr;
  PointShapeWidget* Point4 = nullptr;
  PointShapeWidget* Point1 = nullptr;
  SquareView* Image3 = nullptr;
  QToolButton* SpeedButton9 = nullptr;
  PageControl* PageControl2 = nullptr;
  PageControl* PageControl1 = nullptr;
  StatusBar* SBar = nullptr;
  QTabBar* TabSet1 = nullptr;
  // The attribute pages of PageControl2.
  LineWidthPage* TabSheet6 = nullptr;
  ColorPage* TabSheet22 = nullptr;
  MaskPage* TabSheet12 = nullptr;

 protected:
  // The picture file the user picks in the open dialog; empty when cancelled.
  virtual QString ChoosePictureFile();
  // Shows why a picture could not be loaded.
  virtual void ShowPictureError(const QString& message);
  // The file to save the drawing in, and the PNG scale chosen; empty when cancelled.
  virtual QString ChooseSaveFile(int& pngScale);
  // The drawing or recipe file to open; empty when cancelled.
  virtual QString ChooseRecipeFile();
  // Shows why a drawing could not be saved or opened.
  virtual void ShowFileError(const QString& message);
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void BuildGeneratorPages();
  void BuildAttributePages();
  void FormCreate();
  void FormShow();
  void ShowMaskAndColorMap();
  void SyncPointWidgets();
  // The picture from `source`: nothing when the dialog is cancelled or the clipboard
  // holds no image; a failed load has been reported already.
  std::optional<PictureLoad> FetchPicture(PictureSource source);
  // The history's side of the window (main_window_keeping.cpp).
  void RecordDrawing();
  // Starts the lasting history: reads the file, puts its drawings before the first one.
  void StartLastingHistory();
  // Tells a failed write to the history file once, or has a good one synced to disk.
  void AfterHistoryWrite();
  void UpdateHistoryActions();
  // The texts of the pages' labels and group boxes, in a fixed order.
  std::vector<std::string> ReadCaptions();
  void SetCaptions(const std::vector<std::string>& captions);
  void SetControlState(int page, const ControlState& state);
  void ShowSnapshot(const DrawingSnapshot& snapshot);
  bool HandleKeepingKey(const QKeyEvent& key);
  // The shown drawing as a save request for `path`; nothing (and a message) when
  // it cannot be saved there.
  std::optional<SaveRequest> CaptureSave(const QString& path, int scale);
  void SaveFinished(const QString& path, const QString& error, const QString& kind);
  // Says in the status line which drawing was opened from `source`.
  void ShowOpened(const QString& source);
  void AddKeepingMenuEntries();

  std::unique_ptr<PatternSession> session_;
  // Finds the control widgets by name, to set them (never to read them for a drawing).
  std::unique_ptr<WidgetControlReader> controlWidgets_;
  SquareDisplay display_;
  PointDrag drag_;
  SquareContextMenu* squareMenu_ = nullptr;
  StatusNotice* notice_ = nullptr;
  bool shown_ = false;
  bool redrawing_ = false;
  bool restoring_ = false;  // controls are being set back: their redraws do nothing
  int restoreCount_ = 0;
  HistoryWindow* historyWindow_ = nullptr;
  BackgroundSaver* saver_ = nullptr;
  QString historyPath_;
  bool historyErrorShown_ = false;
  // Writes the file through to the disk after appends, off the window's thread; a
  // request while one is pending joins it.
  QThreadPool syncPool_;
  std::shared_ptr<std::atomic<bool>> syncPending_ = std::make_shared<std::atomic<bool>>(false);
  QAction* backAction_ = nullptr;
  QAction* forwardAction_ = nullptr;
  std::vector<QWidget*> captionWidgets_;  // found on first use
  int redrawCount_ = 0;
  int nestedRedraws_ = 0;
};

// Frame of every drawing: the primary screen's size in pixels and millimetres.
DrawingFrame ScreenFrame();

}  // namespace kalido
