#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "engine/drawing/drawing.h"
#include "engine/session/output_format.h"

namespace kalido {

// The drawing's bytes in `format`: its command listing, SVG with `recipe` in its
// metadata, EMF, PDF (vector_writers.h), or PNG of the square at `pngScale` (1:
// 440 x 440 pixels, k: 440 k, coordinates and pens times k). Empty when encoding
// failed, and for a plot file (the engine's MakePlotFile writes it, from its own
// options). `tileDone`, when given, is called from any thread as each of the PNG's
// k x k tiles is drawn (a save's progress).
QByteArray EncodeDrawing(const Drawing& drawing, OutputFormat format, const std::string& recipe,
                         int pngScale = 1, const std::function<void()>& tileDone = {});

// Writes `bytes` to `path` through a temporary file in the same folder that is
// renamed over `path` only when everything was written: a failure leaves neither a
// partial file nor a changed old one. Empty on success, else a message for the user
// that names the file and the reason.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace kalido
