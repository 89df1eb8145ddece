// The page `Alipay`: the payment-link builder. Requested as a page it writes
// nothing.
#include "payment/alipay.h"

#include <array>

#include "payment/md5_gb2312.h"
#include "platform/text/encode.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Converts first and encodes second, so that the link carries code page 936 bytes: 中 becomes
// %D6%D0, not the UTF-8 form %E4%B8%AD.
std::string LinkValue(std::string_view utf8) { return PercentEncodeBytes(Gb2312Bytes(utf8)); }

}  // namespace

std::string PayLinkPage::MD5(std::string_view sMessage) {
  return Procedure("MD5", [&] { return Md5Hex32(sMessage); });
}

std::string PercentEncodeBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three characters per byte is the worst case, so the string does not grow again inside the
  // loop.
  out.reserve(bytes.size() * 3);
  for (char ch : bytes) {
    // Where char is signed, a byte such as 0xD6 would be negative and its shift would index before
    // kHex. As unsigned it gives 13 and 6, hence "D6".
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

// There is no s9: the numbering jumps from s8 to s10. The parameters are all string views, so
// swapping two compiles without complaint and merely signs the wrong values.
std::string AlipayLinkBuilder::creatAlipayItemURL(
    std::string_view t1, std::string_view t2, std::string_view t3, std::string_view t4, std::string_view t5,
    std::string_view s1, std::string_view s2, std::string_view s3, std::string_view s4, std::string_view s5,
    std::string_view s6, std::string_view s7, std::string_view s8, std::string_view s10, std::string_view s11,
    std::string_view s12, std::string_view s13, std::string_view s14, std::string_view s15, std::string_view s16,
    std::string_view s17, std::string_view s18, std::string_view s19, std::string_view s20) {
  return page_.Procedure("creatAlipayItemURL", [&] {
    // Holds views into the caller's arguments, valid for the length of the call only.
    struct Pair {
      std::string_view key;
      std::string_view value;
    };
    // The service's key order; the seller is signed but stands in the path.
    const std::array<Pair, 20> pairs = {{{"cmd", s1},
                                         {"subject", s2},
                                         {"body", s3},
                                         {"order_no", s4},
                                         {"price", s5},
                                         {"url", s6},
                                         {"type", s7},
                                         {"number", s8},
                                         {"ordinary_fee", s10},
                                         {"express_fee", s11},
                                         {"readonly", s12},
                                         {"buyer_msg", s13},
                                         {"seller", t2},
                                         {"buyer", s14},
                                         {"buyer_name", s15},
                                         {"buyer_address", s16},
                                         {"buyer_zipcode", s17},
                                         {"buyer_tel", s18},
                                         {"buyer_mobile", s19},
                                         {"partner", s20}}};
    std::string signing;
    // Nothing separates the pairs, so the text starts "cmd0001subject" when s1 is "0001". An empty
    // value still contributes its key, just as the link still carries "buyer=" for it. Both loops
    // walk one array, which keeps the signed order and the link order from drifting apart.
    for (const Pair& p : pairs) signing.append(p.key).append(p.value);
    signing.append(t3);
    // Left on the page for the caller to read; the next link built on the same page overwrites it.
    page_.acCode = page_.MD5(signing);

    std::string link = std::string(t1) + LinkValue(t2);
    char separator = '?';
    for (const Pair& p : pairs) {
      // The seller is skipped before the separator is written, so no stray "&" is left in its
      // place.
      if (p.key == "seller") continue;
      link.push_back(separator);
      link.append(p.key).append("=").append(LinkValue(p.value));
      separator = '&';
    }
    // Added last and outside the signed pairs, since a signature cannot cover itself. Hex digits
    // need no percent-encoding.
    link.append("&ac=").append(page_.acCode);
    // The text goes before the image here, the reverse of their order in this method's own
    // parameters.
    return get_AlipayButtonURL(link, t5, t4);
  });
}

// The link arrives percent-encoded already; the escaping here is a second layer that concerns only
// the HTML attribute.
std::string AlipayLinkBuilder::get_AlipayButtonURL(std::string_view s1, std::string_view s2, std::string_view s3) {
  return page_.Procedure("get_AlipayButtonURL", [&] {
    return "<a href='" + AttributeEncode(s1) + "' target='_blank'><img alt='" + AttributeEncode(s2) + "' src='" +
           AttributeEncode(s3) + "' align='absmiddle' border='0'/></a>";
  });
}

namespace {

class AlipayPage : public PayLinkPage {
 public:
  using PayLinkPage::PayLinkPage;
  void AspClassInit() override {}
};

}  // namespace

TARVENIX_PAGE("Alipay", AlipayPage);

}  // namespace tarvenix
