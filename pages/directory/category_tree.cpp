#include "pages/directory/category_tree.h"

#include <cstdint>
#include <map>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/encode.h"
#include "platform/text/number.h"

namespace tarvenix::directory {
namespace {

struct Category {
  int64_t classid = 0;
  std::string name;  // escaped
  bool approved = false;
};

using Children = std::map<int64_t, std::vector<Category>>;

void WriteBelow(const Children& children, int64_t parent, int level, const std::string& prefix,
                std::string& out) {
  const auto found = children.find(parent);
  if (found == children.end()) return;
  for (const Category& category : found->second) {
    out += "<option value='";
    AppendDecimal(out, category.classid);
    out += "'>";
    out += prefix;
    out += category.name;
    if (!category.approved) out += "(未审核)";
    out += "</option>\r\n";
    // A row naming itself as its parent sits outside the tree (no top
    // category leads to it), and the depth bound ends every other chain.
    if (level < kTreeDepth) WriteBelow(children, category.classid, level + 1, prefix + category.name + "＞", out);
  }
}

}  // namespace

std::string CategoryOptions(Connection& conn) {
  Children children;
  Recordset rs;
  rs.Open("select classid, classname, topclass, verity from feilei order by classid", conn);
  for (; !rs.Eof(); rs.MoveNext()) {
    children[rs("topclass").Integer()].push_back(
        {rs("classid").Integer(), AttributeEncode(rs("classname").Text()), rs("verity").Integer() == 1});
  }
  rs.Close();
  std::string out;
  WriteBelow(children, 0, 1, "", out);
  return out;
}

}  // namespace tarvenix::directory
