// The payment order as the order forms post it, and the pay button that the
// preview pages build from it with the site's seller account and key.
#pragma once

#include <string>

namespace tarvenix {

class PayLinkPage;
class Request;

struct PaymentOrder {
  std::string aliorder, aliname, alimoney, aliaddress, aliPhone, aliZipCode, alimob, alibody;
};

// The eight fields from the posted form only, exactly as posted.
PaymentOrder ReadPaymentOrder(const Request& request);

// The signed pay button of the order (the page's settings loaded), or ""
// while the pay-to prefix, the seller account or the key is not set: a link
// without them could only fail at the service.
std::string PayButton(PayLinkPage& page, const PaymentOrder& order);

}  // namespace tarvenix
