// The main window's history of drawings, saving to files and opening recipes.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSlider>

#include "engine/attributes/attributes.h"
#include "engine/controls/control_table.h"
#include "engine/drawing/raster.h"
#include "engine/generators/page_registry.h"
#include "engine/session/opened_recipe.h"
#include "engine/session/recipe.h"
#include "engine/session/recipe_reader.h"
#include "output/drawing_file_qt.h"
#include "output/drawing_mime_qt.h"
#include "output/recipe_pictures_qt.h"
#include "ui/app/history_window.h"
#include "ui/app/main_window.h"
#include "ui/app/save_places.h"
#include "ui/pages/line_width_page.h"
#include "ui/widgets/page_control_widget.h"
#include "ui/widgets/radio_group_widget.h"
#include "ui/widgets/square_context_menu.h"
#include "ui/widgets/square_view_widget.h"
#include "ui/widgets/status_notice.h"
#include "ui/widgets/super_spin_widget.h"
#include "ui/widgets/widget_control_reader.h"

namespace kalido {
namespace {}  // namespace

// Sets the page and then each table control through its widget, matching state.values and
// state.texts to AllControls() by index. A state shorter than the table is accepted: with 40
// values, the control at index 40 and those after it get their table start value. The setters emit
// Qt signals, so handlers can run on the way; that is why ShowSnapshot holds restoring_ up around
// this call and puts the captions back afterwards.
void TForm1::SetControlState(int page, const ControlState& state) {
  // The page first: its change runs the point setup, whose places the snapshot's
  // points then replace.
  PageControl1->setCurrentIndex(page);
  const auto all = AllControls();
  auto set = [&](std::size_t i) {
    const ControlDef& d = all[i];
    QWidget* w = controlWidgets_->Find(d.name);
    const Real v = i < state.values.size() ? state.values[i] : d.start;
    const QString text =
        i < state.texts.size() ? QString::fromStdString(state.texts[i]) : QString();
    switch (d.kind) {
      case ControlKind::Slider:
        // The stored number is cut towards zero for an integer slider, so 7.9 becomes 7. Here and
        // in the cases below, a widget of another class makes qobject_cast return null and is left
        // as it is.
        if (auto* s = qobject_cast<QSlider*>(w)) s->setValue(static_cast<int>(v));
        break;
      case ControlKind::CheckBox:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(v != 0);
        break;
      case ControlKind::RadioButton:
        // Checking one unchecks the rest of its group.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && v != 0) b->setChecked(true);
        break;
      case ControlKind::RadioGroup:
        if (auto* g = qobject_cast<RadioGroup*>(w)) g->setItemIndex(static_cast<int>(v));
        break;
      case ControlKind::ComboBox:
        if (auto* c = qobject_cast<QComboBox*>(w)) {
          // The index goes first because choosing an item overwrites the edit text; a typed text
          // set before it would be lost.
          c->setCurrentIndex(static_cast<int>(v));
          if (!text.isEmpty() && c->isEditable()) c->setEditText(text);
        }
        break;
      case ControlKind::SpinBox:
        if (auto* spin = qobject_cast<SuperSpin*>(w)) {
          // A stored text wins over the number, because one value can be shown in several ways, as
          // "1" and "1." are.
          if (text.isEmpty())
            spin->setValue(v);
          else
            spin->setShownText(text);
        }
        break;
    }
  };
  // A slider whose maximum follows another's comes after every other control, when
  // its leader has set that maximum.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].maxFollows.empty()) set(i);
  // QSlider clamps a value to its present range: a stored 30 set while the maximum is still 20
  // would stay at 20.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (!all[i].maxFollows.empty()) set(i);
  // The line-width label and slider follow their check box, as its handler leaves them.
  const bool widths = TabSheet6->LW_CB1->isChecked();
  TabSheet6->LW_L1->setHidden(!widths);
  TabSheet6->LW_1->setHidden(!widths);
}

// Returns the text of the labels and group boxes on both page controls. The first call collects
// the widgets, labels before boxes for each control, and later calls reuse that list, so the
// position in the result identifies the widget. SetCaptions relies on this order, and a widget
// added after the first call is not covered.
std::vector<std::string> TForm1::ReadCaptions() {
  if (captionWidgets_.empty()) {
    for (QWidget* pages :
         {static_cast<QWidget*>(PageControl1), static_cast<QWidget*>(PageControl2)}) {
      for (QLabel* label : pages->findChildren<QLabel*>()) captionWidgets_.push_back(label);
      for (QGroupBox* box : pages->findChildren<QGroupBox*>()) captionWidgets_.push_back(box);
    }
  }
  std::vector<std::string> captions;
  captions.reserve(captionWidgets_.size());
  for (QWidget* w : captionWidgets_) {
    if (auto* label = qobject_cast<QLabel*>(w))
      captions.push_back(label->text().toStdString());
    else
      captions.push_back(static_cast<QGroupBox*>(w)->title().toStdString());
  }
  return captions;
}

// Writes captions back by position in the list that ReadCaptions built. When the counts differ,
// positions cannot be matched, so nothing is written. Texts that are already right are not set
// again.
void TForm1::SetCaptions(const std::vector<std::string>& captions) {
  if (captions.size() != captionWidgets_.size()) return;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const QString text = QString::fromStdString(captions[i]);
    if (auto* label = qobject_cast<QLabel*>(captionWidgets_[i])) {
      if (label->text() != text) label->setText(text);
    } else if (auto* box = static_cast<QGroupBox*>(captionWidgets_[i]); box->title() != text) {
      box->setTitle(text);
    }
  }
}

// Passes the session the captions as they stand now, so that ShowSnapshot can put them back later.
// Disk work follows only when the session took a new entry and a history file is in use; the
// history window and the menu entries are refreshed either way.
void TForm1::RecordDrawing() {
  // One finished edit, one entry: a drawing identical to the shown one (typing "1."
  // after "1") adds nothing.
  if (session_->RecordDrawing(ReadCaptions()) && session_->historyFile()) AfterHistoryWrite();
  if (historyWindow_) historyWindow_->HistoryChanged();
  UpdateHistoryActions();
}

// Before the window has been shown this only notes the path; afterwards it starts the lasting
// history at once. One pool thread makes the disk syncs run one after another.
void TForm1::KeepHistoryIn(const QString& path) {
  historyPath_ = path;
  syncPool_.setMaxThreadCount(1);
  if (shown_) StartLastingHistory();
}

void TForm1::StartLastingHistory() {
  // Makes any missing parent folders too, and does no harm when the folder is already there.
  QDir().mkpath(QFileInfo(historyPath_).absolutePath());
  // encodeName turns the path into the bytes the platform uses for file names, which toStdString
  // on the QString itself need not give.
  const std::string problem =
      session_->KeepHistoryIn(QFile::encodeName(historyPath_).toStdString());
  AfterHistoryWrite();
  if (!problem.empty()) notice_->showBriefly(QString::fromStdString(problem));
  if (historyWindow_) historyWindow_->HistoryChanged();
  UpdateHistoryActions();
}

// Reports a failed history write or, after a good one, has the file synced to disk off the
// interface thread. Without an error it reads session_->historyFile() unchecked, so a history file
// must then exist.
void TForm1::AfterHistoryWrite() {
  const std::string& error = session_->historyFileError();
  if (!error.empty()) {
    // Said once, not at every drawing, until writing works again.
    if (!historyErrorShown_)
      notice_->showBriefly(QString("The history is not kept for the next run: %1.")
                               .arg(QString::fromStdString(error)));
    historyErrorShown_ = true;
    return;
  }
  historyErrorShown_ = false;
  // exchange returns the old flag, so only the first write since the last sync began queues a job.
  // Three drawings made while a job is waiting share that one sync.
  if (!syncPending_->exchange(true)) {
    // The job carries its own path and flag pointer, so it does not reach into the window from the
    // pool thread.
    syncPool_.start([pending = syncPending_, path = session_->historyFile()->path()] {
      // The flag is lowered before the sync, not after it: a write that lands while the sync is
      // running then queues another one. Lowered afterwards, that write could stay unsynced.
      pending->store(false);
      HistoryFile::SyncToDisk(path);
    });
  }
}

void TForm1::ClearHistory() {
  const std::string error = session_->ClearHistory();
  if (!error.empty())
    notice_->showBriefly(
        QString("The history file was not cleared: %1.").arg(QString::fromStdString(error)));
  // This runs after a failure as well, so that the window and the menu show whatever the session
  // now holds.
  if (historyWindow_) historyWindow_->HistoryChanged();
  UpdateHistoryActions();
}

// Must follow each change of the history or of the place in it. The actions are null until
// AddKeepingMenuEntries has made them.
void TForm1::UpdateHistoryActions() {
  if (backAction_) backAction_->setEnabled(session_->history().CanGoBack());
  if (forwardAction_) forwardAction_->setEnabled(session_->history().CanGoForward());
}

// Brings back a drawing in a fixed order: controls, captions, the replay in the session, then the
// widgets that mirror the session. It records nothing itself; OpenRecipe calls RecordDrawing
// afterwards, while the history steps must not add an entry.
void TForm1::ShowSnapshot(const DrawingSnapshot& snapshot) {
  // Compared before the replay, while the session still holds the old pictures. A snapshot without
  // a color map or mask counts as the same, and the picture views are then not redrawn below.
  const bool samePictures = (!snapshot.colorMap || session_->colorMap() == *snapshot.colorMap) &&
                            (!snapshot.mask || session_->mask().SamePixels(*snapshot.mask));
  restoring_ = true;
  SetControlState(snapshot.page, snapshot.controls);
  // The handlers of the controls set back have written captions of today; put back
  // those of the time (a caption a handler never wrote shows its stored text).
  if (snapshot.captions) SetCaptions(*snapshot.captions);
  restoring_ = false;
  // Forgets a drag in progress, whose state belongs to the drawing being replaced.
  drag_ = {};
  if (ReplaySnapshot(snapshot, *session_)) FinishDrawing();
  SyncPointWidgets();
  // Read after the replay, so that the frame shown is that of the mask the session has now.
  const Mask::Frame frame = session_->mask().FrameRect();
  Shape1->setGeometry(frame.left, frame.top, frame.width, frame.height);
  if (!samePictures) ShowMaskAndColorMap();
  notice_->setLasting("");  // a recorded drawing is shown: no mask stops it
  DrawGuides();
  // Published before the update is asked for; update() only schedules a repaint, which comes later
  // from the event loop.
  display_.Publish();
  Image1->update();
  ++restoreCount_;
}

// Returns false and changes nothing on screen when there is no entry to go back to. ShowSnapshot
// reads the entry in place, so nothing it calls may add to the history or clear it. The window is
// told CurrentChanged, not HistoryChanged, because the entries stay the same and only the current
// one moves.
bool TForm1::HistoryBack() {
  const DrawingHistory::Entry* entry = session_->history().Back();
  if (!entry) return false;
  ShowSnapshot(entry->snapshot);
  if (historyWindow_) historyWindow_->CurrentChanged();
  UpdateHistoryActions();
  return true;
}

bool TForm1::HistoryForward() {
  const DrawingHistory::Entry* entry = session_->history().Forward();
  if (!entry) return false;
  ShowSnapshot(entry->snapshot);
  if (historyWindow_) historyWindow_->CurrentChanged();
  UpdateHistoryActions();
  return true;
}

// Jumps straight to one entry, by the same steps as HistoryBack and HistoryForward; false means
// that Select gave no entry for the index.
bool TForm1::RestoreHistoryEntry(std::size_t index) {
  const DrawingHistory::Entry* entry = session_->history().Select(index);
  if (!entry) return false;
  ShowSnapshot(entry->snapshot);
  if (historyWindow_) historyWindow_->CurrentChanged();
  UpdateHistoryActions();
  return true;
}

// Embeds the color map and the mask as PNG only when the notes say they were loaded. Otherwise
// their bytes stay empty, which OpenRecipe takes as a recipe without that picture.
std::string TForm1::CurrentRecipe() const {
  const PictureNotes& pictures = session_->currentPictures();
  EmbeddedPictures embedded;
  if (pictures.colorMapLoaded) embedded.colorMapPng = EncodeColorMapPng(session_->colorMap());
  if (pictures.maskLoaded) embedded.maskPng = EncodeMaskPng(session_->mask());
  return RecipeText(session_->currentRun(), session_->controls(), session_->points(), pictures,
                    embedded);
}

// Opens a recipe from bytes, whether they came from a file or the clipboard. The source goes into
// the messages as it is, so callers bring their own quotation marks. True means that the recipe
// drew something and went through RecordDrawing.
bool TForm1::OpenRecipe(const QByteArray& contents, const QString& source) {
  auto refuse = [&](const std::string& why) {
    ShowFileError(QString("Cannot open %1: %2.").arg(source, QString::fromStdString(why)));
    return false;
  };
  // The view takes its length from size(), so a zero byte in the contents does not cut the text
  // short.
  const RecipeRead read = ReadRecipe(std::string_view(contents.constData(), contents.size()));
  if (!read.contents) return refuse(read.error);
  // Everything is checked before anything changes.
  std::string error;
  std::optional<ColorMap> map;
  if (!read.contents->colorMapPng.empty()) {
    map = DecodeColorMapPng(read.contents->colorMapPng, error);
    if (!map) return refuse(error);
  }
  std::optional<Mask> mask;
  if (!read.contents->maskPng.empty()) {
    mask = DecodeMaskPng(read.contents->maskPng, error);
    if (!mask) return refuse(error);
  }
  const DrawingSnapshot snapshot =
      SnapshotToOpen(*read.contents, std::move(map), std::move(mask), *session_);
  // ShowSnapshot returns nothing, so the run counter tells whether the recipe drew: an unchanged
  // count means no run was recorded.
  const std::uint64_t runsBefore = session_->recordedRuns();
  ShowSnapshot(snapshot);
  if (session_->recordedRuns() == runsBefore) {
    ShowFileError(QString("%1 holds a recipe that draws nothing.").arg(source));
    return false;
  }
  RecordDrawing();
  ShowOpened(source);
  return true;
}

// A cancelled dialog gives an empty path; RememberDialogFolder receives it too, and OpenRecipeFile
// then does nothing.
QString TForm1::ChooseRecipeFile() {
  const QString path = QFileDialog::getOpenFileName(this, "Open drawing", DialogStartFolder(),
                                                    "KALIDO drawings (*.svg *.txt);;All files (*)");
  RememberDialogFolder(path);
  return path;
}

void TForm1::OpenRecipeFile() {
  const QString path = ChooseRecipeFile();
  if (!path.isEmpty()) OpenRecipePath(path);
}

// Reads the file twice: once in pieces through ReadRecipeFrom to check it, then whole for
// OpenRecipe, which parses it again.
void TForm1::OpenRecipePath(const QString& path) {
  const QString name = QString("\"%1\"").arg(QFileInfo(path).fileName());
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowFileError(QString("Cannot open %1: %2.").arg(name, file.errorString()));
    return;
  }
  // Checked piece by piece first: a bad file fails at its first bad line, and a good
  // one is small enough to be read whole.
  const RecipeRead check = ReadRecipeFrom([&](char* buffer, std::size_t size) {
    // QFile::read gives -1 on failure; the signed return type passes that on to the reader.
    return static_cast<std::ptrdiff_t>(file.read(buffer, static_cast<qint64>(size)));
  });
  if (!check.contents) {
    ShowFileError(QString("Cannot open %1: %2.").arg(name, QString::fromStdString(check.error)));
    return;
  }
  // The check has moved the read position, so without going back the second read would miss what
  // was already consumed.
  if (!file.seek(0)) {
    ShowFileError(QString("Cannot open %1: %2.").arg(name, file.errorString()));
    return;
  }
  // The limit bounds the memory used even if the file has grown since the check.
  OpenRecipe(file.read(static_cast<qint64>(kMaxRecipeInputBytes)), name);
}

// Prefers the SVG format over plain text when the clipboard offers both. Text is turned into
// UTF-8, so both ways hand OpenRecipe bytes.
void TForm1::PasteRecipe() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  QByteArray contents;
  if (mime && mime->hasFormat(kSvgMime))
    contents = mime->data(kSvgMime);
  else if (mime && mime->hasText())
    contents = mime->text().toUtf8();
  if (contents.isEmpty()) {
    ShowFileError("The clipboard holds no KALIDO drawing.");
    return;
  }
  OpenRecipe(contents, "the clipboard's contents");
}

void TForm1::ShowFileError(const QString& message) {
  QMessageBox::critical(this, kApplicationTitle, message);
}

// The window is made on first use, which is why other methods test historyWindow_ for null. It is
// placed only when hidden, so an open one stays where the user moved it and just comes to the
// front.
void TForm1::ShowHistoryWindow() {
  if (!historyWindow_) historyWindow_ = new HistoryWindow(*this);
  if (!historyWindow_->isVisible()) historyWindow_->PlaceBeside(*this, Image1->geometry());
  historyWindow_->show();
  historyWindow_->raise();
  historyWindow_->activateWindow();
}

// Used by Ctrl+H, which can thus close the window; the menu entry calls ShowHistoryWindow and
// never closes it.
void TForm1::ToggleHistoryWindow() {
  if (historyWindow_ && historyWindow_->isVisible())
    historyWindow_->close();
  else
    ShowHistoryWindow();
}

HistoryWindow* TForm1::historyWindow() const { return historyWindow_; }

void TForm1::AddKeepingMenuEntries() {
  // The keys are shown beside the entries (as text only: the keys themselves are
  // taken by KeepingKeys and CopyKeys wherever the focus is).
  auto add = [this](const QString& text, QKeySequence keys, std::function<void()> run) {
    // QMenu shows what follows the tab in its shortcut column.
    return squareMenu_->addEntry(text + '\t' + keys.toString(QKeySequence::NativeText),
                                 std::move(run));
  };
  squareMenu_->addGroupBreak();
  add("Copy", QKeySequence::Copy, [this] { SpeedButton9Click(); });
  add("Save as...", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveDrawingAs(); });
  add("Open...", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenRecipeFile(); });
  squareMenu_->addGroupBreak();
  // These two actions are kept so that UpdateHistoryActions can gray them out.
  backAction_ = add("Back", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { HistoryBack(); });
  forwardAction_ =
      add("Forward", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { HistoryForward(); });
  add("History...", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { ShowHistoryWindow(); });
}

// Returns true when the key was taken, even if the command had nothing to do, such as Ctrl+Z at
// the oldest entry. Modifiers must match exactly: Ctrl+Shift+S is not Ctrl+S.
bool TForm1::HandleKeepingKey(const QKeyEvent& key) {
  // Leaves out the other modifier bits, such as the keypad one that macOS sets for arrow keys;
  // with it, Alt+Left would not compare equal below.
  const Qt::KeyboardModifiers mods = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                        Qt::AltModifier | Qt::MetaModifier);
  const bool ctrl = mods == Qt::ControlModifier;
  switch (key.key()) {
    case Qt::Key_Z:
      // Auto-repeat is let through here, so holding the keys walks on through the history. The
      // commands that open a dialog or window, or paste, refuse it and run once for each press.
      if (ctrl) return HistoryBack(), true;
      if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) return HistoryForward(), true;
      return false;
    case Qt::Key_Left:
      if (mods == Qt::AltModifier) return HistoryBack(), true;
      return false;
    case Qt::Key_Right:
      if (mods == Qt::AltModifier) return HistoryForward(), true;
      return false;
    case Qt::Key_S:
      if (ctrl && !key.isAutoRepeat()) return SaveDrawingAs(), true;
      return false;
    case Qt::Key_O:
      if (ctrl && !key.isAutoRepeat()) return OpenRecipeFile(), true;
      return false;
    case Qt::Key_H:
      if (ctrl && !key.isAutoRepeat()) return ToggleHistoryWindow(), true;
      return false;
    case Qt::Key_V: {
      // In a text field Ctrl+V pastes text, as everywhere.
      QWidget* focus = focusWidget();
      // With no focus widget the casts give null, which counts as no text field, and the recipe is
      // pasted.
      const bool textField =
          qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) ||
          (qobject_cast<QComboBox*>(focus) && static_cast<QComboBox*>(focus)->isEditable());
      if (ctrl && !textField && !key.isAutoRepeat()) return PasteRecipe(), true;
      return false;
    }
    default:
      return false;
  }
}

// Takes exactly one local file, whatever its extension; a file that is no recipe is refused after
// the drop, by OpenRecipePath.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  OpenRecipePath(urls.front().toLocalFile());
}

}  // namespace kalido
