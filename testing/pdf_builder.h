#pragma once
// Small PDF files assembled in memory for tests, with every object's offset known, classic
// sections and cross-reference streams written to order: a hostile fixture in a few lines.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KeloTest {

class PdfBuilder {
 public:
  explicit PdfBuilder(std::string header = "%PDF-1.7\n") : bytes_(std::move(header)) {}

  // Appends "n g obj\n" body "\nendobj\n" and records where it begins.
  std::size_t AddObject(int number, const std::string& body, int generation = 0) {
    const std::size_t offset = bytes_.size();
    offsets_[number] = {offset, generation};
    bytes_ += std::to_string(number) + " " + std::to_string(generation) + " obj\n" + body + "\nendobj\n";
    return offset;
  }
  // A stream object with the data as stored, Length given directly unless `dictionary` has one.
  std::size_t AddStream(int number, const std::string& dictionary, const std::string& data) {
    std::string entries = dictionary;
    if (entries.find("/Length") == std::string::npos) entries += " /Length " + std::to_string(data.size());
    return AddObject(number, "<< " + entries + " >>\nstream\n" + data + "\nendstream");
  }
  void AddRaw(const std::string& bytes) { bytes_ += bytes; }

  std::size_t Offset(int number) const { return offsets_.at(number).first; }
  std::size_t Size() const { return bytes_.size(); }
  const std::string& Bytes() const { return bytes_; }

  // A classic section over the objects added since the last section (one subsection per run of
  // numbers; object 0 free), its trailer with `trailer` entries, startxref and %%EOF. Answers the
  // section's offset.
  std::size_t AddXrefSection(const std::string& trailer, const std::vector<int>& freed = {}) {
    std::map<int, std::string> lines;
    if (!written_.count(0)) lines[0] = "0000000000 65535 f\r\n";
    for (const auto& [number, place] : offsets_) {
      if (written_.count(number)) continue;
      lines[number] = Entry(place.first, place.second, 'n');
    }
    for (const int number : freed) lines[number] = Entry(0, 1, 'f');
    for (const auto& [number, line] : lines) written_[number] = true;
    const std::size_t offset = bytes_.size();
    bytes_ += "xref\n";
    for (auto it = lines.begin(); it != lines.end();) {
      auto end = it;
      int count = 0;
      while (end != lines.end() && end->first == it->first + count) {
        ++end;
        ++count;
      }
      bytes_ += std::to_string(it->first) + " " + std::to_string(count) + "\n";
      for (; it != end; ++it) bytes_ += it->second;
    }
    bytes_ += "trailer\n<< " + trailer + " >>\n";
    AddStartxref(offset);
    return offset;
  }
  void AddStartxref(std::size_t offset) { bytes_ += "startxref\n" + std::to_string(offset) + "\n%%EOF\n"; }

  // The bytes of a cross-reference stream entry with the widths W.
  static std::string StreamEntry(const std::vector<int>& widths, const std::vector<std::uint64_t>& fields) {
    std::string out;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      for (int b = widths[i] - 1; b >= 0; --b) out += static_cast<char>((fields[i] >> (8 * b)) & 0xFF);
    }
    return out;
  }

 private:
  static std::string Entry(std::size_t offset, int generation, char type) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu %05d %c\r\n", offset, generation, type);
    return line;
  }

  std::string bytes_;
  std::map<int, std::pair<std::size_t, int>> offsets_;
  std::map<int, bool> written_;
};

// The data of an object stream holding `objects` (number, text) and its dictionary's entries
// (Type, N, First), for PdfBuilder::AddStream.
inline std::pair<std::string, std::string> ObjectStreamOf(const std::vector<std::pair<int, std::string>>& objects) {
  std::string pairs;
  std::string bodies;
  for (const auto& [number, text] : objects) {
    pairs += std::to_string(number) + " " + std::to_string(bodies.size()) + " ";
    bodies += text + "\n";
  }
  return {"/Type /ObjStm /N " + std::to_string(objects.size()) + " /First " + std::to_string(pairs.size()),
          pairs + bodies};
}

// A sound file in one call: object i+1 has body bodies[i], one classic section, and a trailer with
// Size, Root 1 0 R and `trailerExtra`.
inline std::string BuildPdf(const std::vector<std::string>& bodies, const std::string& trailerExtra = {}) {
  PdfBuilder pdf;
  for (std::size_t i = 0; i < bodies.size(); ++i) pdf.AddObject(static_cast<int>(i + 1), bodies[i]);
  pdf.AddXrefSection("/Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R " + trailerExtra);
  return pdf.Bytes();
}

}  // namespace KeloTest
