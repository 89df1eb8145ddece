// The frame of the maintenance pages (backup, restore, compaction, the SQL
// console, the server report): the administrator check, the database path
// `mdb` and connection `conn`, the error mode of the rest of the body, and
// the two message boxes through which they answer.
//
//   class Class10 : public MaintenancePage {
//     void AspClassInit() override {
//       BeginMaintenance();          // check, mdb, conn, " \r\n", errmsg = ""
//       if (...) { errmsg = "<li>..."; diserror(); }
//     }
//   };
#pragma once

#include <string>
#include <string_view>

#include "runtime/page.h"

namespace tarvenix {

// The box document both boxes write around `message` (written unescaped:
// the pages put their own markup in it).
std::string MaintenanceBox(std::string_view message);

// The head that the backup and restore forms begin with.
extern const std::string_view kMaintenanceFormHead;

class MaintenancePage : public Page {
 public:
  using Page::Page;

  // The message the next box shows: HTML.
  std::string errmsg;

  void diserror();
  void disok();
  void CloseConn();

 protected:
  // The administrator check (redirect and end without a valid login), then
  // `mdb`, the connection (a failure to open is let pass), the leading blank
  // line, and `errmsg` emptied (not by the include page `admin/config`,
  // which ends before that).
  void BeginMaintenance(bool empty_errmsg = true);

  // One step in the error mode: a failure is dropped without a word and
  // the body goes on; the end of the page still ends it. False when it
  // failed.
  template <class F>
  bool Step(F&& step) {
    try {
      step();
      return true;
    } catch (const PageEndedSignal&) {
      throw;
    } catch (...) {
      return false;
    }
  }

  // Whether a request that would change something came from another site
  // (or names no origin at all); such a request changes nothing.
  bool FromAnotherSite() const;
  // Its answer: the refusal in the error box (no line in the error log).
  void RefuseForeignRequest();
};

}  // namespace tarvenix
