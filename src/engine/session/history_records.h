#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/session/drawing_snapshot.h"

namespace kalido {

// The bytes of the lasting history file. A 16-byte header (the magic "KALIDO\x1ahist",
// the format version as a little-endian u16), then records, each
//   u32 body length | body: u8 kind, payload | u32 CRC-32 of the body
// all little-endian. A colour map, a mask and a list of captions is a record of its
// own, written once and named by a 64-bit key (a hash of its contents); an entry (one
// drawing) names them by key. An entry keeps only the controls whose value differs
// from the start value or that carry a text, by name, so a file stays readable when
// controls are added.
inline constexpr std::uint16_t kHistoryFormatVersion = 1;
inline constexpr std::size_t kHistoryHeaderBytes = 16;
// No record is larger (a colour map of single-pixel runs is about 1 MB).
inline constexpr std::size_t kMaxHistoryRecordBytes = std::size_t{8} << 20;

enum class HistoryRecordKind : std::uint8_t { ColorMap = 1, Mask = 2, Captions = 3, Entry = 4 };

std::uint32_t Crc32(std::string_view bytes);
std::string HistoryHeader();

// Keys of the shared parts: hashes of their contents (the mask's measured state too).
std::uint64_t ContentKey(const ColorMap& map);
std::uint64_t ContentKey(const Mask& mask);
std::uint64_t ContentKey(const std::vector<std::string>& captions);

// Whole framed records, ready to append.
std::string ColorMapRecord(const ColorMap& map, std::uint64_t key);
std::string MaskRecord(const Mask& mask, std::uint64_t key);
std::string CaptionsRecord(const std::vector<std::string>& captions, std::uint64_t key);
// Key 0 stands for "none" (a snapshot without captions).
struct EntryKeys {
  std::uint64_t colorMap = 0;
  std::uint64_t mask = 0;
  std::uint64_t captions = 0;
};
std::string EntryRecord(const DrawingSnapshot& snapshot, const EntryKeys& keys);

// What a file holds, record by record, before anything is decoded.
struct HistoryScan {
  enum class Verdict {
    Fine,     // header and every record check out (a torn last record aside)
    Empty,    // no bytes at all
    Foreign,  // not a history file (or its header is cut short)
    Newer,    // a history file of a later format version
    Damaged,  // a record fails its check and more bytes follow it
  };
  Verdict verdict = Verdict::Empty;
  // The header and the whole records that check out, from the start: where the next
  // record goes (a torn last record is cut off there).
  std::size_t validEnd = 0;
  bool tornTail = false;  // the last record was cut short, or fails its check at the end
  std::vector<std::string_view> bodies;  // kind byte and payload of each good record
};
HistoryScan ScanHistory(std::string_view file);

// The drawings the records describe, oldest first. Entries that name a picture the
// file does not hold, a control this program does not have or a value out of its
// range are left out (and counted); the pictures of the entries are shared by key.
struct HistoryContents {
  struct Item {
    DrawingSnapshot snapshot;
    EntryKeys keys;
    std::string_view body;  // the entry's record body, for copying it unchanged
  };
  std::vector<Item> entries;
  std::size_t leftOut = 0;
  // The record of each picture and caption list, by key (views into the scanned bytes).
  std::vector<std::pair<std::uint64_t, std::string_view>> partRecords;
};
HistoryContents DecodeHistory(const std::vector<std::string_view>& bodies);

// One body framed as a record again (compaction copies records unchanged).
std::string FrameRecord(std::string_view body);

}  // namespace kalido
