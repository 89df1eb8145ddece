#include "upload/mebra_upload.h"

#include "platform/db/recordset.h"
#include "platform/text/script.h"
#include "upload/multipart_parser.h"
#include "upload/upload_failures.h"
#include "upload/upload_page.h"

namespace tarvenix {
namespace {

template <class Item>
const Item* Find(const UploadDictionary<Item>& dictionary, std::string_view key) {
  for (const auto& [name, item] : dictionary)
    if (name == key) return &item;
  return nullptr;
}

}  // namespace

Mebra_Upload::Mebra_Upload(UploadPage& host) : host_(host) {
  UploadOperation("Class_Initialize", [&] {
    const std::size_t total = host_.Request.TotalBytes();
    if (total < 1) return;
    has_body_ = true;
    host_.Data_Mebra.Open(host_.Request.BinaryRead(total));

    MultipartBody body = ParseMultipartBody(host_.Data_Mebra.Bytes());
    for (auto& [name, value] : body.fields) objForm.emplace_back(std::move(name), std::move(value));
    for (MultipartFile& part : body.files) {
      auto file = std::make_shared<FileInfo>(host_);
      file->FormName = std::move(part.form_name);
      file->FileName = std::move(part.file_name);
      file->FileType = std::move(part.file_type);
      file->FileStart = static_cast<int64_t>(part.start);
      file->FileSize = static_cast<int64_t>(part.size);
      objFile.emplace_back(file->FormName, std::move(file));
    }
    if (!body.failure.empty()) throw ScriptError(body.failure);
  });
}

Mebra_Upload::~Mebra_Upload() {
  if (!has_body_) return;
  objForm.clear();
  objFile.clear();
  host_.Data_Mebra.Close();
}

std::string Mebra_Upload::Form(std::string_view strForm) const {
  const std::string* value = Find(objForm, LCase(strForm));
  return value ? *value : std::string();
}

std::shared_ptr<FileInfo> Mebra_Upload::File(std::string_view strFile) const {
  const std::shared_ptr<FileInfo>* file = Find(objFile, LCase(strFile));
  return file ? *file : std::make_shared<FileInfo>(host_);
}

bool Mebra_Upload::Up2DB(Connection& ActiveAdoCon, std::string_view sqlStatement, std::string_view formFieldnames,
                         std::string_view dbFieldnames, std::string_view Filenames, std::string_view BlobFields,
                         int64_t oType) {
  return UploadOperation("Up2DB", [&] {
    std::vector<std::string> form_names, db_names;
    if (!Trim(formFieldnames).empty()) {
      form_names = Split(formFieldnames, "|");
      db_names = Split(dbFieldnames, "|");
      if (db_names.size() < form_names.size()) throw ScriptError("fewer column names than form field names");
    }
    const std::vector<std::string> file_names = Split(Filenames, "|");
    const std::vector<std::string> blob_names = Split(BlobFields, "|");
    if (blob_names.size() < file_names.size()) throw ScriptError("fewer byte columns than file field names");

    Recordset rs;
    rs.Open(sqlStatement, ActiveAdoCon, adOpenStatic, adLockPessimistic);
    if (oType == 0) rs.AddNew();
    for (std::size_t i = 0; i < form_names.size(); ++i) {
      // Looked up as given: the stored names are lower case.
      const std::string* value = Find(objForm, form_names[i]);
      rs.Set(db_names[i], Variant(value ? *value : std::string()));
    }
    for (std::size_t i = 0; i < file_names.size(); ++i) {
      const std::shared_ptr<FileInfo> file = File(file_names[i]);
      // A name without a file part stores no bytes.
      rs.Set(blob_names[i], Variant(file->FileStart == 0 ? std::string_view() : file->Bytes()));
    }
    rs.Update();
    rs.Close();
  });
}

}  // namespace tarvenix
