/*
 * Points file descriptor 2 at a scratch file while an object lives, then restores it and logs the
 * collected text line by line. Working on the descriptor also catches libraries that write to it
 * directly. A capture_ of -1 means nothing was redirected, and the destructor returns at once.
 */
#include "output/library_output_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cstdio>

namespace kalido {

Q_LOGGING_CATEGORY(lcPictureLibrary, "kalido.pictures.library", QtWarningMsg)

namespace {

// An unnamed temporary file: no pipe, so a long message can never block the writer.
int OpenScratchFile() {
#ifdef O_TMPFILE
  const int unnamed = open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed >= 0) return unnamed;
#endif
  std::FILE* file = std::tmpfile();
  if (!file) return -1;
  // fclose closes the stream's own descriptor; the duplicate keeps the file open.
  const int fd = dup(fileno(file));
  std::fclose(file);
  return fd;
}

}  // namespace

LibraryOutputCapture::LibraryOutputCapture() {
  std::fflush(stderr);
  capture_ = OpenScratchFile();
  if (capture_ < 0) return;
  savedErrorOutput_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (savedErrorOutput_ < 0 || dup2(capture_, STDERR_FILENO) < 0) {
    if (savedErrorOutput_ >= 0) close(savedErrorOutput_);
    close(capture_);
    savedErrorOutput_ = capture_ = -1;
  }
}

LibraryOutputCapture::~LibraryOutputCapture() {
  if (capture_ < 0) return;
  std::fflush(stderr);
  // Restored before logging, or a message handler printing to stderr would write into the scratch
  // file.
  dup2(savedErrorOutput_, STDERR_FILENO);
  close(savedErrorOutput_);
  QByteArray text;
  if (lseek(capture_, 0, SEEK_SET) == 0) {
    char buffer[4096];
    ssize_t n = 0;
    while (text.size() < (1 << 20) && (n = read(capture_, buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<qsizetype>(n));
  }
  close(capture_);
  for (const QByteArray& line : text.split('\n'))
    if (!line.trimmed().isEmpty()) qCInfo(lcPictureLibrary, "%s", line.constData());
}

}  // namespace kalido
