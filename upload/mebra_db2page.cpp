#include "upload/mebra_db2page.h"

#include "platform/db/recordset.h"
#include "runtime/page.h"
#include "upload/upload_failures.h"

namespace tarvenix {

void mebra_DB2Page::Show(Connection& ActiveDBCon, std::string_view sqlStatement) {
  UploadOperation("Show", [&] {
    Recordset rs;
    rs.Open(sqlStatement, ActiveDBCon, adOpenKeyset, adLockReadOnly);
    // Read before the answer is touched: no row fails here.
    const std::string content = rs(0).Text();
    host_.Response.Clear();
    host_.Response.ContentType("image/*");
    host_.Response.BinaryWrite(content);
    rs.Close();
  });
}

}  // namespace tarvenix
