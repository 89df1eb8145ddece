// The byte stream that holds a request body while an upload object lives
// (the page variable Data_Mebra). File parts point into it by offset and
// length; every read is checked against what it holds, so a record whose
// fields were changed can never read past the body.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvenix {

class BodyStream {
 public:
  void Open(std::string bytes) {
    bytes_ = std::move(bytes);
    open_ = true;
  }
  // Drops the content.
  void Close() {
    bytes_ = std::string();
    open_ = false;
  }
  bool IsOpen() const { return open_; }

  // The whole body; throws ScriptError when the stream is closed.
  std::string_view Bytes() const;
  // `count` bytes from offset `start`; throws ScriptError when the stream is
  // closed or the range leaves it.
  std::string_view Read(int64_t start, int64_t count) const;

 private:
  std::string bytes_;
  bool open_ = false;
};

}  // namespace tarvenix
