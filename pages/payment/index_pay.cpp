// The page `index_pay`: the payment order form, posted to pay. Static: it
// opens no connection and reads nothing of the request.
#include "pages/payment/order_form.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kAmountNote = R"(元（必填，格式：<span class="STYLE1">300.00</span>）)";

class Class138 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { Response.Write(payment::OrderFormPage("1.css", "", kAmountNote)); }
};

}  // namespace

TARVENIX_PAGE("index_pay", Class138);

}  // namespace tarvenix
