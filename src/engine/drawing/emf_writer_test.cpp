#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/drawing/vector_writers.h"

namespace kalido {
namespace {

constexpr DrawingFrame kFrame{1920, 1080, 508000, 285750};

// Record types of the published format that the writer uses.
enum : std::uint32_t {
  kHeader = 1,
  kPolygon = 3,
  kPolyline = 4,
  kEof = 14,
  kSetPolyFillMode = 19,
  kMoveToEx = 27,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kEllipse = 42,
  kRectangle = 43,
  kLineTo = 54,
};

struct Record {
  std::uint32_t type;
  std::size_t offset;  // of the record in the file
  std::uint32_t size;
};

class Emf {
 public:
  explicit Emf(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::uint32_t U32(std::size_t at) const {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_.at(at + i);
    return v;
  }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  std::vector<std::int32_t> I32s(std::size_t at, int n) const {
    std::vector<std::int32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(I32(at + 4 * i));
    return v;
  }
  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  // Walks the records by their sizes; fails the test on a malformed chain.
  std::vector<Record> Records() const {
    std::vector<Record> records;
    std::size_t at = 0;
    while (at < bytes_.size()) {
      const Record r{U32(at), at, U32(at + 4)};
      EXPECT_GE(r.size, 8u) << "record at " << at;
      EXPECT_EQ(r.size % 4, 0u) << "record at " << at;
      if (r.size < 8 || at + r.size > bytes_.size()) {
        ADD_FAILURE() << "record at " << at << " runs past the end";
        break;
      }
      records.push_back(r);
      at += r.size;
    }
    return records;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

Drawing SampleDrawing() {
  RecordingCanvas c(kFrame);
  c.SetPenColor(0x0000FF);
  c.SetBrushColor(0x00FF00);
  c.SetPenWidth(-1);
  c.SetPenWidth(3);
  c.MoveTo(10, 20);
  c.LineTo(30, 40);
  c.Rectangle(200, 210, 250, 260);
  c.Ellipse(100, 100, 151, 140);
  const std::vector<Point> triangle = {{10, 10}, {40, 10}, {25, 45}};
  c.Polygon(triangle);
  c.Polyline(triangle);
  const std::vector<Point> one = {{5, 5}};
  c.Polyline(one);
  return c.Close();
}

TEST(Emf, HeaderDescribesTheFileTheFrameAndTheDevice) {
  const Emf emf(WriteEmf(SampleDrawing()));
  const std::vector<Record> records = emf.Records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].type, kHeader);
  ASSERT_GE(records[0].size, 88u);  // the base header; extensions may follow
  EXPECT_EQ(std::string(emf.bytes().begin() + 40, emf.bytes().begin() + 44), " EMF");
  EXPECT_EQ(emf.U32(44), 0x10000u);        // version
  EXPECT_EQ(emf.U32(48), emf.size());      // nBytes
  EXPECT_EQ(emf.U32(52), records.size());  // nRecords
  // The 1920 x 1080 screen at 96 pixels per inch is 20 x 11.25 inches: 508 x
  // 285.75 mm, exact in the frame's 0.01 mm and in micrometres; whole millimetres
  // (the device's own field) can only round it.
  EXPECT_EQ(emf.I32s(24, 4), (std::vector<std::int32_t>{0, 0, 50800, 28575}));  // 0.01 mm
  EXPECT_EQ(emf.I32s(72, 2), (std::vector<std::int32_t>{1920, 1080}));          // device pixels
  EXPECT_EQ(emf.I32s(80, 2), (std::vector<std::int32_t>{508, 286}));            // device mm
  ASSERT_EQ(records[0].size, 108u);
  EXPECT_EQ(emf.I32s(100, 2), (std::vector<std::int32_t>{508000, 285750}));  // micrometres
  // The handle table holds every object index the records use.
  std::uint32_t highest = 0;
  for (const Record& r : records) {
    if (r.type == kCreatePen || r.type == kCreateBrushIndirect || r.type == kSelectObject ||
        r.type == kDeleteObject) {
      highest = std::max(highest, emf.U32(r.offset + 8));
    }
  }
  EXPECT_GT(emf.U32(56) & 0xFFFF, highest);
}

TEST(Emf, BoundsAreTheWholeFrameFromTheOrigin) {
  // rclBounds is the frame in pixels, inclusive, whatever is drawn (here shapes
  // far from the corner, and nothing), so a reader that places the picture by
  // the bounds' corner puts every shape at its recorded place.
  RecordingCanvas c(kFrame);
  c.MoveTo(300, 200);
  c.LineTo(330, 240);
  c.Ellipse(100, 100, 151, 140);
  const Emf emf(WriteEmf(c.Close()));
  EXPECT_EQ(emf.I32s(8, 4), (std::vector<std::int32_t>{0, 0, 1919, 1079}));
  EXPECT_EQ(emf.I32s(24, 4), (std::vector<std::int32_t>{0, 0, 50800, 28575}));

  const Emf empty(WriteEmf(RecordingCanvas(kFrame).Close()));
  EXPECT_EQ(empty.I32s(8, 4), (std::vector<std::int32_t>{0, 0, 1919, 1079}));
}

TEST(Emf, RecordsFollowTheCommandsFromTheInitialState) {
  const Emf emf(WriteEmf(SampleDrawing()));
  const std::vector<Record> records = emf.Records();
  std::vector<std::uint32_t> types;
  for (const Record& r : records) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<std::uint32_t>{
                       kHeader, kCreatePen, kSelectObject, kCreateBrushIndirect, kSelectObject,
                       kSetPolyFillMode,                                    // initial state
                       kCreatePen, kSelectObject, kDeleteObject,            // pen colour
                       kCreateBrushIndirect, kSelectObject, kDeleteObject,  // brush colour
                       // the negative width records nothing
                       kCreatePen, kSelectObject, kDeleteObject,  // pen width 3
                       kMoveToEx, kLineTo, kRectangle, kEllipse, kPolygon, kPolyline,
                       // the one-point polyline draws nothing and is left out
                       kEof}));
  ASSERT_EQ(records.size(), types.size());

  const auto at = [&](std::size_t i) { return records[i].offset; };
  // Initial pen: solid, width 1, black; brush: solid white; alternate filling.
  EXPECT_EQ(emf.U32(at(1) + 12) & 0xFFu, 0u);  // PS_SOLID
  EXPECT_EQ(emf.I32(at(1) + 16), 1);
  EXPECT_EQ(emf.U32(at(1) + 24), 0x000000u);
  EXPECT_EQ(emf.U32(at(2) + 8), emf.U32(at(1) + 8));  // selects the pen just made
  EXPECT_EQ(emf.U32(at(3) + 12), 0u);                 // BS_SOLID
  EXPECT_EQ(emf.U32(at(3) + 16), 0xFFFFFFu);
  EXPECT_EQ(emf.U32(at(4) + 8), emf.U32(at(3) + 8));
  EXPECT_EQ(emf.U32(at(5) + 8), 1u);  // ALTERNATE, the even-odd rule

  // Each change makes a new object, selects it and deletes the one it replaces.
  const std::uint32_t firstPen = emf.U32(at(1) + 8), firstBrush = emf.U32(at(3) + 8);
  EXPECT_EQ(emf.U32(at(6) + 24), 0x0000FFu);  // red, width still 1
  EXPECT_EQ(emf.I32(at(6) + 16), 1);
  EXPECT_NE(emf.U32(at(6) + 8), firstPen);
  EXPECT_EQ(emf.U32(at(7) + 8), emf.U32(at(6) + 8));
  EXPECT_EQ(emf.U32(at(8) + 8), firstPen);
  EXPECT_EQ(emf.U32(at(9) + 16), 0x00FF00u);
  EXPECT_EQ(emf.U32(at(10) + 8), emf.U32(at(9) + 8));
  EXPECT_EQ(emf.U32(at(11) + 8), firstBrush);
  EXPECT_EQ(emf.I32(at(12) + 16), 3);  // width 3, colour kept
  EXPECT_EQ(emf.U32(at(12) + 24), 0x0000FFu);
  EXPECT_EQ(emf.U32(at(12) + 12) & 0xFFu, 0u);  // still a solid pen
  EXPECT_EQ(emf.U32(at(14) + 8), emf.U32(at(6) + 8));

  // Shapes in recorded coordinates.
  EXPECT_EQ(emf.I32s(at(15) + 8, 2), (std::vector<std::int32_t>{10, 20}));
  EXPECT_EQ(emf.I32s(at(16) + 8, 2), (std::vector<std::int32_t>{30, 40}));
  EXPECT_EQ(emf.I32s(at(17) + 8, 4), (std::vector<std::int32_t>{200, 210, 250, 260}));
  EXPECT_EQ(emf.I32s(at(18) + 8, 4), (std::vector<std::int32_t>{100, 100, 151, 140}));
  for (std::size_t i : {19u, 20u}) {
    EXPECT_EQ(emf.I32s(at(i) + 8, 4), (std::vector<std::int32_t>{10, 10, 40, 45}));  // bounds
    EXPECT_EQ(emf.U32(at(i) + 24), 3u);
    EXPECT_EQ(emf.I32s(at(i) + 28, 6), (std::vector<std::int32_t>{10, 10, 40, 10, 25, 45}));
    EXPECT_EQ(records[i].size, 28u + 3 * 8);
  }
  // End of file: no palette, its size repeated last.
  EXPECT_EQ(records.back().size, 20u);
  EXPECT_EQ(emf.U32(at(21) + 8), 0u);
  EXPECT_EQ(emf.U32(at(21) + 16), 20u);
}

// The frame is the screen's physical size, rounded only to the field's 0.01 mm:
// a reader that maps it back to pixels at the device's size per pixel gets the
// pixels themselves. Worked by hand: 440 px at 96 per inch is 116.41667 mm
// (11642 hundredths, 116417 micrometres, 116 whole mm); a screen reporting
// 527.4 x 296.25 mm keeps both to the hundredth.
TEST(Emf, FrameIsThePhysicalSizeWithoutRoundingToWholeMillimetres) {
  struct Case {
    DrawingFrame frame;
    std::vector<std::int32_t> hundredths, millimetres, micrometres;
  };
  const Case cases[] = {
      {{440, 440, MicrometresAt96Dpi(440), MicrometresAt96Dpi(440)},
       {11642, 11642},
       {116, 116},
       {116417, 116417}},
      {{1920, 1080, 527400, 296250}, {52740, 29625}, {527, 296}, {527400, 296250}},
      {{1366, 768, MicrometresAt96Dpi(1366), MicrometresAt96Dpi(768)},
       {36142, 20320},  // 361.42 mm (361.4208...), 203.2 mm
       {361, 203},
       {361421, 203200}},
  };
  for (const Case& c : cases) {
    const Emf emf(WriteEmf(RecordingCanvas(c.frame).Close()));
    EXPECT_EQ(emf.I32s(32, 2), c.hundredths) << c.frame.widthPixels;
    EXPECT_EQ(emf.I32s(80, 2), c.millimetres) << c.frame.widthPixels;
    EXPECT_EQ(emf.I32s(100, 2), c.micrometres) << c.frame.widthPixels;
    EXPECT_EQ(emf.I32s(72, 2),
              (std::vector<std::int32_t>{c.frame.widthPixels, c.frame.heightPixels}));
  }
}

// Shapes that paint nothing on the screen get no record: empty boxes (circles of
// radius 0), thin lines and point shapes that stay at one point, point shapes of
// fewer than two points. With a wide pen the one-point ones are dots and stay.
TEST(Emf, ShapesThatPaintNothingAreLeftOut) {
  RecordingCanvas c(kFrame);
  c.MoveTo(50, 60);
  c.LineTo(50, 60);  // thin, zero length: out
  c.LineTo(70, 60);  // in
  c.Ellipse(100, 100, 100, 100);
  c.Ellipse(100, 100, 140, 100);
  c.Rectangle(30, 30, 30, 90);
  const std::vector<Point> same = {{5, 5}, {5, 5}, {5, 5}};
  c.Polygon(same);
  c.Polyline(same);
  c.SetPenWidth(0);  // still thin
  c.LineTo(70, 60);
  c.Ellipse(10, 10, 11, 11);  // in: one pixel
  c.SetPenWidth(4);
  c.LineTo(70, 60);  // in: a dot
  c.Ellipse(100, 100, 100, 140);
  c.Polygon(same);  // in: a dot
  const std::vector<Point> one = {{5, 5}};
  c.Polyline(one);
  const Emf emf(WriteEmf(c.Close()));
  std::vector<std::uint32_t> shapes;
  std::vector<std::vector<std::int32_t>> places;
  for (const Record& r : emf.Records()) {
    if (r.type == kLineTo || r.type == kEllipse || r.type == kRectangle || r.type == kPolygon ||
        r.type == kPolyline) {
      shapes.push_back(r.type);
      places.push_back(emf.I32s(r.offset + 8, 2));
    }
  }
  EXPECT_EQ(shapes, (std::vector<std::uint32_t>{kLineTo, kEllipse, kLineTo, kPolygon}));
  EXPECT_EQ(places, (std::vector<std::vector<std::int32_t>>{{70, 60}, {10, 10}, {70, 60}, {5, 5}}));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Emf, AnIndependentReaderConvertsTheShapes) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string stem = "kalido_emf_test_" + std::to_string(::getpid());
  const std::filesystem::path emfPath = dir / (stem + ".emf"), svgPath = dir / (stem + ".svg");
  {
    const std::vector<std::uint8_t> bytes = WriteEmf(SampleDrawing());
    std::ofstream out(emfPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  const std::string command =
      "emf2svg-conv -i '" + emfPath.string() + "' -o '" + svgPath.string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  const std::string svg = ReadFile(svgPath);
  std::filesystem::remove(emfPath);
  std::filesystem::remove(svgPath);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "emf2svg-conv failed: " << status;

  EXPECT_NE(svg.find("M 10.0000,20.0000 L 30.0000,40.0000"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<rect x=\"200.0000\" y=\"210.0000\" width=\"50.0000\" height=\"50.0000\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<ellipse cx=\"125.5000\" cy=\"120.0000\" rx=\"25.5000\" ry=\"20.0000\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("M 10.0000,10.0000 L 40.0000,10.0000 L 25.0000,45.0000 Z"), std::string::npos)
      << svg;
  // Pen and brush reach the reader: red outlines three pixels wide, green fill.
  EXPECT_NE(svg.find("stroke=\"#FF0000\" stroke-width=\"3.0000\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("fill=\"#00FF00\""), std::string::npos) << svg;
}

}  // namespace
}  // namespace kalido
