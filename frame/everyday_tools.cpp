#include "frame/everyday_tools.h"

#include "platform/settings/installation.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"

namespace tarvenix::frame {

std::vector<ToolLink> EverydayTools() {
  std::vector<ToolLink> tools;
  for (const std::string& row : Installation().GetList("EverydayTools")) {
    const auto bar = row.find('|');
    if (bar == std::string::npos) {
      tools.push_back({row, ""});
    } else {
      tools.push_back({Trim(row.substr(0, bar)), Trim(row.substr(bar + 1))});
    }
  }
  return tools;
}

std::string ToolAnchor(const ToolLink& tool) {
  const std::string href = tool.address.empty() ? std::string("#") : HtmlEncode(tool.address);
  return "<a href=\"" + href + "\" target=\"_blank\">" + HtmlEncode(tool.label) + "</a>";
}

}  // namespace tarvenix::frame
