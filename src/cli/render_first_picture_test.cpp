// The renderer's default drawing is the desktop program's first picture.
#include <gtest/gtest.h>

#include <string>

#include "cli/render_process_test_support.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/generator_test_context.h"
#include "engine/generators/non_overlap.h"
#include "engine/generators/page_registry.h"

namespace kalido {
namespace {

// The desktop program's first picture is the eleventh run from seed 0 at the
// start-up settings; the renderer reproduces it with --runs 11.
TEST(RenderFirstPicture, IsTheEleventhNonOverlapRunFromSeedZero) {
  GeneratorTestContext t;
  Drawing eleventh;
  for (int run = 0; run < 11; ++run) {
    GeneratorContext ctx = t.ctx();
    eleventh = DrawNonOverlap({600, 0, 50, 0}, ctx);
  }
  ASSERT_GT(eleventh.commands().size(), 300u);
  const RenderRun printed =
      RunRender("--page " + std::to_string(PageIndex(PageId::NonOverlap)) + " --runs 11");
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.out, WriteCommandListing(eleventh));
  // A different number of runs is a different picture.
  GeneratorTestContext once;
  GeneratorContext ctx = once.ctx();
  EXPECT_NE(WriteCommandListing(DrawNonOverlap({600, 0, 50, 0}, ctx)), printed.out);
}

}  // namespace
}  // namespace kalido
