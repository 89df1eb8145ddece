#include "platform/db/field_names.h"

#include <bit>
#include <cstring>

namespace tarvenix::db {
namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101u;

// SQLite's own folding of names, in every byte of a word at once: only A-Z
// become a-z; other bytes, those of UTF-8 included, stand for themselves.
uint64_t Folded(uint64_t word) {
  const uint64_t low = word & (0x7f * kEveryByte);
  const uint64_t from_a = low + (0x80 - 'A') * kEveryByte;      // top bit: at least 'A'
  const uint64_t past_z = low + (0x80 - 'Z' - 1) * kEveryByte;  // top bit: beyond 'Z'
  const uint64_t upper = from_a & ~past_z & ~word & (0x80 * kEveryByte);
  return word | (upper >> 2);
}

uint64_t Load8(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

uint64_t Load4(const char* p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}

}  // namespace

// Up to 16 bytes the words hold every byte (some twice), so for names of
// one size equal keys mean equal names.
inline FieldNames::Key FieldNames::KeyOf(std::string_view name) {
  const char* p = name.data();
  const size_t n = name.size();
  Key key;
  key.size = n;
  if (n >= 8) {
    key.head = Load8(p);
    key.tail = Load8(p + n - 8);
  } else if (n >= 4) {
    key.head = Load4(p) | Load4(p + n - 4) << 32;
  } else if (n > 0) {
    key.head = static_cast<unsigned char>(p[0]) | static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
               static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
  }
  key.head = Folded(key.head);
  key.tail = Folded(key.tail);
  return key;
}

namespace {

// Its top bits are well mixed.
uint64_t HashOf(uint64_t head, uint64_t tail, size_t size) {
  return (head ^ std::rotl(tail * 0x9e3779b97f4a7c15u, 29) ^ size) * 0xbf58476d1ce4e5b9u;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Folded(static_cast<unsigned char>(a[i])) != Folded(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

FieldNames::FieldNames(std::vector<std::string> names) : names_(std::move(names)) {
  if (names_.empty()) return;
  const size_t size = std::bit_ceil(names_.size() * 2);
  slots_.resize(size);
  shift_ = 64 - std::countr_zero(size);
  for (size_t i = 0; i < names_.size(); ++i) {
    if (Find(names_[i]) >= 0) continue;  // an earlier equal name keeps its place
    const Key key = KeyOf(names_[i]);
    size_t at = HashOf(key.head, key.tail, key.size) >> shift_;
    while (slots_[at].index != kEmpty) at = (at + 1) & (size - 1);
    slots_[at] = Slot{key, static_cast<int32_t>(i)};
  }
}

int FieldNames::Find(std::string_view name) const {
  if (slots_.empty()) return -1;
  const Key key = KeyOf(name);
  const size_t mask = slots_.size() - 1;
  // The table has at least two slots, so the shift is below 64.
  for (size_t i = HashOf(key.head, key.tail, key.size) >> shift_;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.index == kEmpty) return -1;
    if (slot.key == key && (key.size <= 16 || SameIgnoringCase(names_[slot.index], name))) return slot.index;
  }
}

}  // namespace tarvenix::db
