#include "engine/base/deflate.h"

#include <algorithm>
#include <array>

#include "engine/base/checksums.h"

namespace kalido {
namespace {

constexpr int kWindow = 32768;
constexpr int kWindowMask = kWindow - 1;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kHashMask = (1 << kHashBits) - 1;
// The search effort of zlib's default level: chains of at most 128 candidates (a
// quarter once a good match of 8 is in hand), stop at 128 bytes, no second look
// after a match of 16 or more, and a 3-byte match further than 4096 is not worth it.
constexpr int kMaxChain = 128;
constexpr int kGoodMatch = 8;
constexpr int kNiceMatch = 128;
constexpr int kLazyMatch = 16;
constexpr int kTooFar = 4096;
constexpr std::size_t kBlockSymbols = 16383;

constexpr int kLitLenCodes = 286;
constexpr int kDistCodes = 30;
constexpr int kCodeLengthCodes = 19;
constexpr int kEndOfBlock = 256;

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::array<int, kCodeLengthCodes> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                11, 4,  12, 3, 13, 2, 14, 1, 15};

// The length code (0..28, add 257) of each match length 3..258, and the distance code of
// each distance 1..32768.
struct CodeTables {
  std::array<std::uint8_t, kMaxMatch + 1> lengthCode{};
  std::array<std::uint8_t, kWindow + 1> distCode{};
  CodeTables() {
    for (int c = 0; c < 29; ++c)
      for (int len = kLengthBase[c];
           len < kLengthBase[c] + (1 << kLengthExtra[c]) && len <= kMaxMatch; ++len)
        lengthCode[len] = static_cast<std::uint8_t>(c);
    lengthCode[kMaxMatch] = 28;  // 258 has a code of its own, not 227 + 31
    for (int c = 0; c < kDistCodes; ++c)
      for (int d = kDistBase[c]; d < kDistBase[c] + (1 << kDistExtra[c]) && d <= kWindow; ++d)
        distCode[d] = static_cast<std::uint8_t>(c);
  }
};
const CodeTables& Tables() {
  static const CodeTables tables;
  return tables;
}

// A literal (dist 0, value the byte) or a match (value its length, dist its distance).
struct Symbol {
  std::uint16_t value;
  std::uint16_t dist;
};

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // The low `count` bits of `bits`, first bit first (count <= 32).
  void Put(std::uint32_t bits, int count) {
    acc_ |= static_cast<std::uint64_t>(bits) << used_;
    used_ += count;
    while (used_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(acc_));
      acc_ >>= 8;
      used_ -= 8;
    }
  }
  void AlignToByte() {
    if (used_ > 0) Put(0, 8 - used_);
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t acc_ = 0;
  int used_ = 0;
};

// Code lengths of a Huffman code for `freq`, none longer than `limit`. Unused symbols
// get 0, except that at least two symbols get a code, so the code is complete.
// When the optimal tree is too deep, the counts are halved (keeping every used symbol
// above 0) until it fits.
std::vector<std::uint8_t> CodeLengths(std::vector<std::uint32_t> freq, int limit) {
  const int symbols = static_cast<int>(freq.size());
  int used = 0;
  for (std::uint32_t f : freq) used += f > 0;
  for (int s = 0; s < symbols && used < 2; ++s)
    if (freq[s] == 0) {
      freq[s] = 1;
      ++used;
    }
  std::vector<std::uint8_t> lengths(symbols, 0);
  for (;;) {
    std::vector<int> leaves;
    for (int s = 0; s < symbols; ++s)
      if (freq[s] > 0) leaves.push_back(s);
    std::stable_sort(leaves.begin(), leaves.end(), [&](int a, int b) { return freq[a] < freq[b]; });
    const int n = static_cast<int>(leaves.size());
    // Nodes 0..n-1 are the leaves in order, n.. the joined nodes as made (their
    // weights rise, so two queues give the two lightest nodes each step).
    std::vector<std::uint64_t> weight(2 * n - 1);
    std::vector<int> parent(2 * n - 1, -1);
    for (int i = 0; i < n; ++i) weight[i] = freq[leaves[i]];
    int nextLeaf = 0, nextJoined = n, made = n;
    auto lightest = [&]() {
      if (nextLeaf < n && (nextJoined == made || weight[nextLeaf] <= weight[nextJoined]))
        return nextLeaf++;
      return nextJoined++;
    };
    while (made < 2 * n - 1) {
      const int a = lightest(), b = lightest();
      weight[made] = weight[a] + weight[b];
      parent[a] = parent[b] = made;
      ++made;
    }
    std::vector<int> depth(2 * n - 1, 0);
    int deepest = 0;
    for (int i = 2 * n - 3; i >= 0; --i) {
      depth[i] = depth[parent[i]] + 1;
      deepest = std::max(deepest, depth[i]);
    }
    if (deepest <= limit) {
      for (int i = 0; i < n; ++i) lengths[leaves[i]] = static_cast<std::uint8_t>(depth[i]);
      return lengths;
    }
    for (std::uint32_t& f : freq)
      if (f > 0) f = (f + 1) / 2;
  }
}

// The canonical codes of `lengths`, bit-reversed as deflate sends them first bit first.
std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths) {
  std::array<int, 16> count{};
  for (std::uint8_t l : lengths) ++count[l];
  count[0] = 0;
  std::array<int, 16> next{};
  int code = 0;
  for (int bits = 1; bits < 16; ++bits) {
    code = (code + count[bits - 1]) << 1;
    next[bits] = code;
  }
  std::vector<std::uint16_t> codes(lengths.size(), 0);
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    const int len = lengths[s];
    if (len == 0) continue;
    int c = next[len]++, reversed = 0;
    for (int i = 0; i < len; ++i, c >>= 1) reversed = reversed << 1 | (c & 1);
    codes[s] = static_cast<std::uint16_t>(reversed);
  }
  return codes;
}

// A block's code length symbols (0..18, with their extra bits) for the lengths of the
// literal/length code followed by the distance code.
struct CodeLengthSymbol {
  std::uint8_t symbol;
  std::uint8_t extra;
};
std::vector<CodeLengthSymbol> RunLengths(const std::vector<std::uint8_t>& all) {
  std::vector<CodeLengthSymbol> out;
  for (std::size_t i = 0; i < all.size();) {
    const std::uint8_t v = all[i];
    std::size_t run = 1;
    while (i + run < all.size() && all[i + run] == v) ++run;
    i += run;
    if (v == 0) {
      while (run >= 11) {
        const std::size_t n = std::min<std::size_t>(run, 138);
        out.push_back({18, static_cast<std::uint8_t>(n - 11)});
        run -= n;
      }
      if (run >= 3) {
        out.push_back({17, static_cast<std::uint8_t>(run - 3)});
        run = 0;
      }
    } else {
      out.push_back({v, 0});
      --run;
      while (run >= 3) {
        const std::size_t n = std::min<std::size_t>(run, 6);
        out.push_back({16, static_cast<std::uint8_t>(n - 3)});
        run -= n;
      }
    }
    for (; run > 0; --run) out.push_back({v, 0});
  }
  return out;
}

int CodeLengthExtraBits(int symbol) {
  return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0;
}

struct Code {
  std::vector<std::uint8_t> lengths;
  std::vector<std::uint16_t> codes;
};

Code FixedLitLen() {
  Code c;
  c.lengths.assign(288, 8);
  for (int s = 144; s < 256; ++s) c.lengths[s] = 9;
  for (int s = 256; s < 280; ++s) c.lengths[s] = 7;
  c.codes = CanonicalCodes(c.lengths);
  return c;
}
Code FixedDist() {
  Code c;
  c.lengths.assign(30, 5);
  c.codes = CanonicalCodes(c.lengths);
  return c;
}

class Deflater {
 public:
  Deflater(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out)
      : data_(data),
        size_(size),
        bits_(out),
        head_(std::size_t{1} << kHashBits, -1),
        prev_(kWindow, -1) {}

  void Run() {
    std::size_t p = 0;
    int prevLength = kMinMatch - 1, prevDist = 0;
    bool pending = false;  // the byte at p - 1 is not yet written
    while (p < size_) {
      int length = kMinMatch - 1, dist = 0;
      if (p + kMinMatch <= size_) {
        const int candidate = Insert(p);
        if (prevLength < kLazyMatch) {
          Longest(p, candidate, prevLength, length, dist);
          if (length == kMinMatch && dist > kTooFar) length = kMinMatch - 1;
        }
      }
      if (prevLength >= kMinMatch && length <= prevLength) {
        // The match found at p - 1 is at least as good: write it, pass over it.
        AddMatch(prevLength, prevDist);
        const std::size_t end = p - 1 + static_cast<std::size_t>(prevLength);
        for (std::size_t q = p + 1; q < end; ++q)
          if (q + kMinMatch <= size_) Insert(q);
        p = end;
        pending = false;
        prevLength = kMinMatch - 1;
      } else {
        if (pending) AddLiteral(p - 1);
        pending = true;
        prevLength = length;
        prevDist = dist;
        ++p;
      }
    }
    if (pending) AddLiteral(size_ - 1);
    WriteBlock(true);
    bits_.AlignToByte();
  }

 private:
  int Hash(std::size_t p) const {
    return ((data_[p] << 10) ^ (data_[p + 1] << 5) ^ data_[p + 2]) & kHashMask;
  }

  // Puts position p at the head of its chain; returns the head before it.
  int Insert(std::size_t p) {
    const int h = Hash(p);
    const int before = head_[h];
    prev_[p & kWindowMask] = before;
    head_[h] = static_cast<int>(p);
    return before;
  }

  // The longest match for p along the chain from `candidate`, when longer than `have`.
  void Longest(std::size_t p, int candidate, int have, int& length, int& dist) const {
    int chain = have >= kGoodMatch ? kMaxChain / 4 : kMaxChain;
    const int most = static_cast<int>(std::min<std::size_t>(kMaxMatch, size_ - p));
    int best = std::max(have, kMinMatch - 1);
    const std::uint8_t* here = data_ + p;
    // Under a whole window back, so that the candidate's chain link is still its own.
    while (candidate >= 0 && static_cast<int>(p) - candidate < kWindow && chain-- > 0) {
      const std::uint8_t* there = data_ + candidate;
      if (best < most && there[best] == here[best] && there[0] == here[0]) {
        int len = 0;
        while (len < most && there[len] == here[len]) ++len;
        if (len > best) {
          best = len;
          length = len;
          dist = static_cast<int>(p) - candidate;
          if (len >= kNiceMatch || len >= most) break;
        }
      }
      candidate = prev_[candidate & kWindowMask];
    }
  }

  void AddLiteral(std::size_t p) {
    symbols_.push_back({data_[p], 0});
    blockEnd_ = p + 1;
    if (symbols_.size() == kBlockSymbols) WriteBlock(false);
  }
  void AddMatch(int length, int dist) {
    symbols_.push_back({static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(dist)});
    blockEnd_ += static_cast<std::size_t>(length);
    if (symbols_.size() == kBlockSymbols) WriteBlock(false);
  }

  // The block of the symbols gathered, in whichever of the three forms is shortest.
  void WriteBlock(bool last) {
    const CodeTables& t = Tables();
    std::vector<std::uint32_t> litFreq(kLitLenCodes, 0), distFreq(kDistCodes, 0);
    std::uint64_t extraBits = 0;
    for (const Symbol& s : symbols_) {
      if (s.dist == 0) {
        ++litFreq[s.value];
      } else {
        const int lc = t.lengthCode[s.value], dc = t.distCode[s.dist];
        ++litFreq[257 + lc];
        ++distFreq[dc];
        extraBits += static_cast<std::uint64_t>(kLengthExtra[lc] + kDistExtra[dc]);
      }
    }
    litFreq[kEndOfBlock] = 1;

    Code lit, dist;
    lit.lengths = CodeLengths(litFreq, 15);
    dist.lengths = CodeLengths(distFreq, 15);
    lit.codes = CanonicalCodes(lit.lengths);
    dist.codes = CanonicalCodes(dist.lengths);
    int litCount = kLitLenCodes, distCount = kDistCodes;
    while (litCount > 257 && lit.lengths[litCount - 1] == 0) --litCount;
    while (distCount > 1 && dist.lengths[distCount - 1] == 0) --distCount;
    std::vector<std::uint8_t> all(lit.lengths.begin(), lit.lengths.begin() + litCount);
    all.insert(all.end(), dist.lengths.begin(), dist.lengths.begin() + distCount);
    const std::vector<CodeLengthSymbol> runs = RunLengths(all);
    std::vector<std::uint32_t> clFreq(kCodeLengthCodes, 0);
    for (const CodeLengthSymbol& r : runs) ++clFreq[r.symbol];
    Code cl;
    cl.lengths = CodeLengths(clFreq, 7);
    cl.codes = CanonicalCodes(cl.lengths);
    int clCount = kCodeLengthCodes;
    while (clCount > 4 && cl.lengths[kCodeLengthOrder[clCount - 1]] == 0) --clCount;

    auto dataBits = [&](const std::vector<std::uint8_t>& litLengths,
                        const std::vector<std::uint8_t>& distLengths) {
      std::uint64_t bits = extraBits;
      for (int s = 0; s < kLitLenCodes; ++s) bits += std::uint64_t{litFreq[s]} * litLengths[s];
      for (int s = 0; s < kDistCodes; ++s) bits += std::uint64_t{distFreq[s]} * distLengths[s];
      return bits;
    };
    std::uint64_t dynamicBits = 3 + 14 + 3 * static_cast<std::uint64_t>(clCount);
    for (const CodeLengthSymbol& r : runs)
      dynamicBits += cl.lengths[r.symbol] + CodeLengthExtraBits(r.symbol);
    dynamicBits += dataBits(lit.lengths, dist.lengths);
    static const Code fixedLit = FixedLitLen(), fixedDist = FixedDist();
    const std::uint64_t fixedBits = 3 + dataBits(fixedLit.lengths, fixedDist.lengths);
    const std::size_t raw = blockEnd_ - blockStart_;
    const std::uint64_t storedPieces = std::max<std::uint64_t>(1, (raw + 65534) / 65535);
    const std::uint64_t storedBits = storedPieces * (3 + 7 + 32) + 8 * std::uint64_t{raw};

    if (storedBits < std::min(dynamicBits, fixedBits)) {
      WriteStored(last);
    } else if (fixedBits <= dynamicBits) {
      bits_.Put(last ? 1 : 0, 1);
      bits_.Put(1, 2);
      WriteSymbols(fixedLit, fixedDist);
    } else {
      bits_.Put(last ? 1 : 0, 1);
      bits_.Put(2, 2);
      bits_.Put(static_cast<std::uint32_t>(litCount - 257), 5);
      bits_.Put(static_cast<std::uint32_t>(distCount - 1), 5);
      bits_.Put(static_cast<std::uint32_t>(clCount - 4), 4);
      for (int i = 0; i < clCount; ++i) bits_.Put(cl.lengths[kCodeLengthOrder[i]], 3);
      for (const CodeLengthSymbol& r : runs) {
        bits_.Put(cl.codes[r.symbol], cl.lengths[r.symbol]);
        if (const int extra = CodeLengthExtraBits(r.symbol)) bits_.Put(r.extra, extra);
      }
      WriteSymbols(lit, dist);
    }
    symbols_.clear();
    blockStart_ = blockEnd_;
  }

  void WriteSymbols(const Code& lit, const Code& dist) {
    const CodeTables& t = Tables();
    for (const Symbol& s : symbols_) {
      if (s.dist == 0) {
        bits_.Put(lit.codes[s.value], lit.lengths[s.value]);
        continue;
      }
      const int lc = t.lengthCode[s.value], dc = t.distCode[s.dist];
      bits_.Put(lit.codes[257 + lc], lit.lengths[257 + lc]);
      if (kLengthExtra[lc])
        bits_.Put(static_cast<std::uint32_t>(s.value - kLengthBase[lc]), kLengthExtra[lc]);
      bits_.Put(dist.codes[dc], dist.lengths[dc]);
      if (kDistExtra[dc])
        bits_.Put(static_cast<std::uint32_t>(s.dist - kDistBase[dc]), kDistExtra[dc]);
    }
    bits_.Put(lit.codes[kEndOfBlock], lit.lengths[kEndOfBlock]);
  }

  // The block's bytes as they are, in pieces of at most 65535.
  void WriteStored(bool last) {
    std::size_t at = blockStart_;
    do {
      const std::size_t n = std::min<std::size_t>(65535, blockEnd_ - at);
      const bool final = last && at + n == blockEnd_;
      bits_.Put(final ? 1 : 0, 1);
      bits_.Put(0, 2);
      bits_.AlignToByte();
      bits_.Put(static_cast<std::uint32_t>(n), 16);
      bits_.Put(static_cast<std::uint32_t>(n ^ 0xFFFFu), 16);
      for (std::size_t i = 0; i < n; ++i) bits_.Put(data_[at + i], 8);
      at += n;
    } while (at < blockEnd_);
  }

  const std::uint8_t* data_;
  std::size_t size_;
  BitWriter bits_;
  std::vector<int> head_;
  std::vector<int> prev_;
  std::vector<Symbol> symbols_;
  std::size_t blockStart_ = 0;
  std::size_t blockEnd_ = 0;
};

}  // namespace

std::vector<std::uint8_t> ZlibCompress(const std::uint8_t* data, std::size_t size) {
  // 32 KB window, deflate; the default level; the check makes the pair a multiple of 31.
  std::vector<std::uint8_t> out = {0x78, 0x9C};
  out.reserve(size / 8 + 64);
  Deflater(data, size, out).Run();
  const std::uint32_t adler = Adler32(data, size);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

}  // namespace kalido
