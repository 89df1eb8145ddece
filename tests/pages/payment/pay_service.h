// The outside payment service as the tests play it: the pay button's link
// followed as a browser follows it from a GB2312 page, and the signature
// computed over what arrives, with the key the site is configured with.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "payment/md5_gb2312.h"
#include "platform/text/encode.h"
#include "platform/text/gbk.h"

namespace tarvenix::testing {

inline constexpr std::string_view kPayToPrefix = "https://pay.example.com/payto:";
inline constexpr std::string_view kPartnerId = "2088001234567890";
inline constexpr std::string_view kSeller = "shop&co@example.com";
inline constexpr std::string_view kPayKey = "k3y'<\"&#+% 9";

// The keys of the link in their order, the seller signed between buyer_msg
// and buyer.
inline const std::vector<std::string> kLinkKeys = {
    "cmd",     "subject",  "body",    "order_no",   "price",         "url",           "type",
    "number",  "ordinary_fee", "express_fee", "readonly", "buyer_msg", "buyer", "buyer_name",
    "buyer_address", "buyer_zipcode", "buyer_tel", "buyer_mobile", "partner", "ac"};

struct ArrivedOrder {
  bool found = false;
  std::string before_query;  // prefix and seller as sent, decoded
  std::vector<std::pair<std::string, std::string>> values;  // in link order

  std::string Value(std::string_view key) const {
    for (const auto& [k, v] : values)
      if (k == key) return v;
    return "<absent>";
  }
};

inline std::string DecodeReferences(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '&') {
      const std::size_t semi = s.find(';', i);
      const std::string_view name = s.substr(i + 1, semi - i - 1);
      if (name == "amp") out += '&';
      else if (name == "lt") out += '<';
      else if (name == "gt") out += '>';
      else if (name == "quot") out += '"';
      else if (!name.empty() && name[0] == '#') out += static_cast<char>(std::stoi(std::string(name.substr(1))));
      else ADD_FAILURE() << "unknown reference " << name;
      i = semi + 1;
    } else {
      out += s[i++];
    }
  }
  return out;
}

// The pay button's link as the browser sends it to the service.
inline ArrivedOrder FollowPayButton(const std::string& body) {
  ArrivedOrder arrived;
  const std::size_t button = body.find("' target='_blank'><img alt='点击进入支付宝在线支付' src='img/pay.gif'");
  if (button == std::string::npos) return arrived;
  const std::size_t start = body.rfind("<a href='", button);
  if (start == std::string::npos) return arrived;
  arrived.found = true;
  std::string link;
  for (char c : DecodeReferences(std::string_view(body).substr(start + 9, button - start - 9)))
    if (c != '\t' && c != '\r' && c != '\n') link += c;
  link = link.substr(0, link.find('#'));
  const std::size_t query = link.find('?');
  arrived.before_query = UrlDecodeGbk(link.substr(0, query));
  std::string_view rest = query == std::string::npos ? "" : std::string_view(link).substr(query + 1);
  while (!rest.empty()) {
    const std::string_view pair = rest.substr(0, rest.find('&'));
    const std::size_t eq = pair.find('=');
    arrived.values.emplace_back(UrlDecodeGbk(pair.substr(0, eq)),
                                eq == std::string::npos ? "" : UrlDecodeGbk(pair.substr(eq + 1)));
    if (pair.size() == rest.size()) break;
    rest.remove_prefix(pair.size() + 1);
  }
  return arrived;
}

// The signature the service expects for what arrived.
inline std::string ExpectedSignature(const ArrivedOrder& arrived, std::string_view seller, std::string_view key) {
  std::string text;
  for (const auto& [k, v] : arrived.values) {
    if (k == "ac") continue;
    text += k + v;
    if (k == "buyer_msg") text += "seller" + std::string(seller);
  }
  text += key;
  return Md5HexOfBytes(Utf8ToGbk(text));
}

inline std::vector<std::string> KeysOf(const ArrivedOrder& arrived) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : arrived.values) keys.push_back(k);
  return keys;
}

}  // namespace tarvenix::testing
