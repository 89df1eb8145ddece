// The page `ads/createjs`: writes one advertisement's script, as it stands
// now, into ads/JS/<ADID>.js for pages that embed it without asking the
// script page. Counts one view of a found advertisement, once a window for
// each address.
#include <filesystem>
#include <string>

#include "ads/ad_file_name.h"
#include "ads/ad_record.h"
#include "ads/ad_script.h"
#include "ads/ads_fragments.h"
#include "includes/client_address.h"
#include "includes/request_origin.h"
#include "platform/fs/file_system.h"
#include "platform/text/encode.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kNotFoundLine = "document.write('<! -- 没有找到您要浏览的广告 -->');";
constexpr std::string_view kWrongKind = "<script>alert(' 生成JS代码失败! \\n\\n 广告类型不正确!');history.back();</script>";
constexpr std::string_view kDone = "<script>alert(' 生成JS代码成功 !');history.back();</script>";
constexpr std::string_view kNotAFileName = "广告ID不能作为文件名";

std::string FailedAlert(std::string_view description) {
  return "<script>alert(' 生成JS代码失败! \\n\\n " + ScriptStringEncode(description) + "');history.back();</script>";
}

class Class99 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::ads::cookies(*this);
    fragment::ads::conn(*this);
    Response.Write("\r\n");
    Response.Expires(0);
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write(FailedAlert(kForeignAdminRequestRefused));
      Response.End();
    }
    ADID = Request.QueryString("ID");
    HostURL = ModuleAddress(*this);
    const AdRecord ad = CountAdView(conn, ADID, ClientAddressKey(Request));
    if (!ad.found) Response.Write(kNotFoundLine);
    conn.Close();
    conn = Connection();
    JsCode = AdScript(ad, EffectiveKind(ad, Now()), ADID, HostURL, AdScriptForm::kFile);
    if (JsCode.empty()) {
      Response.Write(kWrongKind);
      Response.End();
    }

    // The file keeps the id as the advertisement stores it.
    const std::string name = ad.found ? ad.ADID.Text() : ADID;
    std::string failure;
    if (!IsPlainAdFileName(name)) {
      failure = kNotAFileName;
    } else {
      try {
        const FileSystem files({Server.SiteRoot()});
        const std::filesystem::path folder = Server.MapPath("JS");
        JsFileName = Server.MapPath("JS/" + name + ".js");
        if (std::filesystem::path(JsFileName).parent_path() != folder) throw ScriptError(std::string(kNotAFileName));
        files.WriteTextFile(JsFileName, "<!--\r\n" + JsCode + "\r\n//-->");
      } catch (const std::exception& e) {
        failure = e.what();
      }
    }
    Response.Write(failure.empty() ? std::string(kDone) : FailedAlert(failure));
    Response.End();
  }

  std::string ADID, HostURL, JsCode, JsFileName;
};

}  // namespace

TARVENIX_PAGE("ads/createjs", Class99);

}  // namespace tarvenix
