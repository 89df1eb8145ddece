// Small helpers of the frame's tests: rows the fragments read, and reading
// back what a page wrote into a script string.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace tarvenix::frame_testing {

// A notice with every required column; returns its id.
inline int64_t InsertNotice(Connection& db, std::string_view title, std::string_view tj = "", int64_t leixing = 1,
                            int64_t yz = 1) {
  db.Execute(
      "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, "
      "yz, tj, fbsj, dqsj) VALUES ('poster', 1, 1, ?, ?, 0, '19', '245', 'memo', 'name', 'a@b.cn', '123', ?, ?, "
      "'2024-01-01 10:00:00', '2024-02-01 10:00:00')",
      {std::string(title), leixing, yz, std::string(tj)});
  return db.LastInsertId();
}

// A member row without the cost of hashing a password.
inline int64_t InsertPlainMember(Connection& db, std::string_view username, std::string_view sdname = "",
                                 int64_t vip = 0) {
  db.Execute("INSERT INTO [user] (username, password, sdname, vip) VALUES (?, 'x', ?, ?)",
             {std::string(username), std::string(sdname), vip});
  return db.LastInsertId();
}

// The text between the first `from` and the next `to` (both excluded);
// throws when either is missing, so a test fails loudly.
inline std::string Between(std::string_view text, std::string_view from, std::string_view to) {
  const auto start = text.find(from);
  if (start == std::string_view::npos) throw std::runtime_error("not found: " + std::string(from));
  const auto end = text.find(to, start + from.size());
  if (end == std::string_view::npos) throw std::runtime_error("not found: " + std::string(to));
  return std::string(text.substr(start + from.size(), end - start - from.size()));
}

inline bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

inline std::size_t Occurrences(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

inline void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The double-quoted script string literals of `line`, decoded as a browser
// would read them. A raw quote, "<" or line break inside a literal would end
// or break it, so a value written badly shows up as a wrong text here.
inline std::vector<std::string> ScriptStrings(std::string_view line) {
  std::vector<std::string> strings;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '"') continue;
    std::string value;
    for (++i; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] != '\\') {
        value += line[i];
        continue;
      }
      const char kind = line.at(++i);
      if (kind == 'x') {
        value += static_cast<char>(std::stoi(std::string(line.substr(i + 1, 2)), nullptr, 16));
        i += 2;
      } else if (kind == 'u') {
        AppendUtf8(value, static_cast<uint32_t>(std::stoul(std::string(line.substr(i + 1, 4)), nullptr, 16)));
        i += 4;
      } else {
        value += kind;
      }
    }
    strings.push_back(value);
  }
  return strings;
}

}  // namespace tarvenix::frame_testing
