#pragma once
#include <QLoggingCategory>

namespace kalido {

// Messages that picture libraries write themselves (libpng prints "libpng error:
// ..." on the error output for a damaged file). Off by default, so the console
// stays quiet; QT_LOGGING_RULES="kalido.pictures.library.info=true" shows them.
Q_DECLARE_LOGGING_CATEGORY(lcPictureLibrary)

// While it lives, what the process writes to its error output is kept aside; at
// the end each line goes to lcPictureLibrary as an info message instead. Meant for
// the short spans in which a picture library decodes on the UI thread. Should the
// error output not be redirectable, it stays as it is.
class LibraryOutputCapture {
 public:
  LibraryOutputCapture();
  ~LibraryOutputCapture();
  LibraryOutputCapture(const LibraryOutputCapture&) = delete;
  LibraryOutputCapture& operator=(const LibraryOutputCapture&) = delete;

 private:
  int savedErrorOutput_ = -1;
  int capture_ = -1;
};

}  // namespace kalido
