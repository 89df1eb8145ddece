// A site with members and their notices, for the pages of the notice
// management: zhang (the member who works) and li (another member).
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/site_fixture.h"

namespace tarvenix::testing {

// Prepares a site with two members and gives the tests direct access to what lies behind the
// pages: rows go straight into xinxi, and files straight into the folder uptupian. A test sets up
// its rows and files this way, sends a request and then reads the same places to see what the page
// left. The member ids are text, ready for a login, and are empty until SetUp has run, so a
// derived fixture that overrides SetUp calls this one first.
class ManageTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    zhang_id = std::to_string(InsertMember("zhang", "secret1"));
    li_id = std::to_string(InsertMember("li", "secret2"));
  }

  // A notice of `owner` with plain values; `columns` replace any of them.
  int64_t InsertNotice(std::string_view owner,
                       std::initializer_list<std::pair<std::string_view, Variant>> columns = {}) {
    // Columns not listed here, such as c, tupian or b, keep the table's own default unless the
    // caller names them.
    std::vector<std::pair<std::string, Variant>> values = {
        {"username", std::string(owner)}, {"class1", 1},        {"class2", 1},
        {"biaoti", "二手电脑"},           {"leixing", 1},       {"jiage", 100},
        {"sheng", "19"},                  {"shi", "245"},       {"memo", "九成新"},
        {"name", "张三"},                 {"email", "z@a.com"}, {"dianhua", "13800000000"},
        {"fbsj", "2024-03-05 09:07:02"},  {"dqsj", "2024-04-04 09:07:02"}};
    // A biaoti given by the caller replaces the value in place, while c is not in the list and is
    // appended. Either way no column is named twice in the INSERT, which would be ambiguous.
    for (const auto& [column, value] : columns) {
      auto known = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == column; });
      if (known != values.end()) {
        known->second = value;
      } else {
        values.emplace_back(std::string(column), value);
      }
    }
    std::string names, marks;
    Params params;
    for (const auto& [column, value] : values) {
      // Names, marks and params grow together, so the nth question mark is bound to the nth
      // column.
      names += (names.empty() ? "" : ", ") + column;
      marks += marks.empty() ? "?" : ", ?";
      params.push_back(value);
    }
    Db().Execute("INSERT INTO xinxi (" + names + ") VALUES (" + marks + ")", params);
    return Db().LastInsertId();
  }

  std::filesystem::path Pictures() const { return SiteRoot() / "uptupian"; }
  std::vector<std::string> PictureFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Pictures()))
      if (entry.path().filename() != ".keep") names.push_back(entry.path().filename().string());
    return names;
  }
  void AddPicture(std::string_view name, std::string_view bytes = "GIF89a") const {
    // The stream is a temporary, so the file is closed, with its bytes written, before the call
    // returns.
    std::ofstream(Pictures() / std::string(name), std::ios::binary) << bytes;
  }
  static std::string FileBytes(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty string, so a comparison with expected bytes
    // fails without an exception.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string zhang_id, li_id;
};

inline bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace tarvenix::testing
