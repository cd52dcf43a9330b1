#pragma once
#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <QWidget>
#include <memory>

#include "engine/session/pattern_session.h"

class QListView;
class QPushButton;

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
// brings the drawing back in the main window. Escape, Ctrl+W and Ctrl+H close it;
// "Clear history" drops every drawing but the shown one.
class HistoryWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit HistoryWindow(TForm1& form);

  // Puts the window beside `main` (whose drawing square is `square`, in main's
  // coordinates) on main's screen: right of it, else left of it, narrowed to fit if
  // need be, else over main's right part, never over the square.
  void PlaceBeside(const QWidget& main, const QRect& square);

  // The main window recorded a drawing, or stepped to another one.
  void HistoryChanged();
  void CurrentChanged();

  QListView* view() const { return view_; }
  HistoryModel* model() const { return model_; }
  QPushButton* clearButton() const { return clearButton_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Activated(const QModelIndex& index);

  TForm1& form_;
  HistoryModel* model_;
  QListView* view_;
  QPushButton* clearButton_;
  bool selecting_ = false;
};

}  // namespace kalido
