// Request ids, page numbers and the pager of the web directory's site lists.
#include <algorithm>
#include <charconv>
#include <string>

#include "admin/directory/directory_fragments.h"
#include "platform/text/encode.h"
#include "platform/text/variant.h"

namespace tarvenix {
namespace {

// The whole number of `text` when it is decimal digits only and fits.
bool ReadDigits(std::string_view text, int64_t& value) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::string PageLink(std::string_view own_address, int64_t page, std::string_view label) {
  return "<a href='" + AttributeEncode(own_address) + "?pn=" + std::to_string(page) + "'>" + std::string(label) +
         "</a> ";
}

}  // namespace

int64_t DirectoryId(std::string_view text) {
  int64_t value = 0;
  if (!ReadDigits(text, value)) throw ScriptError("类型不匹配");
  return value;
}

std::string SubmissionText(std::initializer_list<std::string_view> values) {
  std::string text;
  for (std::string_view value : values) text.append(std::to_string(value.size())).append(":").append(value);
  return text;
}

int64_t PageCountOf(int64_t rows, int64_t page_size) { return std::max<int64_t>(1, (rows + page_size - 1) / page_size); }

int64_t ClampedPage(std::string_view text, int64_t pages) {
  int64_t page = 1;
  if (!ReadDigits(text, page)) {
    // Digits too many for a number still name a page past the end.
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    page = digits ? pages : 1;
  }
  return std::clamp<int64_t>(page, 1, std::max<int64_t>(1, pages));
}

std::string SitePager(std::string_view own_address, int64_t page, int64_t pages, int64_t page_size) {
  std::string pager = PageLink(own_address, 1, "首页") + PageLink(own_address, pages, "最后一页");
  if (page > 1) pager += PageLink(own_address, page - 1, "上一页");
  if (page < pages) pager += PageLink(own_address, page + 1, "下一页");
  pager += "每页显示" + std::to_string(page_size) + "个网站，当前第" + std::to_string(page) + "页，总共" +
           std::to_string(pages) + "页";
  return pager;
}

}  // namespace tarvenix
