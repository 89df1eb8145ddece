// The payment-link builder: one payment order signed into a pay-to link of
// the outside payment service and wrapped in a button image.
//
// A page that builds links derives from PayLinkPage, which carries the MD5
// the builder signs with and `acCode`, where the builder leaves the
// signature. The builder binds to the page at creation:
//
//   AlipayLinkBuilder AlipayObj(*this);
//   itemURL = AlipayObj.creatAlipayItemURL(t1, t2, ..., s20);
//
// The signing text is each key followed by its raw value, in the service's
// key order (the seller between buyer_msg and buyer), then the key t3. In
// the link every value, and the seller in the path, is percent-encoded over
// the very bytes the signature covers, so that the service reads back what
// was signed; t3 appears nowhere but in the signature.
#pragma once

#include <string>
#include <string_view>

#include "runtime/page.h"

namespace tarvenix {

class PayLinkPage : public Page {
 public:
  using Page::Page;

  // The signature of the last link built on this page.
  std::string acCode;

  // The 32-hex MD5 of the text's code-page-936 bytes.
  std::string MD5(std::string_view sMessage);
};

// The builder class (its operations keep their names; the class cannot share
// a name with its own member function in C++).
class AlipayLinkBuilder {
 public:
  explicit AlipayLinkBuilder(PayLinkPage& page) : page_(page) {}

  // t1 pay-to prefix (ends in "payto:"), t2 seller, t3 signing key, t4 button
  // image, t5 button text; s1..s8, s10..s20 the values of cmd, subject, body,
  // order_no, price, url, type, number, ordinary_fee, express_fee, readonly,
  // buyer_msg, buyer, buyer_name, buyer_address, buyer_zipcode, buyer_tel,
  // buyer_mobile, partner. Returns the button; "" after a failure (logged).
  std::string creatAlipayItemURL(std::string_view t1, std::string_view t2, std::string_view t3,
                                 std::string_view t4, std::string_view t5, std::string_view s1,
                                 std::string_view s2, std::string_view s3, std::string_view s4,
                                 std::string_view s5, std::string_view s6, std::string_view s7,
                                 std::string_view s8, std::string_view s10, std::string_view s11,
                                 std::string_view s12, std::string_view s13, std::string_view s14,
                                 std::string_view s15, std::string_view s16, std::string_view s17,
                                 std::string_view s18, std::string_view s19, std::string_view s20);

  // The image link: s1 the link, s2 the image text, s3 the image address,
  // each escaped for its apostrophe-quoted attribute.
  std::string get_AlipayButtonURL(std::string_view s1, std::string_view s2, std::string_view s3);

 private:
  PayLinkPage& page_;
};

// Percent-encoding of raw bytes: A-Z a-z 0-9 - _ . ~ kept, every other byte
// "%XX" (upper-case hex).
std::string PercentEncodeBytes(std::string_view bytes);

}  // namespace tarvenix
