/*
 * Recognises simple queries by scanning their text once for bare words rather than parsing SQL.
 * TopLevelWords records each word outside quotes, comments and parentheses with its offset, and
 * ParseSingleTableQuery checks those words and cuts the original text at their offsets.
 * HasOwnLimit uses the same scan, so a keyword inside a literal or sub-query does not count. The
 * functions share no state.
 */
#include "platform/db/sql_shape.h"

#include <vector>

namespace tarvenix::db {
namespace {

// Bytes from 0x80 up count as word characters, so a UTF-8 name is never split in the middle of a
// character.
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Position just past a quoted run starting at `i` ('...', "...", [...],
// `...`), doubled quotes included.
size_t SkipQuoted(std::string_view sql, size_t i) {
  const char open = sql[i];
  const char close = open == '[' ? ']' : open;
  for (size_t j = i + 1; j < sql.size(); ++j) {
    if (sql[j] != close) continue;
    // A doubled closing quote is part of the text: in 'it''s' the scan steps over the middle pair
    // and stops after the last quote. Brackets have no such escape, so the first ] ends them.
    if (close != ']' && j + 1 < sql.size() && sql[j + 1] == close) {
      ++j;
      continue;
    }
    return j + 1;
  }
  return sql.size();
}

// `pos` is an offset into the scanned text, so callers must cut from that same view; `lower`
// serves only for comparing keywords.
struct Word {
  size_t pos;
  std::string lower;
};

// The bare words outside quotes, comments and parentheses.
std::vector<Word> TopLevelWords(std::string_view sql) {
  std::vector<Word> words;
  int depth = 0;
  for (size_t i = 0; i < sql.size();) {
    const char c = sql[i];
    if (c == '\'' || c == '"' || c == '[' || c == '`') {
      i = SkipQuoted(sql, i);
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      const size_t end = sql.find('\n', i);
      i = end == std::string_view::npos ? sql.size() : end;
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      const size_t end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? sql.size() : end + 2;
    } else if (c == '(') {
      ++depth, ++i;
    } else if (c == ')') {
      --depth, ++i;
    } else if (IsWordChar(c)) {
      size_t j = i;
      while (j < sql.size() && IsWordChar(sql[j])) ++j;
      // Words inside parentheses are still stepped over whole, but not recorded.
      if (depth == 0) words.push_back({i, Lower(sql.substr(i, j - i))});
      i = j;
    } else {
      ++i;
    }
  }
  return words;
}

size_t SkipBlanks(std::string_view sql, size_t i) {
  while (i < sql.size() && IsBlank(sql[i])) ++i;
  return i;
}

}  // namespace

bool ParseSingleTableQuery(std::string_view sql, SingleTableQuery& out) {
  sql = WithoutTrailingSemicolons(sql);
  const std::vector<Word> words = TopLevelWords(sql);
  // The second position check refuses text with anything but blanks before SELECT, such as a
  // comment or a parenthesis.
  if (words.size() < 3 || words[0].lower != "select" || SkipBlanks(sql, 0) != words[0].pos) return false;
  if (words[1].lower == "distinct" || words[1].lower == "all") return false;

  size_t from = 0;
  while (from < words.size() && words[from].lower != "from") ++from;
  if (from == words.size()) return false;
  // 6 is the length of "select". For "SELECT a, b FROM t" the list runs from offset 6 to 12,
  // giving " a, b " with its blanks.
  const size_t list_begin = words[0].pos + 6;
  const std::string_view columns = sql.substr(list_begin, words[from].pos - list_begin);
  if (columns.find('?') != std::string_view::npos) return false;

  // The table name: bracketed, quoted or bare.
  const size_t name_begin = SkipBlanks(sql, words[from].pos + 4);
  if (name_begin >= sql.size()) return false;
  size_t name_end;
  std::string table;
  const char first = sql[name_begin];
  if (first == '[' || first == '"' || first == '`') {
    name_end = SkipQuoted(sql, name_begin);
    // Fewer than three characters leaves no room for a name between the quotes, as in [].
    if (name_end - name_begin < 3) return false;
    table = std::string(sql.substr(name_begin + 1, name_end - name_begin - 2));
  } else {
    name_end = name_begin;
    while (name_end < sql.size() && IsWordChar(sql[name_end])) ++name_end;
    if (name_end == name_begin) return false;
    table = std::string(sql.substr(name_begin, name_end - name_begin));
  }

  // After the name only a filter, an order or a limit may follow.
  const size_t rest_begin = SkipBlanks(sql, name_end);
  if (rest_begin < sql.size()) {
    size_t next = from + 1;
    while (next < words.size() && words[next].pos < rest_begin) ++next;
    // The next recorded word must start exactly where the remainder does. In "FROM t, u" the
    // remainder starts at the comma but the next word is u, so the query is refused.
    if (next == words.size() || words[next].pos != rest_begin) return false;
    const std::string& kw = words[next].lower;
    if (kw != "where" && kw != "order" && kw != "limit") return false;
    // A compound or grouping keyword can also come after a WHERE, so the remaining words are
    // checked too.
    for (size_t k = next; k < words.size(); ++k) {
      const std::string& w = words[k].lower;
      if (w == "union" || w == "except" || w == "intersect" || w == "group" || w == "having" || w == "window")
        return false;
    }
  }

  out.columns = std::string(columns);
  out.table = std::move(table);
  // Cut from the name's end, blanks included, so it can follow another table name directly: "
  // WHERE id = 1".
  out.rest = std::string(sql.substr(name_end));
  return true;
}

bool HasOwnLimit(std::string_view sql) {
  for (const Word& w : TopLevelWords(sql))
    if (w.lower == "limit") return true;
  return false;
}

// The result points into the caller's text and is valid only as long as that is.
std::string_view WithoutTrailingSemicolons(std::string_view sql) {
  while (!sql.empty() && (sql.back() == ';' || IsBlank(sql.back()))) sql.remove_suffix(1);
  return sql;
}

std::string QuoteName(std::string_view name) {
  std::string out = "\"";
  for (const char c : name) {
    // An inner quote is doubled so that it does not end the name: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace tarvenix::db
