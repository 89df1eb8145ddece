// What the showcase (sdspzs) and the notice list (sdxx) share: the owner's
// approved notices, most pin days first, paged by a site setting; an
// ordinary owner's shop shows at most a capped number of them, a VIP's all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "pages/shop/shop_frame.h"
#include "pages/shop/shop_pager.h"

namespace tarvenix::shop {

inline constexpr std::string_view kNoNoticesText = "该用户还没有发布信息！";

struct ListingShape {
  std::string_view vip_columns;  // the columns the VIP selection reads
  std::string_view condition;    // added to the owner and approval tests
  int columns;                   // of the list table
  PagerLayout layout;
};

class ShopListPage : public ShopPage {
 public:
  ShopListPage(HostObjects& host, FrameKind kind, const ListingShape& shape);
  void pages();

 protected:
  // The list table for the owner's `vip`: nothing for a flag other than 1
  // or 0. `header` writes the header row, `row` one item of Rs.
  void WriteListing(int64_t page_size, int64_t ordinary_cap, const std::function<void()>& header,
                    const std::function<void()>& row);

  int64_t k = 0;
  PagerState pager;  // Allrecord, Allpage, ThisPage and the name
  int64_t Pagesize = 0;

 private:
  void WriteSelection(bool vip_selection, int64_t page_size, int64_t ordinary_cap,
                      const std::function<void()>& header, const std::function<void()>& row);
  const ListingShape& shape_;
};

}  // namespace tarvenix::shop
