#pragma once
#include "cli/render_options.h"

namespace kalido {

// --seeds FIRST..LAST: renders every seed of the range as one run with --seed would,
// on all processors at once, and writes each to the file its number names, or all
// as one contact sheet. A progress bar on a terminal. Returns the exit status: the
// worst of the seeds' (0 written, 1 no drawing, 2 bad files or settings).
int RunSeedRange(const CommandLineOptions& options);

}  // namespace kalido
