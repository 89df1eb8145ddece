// The rows a record set holds, field after field in one block: a page of
// rows is loaded with one allocation instead of one per row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/text/variant.h"

namespace tarvenix::db {

class RowTable {
 public:
  RowTable() = default;
  explicit RowTable(size_t width) : width_(width) {}

  size_t Count() const { return count_; }
  size_t Width() const { return width_; }
  bool Empty() const { return count_ == 0; }
  const Variant& At(size_t row, size_t field) const { return cells_[row * width_ + field]; }
  Variant& At(size_t row, size_t field) { return cells_[row * width_ + field]; }

  void Reserve(size_t rows) { cells_.reserve(rows * width_); }
  // Gives back room far beyond the rows held, once no more come.
  void Trim() {
    if (cells_.capacity() > 2 * cells_.size()) cells_.shrink_to_fit();
  }
  // Appends a row of the values `read(field)` gives for each field in turn.
  template <class Read>
  void AppendRow(Read&& read) {
    // Room for whole rows: a first row takes one allocation, not one per
    // doubling of its fields. A query that gives a second row mostly gives
    // a page of them: room for a page at once, instead of moving the rows
    // over at each doubling.
    if (cells_.capacity() - cells_.size() < width_) {
      size_t room = std::max(cells_.size() * 2, cells_.size() + width_);
      if (count_ == 1) room = std::max(room, std::min(width_ * kRowsOfAPage, kCellsOfAPage));
      cells_.reserve(room);
    }
    try {
      for (size_t field = 0; field < width_; ++field) cells_.emplace_back(Reading<Read>{read, field});
    } catch (...) {
      cells_.resize(count_ * width_);  // no part of a row stays behind
      throw;
    }
    ++count_;
  }
  // `row` holds a value for every field.
  void Append(std::vector<Variant>&& row) {
    AppendRow([&](size_t field) { return std::move(row[field]); });
  }
  void Replace(size_t row, std::vector<Variant>&& values) {
    for (size_t field = 0; field < width_; ++field) At(row, field) = std::move(values[field]);
  }
  void Erase(size_t row) {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row * width_);
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(width_));
    --count_;
  }

 private:
  // Converts to the value read, so that emplace_back makes it in place
  // instead of moving it there.
  template <class Read>
  struct Reading {
    Read& read;
    size_t field;
    operator Variant() const { return read(field); }
  };

  static constexpr size_t kRowsOfAPage = 32;
  static constexpr size_t kCellsOfAPage = 1024;

  size_t width_ = 0;
  size_t count_ = 0;
  std::vector<Variant> cells_;
};

}  // namespace tarvenix::db
