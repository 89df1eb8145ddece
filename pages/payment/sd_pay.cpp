// The page `sd_pay`: the payment order form of a shop owner's VIP upgrade,
// its amount preset to the VIP price of the site settings.
#include "includes/fragments.h"
#include "pages/payment/order_form.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class163 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::config(*this);
    Response.Write(payment::OrderFormPage("CSS.css", HtmlEncode(NumberText(settings.vipje)), "元（必填）"));
  }

  void closedb() { fragment::closedb(*this); }
};

}  // namespace

TARVENIX_PAGE("sd_pay", Class163);

}  // namespace tarvenix
