#include "engine/generators/web.h"

namespace kalido {

WebSettings ReadWebSettings(const ControlReader& controls) { return {controls.Position("Web1_1")}; }

Drawing DrawWeb(const WebSettings& settings, GeneratorContext& ctx) {
  RecordingCanvas canvas = ctx.BeginDrawing();
  const int n = settings.steps;
  // Only "Random" matters here; the colour-map choices draw black like "Default".
  const bool random = ctx.attributes.line == ColourChoice::Random;
  for (int i = 0; i <= n; ++i) {
    const int t = n > 0 ? (440 * i) / n : 0;
    canvas.SetPenColor(random ? static_cast<Colour>(ctx.random.RandomBelow(0xFFFFFF)) : kBlack);
    canvas.MoveTo(0, t);
    canvas.LineTo(t, 440);
  }
  return canvas.Close();
}

}  // namespace kalido
