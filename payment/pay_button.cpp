/*
 * Turns a posted order form into a signed pay button. ReadPaymentOrder copies the form fields
 * unchanged, and PayButton joins them with the site settings and installation values before
 * AlipayLinkBuilder signs and wraps the link.
 */
#include "payment/pay_button.h"

#include "payment/alipay.h"
#include "platform/settings/installation.h"

namespace tarvenix {

PaymentOrder ReadPaymentOrder(const Request& request) {
  PaymentOrder order;
  order.aliorder = request.Form("aliorder");
  order.aliname = request.Form("aliname");
  order.alimoney = request.Form("alimoney");
  order.aliaddress = request.Form("aliaddress");
  order.aliPhone = request.Form("aliPhone");
  order.aliZipCode = request.Form("aliZipCode");
  order.alimob = request.Form("alimob");
  order.alibody = request.Form("alibody");
  return order;
}

std::string PayButton(PayLinkPage& page, const PaymentOrder& order) {
  const SiteSettings& settings = page.settings;
  const std::string& prefix = Installation().Get("PayToPrefix");
  // Checked before anything is built, so a caller can print the result directly and simply shows
  // no button.
  if (prefix.empty() || settings.pay.empty() || settings.paykey.empty()) return "";

  const std::string subject = "订单号：" + order.aliorder;
  const std::string body = settings.title + "请您保存好本订单号码，方便及时回访" + settings.web + "查询订单状态!";
  AlipayLinkBuilder AlipayObj(page);
  // Arguments are matched by position only: "0001" is cmd, the two "1" are type and number, the
  // two "0.00" the ordinary and express fees, and the empty string is buyer.
  return AlipayObj.creatAlipayItemURL(prefix, settings.pay, settings.paykey, "img/pay.gif", "点击进入支付宝在线支付",
                                      "0001", subject, body, order.aliorder, order.alimoney, settings.web, "1", "1",
                                      "0.00", "0.00", "true", order.alibody, "", order.aliname, order.aliaddress,
                                      order.aliZipCode, order.aliPhone, order.alimob,
                                      Installation().Get("PartnerId"));
}

}  // namespace tarvenix
