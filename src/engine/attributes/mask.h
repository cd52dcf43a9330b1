#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/colour.h"
#include "engine/base/random.h"
#include "engine/drawing/drawing.h"
#include "engine/drawing/pixel_image.h"

namespace kalido {

// The placement mask (Image2): one bit per pixel, black or white, plus the state
// measured from it (the bounding box of the allowed pixels) and the allowed colour
// that each run of a mask-using generator sets.
class Mask {
 public:
  static constexpr int kSize = kSquareSize;

  // Created white.
  Mask() : black_(kSize * kSize, 0) {}
  // The start-up mask: white, with black on pixels 50..388 in both directions.
  static Mask StartUp();

  // The pixel colour at (x, y); the caller keeps (x, y) inside 0..439.
  Colour PixelAt(int x, int y) const { return black_[y * kSize + x] ? kBlack : kWhite; }
  void SetBlack(int x, int y, bool black) { black_[y * kSize + x] = black ? 1 : 0; }

  // maskColor for a run: black when "Invert mask" is checked, else white.
  static Colour ColourFor(bool invert) { return invert ? kBlack : kWhite; }
  void SetMaskColor(bool invert) { maskColor_ = ColourFor(invert); }
  Colour maskColor() const { return maskColor_; }

  // Bounding box of the pixels of the target colour in columns and rows 1..438.
  // Nothing found: empty() is true, and the box keeps its previous values.
  void MeasureMask(bool invert);
  bool empty() const { return empty_; }
  int left() const { return left_; }
  int top() const { return top_; }
  int right() const { return right_; }
  int bottom() const { return bottom_; }

  // Where the red frame Shape1 goes in window coordinates after MeasureMask.
  struct Frame {
    int left, top, width, height;
  };
  Frame FrameRect() const { return {left_ + 16, top_ + 16, right_ - left_, bottom_ - top_}; }

  // True when (x, y) lies in the mask and has maskColor; outside never.
  bool MaskAllows(int x, int y) const {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return false;
    return PixelAt(x, y) == maskColor_;
  }

  // A random candidate in the box: x := left + RandomBelow(right - left - 2)
  // drawn first, then y likewise, so x lies in left..max(left, right - 3).
  // A box with a side shorter than 2 has no candidate range: then nothing is drawn
  // (no negative bound reaches RandomBelow) and the result is kNoCandidate, which
  // MaskAllows never accepts.
  static constexpr Point kNoCandidate{-1, -1};
  bool HasCandidateRange() const { return right_ - left_ >= 2 && bottom_ - top_ >= 2; }
  Point PickMaskCandidate(Random& random) const {
    if (!HasCandidateRange()) return kNoCandidate;
    Point p;
    p.x = left_ + random.RandomBelow(right_ - left_ - 2);
    p.y = top_ + random.RandomBelow(bottom_ - top_ - 2);
    return p;
  }

  // Some candidate that PickMaskCandidate can yield is allowed under the current
  // maskColor. When false, a candidate search would never end and should give up.
  bool CandidateSearchCanSucceed() const;

  // The measured state and the allowed colour, as kept with a stored mask.
  struct Measured {
    bool empty = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    Colour maskColor = kWhite;
    friend bool operator==(const Measured&, const Measured&) = default;
  };
  Measured measured() const { return {empty_, left_, top_, right_, bottom_, maskColor_}; }
  // Puts back a state measured before (a mask read from the history file).
  void RestoreMeasured(const Measured& m) {
    empty_ = m.empty;
    left_ = m.left;
    top_ = m.top;
    right_ = m.right;
    bottom_ = m.bottom;
    maskColor_ = m.maskColor;
  }

  // Same pixels (the measured state is not compared).
  bool SamePixels(const Mask& other) const { return black_ == other.black_; }
  // Same pixels and the same measured state.
  friend bool operator==(const Mask&, const Mask&) = default;

 private:
  std::vector<std::uint8_t> black_;
  bool empty_ = false;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  Colour maskColor_ = kWhite;
};

}  // namespace kalido
