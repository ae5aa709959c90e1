#pragma once
// Test helper: qpdf's JSON report (version 2) of a file, with reference resolution, the walk of a
// name tree as qpdf shows it, and our objects in the report's notation for comparison.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Core {
class CPDF_Destination;
class PDFObject;
}  // namespace Core

namespace KeloTest {

using Json = nlohmann::json;

class QpdfReport {
 public:
  // Runs qpdf on the file; Ok() is false when qpdf fails (warnings alone do not count).
  explicit QpdfReport(const std::filesystem::path& pdf);

  bool Ok() const { return ok_; }
  // The object a reference string ("12 0 R") names (a stream's dictionary for a stream), or the
  // value itself when it is no reference.
  const Json& Resolve(const Json& value) const;
  const Json& Catalog() const { return Resolve(trailer_.value("/Root", Json())); }
  int RootNumber() const;
  int MaxObjectId() const { return maxObjectId_; }

  // The entries of the name tree under `node`, leaves in Kids order, names as qpdf shows strings:
  // "u:" and the text when qpdf reads the bytes as text, else "b:" and the bytes in hexadecimal.
  std::vector<std::pair<std::string, Json>> NameTreeEntries(const Json& node) const;

 private:
  bool ok_ = false;
  Json objects_;
  Json trailer_;
  int maxObjectId_ = 0;
};

// An object of ours in the report's notation: "n g R", "/Name", "u:text", numbers, null, arrays
// and dictionaries.
Json ToQpdfJson(const Core::PDFObject& object);

// Adds a test failure unless our destination, written back, is the array qpdf shows: reals within
// rounding, a 0 written as null.
void ExpectSameDestination(const Core::CPDF_Destination& ours, const Json& theirs, const std::string& where);

}  // namespace KeloTest
