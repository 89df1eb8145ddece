// The multipart/form-data body, split into text fields and file parts.
//
// This is the byte-level work of the upload object (Mebra_Upload): it knows
// nothing of pages or requests, so it can be tested and fuzzed on its own.
// The body's first line (up to CR LF) is the delimiter; the boundary named
// in the request's content type is not consulted. Every offset it reports
// lies inside the body: a part's size is measured between its blank line
// and the next delimiter, never taken from anything the sender declares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvenix {

// One file part: where its bytes lie in the body.
struct MultipartFile {
  std::string form_name;  // the field's name, lower case (ASCII letters)
  std::string file_name;  // the client's name after its last backslash
  std::string file_type;  // the text of the part's Content-Type line
  std::size_t start = 0;  // offset of the first content byte in the body
  std::size_t size = 0;   // number of content bytes
};

struct MultipartBody {
  // Text fields in the order of their first part; a repeated name holds its
  // values joined by ", ".
  std::vector<std::pair<std::string, std::string>> fields;
  // File parts; of a repeated name only the first is kept.
  std::vector<MultipartFile> files;
  // Why the split stopped before the end of the body ("" when it did not):
  // what was filed before stays filed, the part at hand is dropped.
  std::string failure;
};

// A part header longer than this is refused: real ones are a few hundred
// bytes, and an endless one must not be decoded as text.
inline constexpr std::size_t kMaxPartHeaderBytes = 16 * 1024;

// Splits `body`. Headers and text values are read as GB2312 (GBK) and
// returned as UTF-8; file bytes are never decoded. An empty body gives no
// fields and no failure.
MultipartBody ParseMultipartBody(std::string_view body);

}  // namespace tarvenix
