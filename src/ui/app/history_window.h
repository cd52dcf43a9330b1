#pragma once
#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <QWidget>
#include <memory>

#include "engine/session/pattern_session.h"

class QListView;

namespace kalido {

class TForm1;

// Thumbnails of the history's drawings, newest first. A thumbnail is made the first
// time the view asks for it (only for rows on screen) by running the entry's
// snapshot in a session of its own and rasterising the drawing; the last few
// hundred are kept.
class HistoryModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int kThumbnailSize = 110;

  explicit HistoryModel(TForm1& form, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The history entry (0 = oldest) shown in `row`, and back.
  std::size_t EntryOfRow(int row) const;
  int RowOfEntry(std::size_t entry) const;
  void Reset();
  // Made so far, for tests and the benchmark: thumbnails are made only when asked for.
  int thumbnailsMade() const { return thumbnailsMade_; }

 private:
  QImage Thumbnail(std::size_t entry) const;

  TForm1& form_;
  mutable PatternSession scratch_;
  mutable QCache<std::uint64_t, QImage> cache_;
  mutable int thumbnailsMade_ = 0;
};

// The non-modal window that shows the history as a grid of thumbnails; a click
// brings the drawing back in the main window.
class HistoryWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit HistoryWindow(TForm1& form);

  // The main window recorded a drawing, or stepped to another one.
  void HistoryChanged();
  void CurrentChanged();

  QListView* view() const { return view_; }
  HistoryModel* model() const { return model_; }

 private:
  void Activated(const QModelIndex& index);

  TForm1& form_;
  HistoryModel* model_;
  QListView* view_;
  bool selecting_ = false;
};

}  // namespace kalido
