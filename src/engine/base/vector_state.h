#pragma once

namespace kalido {

// Marks the upper halves of the AVX registers unused (vzeroupper) when the
// processor has AVX; does nothing elsewhere.
//
// Why: in a window process, Qt's AVX2 pixel fill (behind QImage::fill and the
// raster paint engine, so it runs at start-up and again at every paint of a
// widget) returns with those upper halves still in use. On processors that make
// the SSE instructions of non-AVX code wait on, or merge with, such a dirty
// state, every double operation after it is several times slower until some
// code clears it. The generators and the rasteriser are compiled for baseline
// SSE, so the engine clears the state itself on entry to each run.
void ClearUpperVectorState();

}  // namespace kalido
