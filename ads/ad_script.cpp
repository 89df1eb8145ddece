#include "ads/ad_script.h"

#include <vector>

#include "platform/settings/installation.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/page.h"

namespace tarvenix {
namespace {

// What follows a line of a kind's script.
enum class Break { kBoth, kFile, kNone };

struct Line {
  std::string text;
  Break after;
};

std::string Join(const std::vector<Line>& lines, AdScriptForm form) {
  std::string out;
  for (const Line& line : lines) {
    out += line.text;
    if (line.after == Break::kBoth || (line.after == Break::kFile && form == AdScriptForm::kFile)) out += "\r\n";
  }
  return out;
}

// A stored value inside markup inside a script string.
std::string InMarkup(std::string_view value) { return ScriptStringEncode(HtmlEncode(value)); }
// A stored value that is itself the string (an address to open, kind 7's markup).
std::string InString(std::string_view value) { return ScriptStringEncode(value); }

// Host names hold letters, digits and . - _ : [ ]; anything else a Host
// header brings is dropped, so that it cannot reach the unquoted script
// addresses.
std::string PlainHost(std::string_view host) {
  std::string out;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
    if (ok) out += c;
  }
  return out;
}

bool IsFlash(const Variant& src) { return LCase(src.Text()).find(".swf") != std::string::npos; }

// A counter test of the stop rule: met when the limit is set (not 0) and
// the count is over it; an empty value meets nothing.
bool OverLimit(const Variant& count, const Variant& limit) {
  if (count.IsBlank() || limit.IsBlank()) return false;
  const double l = limit.Real();
  return l != 0 && count.Real() > l;
}

// Whether a picture stands in the page's own slot (kind 1, written in place)
// or in a box the kind draws itself.
enum class Placement { kSlot, kOwnBox };

// A picture keeps its stored size. In the page's slot it is scaled down (in
// proportion) to a slot that is narrower, so that it never widens the page
// around the slot; in a kind's own box (fading, floating, couplets) there is
// no slot width to scale to, and the box's geometry is the kind's own.
std::string ScrCode(const AdRecord& ad, std::string_view adid, std::string_view host_url, Placement placement) {
  const std::string width = InMarkup(ad.ADWidth.Text());
  const std::string height = InMarkup(ad.ADHeight.Text());
  if (IsFlash(ad.ADSrc)) {
    return "<EMBED src=\"" + InMarkup(ad.ADSrc.Text()) + "\" quality=high WIDTH=\"" + width + "\" HEIGHT=\"" + height +
           "\" TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"" +
           InMarkup(Installation().Get("FlashPlayerPage")) + "\"></EMBED>";
  }
  return "<a href=\"" + InMarkup(host_url) + "/openad.asp?adid=" + InMarkup(UrlEncode(adid)) +
         "\" target=_blank><img src=\"" + InMarkup(ad.ADSrc.Text()) + "\" border=0 width=\"" + width +
         "\" height=\"" + height + "\"" +
         (placement == Placement::kSlot ? " style=\"max-width:100%;height:auto\"" : "") + " alt=\"" +
         InMarkup(ad.ADAlt.Text()) + "\" align=top></a>";
}

std::string FloatUpAndDown(std::string_view id, std::string_view script, const std::string& code,
                           const std::string& width, const std::string& height, const std::string& host,
                           AdScriptForm form) {
  const std::string element(id);
  // Only the old browser that needs a <layer> has document.layers; every
  // browser of today calls itself "Netscape" and takes the positioned <div>.
  return Join({{"if (document.layers)", Break::kFile},
               {"{document.write('<layer id=" + element + " top=150 width=" + width + " height=" + height + ">" +
                    code + "</layer>');}",
                Break::kFile},
               {"else{document.write('<div id=" + element + " style=\"position: absolute;width:" + width +
                    ";top:150;visibility: visible;z-index: 1\">" + code + "</div>');}",
                Break::kFile},
               {"document.write('<script language=javascript src=" + host + "/images/" + std::string(script) +
                    "></script>');",
                Break::kNone}},
              form);
}

std::string CoupletBox(std::string_view id, const std::string& code) {
  return "<div id=" + std::string(id) +
         " style=\"position: absolute;visibility:visible;z-index:1\"><table width=100  border=0 cellspacing=0 "
         "cellpadding=0><tr><td height=10 align=right bgcolor=666666><a href=javascript:closeAd()><img "
         "src=images/close.gif width=12 height=10 border=0></a></td></tr><tr><td>" +
         code + "</td></tr></table></div>'";
}

// The window a popup ad opens in, named after the ad: two popup ads on one
// page (kind 6 in today's browsers and kind 9) would otherwise share one
// window, and the later would replace the earlier. Letters and digits of
// the id stand as they are, any other byte as "_" and its two hex digits,
// so the name is one word and no two ids share it.
std::string WindowName(const AdRecord& ad) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name = "DGBANNER7_";
  for (const char c : LCase(ad.ADID.Text())) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain) {
      name += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      name += '_';
      name += kHex[byte >> 4];
      name += kHex[byte & 0xF];
    }
  }
  return name;
}

// Kind 9's popup: the ad's page in a window of its size.
std::string SizedWindow(const AdRecord& ad, const std::string& width, const std::string& height) {
  return "window.open('" + InString(ad.ADSrc.Text()) + "','" + WindowName(ad) + "','width=" + width +
         ",height=" + height + ",scrollbars=yes,resizable=yes')";
}

}  // namespace

std::string ModuleAddress(const Page& page) {
  std::string folder = page.Request.ServerVariables("URL");
  const size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
  std::string site = Installation().Get("SitePublicAddress");
  if (!site.empty()) {
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site + folder;
  }
  return "http://" + PlainHost(page.Request.ServerVariables("SERVER_NAME")) + ":" +
         page.Request.ServerVariables("SERVER_PORT") + folder;
}

int64_t EffectiveKind(const AdRecord& ad, const DateTime& now) {
  if (!ad.found) return 0;
  if (OverLimit(ad.ADViews, ad.ADStopViews)) return 0;
  if (OverLimit(ad.ADHits, ad.ADStopHits)) return 0;
  if (!ad.ADStopDate.IsBlank() && now > ad.ADStopDate.Date()) return 0;
  if (ad.ADType.IsBlank()) return -1;
  return ad.ADType.Integer();
}

std::string AdScript(const AdRecord& ad, int64_t kind, std::string_view adid, std::string_view host_url,
                     AdScriptForm form) {
  const std::string code = ScrCode(ad, adid, host_url, kind == 1 ? Placement::kSlot : Placement::kOwnBox);
  const std::string width = InMarkup(ad.ADWidth.Text());
  const std::string height = InMarkup(ad.ADHeight.Text());
  const std::string host = InMarkup(host_url);
  switch (kind) {
    case 0:
      if (form == AdScriptForm::kServed) return {};
      return "document.write('<!-- 过期广告 ID" + InMarkup(adid) + " -->')";
    case 1:
      return "document.write('" + code + "')" + (form == AdScriptForm::kFile ? ";" : "");
    case 2:
      return Join(
          {{"ns4=(document.layers)?true:false;", Break::kFile},
           {"ie4=(document.all)?true:false;", Break::kFile},
           {"if(ns4){document.write('<layer id=DGbanner2 width=" + width + " height=" + height +
                " onmouseover=stopme(\"DGbanner2\") onmouseout=movechip(\"DGbanner2\")>" + code + "</layer>');}",
            Break::kFile},
           {"else{document.write('<div id=DGbanner2 style=\"position:absolute; width:" + width +
                "px; height:" + height +
                "px; z-index:9; filter: Alpha(Opacity=90)\" onmouseover=stopme(\"DGbanner2\") "
                "onmouseout=movechip(\"DGbanner2\")>" +
                code + "</div>');}",
            Break::kFile},
           {"document.write('<script language=javascript src=" + host +
                "/images/ad_float_fullscreen.js></script>');",
            Break::kNone}},
          form);
    case 3:
      return FloatUpAndDown("DGbanner3", "ad_float_upanddown.js", code, width, height, host, form);
    case 4:
      return FloatUpAndDown("DGbanner10", "ad_float_upanddown_L.js", code, width, height, host, form);
    case 5:
      return Join(
          {{"ns4=(document.layers)?true:false;", Break::kFile},
           {"if(ns4){document.write('<layer id=DGbanner4Cont onLoad=\"moveToAbsolute(layer1.pageX-160,layer1.pageY);"
            "clip.height=" +
                height + ";clip.width=" + width +
                "; visibility=show;\"><layer id=DGbanner4News position:absolute; top:0; left:0>" + code +
                "</layer></layer>');}",
            Break::kFile},
           {"else{document.write('<div id=DGbanner4 style=\"position:absolute;top:0; left:0;\"><div "
            "id=DGbanner4Cont style=\"position:absolute; width:" +
                width + "; height:" + height + ";clip:rect(0," + width + "," + height +
                ",0)\"><div id=DGbanner4News style=\"position:absolute;top:0; left:0; right:820\">" + code +
                "</div></div></div>');} ",
            Break::kFile},
           {"document.write('<script language=javascript src=" + host + "/images/ad_fullscreen.js></script>');",
            Break::kNone}},
          form);
    case 6:
      // Browsers of today have no modal dialog: there the page opens in a
      // window of the ad's size, as kind 9 opens it.
      return "if(window.showModalDialog){window.showModalDialog('" + InString(ad.ADSrc.Text()) +
             "','','dialogWidth:" + width + "px;dialogHeight:" + height +
             "px;scroll:no;status:no;help:no');}else{" + SizedWindow(ad, width, height) + ";}";
    case 7:
      return Join(
          {{"document.write('<script language=javascript src=" + host + "/images/ad_dialog.js></script>'); ",
            Break::kBoth},
           {"document.write('<div style=\"position:absolute;left:300px;top:150px;width:" + width + "; height:" +
                height +
                ";z-index:1;solid;filter:alpha(opacity=90)\" id=DGbanner5 onmousedown=\"down1(this)\" "
                "onmousemove=\"move()\" onmouseup=\"down=false\"><table cellpadding=0 border=0 cellspacing=1 "
                "width=" +
                width + " height=" + height +
                " bgcolor=#000000><tr><td height=18 bgcolor=#5A8ACE align=right style=\"cursor:move;\"><a href=# "
                "style=\"font-size: 9pt; color: #222222; text-decoration: none\" onClick=clase(\"DGbanner5\") "
                ">关闭>>><img border=\"0\" src=\"" +
                host + "/images/close_o.gif\"></a>&nbsp;</td></tr><tr><td bgcolor=f4f4f4 >&nbsp;" +
                InString(ad.ADSrc.Text()) + "</td></tr></table></div>');",
            Break::kNone}},
          form);
    case 8:
      return "window.open('" + InString(ad.ADSrc.Text()) + "','_blank');";
    case 9:
      return SizedWindow(ad, width, height);
    case 10:
      return Join({{"function closeAd(){", Break::kFile},
                   {"huashuolayer2.style.visibility='hidden';", Break::kFile},
                   {"huashuolayer3.style.visibility='hidden';}", Break::kFile},
                   {"function winload()", Break::kFile},
                   {"{", Break::kFile},
                   {"huashuolayer2.style.top=20;", Break::kFile},
                   {"huashuolayer2.style.left=5;", Break::kFile},
                   {"huashuolayer3.style.top=20;", Break::kFile},
                   {"huashuolayer3.style.right=5;", Break::kFile},
                   {"}", Break::kFile},
                   {"if(document.body.offsetWidth>800){", Break::kFile},
                   {"{", Break::kFile},
                   {"document.write('" + CoupletBox("huashuolayer2", code), Break::kFile},
                   {"+'" + CoupletBox("huashuolayer3", code) + ");", Break::kFile},
                   {"}", Break::kFile},
                   {"winload()", Break::kFile},
                   {"}", Break::kNone}},
                  form);
    default:
      return {};
  }
}

}  // namespace tarvenix
