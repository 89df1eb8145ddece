// The base of a page that receives a multipart upload: a page with the
// variable Data_Mebra, where its upload object keeps the request body.
//
//   class Class174 : public UploadPage {
//     void AspClassInit() override {
//       Mebra_Upload upload(*this);
//       std::shared_ptr<FileInfo> file = upload.File("file1");
//       ...
//   };
#pragma once

#include "runtime/page.h"
#include "upload/body_stream.h"

namespace tarvenix {

class UploadPage : public Page {
 public:
  using Page::Page;

  // Empty until an upload object reads the body; emptied again when that
  // object goes. Declared in the base, so it outlives the page's own members
  // (an upload object among them) and their teardown can still close it.
  BodyStream Data_Mebra;
};

}  // namespace tarvenix
