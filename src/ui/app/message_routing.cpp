#include "ui/app/message_routing.h"

#include <QtGlobal>
#include <cstring>

namespace kalido {
namespace {

QtMessageHandler previousHandler = nullptr;

// The image readers log under this category ("libpng warning: ...", "libpng
// error: ..." and the like).
bool FromImageReader(const QMessageLogContext& context) {
  return context.category != nullptr && std::strcmp(context.category, "qt.gui.imageio") == 0;
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg && FromImageReader(context)) return;
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

void RouteLibraryMessages() {
  const QtMessageHandler previous = qInstallMessageHandler(Handle);
  if (previous != Handle) previousHandler = previous;
}

}  // namespace kalido
