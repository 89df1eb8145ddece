// The page `xinxi_sc`: the popup that keeps a notice among the logged-in
// member's favourites, then closes itself. A visitor is offered the login
// page, as the reply and mail popups offer it.
#include <string>

#include "includes/fragments.h"
#include "includes/window_close.h"
#include "pages/replies/popup.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int kDelay = 2000;

class Class199 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    popup::LoginOfferCheck(*this);
    id = popup::PopupIdCheck(*this, popup::kBadParameter, kDelay);
    popup::RefuseCrossSite(*this, kDelay);
    // The signed name, as the login wrote it.
    username = Request.Cookies("dick", "username");

    // The unique pair index decides between two adds of the same notice
    // at the same moment: the one that finds the pair taken is told so.
    sql = "INSERT INTO shoucang (username, scid) VALUES (?, ?) ON CONFLICT DO NOTHING";
    int64_t added = 0;
    WriteOrSayNotStored(
        *this, [&] { added = conn.Execute(sql, {username, id}); },
        [&] { popup::EndWith(*this, "<li>系统忙，收藏没有保存，请稍后再试！", kDelay, true); });
    if (added == 0) popup::EndWith(*this, "<li>你已经收藏过了！", kDelay, true);
    Response.Write("<br>");
    Response.Write("<li>收藏成功！");
    cl();
    closedb();
  }

  void closedb() { fragment::closedb(*this); }
  void cl() { fragment::cl(*this, kDelay); }

 private:
  std::string id;
};

}  // namespace

TARVENIX_PAGE("xinxi_sc", Class199);

}  // namespace tarvenix
