/*
 * Builds the browser script that fills a form's sub-category list from the table class2.
 * TextMadeFromFile decides whether MakeScript runs, so a caller cannot count on page.Rs and
 * page.sql being either kept or replaced.
 */
#include "frame/subcategory_script.h"

#include "platform/text/encode.h"
#include "platform/text/number.h"
#include "platform/text/script.h"
#include "runtime/made_from_file.h"
#include "runtime/page.h"

namespace tarvenix::frame {
namespace {

// Numbers are quoted too: a row named Cars with class1 3 and id 12 gives "Cars","3","12". The
// browser's loose == still matches the category.
void AppendQuoted(std::string& out, const Variant& value) {
  out.push_back('"');
  out.append(ScriptStringEncode(Trim(value.Text())));
  out.push_back('"');
}

std::string MakeScript(Page& page) {
  page.Rs = Recordset();
  page.sql = "select id, class1, class2 from class2 order by paixu desc";
  page.Rs.Open(page.sql, page.conn, adOpenStatic, adLockReadOnly);
  std::string script = "<script language=\"JavaScript\">\r\nvar onecount;\r\nonecount=0;\r\nsubcat = new Array();\r\n";
  int64_t count = 0;
  // The count is both the array index and, after the loop, the final onecount. With no rows it
  // stays 0, and changelocation() then just empties the list.
  for (; !page.Rs.Eof(); page.Rs.MoveNext(), ++count) {
    script.append("subcat[");
    AppendDecimal(script, count);
    script.append("] = new Array(");
    AppendQuoted(script, page.Rs("class2"));
    script.push_back(',');
    AppendQuoted(script, page.Rs("class1"));
    script.push_back(',');
    AppendQuoted(script, page.Rs("id"));
    script.append(");\r\n");
  }
  page.Rs.Close();
  script += "onecount=" + std::to_string(count) + ";\r\n"
            "function changelocation(locationid)\r\n"
            "{\r\n"
            "  document.myform.class2.length = 0;\r\n"
            "  var i;\r\n"
            "  for (i=0; i < onecount; i++)\r\n"
            "  {\r\n"
            "    if (subcat[i][1] == locationid)\r\n"
            "    {\r\n"
            "      document.myform.class2.options[document.myform.class2.length] = "
            "new Option(subcat[i][0], subcat[i][2]);\r\n"
            "    }\r\n"
            "  }\r\n"
            "}\r\n"
            "</script>\r\n";
  return script;
}

}  // namespace

// The lambda holds page by reference, so it is valid only during this call.
std::string SearchSubcategoryScript(Page& page) {
  return TextMadeFromFile(page, "frame/subcategories", [&] { return MakeScript(page); });
}

}  // namespace tarvenix::frame
