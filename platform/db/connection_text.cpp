/*
 * Splits a connection text into key=value items at its semicolons and returns the value of the
 * first item that names a file; a text with no '=' at all is taken whole as the path.
 */
#include "platform/db/connection_text.h"

#include "platform/db/connection.h"

namespace tarvenix::db {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// One "key=value" item ends at a ';' outside braces (ODBC quotes driver
// names in braces).
size_t ItemEnd(std::string_view text, size_t from) {
  // Counts open braces: in "driver={a;b};dbq=x" the item ends at index 12, not at the ';' at 9. A
  // '}' with none open is ignored.
  int depth = 0;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    else if (text[i] == '}' && depth > 0) --depth;
    else if (text[i] == ';' && depth == 0) return i;
  }
  return text.size();
}

}  // namespace

std::string DatabasePath(std::string_view connection_text) {
  const std::string_view text = TrimBlanks(connection_text);
  if (text.find('=') == std::string_view::npos) {
    if (text.empty()) throw DatabaseError("connection text names no database file");
    return std::string(text);
  }
  // The last item leaves pos at text.size() + 1, which ends the loop.
  for (size_t pos = 0; pos <= text.size();) {
    const size_t end = ItemEnd(text, pos);
    const std::string_view item = text.substr(pos, end - pos);
    // Only the first '=' splits, so a path may itself contain one.
    const size_t eq = item.find('=');
    if (eq != std::string_view::npos) {
      const std::string key = Lower(TrimBlanks(item.substr(0, eq)));
      std::string_view value = TrimBlanks(item.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      // An empty value is passed over, so a later item can still name the file.
      if ((key == "data source" || key == "dbq") && !value.empty()) return std::string(value);
    }
    pos = end + 1;
  }
  throw DatabaseError("connection text names no database file");
}

}  // namespace tarvenix::db
