// What the home page embeds from outside the system: the discussion forum's
// script and the banners of two advertising networks. Their addresses and
// the site's accounts are installation settings; while an address is empty
// nothing that would load from it is written, and a link to it leads to "#".
#include <string>

#include "frame/outside_links.h"
#include "pages/home/blocks.h"
#include "platform/settings/installation.h"
#include "platform/text/encode.h"

namespace tarvenix::home {
namespace {

// The banner rows' fixed size and place at the second network.
constexpr int kBannerWidth = 758;
constexpr int kBannerHeight = 100;
constexpr int kBannerPlacement = -1;
constexpr int kBannerGroup = 7;

std::string Variable(std::string_view name, std::string_view value) {
  return "var " + std::string(name) + " = " + std::string(value) + ";\r\n";
}

std::string Quoted(std::string_view setting) {
  return "\"" + ScriptStringEncode(Installation().Get(setting)) + "\"";
}

}  // namespace

std::string ForumScript() { return frame::OutsideScriptTag("ForumScript"); }

std::string AdNetworkBanner() {
  const std::string source = frame::OutsideScriptTag("AdNetworkBannerScript");
  if (source.empty()) return {};
  return "<script type=\"text/javascript\">\r\n" + Variable("zi_rev_EzuvUr", Quoted("AdNetworkAccount")) +
         "</script>" + source;
}

std::string BannerNetworkBanner(int ggid, int ggxm) {
  const std::string source = frame::OutsideScriptTag("BannerNetworkScript");
  if (source.empty()) return {};
  return "<script type=\"text/javascript\">\r\n" + Variable("userid", Quoted("BannerNetworkAccount")) +
         Variable("ggid", std::to_string(ggid)) + Variable("ggxm", std::to_string(ggxm)) +
         Variable("ggtkd", std::to_string(kBannerWidth)) + Variable("ggtgd", std::to_string(kBannerHeight)) +
         Variable("tc", std::to_string(kBannerPlacement)) + Variable("zhggid", std::to_string(kBannerGroup)) +
         "</script>" + source;
}

std::string AdNetworkReferralLink() {
  const std::string& page = Installation().Get("AdNetworkReferralPage");
  const std::string href =
      page.empty() ? std::string("#")
                   : HtmlEncode(page + "?Referer=" + UrlEncode(Installation().Get("AdNetworkAccount")));
  return "<a href=\"" + href +
         "\" target=\"_blank\"><img src=\"ad/ggwtg4.gif\" width=\"88\" height=\"31\" border=\"0\"></a>";
}

}  // namespace tarvenix::home
