// What the web directory's administration pages share: their connection
// fragment, the category tree written as choice options, the ids they take
// from the request, and the pager of their site lists.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/db/recordset.h"
#include "platform/text/encode.h"

namespace tarvenix {

class Page;

namespace fragment::admin {

// `admin/conn1`: the page connection over the ODBC text, the file's path in
// `dbpath`; no request guard. A file that cannot be opened fails the body.
void conn1(Page& page);

}  // namespace fragment::admin

// The deepest level a category list reaches below the top (the list holds
// the top and five levels beneath it).
inline constexpr int kDeepestCategoryLevel = 5;

// The category tree as option lines, in pre-order, each labelled with its
// ancestors' names and "＞". Names are HTML-escaped; values are the stored
// numbers.
class CategoryTree {
 public:
  enum class Marks { kNone, kPending };  // kPending adds "(未审核)" to rows not approved
  CategoryTree(Page& page, Marks marks) : page_(page), marks_(marks) {}

  // Writes every top-level category (`top_condition`, such as "and verity = 0",
  // narrows the top level) each followed by its subtree.
  void WriteList(std::string_view top_condition = {});
  // Writes the children of the current row of Rs[i - 1], each followed by its
  // own subtree while i is below the deepest level. A failure is logged under
  // "listunder" and ends this call only.
  void listunder(int i);

  std::array<Recordset, kDeepestCategoryLevel + 1> Rs;
  std::string fujia;

 private:
  void OpenLevel(int i, std::string_view condition, const Params& params);
  void WriteOption(int i);

  Page& page_;
  Marks marks_;
};

// An id from the request: decimal digits only, within a whole number's range.
// Anything else throws ScriptError ("类型不匹配"), before any statement.
int64_t DirectoryId(std::string_view text);

// The session keys of the site pages' reload guards (admin/detail and
// admin/wz_verity share them): the id of the site last deleted, last approved.
inline constexpr std::string_view kSiteDeletedKey = "lastdeleted";
inline constexpr std::string_view kSiteApprovedKey = "lastverityed";

// The values of one submission as one text a reload guard keeps: each
// value with its length in front, so that no two lists of values give the
// same text.
std::string SubmissionText(std::initializer_list<std::string_view> values);

// A whole page number from the request, clamped to 1 .. `pages` (a value that
// is no whole number gives page 1).
int64_t ClampedPage(std::string_view text, int64_t pages);
// The number of pages of `rows` rows, never fewer than one.
int64_t PageCountOf(int64_t rows, int64_t page_size);

// The site lists' pager: "首页", "最后一页", then "上一页" and "下一页" where
// those pages exist, each "<a href='ADDRESS?pn=N'>label</a> ", then
// "每页显示…个网站，当前第…页，总共…页".
std::string SitePager(std::string_view own_address, int64_t page, int64_t pages, int64_t page_size);

}  // namespace tarvenix
