/*
 * Checks the command listing and the SVG writer against exact expected output. Each test records
 * commands on a RecordingCanvas and closes it to get the drawing. The listing is compared as one
 * string; the SVG goes through the small XML reader below and is compared element by element, so
 * the order of elements counts while the order of attributes does not. The reader throws on
 * malformed input, which fails the running test. SampleDrawing is the common input of several SVG
 * tests, and its commands must stay in step with the expected list that spells out their shapes.
 */
#include "engine/drawing/vector_writers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kalido {
namespace {

// The SVG tests expect the first two numbers back as the document's width, height and view box.
constexpr DrawingFrame kFrame{1920, 1080, 508000, 285750};

// Uses every command kind the listing handles, along with values it must print untouched: swapped
// corners, a negative width, an empty polyline and coordinates at both ends of the 32-bit range.
TEST(CommandListing, OneLinePerCommandAsRecorded) {
  RecordingCanvas c(kFrame);
  c.SetPenColor(0x0000FF);
  c.SetPenWidth(3);
  c.SetBrushColor(0xABCDEF);
  c.MoveTo(-5, 7);
  c.LineTo(30, 40);
  c.Ellipse(1, 2, 3, 4);
  c.Rectangle(10, 20, 5, 6);
  const std::vector<Point> triangle = {{0, 0}, {10, 0}, {10, 10}};
  c.Polygon(triangle);
  const std::vector<Point> two = {{-1, -2}, {3, 4}};
  c.Polyline(two);
  c.SetPenWidth(-2);
  c.SetPenColor(0x000000);
  c.Polyline({});
  // The minimum is formed by a subtraction because the literal 2147483648 does not fit a 32-bit
  // int.
  const std::vector<Point> one = {{2147483647, -2147483647 - 1}};
  c.Polygon(one);
  EXPECT_EQ(WriteCommandListing(c.Close()),
            "pen_color 0x0000ff\n"
            "pen_width 3\n"
            "brush_color 0xabcdef\n"
            "move_to -5 7\n"
            "line_to 30 40\n"
            "ellipse 1 2 3 4\n"
            "rectangle 10 20 5 6\n"
            "polygon 3 0 0 10 0 10 10\n"
            "polyline 2 -1 -2 3 4\n"
            "pen_width -2\n"
            "pen_color 0x000000\n"
            "polyline 0\n"
            "polygon 1 2147483647 -2147483648\n");
}

// The listing has no header or closing line, so no commands means an empty string.
TEST(CommandListing, EmptyDrawingListsNothing) {
  EXPECT_EQ(WriteCommandListing(RecordingCanvas(kFrame).Close()), "");
}

// A minimal XML reader for the tests: checks that tags nest and attributes are
// quoted, and returns the elements in document order with their text.
struct Element {
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string text;  // character data directly inside, entities resolved
};

// Knows the five entities AppendXmlText can write. An unknown name makes at() throw, and so does
// an ampersand without a semicolon, so wrong escaping cannot pass unnoticed. Decoding goes once
// from left to right: a decoded ampersand never starts another entity.
std::string Unescape(const std::string& s) {
  static const std::map<std::string, char> kEntities = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const std::size_t end = s.find(';', i);
    if (end == std::string::npos) throw std::runtime_error("bad entity");
    out += kEntities.at(s.substr(i + 1, end - i - 1));
    i = end;
  }
  return out;
}

// Reads the text in one pass, with `i` at the next unread character. An element is stored when its
// start tag is read, so parents come before their children, and `open` holds the elements still
// waiting for an end tag, innermost last. It holds indices because push_back may move the elements
// and would leave pointers dangling.
std::vector<Element> ParseXml(const std::string& xml) {
  std::vector<Element> elements;
  std::vector<std::size_t> open;  // indices into elements
  std::size_t i = 0;
  if (xml.rfind("<?xml ", 0) != 0) throw std::runtime_error("no XML declaration");
  i = xml.find("?>") + 2;
  while (i < xml.size()) {
    if (xml[i] != '<') {
      // After the last tag, find returns npos: substr then takes the rest of the text and i = npos
      // ends the loop. The final newline is read this way and dropped, as no element is open any
      // more.
      const std::size_t end = xml.find('<', i);
      const std::string text = xml.substr(i, end - i);
      // Stricter than XML, which mostly allows a bare > in text: the writer is held to escaping
      // it.
      if (text.find('>') != std::string::npos) throw std::runtime_error("raw > in text");
      if (!open.empty()) elements[open.back()].text += Unescape(text);
      i = end;
      continue;
    }
    // The tag is taken to end at the first >, so this reader works only while no attribute value
    // contains one. The values the writer puts out are numbers, colours, fixed words and the
    // namespace.
    const std::size_t end = xml.find('>', i);
    if (end == std::string::npos) throw std::runtime_error("unclosed tag");
    std::string tag = xml.substr(i + 1, end - i - 1);
    i = end + 1;
    if (tag[0] == '/') {
      // An end tag must name the innermost open element; this is the whole nesting check.
      if (open.empty() || elements[open.back()].name != tag.substr(1)) {
        throw std::runtime_error("mismatched </" + tag.substr(1) + ">");
      }
      open.pop_back();
      continue;
    }
    const bool selfClosing = tag.back() == '/';
    // The slash has to go before the attributes are read, or it would be taken for the start of
    // one more attribute or stay in the name.
    if (selfClosing) tag.pop_back();
    Element e;
    std::size_t p = tag.find_first_of(" \n");
    e.name = tag.substr(0, p);
    // On each round p stands on the blank before an attribute, or is npos when the tag has only a
    // name. For ellipse cx="125.5", p starts at 7 and moves to 8, eq is 10, the value runs from 12
    // to the quote at 17, and p = 18 is the tag's length, which ends the loop.
    while (p != std::string::npos && p < tag.size()) {
      p = tag.find_first_not_of(" \n", p);
      if (p == std::string::npos) break;
      const std::size_t eq = tag.find('=', p);
      if (eq == std::string::npos || tag[eq + 1] != '"') throw std::runtime_error("bad attr");
      const std::size_t close = tag.find('"', eq + 2);
      if (close == std::string::npos) throw std::runtime_error("unquoted attr");
      const std::string name = tag.substr(p, eq - p);
      // emplace leaves the map alone when the name is already there, so its result is what reveals
      // a repeated attribute, which XML forbids.
      if (!e.attrs.emplace(name, Unescape(tag.substr(eq + 2, close - eq - 2))).second) {
        throw std::runtime_error("repeated attr " + name);
      }
      p = close + 1;
    }
    elements.push_back(e);
    // A self-closing element never goes on the stack: it has no end tag to match and can hold no
    // text.
    if (!selfClosing) open.push_back(elements.size() - 1);
  }
  if (!open.empty()) throw std::runtime_error("unclosed element");
  return elements;
}

// The commands mix state changes with shapes, so that a colour or width applied too early or too
// late shows up in the expected elements. The list in CommandsBecomeElementsInRecordedOrder
// follows them one by one.
Drawing SampleDrawing() {
  RecordingCanvas c(kFrame);
  c.SetPenColor(0x0000FF);
  c.SetPenWidth(3);
  c.SetBrushColor(0x00FF00);
  c.MoveTo(10, 20);
  c.LineTo(30, 40);
  c.LineTo(50, 20);
  // Ends the path above, so the next line-to starts a second element although pen and width are
  // unchanged.
  c.MoveTo(0, 0);
  c.LineTo(5, 5);
  // The centre is (100 + 151) / 2 = 125.5 by (100 + 140) / 2 = 120, and the radii are (151 - 100 -
  // 1) / 2 = 25 and (140 - 100 - 1) / 2 = 19.5.
  c.Ellipse(100, 100, 151, 140);
  c.SetPenWidth(-4);
  // Left and right are swapped and get sorted to 150 and 200. The corner is 2 * 150 + 1 = 301
  // halves, printed as 150.5, and the width is 2 * (199 - 150) = 98 halves, printed as 49.
  c.Rectangle(200, 200, 150, 260);
  c.SetPenWidth(0);
  const std::vector<Point> triangle = {{10, 10}, {40, 10}, {25, 40}};
  c.Polygon(triangle);
  c.SetPenColor(0x123456);
  // Starts at (5, 5), the end of the last line-to: the box and point shapes in between do not move
  // the current position.
  c.LineTo(7, 8);
  c.Polyline(triangle);
  return c.Close();
}

TEST(Svg, DocumentSizeIsTheFrameInPixelsEqualToTheViewBox) {
  const std::vector<Element> doc = ParseXml(WriteSvg(SampleDrawing()));
  ASSERT_FALSE(doc.empty());
  const Element& svg = doc[0];
  EXPECT_EQ(svg.name, "svg");
  EXPECT_EQ(svg.attrs.at("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(svg.attrs.at("version"), "1.1");
  EXPECT_EQ(svg.attrs.at("width"), "1920");  // user units: pixels
  EXPECT_EQ(svg.attrs.at("height"), "1080");
  EXPECT_EQ(svg.attrs.at("viewBox"), "0 0 1920 1080");
  // Without metadata the element is left out altogether, not written empty.
  for (const Element& e : doc) EXPECT_NE(e.name, "metadata");
}

TEST(Svg, CommandsBecomeElementsInRecordedOrder) {
  const std::vector<Element> doc = ParseXml(WriteSvg(SampleDrawing()));
  std::vector<Element> shapes;
  // The root and the group only wrap the shapes; what remains should match the recorded shapes one
  // to one.
  for (const Element& e : doc) {
    if (e.name != "svg" && e.name != "g") shapes.push_back(e);
  }
  using Attrs = std::map<std::string, std::string>;
  const std::vector<std::pair<std::string, Attrs>> expected = {
      // Consecutive line-to commands form one path from the current position. The
      // pen is 3 wide, odd: the stroke runs through pixel centres, half a pixel
      // right of and below the recorded points.
      {"path",
       {{"d", "M 10.5 20.5 L 30.5 40.5 L 50.5 20.5"},
        {"fill", "none"},
        {"stroke", "#ff0000"},
        {"stroke-width", "3"}}},
      {"path",
       {{"d", "M 0.5 0.5 L 5.5 5.5"},
        {"fill", "none"},
        {"stroke", "#ff0000"},
        {"stroke-width", "3"}}},
      // Box columns 100..150, rows 100..139: the outline through the border
      // pixels' centres, 100.5..150.5 and 100.5..139.5.
      {"ellipse",
       {{"cx", "125.5"},
        {"cy", "120"},
        {"rx", "25"},
        {"ry", "19.5"},
        {"fill", "#00ff00"},
        {"stroke", "#ff0000"},
        {"stroke-width", "3"}}},
      // The negative width changes nothing. Columns 150..199, rows 200..259.
      {"rect",
       {{"x", "150.5"},
        {"y", "200.5"},
        {"width", "49"},
        {"height", "59"},
        {"fill", "#00ff00"},
        {"stroke", "#ff0000"},
        {"stroke-width", "3"}}},
      // Width 0 draws one pixel wide, through pixel centres too.
      {"polygon",
       {{"points", "10.5,10.5 40.5,10.5 25.5,40.5"},
        {"fill-rule", "evenodd"},
        {"fill", "#00ff00"},
        {"stroke", "#ff0000"},
        {"stroke-width", "1"}}},
      {"path",
       {{"d", "M 5.5 5.5 L 7.5 8.5"},
        {"fill", "none"},
        {"stroke", "#563412"},
        {"stroke-width", "1"}}},
      {"polyline",
       {{"points", "10.5,10.5 40.5,10.5 25.5,40.5"},
        {"fill", "none"},
        {"stroke", "#563412"},
        {"stroke-width", "1"}}},
  };
  // Stops the test on a wrong count, since the loop below indexes both lists up to the expected
  // size.
  ASSERT_EQ(shapes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shapes[i].name, expected[i].first) << i;
    // Whole maps are compared, so an extra attribute fails as surely as a missing or wrong one.
    EXPECT_EQ(shapes[i].attrs, expected[i].second) << i;
  }
  // Round ends and joins, as the display draws wide pens.
  ASSERT_EQ(doc[1].name, "g");
  EXPECT_EQ(doc[1].attrs.at("stroke-linecap"), "round");
  EXPECT_EQ(doc[1].attrs.at("stroke-linejoin"), "round");
}

// Shapes of the raster's conventions: an even pen is centred on pixel edges, the
// recorded coordinates; boxes one pixel wide or high become solid shapes; shapes
// that paint no pixel are left out (a thin pen paints nothing for a zero-length
// line or for polygons and polylines whose points coincide, nothing paints an
// empty box), a wide pen paints a round dot there.
TEST(Svg, EvenPensDegenerateBoxesAndShapesThatPaintNothing) {
  using Attrs = std::map<std::string, std::string>;
  // One group of commands and the elements they should give, in order; `name` appears in the
  // failure messages.
  struct Case {
    std::string name;
    std::function<void(RecordingCanvas&)> draw;
    std::vector<std::pair<std::string, Attrs>> expected;
  };
  // The draw functions capture these point lists by reference, so they must outlive the loop that
  // runs the cases.
  const std::vector<Point> sameThree = {{7, 7}, {7, 7}, {7, 7}};
  const std::vector<Point> one = {{7, 7}};
  const std::vector<Point> corner = {{0, 0}, {8, 0}, {8, 6}};
  const std::vector<Case> cases = {
      {"even pen on the recorded coordinates",
       [&](RecordingCanvas& c) {
         // An even width has a shift of 0, so (10, 20) stays (10, 20). The rectangle still ends at
         // the last pixel's coordinate: columns 0..9 give a width of 9 and rows 0..5 a height of
         // 5.
         c.SetPenWidth(2);
         c.MoveTo(10, 20);
         c.LineTo(30, 40);
         c.Rectangle(0, 0, 10, 6);
         c.Ellipse(0, 0, 10, 6);
         c.Polygon(corner);
         c.Polyline(corner);
       },
       {{"path",
         {{"d", "M 10 20 L 30 40"},
          {"fill", "none"},
          {"stroke", "#000000"},
          {"stroke-width", "2"}}},
        {"rect",
         {{"x", "0"},
          {"y", "0"},
          {"width", "9"},
          {"height", "5"},
          {"fill", "#ffffff"},
          {"stroke", "#000000"},
          {"stroke-width", "2"}}},
        // The ring's middle is the thin outline: half a pixel inside the box.
        {"ellipse",
         {{"cx", "5"},
          {"cy", "3"},
          {"rx", "4.5"},
          {"ry", "2.5"},
          {"fill", "#ffffff"},
          {"stroke", "#000000"},
          {"stroke-width", "2"}}},
        {"polygon",
         {{"points", "0,0 8,0 8,6"},
          {"fill-rule", "evenodd"},
          {"fill", "#ffffff"},
          {"stroke", "#000000"},
          {"stroke-width", "2"}}},
        {"polyline",
         {{"points", "0,0 8,0 8,6"},
          {"fill", "none"},
          {"stroke", "#000000"},
          {"stroke-width", "2"}}}}},
      {"thin pen: one-pixel boxes are the pen's pixels, empty shapes are left out",
       [&](RecordingCanvas& c) {
         c.SetPenColor(0x0000FF);
         // The horizontal radius is 6 - 5 - 1 = 0, so the thin pen takes the SolidBox branch and
         // the result is a filled rect without a stroke.
         c.Ellipse(5, 5, 6, 9);    // column 5, rows 5..8
         c.Rectangle(9, 6, 5, 5);  // row 5, columns 5..8
         c.Ellipse(5, 5, 5, 9);    // empty
         c.Rectangle(3, 3, 8, 3);  // empty
         c.Ellipse(4, 4, 4, 4);    // empty
         c.MoveTo(1, 1);
         // Both line-tos join one path, and neither segment paints, so the path is dropped as a
         // whole when the polyline ends it.
         c.LineTo(1, 1);  // zero length
         c.LineTo(1, 1);
         c.Polyline(sameThree);
         c.Polygon(sameThree);
         c.Polyline(one);
         c.Polygon(one);
       },
       {{"rect",
         {{"x", "5"},
          {"y", "5"},
          {"width", "1"},
          {"height", "4"},
          {"fill", "#ff0000"},
          {"stroke", "none"}}},
        {"rect",
         {{"x", "5"},
          {"y", "5"},
          {"width", "4"},
          {"height", "1"},
          {"fill", "#ff0000"},
          {"stroke", "none"}}}}},
      {"wide pen: one-pixel boxes, ellipses without inside and coinciding points",
       [&](RecordingCanvas& c) {
         c.SetPenWidth(4);
         // The ring reaches (4 - 1) / 2 outside the box (5, 5, 6, 9): 3.5..7.5 by
         // 3.5..10.5, all pen.
         c.Ellipse(5, 5, 6, 9);
         c.Rectangle(5, 5, 6, 9);  // a stroke from (5, 5) to (5, 8)
         // This path and the polyline after it each come out as a path with two equal points,
         // whose round caps make the dot.
         c.MoveTo(1, 1);
         c.LineTo(1, 1);
         c.Polyline(sameThree);
         c.Polygon(one);  // one point: nothing, whatever the pen
         // The inner ellipse, the box shrunk by (4 + 1) / 2 on every side, is
         // empty for a box 5 wide (all pen: the box grown by 1.5, -1.5..6.5 by
         // -1.5..21.5) and not for one 6 wide.
         c.Ellipse(0, 0, 5, 20);
         // The pen counts as covering everything when the shorter side is at most width + 1. For
         // the box above, 5 <= 5 holds, giving a solid ellipse with radii (4 + 4) / 2 = 4 and (19
         // + 4) / 2 = 11.5. Here 6 <= 5 fails, so brush and stroke are both drawn and the radii
         // stay 2.5 and 9.5.
         c.Ellipse(0, 0, 6, 20);
         c.SetPenWidth(5);
         c.Rectangle(5, 5, 6, 6);  // odd: the dot at the pixel's centre
       },
       {{"ellipse",
         {{"cx", "5.5"},
          {"cy", "7"},
          {"rx", "2"},
          {"ry", "3.5"},
          {"fill", "#000000"},
          {"stroke", "none"}}},
        {"path",
         {{"d", "M 5 5 L 5 8"}, {"fill", "none"}, {"stroke", "#000000"}, {"stroke-width", "4"}}},
        {"path",
         {{"d", "M 1 1 L 1 1"}, {"fill", "none"}, {"stroke", "#000000"}, {"stroke-width", "4"}}},
        {"path",
         {{"d", "M 7 7 L 7 7"}, {"fill", "none"}, {"stroke", "#000000"}, {"stroke-width", "4"}}},
        {"ellipse",
         {{"cx", "2.5"},
          {"cy", "10"},
          {"rx", "4"},
          {"ry", "11.5"},
          {"fill", "#000000"},
          {"stroke", "none"}}},
        {"ellipse",
         {{"cx", "3"},
          {"cy", "10"},
          {"rx", "2.5"},
          {"ry", "9.5"},
          {"fill", "#ffffff"},
          {"stroke", "#000000"},
          {"stroke-width", "4"}}},
        {"path",
         {{"d", "M 5.5 5.5 L 5.5 5.5"},
          {"fill", "none"},
          {"stroke", "#000000"},
          {"stroke-width", "5"}}}}},
  };
  for (const Case& k : cases) {
    // A new canvas for each case, so every case starts from the initial pen, brush and position
    // whatever the one before has set.
    RecordingCanvas c(kFrame);
    k.draw(c);
    std::vector<Element> shapes;
    for (const Element& e : ParseXml(WriteSvg(c.Close()))) {
      if (e.name != "svg" && e.name != "g") shapes.push_back(e);
    }
    // A wrong count ends the whole test, including the cases still to come, while a wrong name or
    // attribute below is reported and the loop goes on.
    ASSERT_EQ(shapes.size(), k.expected.size()) << k.name;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      EXPECT_EQ(shapes[i].name, k.expected[i].first) << k.name << " " << i;
      EXPECT_EQ(shapes[i].attrs, k.expected[i].second) << k.name << " " << i;
    }
  }
}

// No setter and no move-to is called, so the colours, the width and the starting point can only
// come from the initial state.
TEST(Svg, InitialStateIsBlackPenWidthOneWhiteBrushAtTheOrigin) {
  RecordingCanvas c(kFrame);
  c.LineTo(4, 4);
  c.Rectangle(0, 0, 2, 2);
  const std::vector<Element> doc = ParseXml(WriteSvg(c.Close()));
  // The root, the group, the path and the rectangle, which puts the shapes at indices 2 and 3.
  ASSERT_EQ(doc.size(), 4u);
  EXPECT_EQ(doc[2].attrs.at("d"), "M 0.5 0.5 L 4.5 4.5");
  EXPECT_EQ(doc[2].attrs.at("stroke"), "#000000");
  EXPECT_EQ(doc[2].attrs.at("stroke-width"), "1");
  EXPECT_EQ(doc[3].attrs.at("fill"), "#ffffff");
}

TEST(Svg, MetadataIsEscapedText) {
  // Contains all five characters that need escaping. The reader decodes them again, so getting the
  // same text back proves the round trip, and a bare < or > would already make the parse throw.
  const std::string text = "kalido-render --seed 7 --set \"a<b\" & 'c>d'";
  const std::vector<Element> doc = ParseXml(WriteSvg(SampleDrawing(), text));
  ASSERT_GE(doc.size(), 2u);
  // The metadata comes before the group, so it takes index 1 here.
  EXPECT_EQ(doc[1].name, "metadata");
  EXPECT_EQ(doc[1].text, text);
}

}  // namespace
}  // namespace kalido
