#include "ui/app/history_window.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QShortcut>
#include <QVBoxLayout>

#include "engine/drawing/raster.h"
#include "ui/app/main_window.h"

namespace kalido {

HistoryModel::HistoryModel(TForm1& form, QObject* parent)
    : QAbstractListModel(parent), form_(form), scratch_(form.session().frame()), cache_(400) {}

int HistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(form_.history().size());
}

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
  if (QImage* cached = cache_.object(e.id)) return *cached;
  PixelImage pixels;
  if (ReplaySnapshot(e.snapshot, scratch_)) RasterizeDrawing(*scratch_.currentDrawing(), pixels);
  const QImage full(reinterpret_cast<const uchar*>(pixels.data()), PixelImage::kWidth,
                    PixelImage::kHeight, PixelImage::kWidth * 4, QImage::Format_RGB32);
  auto* thumb = new QImage(
      full.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  ++thumbnailsMade_;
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
      return QString("Drawing %1 of %2").arg(entry + 1).arg(form_.history().size());
    default:
      return {};
  }
}

HistoryWindow::HistoryWindow(TForm1& form)
    : QWidget(&form, Qt::Window),
      form_(form),
      model_(new HistoryModel(form, this)),
      view_(new QListView(this)) {
  setObjectName("HistoryWindow");
  setWindowTitle("KALIDO history");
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
  for (const auto& [keys, back] : steps) {
    auto* shortcut = new QShortcut(keys, this);
    const bool isBack = back;
    connect(shortcut, &QShortcut::activated, this,
            [this, isBack] { isBack ? form_.HistoryBack() : form_.HistoryForward(); });
  }
  CurrentChanged();
}

void HistoryWindow::HistoryChanged() {
  model_->Reset();
  CurrentChanged();
}

void HistoryWindow::CurrentChanged() {
  if (form_.history().empty()) return;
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
