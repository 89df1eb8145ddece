// The names of a record set's fields, found by name without regard to
// ASCII case; of equal names the first wins. Pages read a dozen fields by
// name on every row of a list, so the names are hashed once when the
// record set is loaded instead of compared one by one on every read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvenix::db {

class FieldNames {
 public:
  FieldNames() = default;
  explicit FieldNames(std::vector<std::string> names);

  int Count() const { return static_cast<int>(names_.size()); }
  const std::string& Name(int index) const { return names_.at(index); }
  // The index of the first field named `name` in any case, -1 when none.
  int Find(std::string_view name) const;

 private:
  // A name folded to lower case and packed into two words: the whole name
  // when it has at most 16 bytes, else its first and last 8.
  struct Key {
    uint64_t head = 0, tail = 0;
    size_t size = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static Key KeyOf(std::string_view name);

  // Open addressing over a power-of-two table at most half full; a slot
  // holds the key and index of a name (the first of its equals), or
  // index kEmpty.
  static constexpr int32_t kEmpty = -1;
  struct Slot {
    Key key;
    int32_t index = kEmpty;
  };

  std::vector<std::string> names_;
  std::vector<Slot> slots_;
  int shift_ = 64;  // a hash's top bits pick the first slot
};

}  // namespace tarvenix::db
