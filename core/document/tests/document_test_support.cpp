/*
 * Builds small PDF files for tests, writes a loaded document back out in a plain form, and runs
 * command-line tools. Both PDF writers note the offset of each object just before writing it,
 * because the cross-reference table follows the objects. WritePlainFile begins with the references
 * in the info and root values and goes on with those in each object it writes, so objects that
 * nothing reaches are dropped.
 */
#include "document_test_support.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <set>

#include "core/document/save_context.h"
#include "core/objects/file_output_buffer.h"
#include "core/objects/pdf_objects.h"

namespace Core::Testing {

// bodies[i] becomes object i + 1 with generation 0, so the first body must be the catalog that
// /Root names.
std::string BuildPdf(const std::vector<std::string>& bodies, const std::string& trailerExtra) {
  std::string out = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f\r\n";
  for (std::size_t offset : offsets) {
    char line[32];
    // An entry must be exactly 20 bytes, as readers find entries by multiplication: 10 digits, a
    // space, 5 digits, a space, the letter and the two-byte line end.
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R " + trailerExtra +
         " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

// Uses a stack of its own instead of recursion, so deep nesting cannot exhaust the call stack.
// References are recorded but not followed, which keeps the walk inside one object.
void CollectReferences(const PDFObject& root, std::vector<PDFObjectReference>& out) {
  std::vector<const PDFObject*> pending{&root};
  while (!pending.empty()) {
    const PDFObject* object = pending.back();
    pending.pop_back();
    if (object->GetType() == EPOT_Reference) {
      out.push_back(static_cast<const PDFObjectReference&>(*object));
    } else if (object->GetType() == EPOT_Array) {
      const auto& array = static_cast<const PDFObjectArray&>(*object);
      for (std::size_t i = 0; i < array.Size(); ++i) pending.push_back(array.Get(i));
    } else if (object->GetType() == EPOT_Dictionary) {
      for (const auto& [key, value] : static_cast<const PDFObjectDictionary&>(*object)) pending.push_back(value.get());
    } else if (object->GetType() == EPOT_Stream) {
      const auto& stream = static_cast<const PDFObjectStream&>(*object);
      for (const auto& [key, value] : stream.GetOtherEntries()) pending.push_back(value.get());
      const StreamEntries& slots = stream.GetEntries();
      // These values are held apart from the other entries, and an unused slot is null.
      for (const PDFObject* slot : {static_cast<const PDFObject*>(slots.filterArray.get()),
                                    static_cast<const PDFObject*>(slots.decodeParmsDict.get()),
                                    static_cast<const PDFObject*>(slots.decodeParmsArray.get())}) {
        if (slot) pending.push_back(slot);
      }
    }
  }
}

}  // namespace

bool WritePlainFile(PDFFile& file, FileHandle& target, SaveContext&, Document::WrittenFile& result) {
  CPDF_Xref_Table& table = *file.GetXrefTable();
  CFile_Output_Buffer out(&target);
  out.WriteStdString("%PDF-1.7\n");
  std::vector<PDFObjectReference> pending;
  for (const auto& value : {table.GetInfo(), table.GetRoot()}) {
    if (value) CollectReferences(*value, pending);
  }
  std::map<std::int32_t, XrefEntry> written;
  while (!pending.empty()) {
    const PDFObjectReference reference = pending.back();
    pending.pop_back();
    // Objects may refer to each other in circles, as pages and their parent do. Skipping numbers
    // already written makes the loop end and writes each object once.
    if (written.count(reference.GetNumber())) continue;
    PDFObject* object = file.LoadObjByRef(reference);
    // Gets no table entry; a reader takes a reference to an absent object as null, so the meaning
    // stays the same.
    if (object->GetType() == EPOT_Null) continue;
    if (object->GetType() == EPOT_Stream) {
      auto& stream = static_cast<PDFObjectStream&>(*object);
      if (stream.GetState() == StreamState::NotLoaded && !file.LoadStreamData(stream)) return false;
    }
    written[reference.GetNumber()] = XrefEntry{static_cast<std::int64_t>(out.GetPosition()), reference.GetGeneration(), 1};
    out.WriteStdString(std::to_string(reference.GetNumber()) + " " + std::to_string(reference.GetGeneration()) + " obj\n");
    // Writing a stream may recompress it; the objects in memory stay as they are.
    object->Clone()->Save(out);
    out.WriteStdString("\nendobj\n");
    CollectReferences(*object, pending);
  }
  const std::uint64_t xref = out.GetPosition();
  // One more than the highest number, not the count: objects 1, 2 and 5 give 6.
  const std::int32_t size = written.empty() ? 1 : written.rbegin()->first + 1;
  out.WriteStdString("xref\n0 1\n0000000000 65535 f\r\n");
  for (auto it = written.begin(); it != written.end();) {
    // Finds a run of consecutive numbers, as each subsection covers one run: 1, 2, 3 and 7 give
    // the headers "1 3" and "7 1".
    auto end = it;
    std::int32_t next = it->first;
    while (end != written.end() && end->first == next) ++end, ++next;
    out.WriteStdString(std::to_string(it->first) + " " + std::to_string(next - it->first) + "\r\n");
    for (; it != end; ++it) {
      char line[32];
      std::snprintf(line, sizeof line, "%010lld %05u n\r\n", static_cast<long long>(it->second.offset),
                    static_cast<unsigned>(it->second.generation));
      out.WriteStdString(line);
    }
  }
  PDFObjectDictionary trailer;
  trailer.Set("Size", PDFObjectInt(size));
  trailer.Set("Root", *table.GetRoot());
  if (table.GetInfo()) trailer.Set("Info", *table.GetInfo());
  if (table.GetID()) trailer.Set("ID", *table.GetID());
  out.WriteStdString("trailer\n");
  trailer.Save(out);
  out.WriteStdString("\nstartxref\n" + std::to_string(xref) + "\n%%EOF");
  out.FlushBlock();
  result.table = std::make_unique<CPDF_Xref_Table>();
  for (const auto& [number, entry] : written) result.table->Set_Entry(number, entry);
  result.table->Merge_Trailer(trailer);
  result.sectionOffset = static_cast<std::int64_t>(xref);
  return true;
}

// Returns what the command prints to standard output. The status is -1 when no pipe could be
// opened, otherwise the value of pclose, which is encoded as by waitpid and is not the bare exit
// code; 0 still means success.
std::string RunTool(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return output;
  }
  std::array<char, 4096> buffer{};
  std::size_t count = 0;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), count);
  status = ::pclose(pipe);
  return output;
}

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace Core::Testing
