/*
 * Shows the history as a grid of thumbnails, newest first, and turns a click into a restored
 * drawing. The history itself stays with the form; model and window hold a reference and work out
 * rows from its current size. A click goes from the view through Activated to the form, while
 * changes come back through HistoryChanged, when the list itself changed, or CurrentChanged, when
 * only the shown entry did. Without the reset in HistoryChanged the view would keep stale rows.
 */
#include "ui/app/history_window.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/drawing/raster.h"
#include "ui/app/main_window.h"

namespace kalido {

// Each thumbnail goes in at QCache's default cost of 1, so the limit of 400 counts images.
HistoryModel::HistoryModel(TForm1& form, QObject* parent)
    : QAbstractListModel(parent), form_(form), scratch_(form.session().frame()), cache_(400) {}

int HistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(form_.history().size());
}

// Rows run against entries: with 5 entries, row 0 is entry 4 and row 4 is entry 0. The row must be
// below the history's size, or the unsigned subtraction wraps.
std::size_t HistoryModel::EntryOfRow(int row) const {
  return form_.history().size() - 1 - static_cast<std::size_t>(row);
}

int HistoryModel::RowOfEntry(std::size_t entry) const {
  return static_cast<int>(form_.history().size() - 1 - entry);
}

void HistoryModel::Reset() {
  beginResetModel();
  endResetModel();
}

QImage HistoryModel::Thumbnail(std::size_t entry) const {
  const DrawingHistory::Entry& e = form_.history().at(entry);
  // Keyed by the entry's id, not its row, because a new drawing shifts the rows; Reset can
  // therefore leave the cache alone.
  if (QImage* cached = cache_.object(e.id)) return *cached;
  PixelImage pixels;
  if (ReplaySnapshot(e.snapshot, scratch_)) RasterizeDrawing(*scratch_.currentDrawing(), pixels);
  const QImage full(reinterpret_cast<const uchar*>(pixels.data()), PixelImage::kWidth,
                    PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32);
  // The image above only borrows the memory of the local pixel buffer; scaling gives the thumbnail
  // pixels of its own.
  auto* thumb = new QImage(
      full.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  ++thumbnailsMade_;
  // Copied before the insert, which hands the thumbnail to the cache: from then on the cache may
  // delete it.
  const QImage result = *thumb;
  cache_.insert(e.id, thumb);
  return result;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const std::size_t entry = EntryOfRow(index.row());
  switch (role) {
    case Qt::DecorationRole:
      return Thumbnail(entry);
    case Qt::DisplayRole:
      return QString("%1  %2").arg(entry + 1).arg(
          GeneratorPageAt(form_.history().at(entry).snapshot.page).caption);
    case Qt::ToolTipRole:
      return QString("Drawing %1 of %2%3")
          .arg(entry + 1)
          .arg(form_.history().size())
          .arg(form_.history().at(entry).earlierRun ? ", from an earlier run" : "");
    default:
      return {};
  }
}

HistoryWindow::HistoryWindow(TForm1& form)
    : QWidget(&form, Qt::Window),
      form_(form),
      model_(new HistoryModel(form, this)),
      view_(new QListView(this)),
      clearButton_(new QPushButton("Clear history", this)) {
  setObjectName("HistoryWindow");
  setWindowTitle("KALIDO history");
  // Closing only hides the window, so the model and its thumbnails are still there when it is
  // shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  view_->setObjectName("HistoryView");
  view_->setViewMode(QListView::IconMode);
  view_->setResizeMode(QListView::Adjust);
  view_->setMovement(QListView::Static);
  view_->setUniformItemSizes(true);  // rows off screen are never asked for
  view_->setIconSize(QSize(HistoryModel::kThumbnailSize, HistoryModel::kThumbnailSize));
  view_->setGridSize(QSize(HistoryModel::kThumbnailSize + 14, HistoryModel::kThumbnailSize + 30));
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setModel(model_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(view_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(clearButton_);
  layout->addLayout(buttons);
  clearButton_->setObjectName("ClearHistory");
  clearButton_->setAutoDefault(false);
  connect(clearButton_, &QPushButton::clicked, this, [this] {
    const auto answer = QMessageBox::question(
        this, "Clear history",
        "Forget every drawing of the history but the one shown, also for later runs?");
    if (answer == QMessageBox::Yes) form_.ClearHistory();
  });
  resize(5 * (HistoryModel::kThumbnailSize + 14) + 30,
         3 * (HistoryModel::kThumbnailSize + 30) + 20);
  connect(view_, &QListView::clicked, this, &HistoryWindow::Activated);
  connect(view_, &QListView::activated, this, &HistoryWindow::Activated);
  // Back and Forward work here too.
  const std::pair<QKeySequence, bool> steps[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), true},
      {QKeySequence(Qt::ALT | Qt::Key_Left), true},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), false},
      {QKeySequence(Qt::ALT | Qt::Key_Right), false}};
  for (QKeySequence keys : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_H)})
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  for (const auto& [keys, back] : steps) {
    auto* shortcut = new QShortcut(keys, this);
    // Captured by value, since the table of steps is gone once the constructor returns.
    const bool isBack = back;
    connect(shortcut, &QShortcut::activated, this,
            [this, isBack] { isBack ? form_.HistoryBack() : form_.HistoryForward(); });
  }
  CurrentChanged();
}

void HistoryWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HistoryWindow::PlaceBeside(const QWidget& main, const QRect& square) {
  const QScreen* screen = main.screen();
  const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QRect outer = main.frameGeometry();
  constexpr int kGap = 8;
  const int minWidth = 2 * (HistoryModel::kThumbnailSize + 14) + 30;
  // The frame around the contents: known once the window was shown, else a guess on
  // the large side so that the window stays on the screen.
  const QRect frame = frameGeometry(), inner = geometry();
  const QMargins m = frame != inner
                         ? QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                    frame.right() - inner.right(), frame.bottom() - inner.bottom())
                         : QMargins(4, 30, 4, 4);
  const int across = m.left() + m.right(), down = m.top() + m.bottom();
  int w = width();
  const int h = std::min(height(), free.height() - down);
  // Both rooms are widths for the contents, with gap and frame already taken off. With the screen
  // ending at 1919, the main window at 1000 and 4-pixel side margins, 1919 - 1000 - 8 - 8 leaves
  // 903.
  const int rightRoom = free.right() - outer.right() - kGap - across;
  const int leftRoom = outer.left() - free.left() - kGap - across;
  int x;  // left edge of the frame
  // The right side wins if the full width fits, or if at least two columns fit and the left has no
  // more room. With 403 on the right and 684 on the left, a 650 wide window goes left.
  if (rightRoom >= w || (rightRoom >= minWidth && rightRoom >= leftRoom)) {
    w = std::min(w, rightRoom);
    x = outer.right() + 1 + kGap;
  } else if (leftRoom >= minWidth) {
    w = std::min(w, leftRoom);
    x = outer.left() - kGap - w - across;
  } else {
    // No room beside it: over the window's right part, right of the square.
    x = main.mapToGlobal(square.topRight()).x() + 1 + kGap;
    w = std::max(1, std::min(w, free.right() + 1 - x - across));
  }
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires, when the window is as tall as the screen allows.
  const int y =
      std::clamp(outer.top(), free.top(), std::max(free.top(), free.bottom() + 1 - h - down));
  // setGeometry places the contents without the frame, so the margins are added to the frame's
  // corner.
  setGeometry(x + m.left(), y + m.top(), w, h);
}

void HistoryWindow::HistoryChanged() {
  // The reset also clears the view's selection, so the current entry has to be selected again
  // afterwards.
  model_->Reset();
  CurrentChanged();
}

void HistoryWindow::CurrentChanged() {
  // With no entries, RowOfEntry would have no valid row to compute.
  if (form_.history().empty()) return;
  // While this is set, Activated returns at once, so a selection made here cannot restore an
  // entry.
  selecting_ = true;
  const QModelIndex index = model_->index(model_->RowOfEntry(form_.history().currentIndex()));
  view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  selecting_ = false;
}

void HistoryWindow::Activated(const QModelIndex& index) {
  if (selecting_ || !index.isValid()) return;
  form_.RestoreHistoryEntry(model_->EntryOfRow(index.row()));
}

}  // namespace kalido
