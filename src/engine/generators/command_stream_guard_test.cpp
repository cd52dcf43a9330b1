// Regression guard for speed work on the generators and the redraw path: every
// optimisation must leave the command stream exactly as it was. The checksums below
// are NOT expected values worked out from the rules of the patterns; they were
// recorded from the program itself before the optimisations, as
//   kalido-render --page P --seed S --runs K --clock C --set ... | cksum
// (POSIX cksum: CRC and byte count of the command listing). A mismatch means a
// change altered a draw or a command. When a generator's behaviour is changed on
// purpose, re-record its rows the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/controls/control_values.h"
#include "engine/drawing/vector_writers.h"
#include "engine/generators/generator.h"
#include "engine/session/pattern_session.h"

namespace kalido {
namespace {

// POSIX cksum: CRC-32 (polynomial 0x04C11DB7, most significant bit first) of the
// bytes followed by their count in as few bytes as it takes, low byte first,
// then complemented.
std::uint32_t PosixCksum(std::string_view bytes) {
  // The register starts at 0, not at all ones as in many other CRC-32 variants, so a ready-made
  // CRC-32 routine would not give the recorded numbers.
  std::uint32_t crc = 0;
  // Puts one byte through the register: it is XORed into the top eight bits, then shifted through
  // bit by bit. The text and its length both go through here, so they are folded in the same way.
  auto feed = [&crc](std::uint8_t byte) {
    // The byte is widened before the shift; left as a promoted int, a value of 0x80 or more would
    // be shifted into the sign bit.
    crc ^= static_cast<std::uint32_t>(byte) << 24;
    // Each round moves the register up one bit and folds in the polynomial when the bit about to
    // fall out was 1. Unsigned 32-bit arithmetic drops that bit.
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  };
  for (char c : bytes) feed(static_cast<std::uint8_t>(c));
  // Feeds the length, low byte first, and stops once no set bits are left. For 5038 bytes (0x13AE)
  // it feeds 0xAE and then 0x13; for empty input it feeds nothing.
  for (std::size_t n = bytes.size(); n != 0; n >>= 8) feed(static_cast<std::uint8_t>(n & 0xFF));
  return ~crc;
}

// Tests the helper by itself, so that a mismatch in the guard below can be put down to the listing
// and not to the checksum arithmetic.
TEST(PosixCksum, MatchesTheStandardCheckValues) {
  // No text and no length byte are fed, so the register is still 0 and its complement is
  // 4294967295.
  EXPECT_EQ(PosixCksum(""), 4294967295u);
  EXPECT_EQ(PosixCksum("123456789"), 930766865u);  // `printf 123456789 | cksum`
}

// One recorded render: the first five fields are the inputs that ListingOf replays, the last two
// are what the resulting listing must measure.
struct GuardCase {
  int page;
  std::uint32_t seed;
  // Runs made one after another in the same session. Only the last drawing is compared, so a count
  // above 1 also covers state that one run leaves to the next.
  int runs;
  std::uint32_t clock;
  // Applied from left to right. A value cannot contain a blank, because blanks separate the
  // entries. PointN takes "left,top" and moves a control point; other names go to ControlValues.
  const char* sets;  // NAME=VALUE separated by blanks, as kalido-render's --set
  std::uint32_t cksum;
  // Length of the listing itself, without the length bytes that PosixCksum adds to its own
  // calculation.
  std::size_t bytes;
};

// Except for the last row, rows come in pairs with equal page and settings: one run with seed 0
// and clock 7, then two runs with seed 1234567 and clock 4000000000. Where both rows hold the same
// checksum, as for pages 0, 1, 9 and 10, the listing must not depend on seed, clock or run count.
// The last row repeats the page 13 defaults with 11 runs and expects 37786 bytes where a single
// run gives 37757, so it guards what earlier runs pass on.
constexpr GuardCase kCases[] = {
    {2, 0u, 1, 7u, "", 3856099550u, 5038},
    {2, 1234567u, 2, 4000000000u, "", 3856099550u, 5038},
    {2, 0u, 1, 7u, "Rays1_1=180 Rays1_CB2=1 Color_LC2=1 LW_CB1=1 LW_1=32", 1874812075u, 11417},
    {2, 1234567u, 2, 4000000000u, "Rays1_1=180 Rays1_CB2=1 Color_LC2=1 LW_CB1=1 LW_1=32",
     336219523u, 11407},
    {2, 0u, 1, 7u, "Rays1_1=37 Point1=100,300 Point2=300,120 Color_LC3=1 LW_CB1=1", 275690268u,
     2282},
    {2, 1234567u, 2, 4000000000u, "Rays1_1=37 Point1=100,300 Point2=300,120 Color_LC3=1 LW_CB1=1",
     275690268u, 2282},
    {3, 0u, 1, 7u, "", 2306584679u, 7463},
    {3, 1234567u, 2, 4000000000u, "", 4054015917u, 7478},
    {3, 0u, 1, 7u, "Rays2_1=500 Rays2_2=100 Color_LC2=1 LW_CB1=1 LW_1=32", 2206224215u, 31297},
    {3, 1234567u, 2, 4000000000u, "Rays2_1=500 Rays2_2=100 Color_LC2=1 LW_CB1=1 LW_1=32",
     1597088192u, 31329},
    {3, 0u, 1, 7u, "Rays2_2=0 Color_LC4=1 Point1=60,380 Point2=390,50", 1168856362u, 7670},
    {3, 1234567u, 2, 4000000000u, "Rays2_2=0 Color_LC4=1 Point1=60,380 Point2=390,50", 3437855952u,
     7686},
    {4, 0u, 1, 7u, "", 1140725989u, 9458},
    {4, 1234567u, 2, 4000000000u, "", 3911259629u, 9486},
    {4, 0u, 1, 7u, "Fill1_1=500 Fill1_2=200 Fill1_3=0 LW_CB1=1 LW_1=32 Color_LC2=1 Color_FC4=1",
     1023670929u, 38055},
    {4, 1234567u, 2, 4000000000u,
     "Fill1_1=500 Fill1_2=200 Fill1_3=0 LW_CB1=1 LW_1=32 Color_LC2=1 Color_FC4=1", 918073727u,
     38007},
    {4, 0u, 1, 7u, "Fill1_RB2=1 Fill1_CB1=0 Color_FC3=1 Color_LC3=1", 3448314553u, 9751},
    {4, 1234567u, 2, 4000000000u, "Fill1_RB2=1 Fill1_CB1=0 Color_FC3=1 Color_LC3=1", 2452129239u,
     9788},
    {4, 0u, 1, 7u, "Fill1_RB3=1 LW_CB1=1 Fill1_2=0 Color_FC2=1", 3952374377u, 12440},
    {4, 1234567u, 2, 4000000000u, "Fill1_RB3=1 LW_CB1=1 Fill1_2=0 Color_FC2=1", 858278659u, 12444},
    {5, 0u, 1, 7u, "", 1716922340u, 1145},
    {5, 1234567u, 2, 4000000000u, "", 1676951215u, 1161},
    {5, 0u, 1, 7u, "Line1_1=500", 1280762735u, 3780},
    {5, 1234567u, 2, 4000000000u, "Line1_1=500", 1223564757u, 3815},
    {6, 0u, 1, 7u, "", 985890801u, 7451},
    {6, 1234567u, 2, 4000000000u, "", 3881634183u, 7510},
    {6, 0u, 1, 7u, "Line2_1=2000 Line2_2=100 Line2_RB3=1 LW_CB1=1 LW_1=32 Mask_CB1=1 Color_LC4=1",
     3769391694u, 124193},
    {6, 1234567u, 2, 4000000000u,
     "Line2_1=2000 Line2_2=100 Line2_RB3=1 LW_CB1=1 LW_1=32 Mask_CB1=1 Color_LC4=1", 2575698035u,
     124285},
    {6, 0u, 1, 7u, "Line2_RB2=1 Mask_CB1=1 Mask_CB2=1 Color_LC2=1", 663072777u, 7571},
    {6, 1234567u, 2, 4000000000u, "Line2_RB2=1 Mask_CB1=1 Mask_CB2=1 Color_LC2=1", 744465104u,
     7565},
    {7, 0u, 1, 7u, "", 887019286u, 7520},
    {7, 1234567u, 2, 4000000000u, "", 3109327929u, 7509},
    {7, 0u, 1, 7u, "Line4_1=1000 Line4_2=200 Line4_3=0 Line4_4=360 LW_CB1=1 LW_1=32 Mask_CB1=1",
     3209137442u, 63054},
    {7, 1234567u, 2, 4000000000u,
     "Line4_1=1000 Line4_2=200 Line4_3=0 Line4_4=360 LW_CB1=1 LW_1=32 Mask_CB1=1", 4159174044u,
     63101},
    {7, 0u, 1, 7u, "Mask_CB1=1 Mask_CB2=1 Color_LC2=1 LW_CB1=1", 990213551u, 9385},
    {7, 1234567u, 2, 4000000000u, "Mask_CB1=1 Mask_CB2=1 Color_LC2=1 LW_CB1=1", 103011035u, 9388},
    {8, 0u, 1, 7u, "", 299446155u, 1155},
    {8, 1234567u, 2, 4000000000u, "", 3747605796u, 1153},
    {8, 0u, 1, 7u, "Line3_1=1000 Line3_2=15 Line3_3=100 Line3_4=180", 54357527u, 7332},
    {8, 1234567u, 2, 4000000000u, "Line3_1=1000 Line3_2=15 Line3_3=100 Line3_4=180", 2487932386u,
     7600},
    {8, 0u, 1, 7u, "Line3_2=2 Line3_3=0 Line3_4=0 Point1=30,400 Point2=400,30", 4076780872u, 880},
    {8, 1234567u, 2, 4000000000u, "Line3_2=2 Line3_3=0 Line3_4=0 Point1=30,400 Point2=400,30",
     4076780872u, 880},
    {9, 0u, 1, 7u, "", 1515549381u, 4897},
    {9, 1234567u, 2, 4000000000u, "", 1515549381u, 4897},
    {9, 0u, 1, 7u, "Web1_1=37 Point1=50,60", 3972269726u, 1842},
    {9, 1234567u, 2, 4000000000u, "Web1_1=37 Point1=50,60", 3972269726u, 1842},
    {11, 0u, 1, 7u, "", 2691119570u, 38143},
    {11, 1234567u, 2, 4000000000u, "", 2886497797u, 38121},
    {11, 0u, 1, 7u, "RadioGroup1=0", 1618472384u, 35349},
    {11, 1234567u, 2, 4000000000u, "RadioGroup1=0", 4157840287u, 35358},
    {11, 0u, 1, 7u, "MTB1=100 RadioGroup1=1", 4043708771u, 950925},
    {11, 1234567u, 2, 4000000000u, "MTB1=100 RadioGroup1=1", 840742158u, 950890},
    {11, 0u, 1, 7u, "MTB1=100 RadioGroup1=0", 2706537638u, 816282},
    {11, 1234567u, 2, 4000000000u, "MTB1=100 RadioGroup1=0", 1196577833u, 816282},
    {11, 0u, 1, 7u, "MTB2=0 MTB3=-10 Color_FC2=1", 2539267177u, 38100},
    {11, 1234567u, 2, 4000000000u, "MTB2=0 MTB3=-10 Color_FC2=1", 384677366u, 38100},
    {11, 0u, 1, 7u, "MTB1=1 MTB3=20 Color_LC3=1 Color_FC4=1", 3538669258u, 97},
    {11, 1234567u, 2, 4000000000u, "MTB1=1 MTB3=20 Color_LC3=1 Color_FC4=1", 2806635142u, 97},
    {12, 0u, 1, 7u, "", 3349248964u, 58319},
    {12, 1234567u, 2, 4000000000u, "", 2715401061u, 64209},
    {12, 0u, 1, 7u, "RTB1=1 RTB2=3 RTB3=3", 2756684086u, 881316},
    {12, 1234567u, 2, 4000000000u, "RTB1=1 RTB2=3 RTB3=3", 4243698479u, 883188},
    {12, 0u, 1, 7u, "RTB1=200 RTB2=20 RTB3=20 Color_LC3=1 Color_FC2=1", 3683525178u, 4274},
    {12, 1234567u, 2, 4000000000u, "RTB1=200 RTB2=20 RTB3=20 Color_LC3=1 Color_FC2=1", 1104813928u,
     4291},
    {0, 0u, 1, 7u, "", 278188870u, 4994},
    {0, 1234567u, 2, 4000000000u, "", 278188870u, 4994},
    {0, 0u, 1, 7u, "epic1_1=2000", 2250057693u, 15847},
    {0, 1234567u, 2, 4000000000u, "epic1_1=2000", 2250057693u, 15847},
    {0, 0u, 1, 7u, "epic1_R1=150 epic1_R2=1 epic1_R3=150 ESS1=2 ESS2=0.7 ESS3=1.9", 792534168u,
     4850},
    {0, 1234567u, 2, 4000000000u, "epic1_R1=150 epic1_R2=1 epic1_R3=150 ESS1=2 ESS2=0.7 ESS3=1.9",
     792534168u, 4850},
    {1, 0u, 1, 7u, "", 4092565703u, 11314},
    {1, 1234567u, 2, 4000000000u, "", 4092565703u, 11314},
    {1, 0u, 1, 7u, "Liss1_1=2000 Liss1_CB1=1", 3348381309u, 15020},
    {1, 1234567u, 2, 4000000000u, "Liss1_1=2000 Liss1_CB1=1", 3348381309u, 15020},
    {1, 0u, 1, 7u, "Liss1_CB2=1 SS1=3.1 SS2=0.5 SS3=2.2", 60700285u, 11778},
    {1, 1234567u, 2, 4000000000u, "Liss1_CB2=1 SS1=3.1 SS2=0.5 SS3=2.2", 60700285u, 11778},
    {10, 0u, 1, 7u, "", 4003927350u, 12593},
    {10, 1234567u, 2, 4000000000u, "", 4003927350u, 12593},
    {10, 0u, 1, 7u, "Liss2_1=5000 Liss2_F=1", 2164386663u, 40033},
    {10, 1234567u, 2, 4000000000u, "Liss2_1=5000 Liss2_F=1", 2164386663u, 40033},
    {10, 0u, 1, 7u, "Liss2_2=2.5 Liss2_3=1.5 Liss2_4=3 Liss2_5=0.25", 3314298115u, 12006},
    {10, 1234567u, 2, 4000000000u, "Liss2_2=2.5 Liss2_3=1.5 Liss2_4=3 Liss2_5=0.25", 3314298115u,
     12006},
    {13, 0u, 1, 7u, "", 4108292496u, 37757},
    {13, 1234567u, 2, 4000000000u, "", 3227710250u, 37789},
    {13, 0u, 1, 7u, "OC_TB1=1000 OC_TB2=70 OC_RG1=0", 2070788432u, 62829},
    {13, 1234567u, 2, 4000000000u, "OC_TB1=1000 OC_TB2=70 OC_RG1=0", 3806631290u, 63135},
    {13, 0u, 1, 7u, "OC_TB1=1000 OC_TB2=10 OC_RG1=0", 1792564918u, 62982},
    {13, 1234567u, 2, 4000000000u, "OC_TB1=1000 OC_TB2=10 OC_RG1=0", 31945290u, 62989},
    {13, 0u, 1, 7u, "OC_TB1=1000 OC_TB2=70 OC_RG1=1", 1898025608u, 63328},
    {13, 1234567u, 2, 4000000000u, "OC_TB1=1000 OC_TB2=70 OC_RG1=1", 3286414069u, 63400},
    {13, 0u, 1, 7u, "OC_TB1=1000 OC_TB2=10 OC_RG1=1", 2169259917u, 63094},
    {13, 1234567u, 2, 4000000000u, "OC_TB1=1000 OC_TB2=10 OC_RG1=1", 1801419289u, 63081},
    {13, 0u, 1, 7u, "OC_TB1=1000 OC_TB2=70 OC_RG1=2", 2357547897u, 62585},
    {13, 1234567u, 2, 4000000000u, "OC_TB1=1000 OC_TB2=70 OC_RG1=2", 3393035307u, 62748},
    {13, 0u, 1, 7u, "OC_TB1=1000 OC_TB2=10 OC_RG1=2", 1483936927u, 62712},
    {13, 1234567u, 2, 4000000000u, "OC_TB1=1000 OC_TB2=10 OC_RG1=2", 1916959406u, 62793},
    {13, 0u, 1, 7u, "OC_TB2=30 OC_TB3=30", 500029510u, 2715},
    {13, 1234567u, 2, 4000000000u, "OC_TB2=30 OC_TB3=30", 3310510054u, 2521},
    {13, 0u, 1, 7u, "OC_TB3=20 Color_LC2=1 Color_FC3=1", 1403630278u, 2715},
    {13, 1234567u, 2, 4000000000u, "OC_TB3=20 Color_LC2=1 Color_FC3=1", 1521183479u, 2970},
    {13, 0u, 11, 7u, "", 1729261454u, 37786},
};

// The renderer's steps: start-up state, page setup, the settings in order, one
// mask measurement, then K runs; the listing of the last drawing.
std::string ListingOf(const GuardCase& c) {
  // Each row gets a session of its own, so the rows can be reordered, added or removed without
  // changing each other's listing.
  PatternSession session;
  // Seed and clock are both fixed before the first run; with either left to vary, the rows that
  // depend on them could not be reproduced.
  session.random().set_seed(c.seed);
  session.SetClock(std::make_unique<FixedSeedClock>(c.clock));
  ControlValues values;
  // Page setup goes before the settings, so that a PointN entry has the last word on where its
  // point lies.
  SetupPoints(session.points(), c.page);
  std::istringstream sets(c.sets);
  // Extraction splits at white space, so an empty settings string gives no rounds and the start
  // values stay in force.
  for (std::string set; sets >> set;) {
    // Splits at the first '='; every entry has to contain one.
    const auto eq = set.find('=');
    const std::string name = set.substr(0, eq), value = set.substr(eq + 1);
    // rfind with start position 0 can match only at the very beginning, which makes it a prefix
    // test. Control names must therefore not begin with "Point", or they would be taken for
    // control points.
    if (name.rfind("Point", 0) == 0) {
      // The point number is the single digit after "Point": "Point2=300,120" moves shape 2 to left
      // 300, top 120.
      PointShape& shape = session.points().shape(name[5] - '0');
      const auto comma = value.find(',');
      shape.left = std::stoi(value.substr(0, comma));
      shape.top = std::stoi(value.substr(comma + 1));
    } else {
      // A misspelt name or refused value is reported here with the entry itself, instead of
      // showing up only as a checksum mismatch. EXPECT is needed because ASSERT cannot be used in
      // a function that returns a value.
      EXPECT_EQ(values.Set(name, value), ControlValues::SetResult::Ok) << set;
    }
  }
  // Has to follow the settings loop, since Mask_CB2 may be among the settings. It is done once,
  // before the first run, and not repeated between runs.
  session.mask().MeasureMask(values.Checked("Mask_CB2"));
  // All runs share one session, so the random state left by a run is where the next begins. The
  // last argument says that the window is visible; some pages decline to draw when it is hidden.
  for (int run = 0; run < c.runs; ++run) session.RunGenerator(c.page, values, true);
  // If nothing was recorded the listing is empty, which fails the row, since no row expects 0
  // bytes.
  return session.CurrentDrawing() ? WriteCommandListing(*session.CurrentDrawing()) : std::string();
}

TEST(CommandStreamGuard, ListingsMatchTheRecordedChecksums) {
  // The checks inside are EXPECTs, so one pass reports every row that changed. Which pages and
  // settings fail together helps to find the change responsible.
  for (const GuardCase& c : kCases) {
    // Names all inputs of the row, which is what the render command needs to reproduce it.
    SCOPED_TRACE(testing::Message() << "page " << c.page << " seed " << c.seed << " runs " << c.runs
                                    << " clock " << c.clock << " sets \"" << c.sets << "\"");
    const std::string listing = ListingOf(c);
    // Size and checksum are reported separately: a wrong size means text was added or lost, while
    // a right size with a wrong checksum means that values changed within the same length. Size
    // alone would not do, as the two page 11 rows with MTB1=100 and RadioGroup1=0 both have 816282
    // bytes.
    EXPECT_EQ(listing.size(), c.bytes);
    EXPECT_EQ(PosixCksum(listing), c.cksum);
  }
}

}  // namespace
}  // namespace kalido
