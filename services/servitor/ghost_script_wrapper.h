#pragma once
// The PostScript-to-PDF step: Ghostscript's pdfwrite device turns the job's PostScript into a
// temporary PDF, our engine stamps its Producer, and the result replaces the output file. One
// converter runs at a time; the caller serialises the calls.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace Servitor {

class GhostScriptWrapper {
 public:
  // Ten minutes: a converter that runs longer is taken as hung.
  static constexpr std::chrono::seconds kDefaultTimeLimit{600};

  virtual ~GhostScriptWrapper() = default;

  // True when the output file was written. The output stays as it was on every failure: gs
  // missing, a converter that wrote nothing or ran past its time limit (it is killed then), a
  // result our engine cannot read, a target that cannot be written. No temporary file is left.
  // `title` becomes the document's title where the converted file has none.
  bool Convert(const std::filesystem::path& psFile, const std::filesystem::path& outputFile,
               const std::wstring& title = {}) const;

  // Overrides for the converter's time limit; the default comes from KELO_PDF_CONVERTER_SECONDS
  // when that holds a positive number.
  void SetTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
  std::chrono::milliseconds TimeLimit() const;

  // The converter's arguments after the program's own name: fixed options, then the paths, each
  // one argument of its own, so that no blank or quote in them can matter.
  static std::vector<std::string> BuildConverterArguments(const std::filesystem::path& psFile,
                                                          const std::filesystem::path& tempFile);

 private:
  std::chrono::milliseconds timeLimit_{0};
};

}  // namespace Servitor
