// The PDF copy: the file's structure (objects where the cross-reference table says,
// trailer, page box), a content stream worked out by hand for every shape kind, pen
// and fill rule, and bytes that depend on the drawing alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/drawing/vector_writers.h"

namespace kalido {
namespace {

constexpr DrawingFrame kFrame{1920, 1080, 508000, 285750};

// The number after `key` in `text`, searched from `from`; -1 when absent.
long NumberAfter(const std::string& text, const std::string& key, std::size_t from = 0) {
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) return -1;
  return std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

// The content stream as its /Length gives it, and checks that "endstream" follows
// it after one line end.
std::string Content(const std::string& pdf) {
  const long length = NumberAfter(pdf, "/Length ");
  const std::size_t start = pdf.find(">>\nstream\n");
  if (length < 0 || start == std::string::npos) return "(no stream)";
  const std::size_t data = start + 10;
  if (pdf.compare(data + length, 11, "\nendstream\n") != 0) return "(wrong /Length)";
  return pdf.substr(data, length);
}

// Every shape kind of the vector copy: a path of two line-to commands and a line
// with negative coordinates (pens 1 and 2), a polygon with pen 0 (drawn as 1) filled
// by the even-odd rule, a wide-pen rectangle and ellipse filled by the brush, a
// polyline of an odd wide pen, a one-pixel box and an ellipse covered by its pen
// (each a solid shape of the pen's colour), and an ellipse that paints nothing.
Drawing EveryShape() {
  RecordingCanvas c(kFrame);
  c.SetPenColor(0x0000C0);  // 0x00BBGGRR: red 192
  c.MoveTo(10, 20);
  c.LineTo(30, 20);
  c.LineTo(30, 40);
  c.SetPenWidth(0);
  c.SetBrushColor(0x80FF00);  // red 0, green 255, blue 128
  const std::vector<Point> triangle = {{100, 100}, {140, 100}, {100, 140}};
  c.Polygon(triangle);
  c.SetPenWidth(4);
  c.Rectangle(200, 200, 260, 230);
  c.Ellipse(50, 60, 91, 81);
  c.Ellipse(10, 10, 10, 20);  // no width: left out
  c.SetPenWidth(3);
  const std::vector<Point> zigzag = {{300, 300}, {320, 310}, {340, 300}};
  c.Polyline(zigzag);
  c.SetPenWidth(1);
  c.Rectangle(5, 5, 6, 9);
  c.SetPenWidth(6);
  c.Ellipse(400, 10, 405, 13);
  c.SetPenWidth(2);
  c.SetPenColor(0x010203);
  c.MoveTo(-3, 5);
  c.LineTo(4, 5);
  return c.Close();
}

TEST(Pdf, ContentStreamDrawsEveryShapeOnTheRastersPixels) {
  // The page maps pixels at 0.75 pt with y down and clips to the square. Odd pens
  // run through pixel centres (+0.5), even ones on the recorded coordinates; a
  // rectangle's outline runs through its border pixels (200..259 x 200..229 with
  // pen 4: 59 x 29 from (200, 200)). The ellipse of box 50..91 x 60..81 has its
  // centre at (70.5, 70.5) and radii 20 and 10, its curve handles 0.55228475 of
  // them: 11.0457 and 5.5228. The covered ellipse (box 400..405 x 10..13, pen 6)
  // is its pen's shape: radii (4 + 6) / 2 = 5 and (2 + 6) / 2 = 4, handles 2.7614
  // and 2.2091. Channels are fractions of 255 in four decimals: 192 is 0.7529,
  // 128 0.502, 3 0.0118, 2 0.0078, 1 0.0039. A colour or width is set only when
  // it changes.
  const std::string expected =
      "0.75 0 0 -0.75 0 330 cm\n"
      "0 0 440 440 re\n"
      "W n\n"
      "1 J\n"
      "1 j\n"
      // the path
      "0.7529 0 0 RG\n"
      "1 w\n"
      "10.5 20.5 m\n"
      "30.5 20.5 l\n"
      "30.5 40.5 l\n"
      "S\n"
      // the polygon, even-odd
      "0 1 0.502 rg\n"
      "100.5 100.5 m\n"
      "140.5 100.5 l\n"
      "100.5 140.5 l\n"
      "h\n"
      "B*\n"
      // the rectangle
      "4 w\n"
      "200 200 59 29 re\n"
      "B\n"
      // the ellipse
      "90.5 70.5 m\n"
      "90.5 76.0228 81.5457 80.5 70.5 80.5 c\n"
      "59.4543 80.5 50.5 76.0228 50.5 70.5 c\n"
      "50.5 64.9772 59.4543 60.5 70.5 60.5 c\n"
      "81.5457 60.5 90.5 64.9772 90.5 70.5 c\n"
      "h\n"
      "B\n"
      // the polyline
      "3 w\n"
      "300.5 300.5 m\n"
      "320.5 310.5 l\n"
      "340.5 300.5 l\n"
      "S\n"
      // the one-pixel box, filled with the pen's colour
      "0.7529 0 0 rg\n"
      "5 5 1 4 re\n"
      "f\n"
      // the covered ellipse, its colour already the fill's
      "407.5 11.5 m\n"
      "407.5 13.7091 405.2614 15.5 402.5 15.5 c\n"
      "399.7386 15.5 397.5 13.7091 397.5 11.5 c\n"
      "397.5 9.2909 399.7386 7.5 402.5 7.5 c\n"
      "405.2614 7.5 407.5 9.2909 407.5 11.5 c\n"
      "h\n"
      "f\n"
      // the line, pen 2
      "0.0118 0.0078 0.0039 RG\n"
      "2 w\n"
      "-3 5 m\n"
      "4 5 l\n"
      "S";
  EXPECT_EQ(Content(WritePdf(EveryShape())), expected);
}

// The widest box the commands can give: every number is still exact, the curve
// handles 2147483647 x 0.55228475 = 1186022469.11248... rounded to 1186022469.1125.
TEST(Pdf, TheWidestEllipseIsWrittenExactly) {
  RecordingCanvas c(kFrame);
  c.Ellipse(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647);
  const std::string content = Content(WritePdf(c.Close()));
  const std::string shape =
      "0 0 0 RG\n"
      "1 w\n"
      "1 1 1 rg\n"
      "2147483646.5 -0.5 m\n"
      "2147483646.5 1186022468.6125 1186022468.6125 2147483646.5 -0.5 2147483646.5 c\n"
      "-1186022469.6125 2147483646.5 -2147483647.5 1186022468.6125 -2147483647.5 -0.5 c\n"
      "-2147483647.5 -1186022469.6125 -1186022469.6125 -2147483647.5 -0.5 -2147483647.5 c\n"
      "1186022468.6125 -2147483647.5 2147483646.5 -1186022469.6125 2147483646.5 -0.5 c\n"
      "h\n"
      "B";
  ASSERT_GE(content.size(), shape.size());
  EXPECT_EQ(content.substr(content.size() - shape.size()), shape);
}

TEST(Pdf, CrossReferenceTableTrailerAndPageBox) {
  const std::string pdf = WritePdf(EveryShape());
  ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  // The second line marks the file as binary: four bytes above 127.
  ASSERT_GT(pdf.size(), 15u);
  EXPECT_EQ(pdf[9], '%');
  for (int i = 10; i < 14; ++i) EXPECT_GE(static_cast<unsigned char>(pdf[i]), 128) << i;
  ASSERT_GE(pdf.size(), 6u);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");

  const long xref = NumberAfter(pdf, "\nstartxref\n");
  ASSERT_GT(xref, 0);
  ASSERT_EQ(pdf.compare(xref, 9, "xref\n0 6\n"), 0) << pdf.substr(xref, 20);
  // Object 0 is the head of the free list; objects 1..5 start where their entry
  // says, each entry 20 bytes.
  const std::size_t entries = static_cast<std::size_t>(xref) + 9;
  EXPECT_EQ(pdf.substr(entries, 20), "0000000000 65535 f \n");
  for (int n = 1; n <= 5; ++n) {
    const std::string entry = pdf.substr(entries + 20 * n, 20);
    ASSERT_EQ(entry.substr(10), " 00000 n \n") << n;
    const long offset = std::strtol(entry.c_str(), nullptr, 10);
    const std::string head = std::to_string(n) + " 0 obj\n";
    EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << n << ": " << pdf.substr(offset, 20);
  }
  EXPECT_EQ(pdf.compare(entries + 6 * 20, 8, "trailer\n"), 0);

  const std::string trailerHead = "trailer\n<< /Size 6 /Root 1 0 R /Info 5 0 R /ID [<";
  const std::size_t trailer = pdf.find(trailerHead);
  ASSERT_NE(trailer, std::string::npos);
  // Two equal IDs of 16 bytes in hexadecimal.
  const std::string ids = pdf.substr(trailer + trailerHead.size(), 67);
  ASSERT_EQ(ids.size(), 67u);
  EXPECT_EQ(ids.substr(0, 32), ids.substr(35, 32));
  EXPECT_EQ(ids.substr(32, 3), "> <");
  EXPECT_EQ(ids.find_first_not_of("0123456789abcdef"), 32u);
  EXPECT_EQ(pdf.compare(trailer + trailerHead.size() + 67, 6, ">] >>\n"), 0);

  EXPECT_NE(pdf.find("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"), std::string::npos);
  EXPECT_NE(pdf.find("2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"),
            std::string::npos);
  // 440 pixels of 0.75 pt.
  EXPECT_NE(pdf.find("3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 330 330] "
                     "/Resources << >> /Contents 4 0 R >>\nendobj\n"),
            std::string::npos);
  EXPECT_NE(pdf.find("4 0 obj\n<< /Length "), std::string::npos);
  EXPECT_NE(pdf.find("\nendstream\nendobj\n5 0 obj\n"), std::string::npos);
}

// No clock or counter goes into the file: the same drawing gives the same bytes,
// and its ID follows the content alone.
TEST(Pdf, BytesDependOnTheDrawingAlone) {
  const std::string first = WritePdf(EveryShape());
  EXPECT_EQ(WritePdf(EveryShape()), first);

  RecordingCanvas other(kFrame);
  other.MoveTo(10, 20);
  other.LineTo(30, 20);
  const std::string second = WritePdf(other.Close());
  const auto id = [](const std::string& pdf) { return pdf.substr(pdf.find("/ID [<"), 40); };
  EXPECT_NE(id(second), id(first));
  // A drawing in a frame of another size is the same page.
  RecordingCanvas small(DrawingFrame{440, 440, MicrometresAt96Dpi(440), MicrometresAt96Dpi(440)});
  small.MoveTo(10, 20);
  small.LineTo(30, 20);
  EXPECT_EQ(WritePdf(small.Close()), second);

  // An empty drawing is a valid empty page: the clip and the pens only.
  EXPECT_EQ(Content(WritePdf(RecordingCanvas(kFrame).Close())),
            "0.75 0 0 -0.75 0 330 cm\n0 0 440 440 re\nW n\n1 J\n1 j");
}

}  // namespace
}  // namespace kalido
