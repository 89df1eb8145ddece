#include "pages/browse/ip_place.h"

#include <array>

#include "platform/db/recordset.h"
#include "platform/text/script.h"
#include "runtime/page.h"

namespace tarvenix::browse {

std::optional<int64_t> AddressNumber(std::string_view ip) {
  if (ip.empty()) return 0;
  // Three parts up to a dot each, and the whole rest as the fourth.
  std::array<std::string_view, 4> parts;
  std::string_view rest = ip;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    parts[i] = rest.substr(0, dot);
    rest.remove_prefix(dot + 1);
  }
  parts[3] = rest;
  for (std::string_view part : parts)
    if (!IsNumeric(part)) return std::nullopt;
  const auto part = [&](std::size_t i) { return CInt(Variant(parts[i])); };
  return part(0) * 16777216 + part(1) * 65536 + part(2) * 256 + part(3) - 1;
}

std::optional<std::string> GetIPAddressData(Page& page, std::string_view IP) {
  return page.Procedure("GetIPAddressData", [&]() -> std::optional<std::string> {
    const std::optional<int64_t> number = AddressNumber(IP);
    if (!number) return std::nullopt;
    Recordset range;
    range.Open("SELECT country, city FROM ip WHERE ip1 <= ? AND ip2 >= ? LIMIT 1", page.conn, adOpenForwardOnly,
               adLockReadOnly, {*number, *number});
    std::optional<std::string> place;
    if (!range.Eof()) {
      const Variant& country = range("country");
      const Variant& city = range("city");
      // Joining a missing text adds nothing; two missing texts give none.
      if (!country.IsNull() || !city.IsNull()) place = country.Text() + city.Text();
    } else {
      place = "";
    }
    range.Close();
    if (place && place->empty()) place = std::string(kUnknownPlace);
    return place;
  });
}

}  // namespace tarvenix::browse
