#include "upload/multipart_parser.h"

#include <algorithm>

#include "platform/text/gbk.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kNameMarker = "name=\"";
constexpr std::string_view kFileNameMarker = "filename=\"";
constexpr std::string_view kContentTypeMarker = "content-type: ";

// Where the name and the file name are looked for, counted in characters of
// the header text: the name after the header's opening word
// "Content-Disposition: " (21 characters), the file name only from the 45th
// character on. So a file field needs a name of at least three characters:
// with one or two, the usual header puts "filename=" before that point and
// the part is read as a text field.
constexpr std::size_t kNameFromCharacter = 21;
constexpr std::size_t kFileNameFromCharacter = 44;

// The loop stops once fewer than this many bytes follow a delimiter line:
// that is the closing "--" and its line end, not another part.
constexpr std::size_t kShortestPart = 10;

// Byte offset of the character at `index` (0-based) of a UTF-8 text, or the
// text's length when it has fewer characters.
std::size_t ByteOffsetOfCharacter(std::string_view utf8, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (seen++ == index) return i;
  }
  return utf8.size();
}

// The text after `marker` (searched from byte `from` of the lower-cased
// header) up to the next double quote; `end` gets the quote's offset.
// False when the marker or the closing quote is missing.
bool QuotedValueAfter(std::string_view header, std::string_view lower, std::string_view marker,
                      std::size_t from, std::string& value, std::size_t& end) {
  const std::size_t at = lower.find(marker, from);
  if (at == std::string_view::npos) return false;
  const std::size_t begin = at + marker.size();
  const std::size_t quote = header.find('"', begin);
  if (quote == std::string_view::npos) return false;
  value.assign(header.substr(begin, quote - begin));
  end = quote;
  return true;
}

std::string AfterLastBackslash(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void AddField(MultipartBody& out, std::string name, std::string value) {
  for (auto& [known, joined] : out.fields) {
    if (known == name) {
      joined.append(", ").append(value);
      return;
    }
  }
  out.fields.emplace_back(std::move(name), std::move(value));
}

void AddFile(MultipartBody& out, MultipartFile file) {
  const bool taken = std::any_of(out.files.begin(), out.files.end(),
                                 [&](const MultipartFile& f) { return f.form_name == file.form_name; });
  if (!taken) out.files.push_back(std::move(file));
}

}  // namespace

MultipartBody ParseMultipartBody(std::string_view body) {
  MultipartBody out;
  if (body.empty()) return out;

  const std::size_t first_line_end = body.find(kLineEnd);
  if (first_line_end == std::string_view::npos) {
    out.failure = "the body holds no line end, so it is no multipart body";
    return out;
  }
  const std::string_view delimiter = body.substr(0, first_line_end);
  if (delimiter.empty()) {
    out.failure = "the body's first line, its delimiter, is empty";
    return out;
  }

  const std::size_t n = body.size();
  std::size_t h = delimiter.size() + kLineEnd.size();
  while (h + kShortestPart < n) {
    // The header, up to and including its blank line.
    const std::string_view window = body.substr(h, std::min(n - h, kMaxPartHeaderBytes + kHeaderEnd.size()));
    const std::size_t blank = window.find(kHeaderEnd);
    if (blank == std::string_view::npos) {
      out.failure = window.size() > kMaxPartHeaderBytes ? "a part header is longer than the limit"
                                                        : "a part header has no blank line after it";
      return out;
    }
    const std::size_t c = h + blank + kHeaderEnd.size();

    // The content runs up to the CR LF before the next delimiter.
    const std::size_t e = body.find(delimiter, c);
    if (e == std::string_view::npos) {
      out.failure = "a part has no delimiter after it (the body is cut short)";
      return out;
    }
    if (e - c < kLineEnd.size()) {
      out.failure = "a part's content does not end in a line end before the delimiter";
      return out;
    }
    const std::size_t content_size = e - c - kLineEnd.size();

    const std::string header = GbkToUtf8(body.substr(h, c - h));
    const std::string lower = LCase(header);

    std::string name;
    std::size_t name_end = 0;
    if (!QuotedValueAfter(header, lower, kNameMarker, ByteOffsetOfCharacter(header, kNameFromCharacter), name,
                          name_end)) {
      out.failure = "a part header names no field";
      return out;
    }
    name = LCase(name);

    const bool is_file =
        lower.find(kFileNameMarker, ByteOffsetOfCharacter(header, kFileNameFromCharacter)) != std::string::npos;
    if (is_file) {
      MultipartFile file;
      std::string sent_name;
      std::size_t file_name_end = 0;
      if (!QuotedValueAfter(header, lower, kFileNameMarker, name_end, sent_name, file_name_end)) {
        out.failure = "a file part's header has no file name in quotes after the field name";
        return out;
      }
      file.file_name = AfterLastBackslash(sent_name);
      const std::size_t type_at = lower.find(kContentTypeMarker, file_name_end);
      if (type_at != std::string::npos) {
        const std::size_t begin = type_at + kContentTypeMarker.size();
        const std::size_t cr = header.find('\r', begin);
        file.file_type = header.substr(begin, cr == std::string::npos ? std::string::npos : cr - begin);
      }
      file.form_name = std::move(name);
      file.start = c;
      file.size = content_size;
      AddFile(out, std::move(file));
    } else {
      AddField(out, std::move(name), GbkToUtf8(body.substr(c, content_size)));
    }

    h = e + delimiter.size() + kLineEnd.size();
  }
  return out;
}

}  // namespace tarvenix
