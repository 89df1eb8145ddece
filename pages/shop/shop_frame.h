// The page template of a member's shop front (sdindex, sdlx, sdspzs, sdxx):
// the owner looked up by the account name in `username`, a sliced banner
// with the shop name and the owner's VIP status, a Flash intro, the shop's
// navigation bar, a login box, a tools box and the bottom links, around one
// content slot that each page fills.
//
//   class Class156 : public shop::ShopPage {
//    public:
//     explicit Class156(HostObjects& host) : ShopPage(host, shop::FrameKind::kHome) {}
//    private:
//     void WriteContent() override;  // one table, its last row left open
//   };
//
// The frame only reads. An account name that no member has is answered with
// the one line "<li>估计这是游客吧！".
#pragma once

#include <string>
#include <string_view>

#include "runtime/page.h"

namespace tarvenix::shop {

inline constexpr std::string_view kNoOwnerText = "<li>估计这是游客吧！";

// Where the four copies of the frame differ: the body style and tag, and
// the card's two extra style classes.
enum class FrameKind { kHome, kCard, kShowcase, kList };

class ShopPage : public Page {
 public:
  ShopPage(HostObjects& host, FrameKind kind);
  // The frame around WriteContent(); never ends the response itself.
  void AspClassInit() final;
  void closedb();

 protected:
  // Writes the slot's table: its opening, its rows and the cells of its last
  // row, leaving that row open. Rs holds the owner row when it is called.
  virtual void WriteContent() = 0;

  // The owner's VIP flag as stored (1 VIP, 0 ordinary, anything else neither).
  Variant vip;
  // The owner's account name and number as the row stores them.
  std::string owner_username;
  std::string owner_id;

 private:
  void WriteHead(const std::string& sdname);
  void WriteGridUpToSlot(const std::string& sdname);
  void WriteGridAfterSlot();
  // The home and the showcase, whose content may be taller than the grid.
  bool StretchesColumns() const;

  FrameKind kind_;
};

// "?username=<name, URL-encoded>" for the shop pages' links.
std::string UsernameQuery(std::string_view username);
bool IsVip(const Variant& vip);       // vip = 1
bool IsOrdinary(const Variant& vip);  // vip = 0

}  // namespace tarvenix::shop
