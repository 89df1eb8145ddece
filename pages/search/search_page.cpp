/*
 * Writes a whole search page in document order, with SearchPageKind settling the details in which
 * the pages differ. AspClassInit is the single path: it sets up the connection, keeps the request
 * values in members, then has each writer send its piece of HTML. Markup opened by one writer is
 * closed by a later one, so the calls cannot change places. The pieces after the result list run
 * through Step, which decides whether a failure ends the page or is passed over.
 */
#include "pages/search/search_page.h"

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "pages/search/region_search_form.h"

namespace tarvenix::search {
namespace {

// Fixed text for every kind of search: the visitor's keyword never becomes part of the title.
constexpr std::string_view kTitle =
    "澄岭信息网-信息搜索/分类-澄岭二手信息,澄岭分类信息,榆坪二手信息,苇汀二手信息,枫垣二手信息,桐渚二手信息,征婚,"
    "交友,求租,出租,二手房";

// The image-swap functions of the page's head; nothing on the page calls
// them, but pages built from it may.
constexpr std::string_view kImageSwapScript =
    "<script language=\"JavaScript\" type=\"text/JavaScript\">\r\n"
    "<!--\r\n"
    "function MM_swapImgRestore() { //v3.0\r\n"
    "  var i,x,a=document.MM_sr; for(i=0;a&&i<a.length&&(x=a[i])&&x.oSrc;i++) x.src=x.oSrc;\r\n"
    "}\r\n"
    "\r\n"
    "function MM_preloadImages() { //v3.0\r\n"
    "  var d=document; if(d.images){ if(!d.MM_p) d.MM_p=new Array();\r\n"
    "    var i,j=d.MM_p.length,a=MM_preloadImages.arguments; for(i=0; i<a.length; i++)\r\n"
    "    if (a[i].indexOf(\"#\")!=0){ d.MM_p[j]=new Image; d.MM_p[j++].src=a[i];}}\r\n"
    "}\r\n"
    "\r\n"
    "function MM_findObj(n, d) { //v4.01\r\n"
    "  var p,i,x;  if(!d) d=document; if((p=n.indexOf(\"?\"))>0&&parent.frames.length) {\r\n"
    "    d=parent.frames[n.substring(p+1)].document; n=n.substring(0,p);}\r\n"
    "  if(!(x=d[n])&&d.all) x=d.all[n]; for (i=0;!x&&i<d.forms.length;i++) x=d.forms[i][n];\r\n"
    "  for(i=0;!x&&d.layers&&i<d.layers.length;i++) x=MM_findObj(n,d.layers[i].document);\r\n"
    "  if(!x && d.getElementById) x=d.getElementById(n); return x;\r\n"
    "}\r\n"
    "\r\n"
    "function MM_swapImage() { //v3.0\r\n"
    "  var i,j=0,x,a=MM_swapImage.arguments; document.MM_sr=new Array; for(i=0;i<(a.length-2);i+=3)\r\n"
    "   if ((x=MM_findObj(a[i]))!=null){document.MM_sr[j++]=x; if(!x.oSrc) x.oSrc=x.src; x.src=a[i+2];}\r\n"
    "}\r\n"
    "//-->\r\n"
    "</script>\r\n";

}  // namespace

// Only a reference to `kind` is kept, so it must outlive the page; the page files pass constants
// of namespace scope.
SearchPage::SearchPage(HostObjects& host, const SearchPageKind& kind) : Page(host), kind_(kind) {
  // The keyword reaches page 2 in the pager's link as it reached page 1 in
  // the form's post, which the guard never scans; every statement binds it.
  guard_free_text_key = "key";
}

void SearchPage::closedb() { fragment::closedb(*this); }

void SearchPage::AspClassInit() {
  fragment::conn(*this);
  // Has to come before WriteOwnHead, whose first output is the DOCTYPE line.
  if (kind_.blank_first_line) Response.Write("\r\n");
  ReadRequest();
  WriteOwnHead();
  fragment::TOP1(*this);
  WriteWrapperStart();
  fragment::ggg(*this);
  WriteRegionSearchForm(*this);
  WriteResultList();
  // From here each piece is a Step of its own, so that once failures are being skipped, a footer
  // that fails still leaves its closing tags and closedb to run.
  Step([&] { WriteWrapperClose(); });
  Step([&] { WriteFooterStart(); });
  Step([&] { fragment::end(*this); });
  Step([&] { WriteFooterClose(); });
  Step([&] { closedb(); });
}

// The flag is read at each call, so a change made while the list is written holds for all later
// steps. While it is false the statement runs bare: its exception leaves AspClassInit and the
// steps after it do not run.
void SearchPage::Step(const std::function<void()>& statement) {
  if (skipping_failures_) {
    ResumeOne(statement);
  } else {
    statement();
  }
}

void SearchPage::ReadRequest() {
  Class1 = Request("class1");
  Class2 = Request("class2");
  leixing = Request("leixing");
  Key = Request("key");
  // Without by_region both stay empty even if the request carries them. Only these two are
  // trimmed; blanks around the keyword stay part of it.
  if (kind_.by_region) {
    sheng = Trim(Request("sheng"));
    shi = Trim(Request("shi"));
  }
}

// Returns a reference to the page's own member, valid as long as the page. There is no default
// case, so compilers that check enum switches can point out a new key; without a case of its own
// it would yield `shi`.
const std::string& SearchPage::Value(SearchKey key) const {
  switch (key) {
    case SearchKey::kClass1:
      return Class1;
    case SearchKey::kClass2:
      return Class2;
    case SearchKey::kLeixing:
      return leixing;
    case SearchKey::kKey:
      return Key;
    case SearchKey::kSheng:
      return sheng;
    case SearchKey::kShi:
      break;
  }
  return shi;
}

// Collects the head in one string and sends it with a single Write, up to and including the body
// tag.
void SearchPage::WriteOwnHead() {
  const std::string_view open_title = kind_.lower_case_title_tags ? "<title>" : "<TITLE>";
  const std::string_view close_title = kind_.lower_case_title_tags ? "</title>" : "</TITLE>";
  std::string head = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";
  head += "<HTML><HEAD>" + std::string(open_title) + std::string(kTitle) + std::string(close_title) + "\r\n";
  head +=
      "<META http-equiv=Content-Type content=\"text/html; charset=gb2312\">\r\n"
      "<LINK href=\"image/style.css\" type=text/css rel=stylesheet>\r\n";
  head += kImageSwapScript;
  head +=
      "<META content=\"Microsoft FrontPage 5.0\" name=GENERATOR>\r\n"
      "<link href=\"1.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
      "<style type=\"text/css\">\r\n"
      "<!--\r\n"
      ".style1 {\r\n"
      "\tcolor: #555555;\r\n"
      "\tfont-weight: bold;\r\n"
      "}\r\n";
  // The style element and its "<!--" are still open here, so the rule must be added before the
  // "-->" below.
  if (kind_.body_margin_rule) {
    head +=
        "body {\r\n"
        "\tmargin-left: 0px;\r\n"
        "\tmargin-top: 0px;\r\n"
        "}\r\n";
  }
  // body_tag goes out as it stands, attributes included, so a kind must give a complete tag.
  head += "-->\r\n</style>\r\n</HEAD>\r\n" + std::string(kind_.body_tag) + "\r\n";
  Response.Write(head);
}

void SearchPage::WriteWrapperStart() {
  std::string cell = "<td width=\"214\"";
  // A height of "62" gives <td width="214" height="62" valign=...; an empty one leaves the
  // attribute out altogether.
  if (!kind_.left_cell_height.empty()) cell += " height=\"" + std::string(kind_.left_cell_height) + "\"";
  cell += " valign=\"top\" background=\"img/gggbg.jpg\">\r\n";
  Response.Write(
      "<table width=\"760\" height=\"250\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
      "<tr>\r\n" +
      cell);
}

void SearchPage::WriteWrapperClose() {
  Response.Write(
      "</td>\r\n"
      "<td width=\"4\" valign=\"top\" bgcolor=\"#E6E6E6\"></td>\r\n"
      "</tr>\r\n"
      "</table>\r\n"
      "\r\n");
}

// Leaves the cell and its paragraph open for the footer that fragment::end writes;
// WriteFooterClose ends them.
void SearchPage::WriteFooterStart() {
  Response.Write(
      "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
      "<tbody>\r\n"
      "<tr>\r\n"
      "<td width=\"769\"><p align=\"center\">\r\n");
}

void SearchPage::WriteFooterClose() {
  Response.Write(
      "</td>\r\n"
      "</tr>\r\n"
      "<tr>\r\n"
      "<td width=\"769\"></td>\r\n"
      "</tr>\r\n"
      "</tbody>\r\n"
      "</table>\r\n"
      "</BODY></HTML>\r\n");
}

}  // namespace tarvenix::search
