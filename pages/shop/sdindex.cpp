// The page `sdindex`: a member's shop home, the shop frame with the owner's
// shop introduction shown as text. Only reads.
#include <optional>

#include "pages/browse/text_to_html.h"
#include "pages/shop/shop_frame.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class156 : public shop::ShopPage {
 public:
  explicit Class156(HostObjects& host) : ShopPage(host, shop::FrameKind::kHome) {}

  std::optional<std::string> HTMLEncode(const Variant& fString) { return browse::HTMLEncode(*this, fString); }

 private:
  void WriteContent() override {
    Response.Write(
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"
        "<td width=\"21%\" valign=\"top\"><img src=\"sdpic/pic4.jpg\" width=\"98\" height=\"111\"></td>\r\n"
        "<td width=\"2%\" valign=\"top\">&nbsp;</td>\r\n"
        "<td width=\"73%\" valign=\"top\">");
    Response.Write(HTMLEncode(Rs("sdjj")).value_or(""));
    Response.Write("</td>\r\n");
  }
};

}  // namespace

TARVENIX_PAGE("sdindex", Class156);

}  // namespace tarvenix
