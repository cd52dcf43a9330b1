#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace kalido {

// Where the Save and Open dialogs start, what Save suggests, and what a failed
// save says about where it failed.

// A file name for the drawing of the page captioned `pageCaption` drawn from
// `seed`: the caption in lower case with every run of characters other than ASCII
// letters and digits made one '-' (none at either end), then "-seed", the seed and
// '.' `extension`. "Rays 1", 7, "svg" gives "rays-1-seed7.svg"; a caption with no
// letter or digit gives "drawing-seed7.svg".
QString SuggestedFileName(const QString& pageCaption, std::uint32_t seed, const QString& extension);

// The folder a dialog starts in: `lastUsed` while it is still a folder, else the
// first of `fallbacks` that is one, else the first fallback. `isFolder` tells
// whether a path names an existing folder.
QString StartFolder(const QString& lastUsed, const QStringList& fallbacks,
                    const std::function<bool(const QString&)>& isFolder);

// What is wrong with the folder a file is saved in, if anything.
enum class FolderState { Usable, Missing, NotAFolder, NotWritable };
FolderState StateOfFolder(const QString& folder);

// The message of a save to `path` that failed with `fileMessage` (which names the
// file): the folder's problem, naming the folder, when `folder` has one; else
// `fileMessage`.
QString SaveFailureMessage(const QString& path, FolderState folder, const QString& fileMessage);

// The folder of the last file chosen in the Save or Open dialog, kept between runs
// in the program's settings (QSettings, organisation and application "kalido");
// empty when none was kept.
QString LastDialogFolder();
void RememberDialogFolder(const QString& chosenFile);

// The start folder for the dialogs: the last one used, else the pictures folder,
// else the home folder.
QString DialogStartFolder();

}  // namespace kalido
