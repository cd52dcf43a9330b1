#pragma once

namespace kalido {

// Installs the program's message handler. Warnings of the image readers (the
// PNG library's lines about a damaged file, for instance) are dropped: the program
// reports a picture it cannot load in its own message box, so the console stays
// quiet. Every other message goes to the handler that was in place before.
void RouteLibraryMessages();

}  // namespace kalido
