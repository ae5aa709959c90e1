#include "main/tools/clipboard/carrier_pdf.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "common/temp_files.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"

namespace Tools {

namespace {

// A file the program wrote itself: no password.
class CarrierDocument : public Core::Document {
 public:
  CarrierDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  bool RequestPassword() override { return true; }
};

bool WriteCarrierBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::optional<std::string> ReadCarrierBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RemoveCarrierFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// A one-page file of the page size, nothing on it.
std::string BlankPdf() {
  std::string pdf = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  const char* objects[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"};
  for (std::size_t i = 0; i < std::size(objects); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 4\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char line[21];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace

CarrierPdf::CarrierPdf() : path_(Common::MakeTempFilePath(L".pdf")) {}

CarrierPdf::~CarrierPdf() {
  // The document reads from the file: it goes first.
  document_.reset();
  RemoveCarrierFile(path_);
}

std::unique_ptr<CarrierPdf> CarrierPdf::MakeBlank() { return Read(BlankPdf()); }

std::unique_ptr<CarrierPdf> CarrierPdf::Read(const std::string& bytes) {
  try {
    std::unique_ptr<CarrierPdf> carrier(new CarrierPdf());
    if (!carrier->Load(bytes)) return nullptr;
    return carrier;
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool CarrierPdf::Load(const std::string& bytes) {
  if (!WriteCarrierBytes(path_, bytes)) return false;
  document_ = std::make_unique<CarrierDocument>();
  if (!document_->Load(path_) || document_->GetPageCount() < 1) return false;
  page_ = dynamic_cast<Core::Page*>(document_->GetPage(0));
  if (!page_) return false;
  page_->LoadAnnotations();
  return true;
}

std::optional<std::string> CarrierPdf::Write() {
  try {
    const std::filesystem::path written = Common::MakeTempFilePath(L".pdf");
    Core::SaveContext context;
    const bool saved = document_->SaveTo(written, false, context) == Core::Document::kSaved;
    std::optional<std::string> file = saved ? ReadCarrierBytes(written) : std::nullopt;
    RemoveCarrierFile(written);
    return file;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Tools
