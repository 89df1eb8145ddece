// The picture grid is a whole table: with every block filled, each of its
// rows covers the fifteen layout columns and the spacer column exactly once,
// counting the cells that reach down from rows above.
#include <gtest/gtest.h>

#include <regex>

#include "pages/home/home_fixture.h"

namespace tarvenix {
namespace {

struct GridRow {
  std::vector<std::pair<int, int>> cells;  // colspan, rowspan
};

int Attribute(const std::string& tag, const char* name) {
  const std::regex value(std::string(name) + "=\"(\\d+)\"");
  std::smatch match;
  return std::regex_search(tag, match, value) ? std::stoi(match[1]) : 1;
}

// The rows of the first table opened after `start`, ignoring tables nested
// in its cells.
std::vector<GridRow> GridRows(const std::string& html, std::size_t start) {
  std::vector<GridRow> rows;
  int depth = 0;
  const std::regex tag(R"(<(/?)(table|tr|td)\b[^>]*>)", std::regex::icase);
  for (std::sregex_iterator it(html.begin() + static_cast<std::ptrdiff_t>(start), html.end(), tag), end; it != end;
       ++it) {
    const bool closing = (*it)[1].length() > 0;
    const std::string name = (*it)[2];
    if (name == "table") {
      depth += closing ? -1 : 1;
      if (depth == 0) break;
    } else if (depth == 1 && !closing && name == "tr") {
      rows.emplace_back();
    } else if (depth == 1 && !closing && name == "td" && !rows.empty()) {
      rows.back().cells.emplace_back(Attribute(it->str(), "colspan"), Attribute(it->str(), "rowspan"));
    }
  }
  return rows;
}

using PictureGrid = testing::HomeTest;

TEST_F(PictureGrid, EveryRowCoversEveryColumnOnce) {
  for (int64_t class1 : {20, 24, 5, 15, 8, 13, 18, 1, 9, 23, 14, 10}) InsertNotice({{"class1", class1}, {"tj", "tui"}});
  InsertNotice({{"tj", "ttui"}});
  InsertGonggao("公告", 0);
  InsertGonggao("新闻", 1);
  InsertShop("店主", "小店", 1);
  SetInstallation("ForumScript", "bbs/vtres.asp");
  const std::string body = HomeBody();

  const std::vector<GridRow> rows = GridRows(body, body.find("<body bgcolor=\"#ffffff\">"));
  ASSERT_GE(rows.size(), 40u);
  constexpr int kColumns = 16;
  std::vector<int> reaching(kColumns, 0);  // rows still covered from above, per column
  for (std::size_t r = 0; r < rows.size(); ++r) {
    int column = 0;
    for (const auto& [colspan, rowspan] : rows[r].cells) {
      while (column < kColumns && reaching[column] > 0) ++column;
      ASSERT_LE(column + colspan, kColumns) << "row " << r + 1 << " is too wide";
      for (int c = column; c < column + colspan; ++c) {
        EXPECT_EQ(reaching[c], 0) << "row " << r + 1 << ", column " << c + 1 << " covered twice";
        reaching[c] = rowspan;
      }
      column += colspan;
    }
    for (int c = 0; c < kColumns; ++c) {
      EXPECT_GT(reaching[c], 0) << "row " << r + 1 << ", column " << c + 1 << " left empty";
      --reaching[c];
    }
  }
  for (int c = 0; c < kColumns; ++c) EXPECT_EQ(reaching[c], 0) << "column " << c + 1 << " reaches below the grid";
}

}  // namespace
}  // namespace tarvenix
