// The component probe of the server report: for a fixed list of 26
// well-known server components, whether this program has what each one
// stands for, and its version. Nothing is created or loaded by name: the
// answers come from a fixed table of what the program is built with.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvenix {

class Page;

class Cls_AspCheck {
 public:
  explicit Cls_AspCheck(Page& page);

  // Nothing in the system sets or reads these.
  std::string FileName, WebName, WebUrl, SysName, SysNameE, SysVersion;
  // ProgID and description of each row.
  std::array<std::array<std::string, 2>, 26> theTestObj;

  bool IsObjInstalled(std::string_view strClassString) const;
  // The version of what stands for the component; "" for a missing one.
  std::string getver(std::string_view Classstr) const;
  // The rows startnum to endnum, in one write; a row outside the table is
  // a failure (logged), and nothing is written.
  void GetObjInfo(int startnum, int endnum);
  // HTML-encodes `text` in place; returns it with line feeds as "<br>".
  std::string formatvariables(std::string& text) const;

 private:
  Page& page_;
};

}  // namespace tarvenix
