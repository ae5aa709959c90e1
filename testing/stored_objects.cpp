/*
 * Walks a PDF's cross-reference table by hand and lets the object parser read each object in
 * place. The last startxref leads to the table, which yields offsets by object number; each offset
 * is checked against the object header there before parsing. The encryption lookup then follows
 * the trailer's reference into the resulting map.
 */
#include "testing/stored_objects.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"
#include "testing/whole_file.h"

namespace KeloTest {

std::map<int, StoredObject> ReadStoredObjects(const std::filesystem::path& pdf, Core::IStringDecryptor* decryptor,
                                              std::unique_ptr<Core::PDFObjectDictionary>* trailer) {
  const std::string file = ReadFile(pdf);
  std::map<int, StoredObject> objects;
  const std::size_t startxref = file.rfind("startxref");
  if (startxref == std::string::npos) return {};
  // The 9 steps over the word startxref itself; strtoull skips the line break before the digits.
  const std::size_t at = std::strtoull(file.c_str() + startxref + 9, nullptr, 10);
  if (file.compare(at, 4, "xref") != 0) return {};
  std::istringstream table(file.substr(at + 4));
  std::map<int, std::size_t> offsets;
  std::string first;
  while (table >> first && first != "trailer") {
    int count = 0;
    table >> count;
    for (int i = 0; i < count; ++i) {
      std::string offset, generation, kind;
      table >> offset >> generation >> kind;
      // A row's place in its subsection gives its number: under the heading "5 2" the rows are
      // objects 5 and 6. Free entries (f) have no object to read.
      if (kind == "n") offsets[std::stoi(first) + i] = std::stoull(offset);
    }
  }
  Core::ObjectParser parser(nullptr, decryptor);
  if (trailer) {
    const std::size_t start = file.find("trailer", at) + 7;
    Core::MemoryInputBuffer input(file.data() + start, file.size() - start);
    auto object = parser.Load_Object(input, 0, 0);
    if (object && object->GetType() == Core::EPOT_Dictionary) {
      trailer->reset(static_cast<Core::PDFObjectDictionary*>(object.release()));
    }
  }
  for (const auto& [number, offset] : offsets) {
    std::istringstream head(file.substr(offset, 40));
    int n = 0, generation = 0;
    std::string keyword;
    head >> n >> generation >> keyword;
    // One entry that points elsewhere empties the whole result, so a caller never works on part of
    // a file.
    if (n != number || keyword != "obj") return {};
    const std::size_t start = file.find("obj", offset) + 3;
    Core::MemoryInputBuffer input(file.data() + start, file.size() - start);
    auto object = parser.Load_Object(input, number, static_cast<std::uint16_t>(generation));
    if (!object) return {};
    if (object->GetType() == Core::EPOT_Stream) {
      auto& stream = static_cast<Core::PDFObjectStream&>(*object);
      // The data position counts from the start of the input buffer, not of the file: with start
      // 100 and position 30 the data begins at byte 130.
      const std::size_t data = start + stream.GetDataPosition();
      const auto size = static_cast<std::size_t>(stream.GetLength());
      stream.SetData(std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(data),
                                               file.begin() + static_cast<std::ptrdiff_t>(data + size)));
      stream.SetState(Core::StreamState::Raw);
    }
    objects[number] = StoredObject{static_cast<std::uint16_t>(generation), std::move(object)};
  }
  return objects;
}

std::optional<EncryptionEntries> StoredEncryption(const std::map<int, StoredObject>& objects,
                                                  const Core::PDFObjectDictionary& trailer) {
  EncryptionEntries entries;
  if (const Core::PDFObject* id = trailer.Get("ID"); id && id->GetType() == Core::EPOT_Array) {
    entries.id = Core::CloneAs(static_cast<const Core::PDFObjectArray&>(*id));
  }
  // Encrypt is looked up by object number, so anything but a reference gives nullopt. A missing ID
  // does not: entries.id then keeps its default.
  const Core::PDFObject* encrypt = trailer.Get("Encrypt");
  if (!encrypt || encrypt->GetType() != Core::EPOT_Reference) return std::nullopt;
  const auto found = objects.find(static_cast<const Core::PDFObjectReference*>(encrypt)->GetNumber());
  if (found == objects.end() || found->second.object->GetType() != Core::EPOT_Dictionary) return std::nullopt;
  entries.encrypt = Core::CloneAs(static_cast<const Core::PDFObjectDictionary&>(*found->second.object));
  return entries;
}

}  // namespace KeloTest
