/*
 * Works out start folders and file names for the file dialogs and words the errors of failed
 * saves. The folder of a chosen file goes into the settings and comes back as the first candidate
 * for the next dialog, tested again then because it may have vanished since. Choosing a folder and
 * wording an error take the folder test or state from the caller.
 */
#include "ui/app/save_places.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "ui/app/program_settings.h"

namespace kalido {
namespace {

constexpr const char* kLastFolderKey = "dialogs/lastFolder";

}  // namespace

QString SuggestedFileName(const QString& pageCaption, std::uint32_t seed,
                          const QString& extension) {
  QString stem;
  bool gap = false;
  for (const QChar c : pageCaption.toLower()) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!keep) {
      gap = true;
      continue;
    }
    // The dash waits until another kept character follows, so a trailing run adds none: "a: b!"
    // gives "a-b".
    if (gap && !stem.isEmpty()) stem += '-';
    gap = false;
    stem += c;
  }
  if (stem.isEmpty()) stem = "drawing";
  return QString("%1-seed%2.%3").arg(stem).arg(seed).arg(extension);
}

QString StartFolder(const QString& lastUsed, const QStringList& fallbacks,
                    const std::function<bool(const QString&)>& isFolder) {
  if (!lastUsed.isEmpty() && isFolder(lastUsed)) return lastUsed;
  for (const QString& folder : fallbacks)
    if (!folder.isEmpty() && isFolder(folder)) return folder;
  // value(0) gives an empty string when there are no fallbacks, where indexing would be out of
  // range.
  return fallbacks.value(0);
}

FolderState StateOfFolder(const QString& folder) {
  const QFileInfo info(folder);
  // Existence is tested first because isDir() is also false for a missing path, which would then
  // be reported as not a folder.
  if (!info.exists()) return FolderState::Missing;
  if (!info.isDir()) return FolderState::NotAFolder;
  if (!info.isWritable()) return FolderState::NotWritable;
  return FolderState::Usable;
}

QString SaveFailureMessage(const QString& path, FolderState folder, const QString& fileMessage) {
  const QFileInfo info(path);
  const QString start = QString("Could not save \"%1\": ").arg(info.fileName());
  const QString where = QDir::toNativeSeparators(info.absolutePath());
  switch (folder) {
    case FolderState::Usable:
      return fileMessage;
    case FolderState::Missing:
      return start + QString("the folder \"%1\" does not exist.").arg(where);
    case FolderState::NotAFolder:
      return start + QString("\"%1\" is not a folder.").arg(where);
    case FolderState::NotWritable:
      return start + QString("the folder \"%1\" is not writable.").arg(where);
  }
  return fileMessage;
}

QString LastDialogFolder() { return ProgramSettings().value(kLastFolderKey).toString(); }

void RememberDialogFolder(const QString& chosenFile) {
  // An empty name, as from a cancelled dialog, leaves the remembered folder as it was.
  if (chosenFile.isEmpty()) return;
  ProgramSettings().setValue(kLastFolderKey, QFileInfo(chosenFile).absolutePath());
}

QString DialogStartFolder() {
  return StartFolder(
      LastDialogFolder(),
      {QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QDir::homePath()},
      [](const QString& path) { return QFileInfo(path).isDir(); });
}

}  // namespace kalido
