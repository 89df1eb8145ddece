#include "upload/body_stream.h"

#include "platform/text/variant.h"

namespace tarvenix {

std::string_view BodyStream::Bytes() const {
  if (!open_) throw ScriptError("the upload's body stream is closed");
  return bytes_;
}

std::string_view BodyStream::Read(int64_t start, int64_t count) const {
  const std::string_view bytes = Bytes();
  const auto size = static_cast<int64_t>(bytes.size());
  if (start < 0 || count < 0 || start > size || count > size - start) {
    throw ScriptError("the range asked for lies outside the upload's body");
  }
  return bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

}  // namespace tarvenix
