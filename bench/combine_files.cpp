// Combines PDF files, every page of each in the order given, into one new PDF through the combine
// job the combine dialog runs (the blank template, the pages inserted, the template's page dropped,
// the result saved); run under /usr/bin/time for time and peak resident size
// (bench/combine_vs_qpdf_pdfunite.sh). Prints pages=N (the pages combined) ms=T.
//
//   kelo_combine_files OUT.pdf IN.pdf...

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "main/convert/combine/combine_file_list.h"
#include "main/convert/combine/combine_job.h"
#include "main/convert/combine/combine_work_folder.h"
#include "main/convert/import/new_pdf_document.h"

namespace {

namespace fs = std::filesystem;
using namespace Converter::Combine;

std::shared_ptr<Core::Document> Load(const fs::path& path) {
  auto document = std::make_shared<Converter::Import::NewPdfDocument>();
  return document->LoadTemplate(path) ? document : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.pdf IN.pdf...\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const fs::path out = fs::absolute(argv[1]);
  CombineFileList list;
  std::vector<std::shared_ptr<Core::Document>> documents;
  for (int i = 2; i < argc; ++i) {
    std::shared_ptr<Core::Document> document = Load(argv[i]);
    if (!document) {
      std::fprintf(stderr, "%s: does not load\n", argv[i]);
      return 1;
    }
    list.Add(CombineFileList::DocumentRow(*document));
    documents.push_back(std::move(document));
  }
  CombineJobPorts ports;
  ports.templatePath = KELO_EMPTY_TEMPLATE;
  ports.load = Load;
  ports.resultName = [&out] { return out; };
  CombineWorkFolder work(out.parent_path());
  CombineJob job(list.Rows(), false, ports, work);
  if (job.Run() != CombineJob::Outcome::Completed) {
    std::fprintf(stderr, "%s: the combine failed\n", out.string().c_str());
    return 1;
  }
  const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
  int pages = 0;
  for (const auto& document : documents) pages += document->GetPageCount();
  std::printf("pages=%d ms=%.1f\n", pages, took.count());
  return 0;
}
