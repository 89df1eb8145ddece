// The everyday-tools boxes of the member menu and the two side columns: a
// list of outside services (calendar, city map, train times, ...), each
// opening in a new window. Labels and addresses are the installation's
// `EverydayTools` rows, "label|address" separated by commas.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarvenix::frame {

struct ToolLink {
  std::string label;
  std::string address;  // "" when not set
};

// The configured rows, in order. A row without "|" is a label without an
// address.
std::vector<ToolLink> EverydayTools();

// <a href="address" target="_blank">label</a>, both escaped; "#" for an
// empty address.
std::string ToolAnchor(const ToolLink& tool);

// The position of the online-banking row, which the member menu sends to
// the site's own bank.htm.
inline constexpr std::size_t kOnlineBankingRow = 3;

}  // namespace tarvenix::frame
