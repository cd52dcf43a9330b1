/*
 * Encodes drawing snapshots as length-framed, check-summed byte records and decodes them again.
 * Colour maps, masks and caption lists get records of their own under a 64-bit key hashed from
 * their encoded bytes; an entry stores just those keys, so drawings that share a picture need it
 * in the file once. On reading, ScanHistory splits the bytes into record bodies and judges their
 * state, then DecodeHistory turns the bodies into snapshots in a single pass, so a part must stand
 * before the entries that name it. The bodies are views into the scanned bytes, which must stay
 * alive until decoding is done.
 */
#include "engine/session/history_records.h"

#include <array>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/controls/control_table.h"
#include "engine/generators/page_registry.h"

namespace kalido {
namespace {

// Exactly twelve bytes with no closing NUL, so it is written and compared by sizeof and never as a
// C string.
constexpr char kMagic[12] = {'K', 'A', 'L', 'I', 'D', 'O', ' ', 'H', 'I', 'S', 'T', '\x1a'};
constexpr int kPixels = ColorMap::kSize * ColorMap::kSize;
static_assert(Mask::kSize == ColorMap::kSize);

// Works out the reflected CRC-32 remainder of each byte value bit by bit at compile time, so that
// Crc32 needs one lookup per byte.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3u;
  // A hash of 0 becomes 1, because DecodeHistory skips a part record with key 0 and takes key 0 in
  // an entry as no captions.
  return h == 0 ? 1 : h;  // 0 means "none"
}

// Little-endian writer.
class Out {
 public:
  void U8(std::uint8_t v) { s_.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v) { Le(v, 2); }
  void U32(std::uint32_t v) { Le(v, 4); }
  void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
  void U64(std::uint64_t v) { Le(v, 8); }
  // Seven bits per byte, lowest first, with the high bit set while more follow. 300 becomes AC 02:
  // the cast keeps the low byte of 300 | 0x80, then 300 >> 7 leaves 2. Zero still takes one byte.
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      U8(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    U8(static_cast<std::uint8_t>(v));
  }
  void Str(std::string_view t) {
    Varint(t.size());
    s_.append(t);
  }
  void Bytes(std::string_view t) { s_.append(t); }
  // Gives a mutable reference so that the encoders can move the finished bytes out; the writer is
  // done with after that.
  std::string& str() { return s_; }

 private:
  void Le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::string s_;
};

// Little-endian reader; any read past the end leaves it failed.
class In {
 public:
  explicit In(std::string_view s) : s_(s) {}
  std::uint8_t U8() { return static_cast<std::uint8_t>(Le(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Le(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Le(4)); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::uint64_t U64() { return Le(8); }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    // At most ten bytes are read, enough for 64 bits. A tenth byte that still asks for more falls
    // out of the loop and fails the reader.
    for (int shift = 0; shift < 64 && ok_; shift += 7) {
      const std::uint8_t b = U8();
      v |= std::uint64_t{b & 0x7fu} << shift;
      // Past the end U8 gives 0, which has no high bit, so a number cut short returns from here
      // with ok_ false. Callers have to look at ok() before they use the value.
      if (!(b & 0x80)) return v;
    }
    ok_ = false;
    return 0;
  }
  std::string_view Str() {
    const std::uint64_t n = Varint();
    // Compares with what is left instead of adding n to pos_, as a huge length could make that sum
    // wrap round. pos_ never passes the end, so the subtraction cannot.
    if (!ok_ || n > s_.size() - pos_) return Fail();
    const std::string_view t = s_.substr(pos_, n);
    pos_ += n;
    return t;
  }
  bool ok() const { return ok_; }
  bool AtEnd() const { return ok_ && pos_ == s_.size(); }

 private:
  std::string_view Fail() {
    ok_ = false;
    return {};
  }
  // Shared by the fixed-width reads. A failure gives 0, leaves pos_ where it was and sticks, so a
  // decoder can read several fields in a row and test ok() once.
  std::uint64_t Le(int n) {
    if (!ok_ || s_.size() - pos_ < static_cast<std::size_t>(n)) {
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= std::uint64_t{static_cast<unsigned char>(s_[pos_ + i])} << (8 * i);
    pos_ += n;
    return v;
  }
  std::string_view s_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Does no bounds check: the caller makes sure that four bytes exist from `at`.
std::uint32_t ReadLe32(std::string_view s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<unsigned char>(s[at + i])} << (8 * i);
  return v;
}

// Runs of equal colours, each a count and three bytes.
std::string ColorMapPixels(const ColorMap& map) {
  // Runs go row by row and carry on across row ends. Three pixels of 0xff0000 become 03 00 00 ff,
  // low colour byte first. Runs are as long as they can be, so equal maps give equal bytes, which
  // ContentKey relies on.
  Out out;
  int i = 0;
  while (i < kPixels) {
    const Colour c = map.Sample(i % ColorMap::kSize, i / ColorMap::kSize);
    int j = i + 1;
    while (j < kPixels && map.Sample(j % ColorMap::kSize, j / ColorMap::kSize) == c) ++j;
    out.Varint(static_cast<std::uint64_t>(j - i));
    out.U8(c & 0xff);
    out.U8((c >> 8) & 0xff);
    out.U8((c >> 16) & 0xff);
    i = j;
  }
  return std::move(out.str());
}

// The measured state, the first pixel, then the lengths of alternating runs.
std::string MaskPixels(const Mask& mask) {
  // The runs alternate, so one byte for the first pixel fixes the colour of them all. The measured
  // state is part of the bytes, so masks with equal pixels but different measurements get
  // different keys.
  Out out;
  const Mask::Measured m = mask.measured();
  out.U8(m.empty ? 1 : 0);
  out.I32(m.left);
  out.I32(m.top);
  out.I32(m.right);
  out.I32(m.bottom);
  out.U32(m.maskColor);
  auto black = [&](int i) { return mask.PixelAt(i % Mask::kSize, i / Mask::kSize) == kBlack; };
  out.U8(black(0) ? 1 : 0);
  int i = 0;
  while (i < kPixels) {
    const bool b = black(i);
    int j = i + 1;
    while (j < kPixels && black(j) == b) ++j;
    out.Varint(static_cast<std::uint64_t>(j - i));
    i = j;
  }
  return std::move(out.str());
}

// Lengths go in front of the texts, so {"ab", ""} and {"a", "b"} give different bytes and need no
// separator.
std::string CaptionBytes(const std::vector<std::string>& captions) {
  Out out;
  out.Varint(captions.size());
  for (const std::string& c : captions) out.Str(c);
  return std::move(out.str());
}

// Layout of the part records: one byte of kind, eight of key, then the payload. DecodeHistory
// reads them in this order.
std::string Body(HistoryRecordKind kind, std::uint64_t key, std::string_view payload) {
  Out out;
  out.U8(static_cast<std::uint8_t>(kind));
  out.U64(key);
  out.Bytes(payload);
  return std::move(out.str());
}

std::optional<ColorMap> ReadColorMap(In& in) {
  ColorMap map;
  int i = 0;
  while (i < kPixels) {
    const std::uint64_t n = in.Varint();
    const std::uint8_t r = in.U8(), g = in.U8(), b = in.U8();
    // The run is checked against the pixels still open before any is set, so Set stays within the
    // map. The runs must fill it exactly, and bytes left over afterwards are refused too.
    if (!in.ok() || n == 0 || n > static_cast<std::uint64_t>(kPixels - i)) return std::nullopt;
    const Colour c = r | (Colour{g} << 8) | (Colour{b} << 16);
    for (std::uint64_t k = 0; k < n; ++k, ++i) map.Set(i % ColorMap::kSize, i / ColorMap::kSize, c);
  }
  if (!in.AtEnd()) return std::nullopt;
  return map;
}

std::optional<Mask> ReadMask(In& in) {
  Mask::Measured m;
  const std::uint8_t empty = in.U8();
  m.empty = empty != 0;
  m.left = in.I32();
  m.top = in.I32();
  m.right = in.I32();
  m.bottom = in.I32();
  m.maskColor = in.U32();
  bool black = in.U8() != 0;
  // Stricter than the reads need: an empty flag other than 0 or 1, or a mask colour that is
  // neither black nor white, rejects the whole mask.
  if (!in.ok() || empty > 1 || (m.maskColor != kBlack && m.maskColor != kWhite))
    return std::nullopt;
  Mask mask;
  int i = 0;
  while (i < kPixels) {
    const std::uint64_t n = in.Varint();
    if (!in.ok() || n == 0 || n > static_cast<std::uint64_t>(kPixels - i)) return std::nullopt;
    for (std::uint64_t k = 0; k < n; ++k, ++i)
      mask.SetBlack(i % Mask::kSize, i / Mask::kSize, black);
    black = !black;
  }
  if (!in.AtEnd()) return std::nullopt;
  // Put back after the pixels, so that the stored measurement is the one that stands.
  mask.RestoreMeasured(m);
  return mask;
}

std::optional<std::vector<std::string>> ReadCaptions(In& in) {
  const std::uint64_t n = in.Varint();
  std::vector<std::string> captions;
  // The count is not used to reserve memory, and the loop ends at the first failed read, so a
  // false huge count costs no more than the body's own bytes allow.
  for (std::uint64_t k = 0; k < n && in.ok(); ++k) captions.emplace_back(in.Str());
  if (!in.AtEnd()) return std::nullopt;
  return captions;
}

// Rebuilds a value from the two bit fields EntryRecord writes, which avoids rounding through
// decimal text.
Real RealFromBits(std::uint16_t signExponent, std::uint64_t significand) {
  return static_cast<Real>(Extended::FromBits(signExponent, significand));
}

// A value the control can hold: spin boxes any finite value (their step buttons may
// pass the range), the others a whole number within their range.
bool ValueFits(const ControlDef& d, Real v) {
  if (!IsFinite(v)) return false;
  if (d.kind == ControlKind::SpinBox) return true;
  if (Floor(v) != v) return false;
  // A control whose maximum follows another takes the limit from that control's definition, not
  // from its position in the snapshot.
  const int max = d.maxFollows.empty() ? d.max : ControlNamed(d.maxFollows).max;
  return v >= static_cast<Real>(d.min) && v <= static_cast<Real>(max);
}

}  // namespace

// The usual CRC-32 with all bits set at the start and inverted at the end: "123456789" gives
// 0xCBF43926 and empty input gives 0.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// Sixteen bytes: twelve of magic, two of version, and two zero bytes that ScanHistory does not
// look at.
std::string HistoryHeader() {
  Out out;
  out.Bytes(std::string_view(kMagic, sizeof kMagic));
  out.U16(kHistoryFormatVersion);
  out.U16(0);
  return std::move(out.str());
}

// Hashes the same bytes that the record will hold. A change to an encoding therefore changes the
// keys as well, and a picture already in a file would no longer match its old key.
std::uint64_t ContentKey(const ColorMap& map) { return Fnv1a(ColorMapPixels(map)); }
std::uint64_t ContentKey(const Mask& mask) { return Fnv1a(MaskPixels(mask)); }
std::uint64_t ContentKey(const std::vector<std::string>& captions) {
  return Fnv1a(CaptionBytes(captions));
}

// Adds eight bytes around the body, so 100 bytes become 108. The check sum covers the body alone,
// not the length, which is why ScanHistory tests the length separately.
std::string FrameRecord(std::string_view body) {
  Out out;
  out.U32(static_cast<std::uint32_t>(body.size()));
  out.Bytes(body);
  out.U32(Crc32(body));
  return std::move(out.str());
}

std::string ColorMapRecord(const ColorMap& map, std::uint64_t key) {
  return FrameRecord(Body(HistoryRecordKind::ColorMap, key, ColorMapPixels(map)));
}
std::string MaskRecord(const Mask& mask, std::uint64_t key) {
  return FrameRecord(Body(HistoryRecordKind::Mask, key, MaskPixels(mask)));
}
std::string CaptionsRecord(const std::vector<std::string>& captions, std::uint64_t key) {
  return FrameRecord(Body(HistoryRecordKind::Captions, key, CaptionBytes(captions)));
}

// The field order here must match the entry branch of DecodeHistory step by step, as the fields
// carry no tags.
std::string EntryRecord(const DrawingSnapshot& s, const EntryKeys& keys) {
  Out out;
  out.U8(static_cast<std::uint8_t>(HistoryRecordKind::Entry));
  out.Varint(static_cast<std::uint64_t>(s.page));
  out.U32(s.seedBefore);
  const ControlPoints& p = s.points;
  // One bit per flag: a clock reading and a visible first guide give 1 + 8 = 9. Bit 1 also tells
  // the reader that four bytes of clock follow.
  out.U8(static_cast<std::uint8_t>((s.clockRead ? 1 : 0) | (s.pictures.colorMapLoaded ? 2 : 0) |
                                   (s.pictures.maskLoaded ? 4 : 0) | (p.guide1Visible ? 8 : 0) |
                                   (p.guide2Visible ? 16 : 0)));
  if (s.clockRead) out.U32(*s.clockRead);
  // Nine bytes per shape and no count, so the number of shapes is part of the format.
  for (const PointShape& shape : p.shapes) {
    out.I32(shape.left);
    out.I32(shape.top);
    out.U8(shape.visible ? 1 : 0);
  }
  out.U64(keys.colorMap);
  out.U64(keys.mask);
  out.U64(keys.captions);
  const auto all = AllControls();
  std::size_t count = 0;
  // Collected apart, because the count has to come first and is known only after the loop.
  Out controls;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Lists shorter than the control table are allowed: a missing value counts as the start value
    // and a missing text as empty.
    const Real v = i < s.controls.values.size() ? s.controls.values[i] : all[i].start;
    const std::string_view text =
        i < s.controls.texts.size() ? std::string_view(s.controls.texts[i]) : std::string_view();
    const Extended bits(v);
    // Controls at their start value with no text are left out, and DecodeHistory fills them from
    // ControlState::StartUp(). Bits are compared because == would take minus zero for zero.
    if (bits.signExponent() == Extended(all[i].start).signExponent() &&
        bits.significand() == Extended(all[i].start).significand() && text.empty())
      continue;
    // Stored by name, not by index, so entries still read back after the control table is
    // reordered.
    controls.Str(all[i].name);
    controls.U16(bits.signExponent());
    controls.U64(bits.significand());
    controls.Str(text);
    ++count;
  }
  out.Varint(count);
  out.Bytes(controls.str());
  return FrameRecord(out.str());
}

HistoryScan ScanHistory(std::string_view file) {
  HistoryScan scan;
  // Empty input is not Foreign: it returns the default scan with no bodies.
  if (file.empty()) return scan;
  const HistoryScan foreign{HistoryScan::Verdict::Foreign, 0, false, {}};
  if (file.size() < kHistoryHeaderBytes || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
    return foreign;
  In header(file.substr(sizeof kMagic, 4));
  const std::uint16_t version = header.U16();
  if (version == 0) return foreign;
  if (version > kHistoryFormatVersion) return {HistoryScan::Verdict::Newer, 0, false, {}};
  scan.verdict = HistoryScan::Verdict::Fine;
  std::size_t pos = kHistoryHeaderBytes;
  scan.validEnd = pos;
  while (pos < file.size()) {
    const std::size_t left = file.size() - pos;
    if (left < 4) {
      scan.tornTail = true;
      break;
    }
    const std::uint32_t length = ReadLe32(file, pos);
    // With such a length the next record cannot be found, so this is damage even at the end of the
    // file, not a torn tail.
    if (length == 0 || length > kMaxHistoryRecordBytes) {
      scan.verdict = HistoryScan::Verdict::Damaged;
      break;
    }
    // Body and check sum must both be there. For length 100 and 107 bytes left, 103 < 104 means a
    // torn record. The test for left < 4 above keeps the subtraction from wrapping.
    if (left - 4 < std::size_t{length} + 4) {
      scan.tornTail = true;
      break;
    }
    const std::string_view body = file.substr(pos + 4, length);
    if (ReadLe32(file, pos + 4 + length) != Crc32(body)) {
      // A bad last record is one the writer did not finish; one before others is damage.
      if (pos + 8 + length == file.size())
        scan.tornTail = true;
      else
        scan.verdict = HistoryScan::Verdict::Damaged;
      break;
    }
    scan.bodies.push_back(body);
    pos += 8 + std::size_t{length};
    // Moves on only past a record whose check sum agreed, so the bytes before validEnd are whole
    // records. Bodies of 100 and 50 bytes put it at 16 + 108 + 58 = 182.
    scan.validEnd = pos;
  }
  return scan;
}

// Never fails as a whole: an entry that cannot be restored is counted in leftOut and the rest go
// on. Unknown kinds and parts with key 0 are skipped without being counted.
HistoryContents DecodeHistory(const std::vector<std::string_view>& bodies) {
  HistoryContents contents;
  std::map<std::uint64_t, std::shared_ptr<const ColorMap>> maps;
  std::map<std::uint64_t, std::shared_ptr<const Mask>> masks;
  std::map<std::uint64_t, std::shared_ptr<const std::vector<std::string>>> captionLists;
  const auto all = AllControls();
  std::unordered_map<std::string_view, std::size_t> controlIndex;
  for (std::size_t i = 0; i < all.size(); ++i) controlIndex.emplace(all[i].name, i);
  for (const std::string_view body : bodies) {
    In in(body);
    const auto kind = static_cast<HistoryRecordKind>(in.U8());
    if (kind == HistoryRecordKind::ColorMap || kind == HistoryRecordKind::Mask ||
        kind == HistoryRecordKind::Captions) {
      const std::uint64_t key = in.U64();
      if (!in.ok() || key == 0) continue;
      if (kind == HistoryRecordKind::ColorMap) {
        if (auto map = ReadColorMap(in)) maps[key] = std::make_shared<const ColorMap>(*map);
      } else if (kind == HistoryRecordKind::Mask) {
        if (auto mask = ReadMask(in)) masks[key] = std::make_shared<const Mask>(*mask);
      } else if (auto list = ReadCaptions(in)) {
        captionLists[key] = std::make_shared<const std::vector<std::string>>(std::move(*list));
      }
      // Kept even when the payload did not decode; such a key is not added to the maps here.
      contents.partRecords.emplace_back(key, body);
      continue;
    }
    if (kind != HistoryRecordKind::Entry) continue;  // a kind of a later version
    HistoryContents::Item item;
    item.body = body;
    DrawingSnapshot& s = item.snapshot;
    const std::uint64_t page = in.Varint();
    // An unknown page becomes 0 just to keep the cast in range; `fits` below is then false and the
    // entry is left out.
    s.page = static_cast<int>(page < kGeneratorPageCount ? page : 0);
    s.seedBefore = in.U32();
    const std::uint8_t flags = in.U8();
    if (flags & 1) s.clockRead = in.U32();
    s.pictures.colorMapLoaded = (flags & 2) != 0;
    s.pictures.maskLoaded = (flags & 4) != 0;
    s.points.guide1Visible = (flags & 8) != 0;
    s.points.guide2Visible = (flags & 16) != 0;
    for (PointShape& shape : s.points.shapes) {
      shape.left = in.I32();
      shape.top = in.I32();
      shape.visible = in.U8() != 0;
    }
    item.keys.colorMap = in.U64();
    item.keys.mask = in.U64();
    item.keys.captions = in.U64();
    s.controls = ControlState::StartUp();
    bool fits = in.ok() && page < kGeneratorPageCount;
    const std::uint64_t count = in.Varint();
    for (std::uint64_t k = 0; k < count && fits && in.ok(); ++k) {
      const std::string_view name = in.Str();
      const std::uint16_t se = in.U16();
      const std::uint64_t m = in.U64();
      const std::string_view text = in.Str();
      const auto found = controlIndex.find(name);
      const Real v = RealFromBits(se, m);
      // An unknown control name or a value out of bounds drops the whole entry, since a partly
      // restored drawing would not be the one that was made.
      fits = in.ok() && found != controlIndex.end() && ValueFits(all[found->second], v);
      if (!fits) break;
      const std::size_t i = found->second;
      s.controls.values[i] = v;
      s.controls.texts[i] = std::string(text);
    }
    const auto map = maps.find(item.keys.colorMap);
    const auto mask = masks.find(item.keys.mask);
    const auto list = captionLists.find(item.keys.captions);
    // AtEnd is also false after any failed read, so it covers entries cut short as well as extra
    // bytes. A colour map and a mask are required, while captions may be absent with key 0.
    if (!fits || !in.AtEnd() || map == maps.end() || mask == masks.end() ||
        (item.keys.captions != 0 && list == captionLists.end())) {
      ++contents.leftOut;
      continue;
    }
    // Entries with the same key get the same object, so a picture used by many drawings is in
    // memory once.
    s.colorMap = map->second;
    s.mask = mask->second;
    if (item.keys.captions != 0) s.captions = list->second;
    contents.entries.push_back(std::move(item));
  }
  return contents;
}

}  // namespace kalido
