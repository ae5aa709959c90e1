// parse FILE: opens the file and loads every object reachable from the trailer and every object
// the cross-reference table lists; prints objects=N.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

constexpr const char* kParseUsage = "kelo-bench parse FILE";

// Every reference inside a value (nested arrays, dictionaries and stream dictionaries), without
// recursion so deep nesting in a hostile file cannot exhaust the stack.
void CollectReferences(const Core::PDFObject& root, std::vector<Core::PDFObjectReference>& out) {
  std::vector<const Core::PDFObject*> pending{&root};
  while (!pending.empty()) {
    const Core::PDFObject* object = pending.back();
    pending.pop_back();
    switch (object->GetType()) {
      case Core::EPOT_Reference: out.push_back(static_cast<const Core::PDFObjectReference&>(*object)); break;
      case Core::EPOT_Array: {
        const auto& array = static_cast<const Core::PDFObjectArray&>(*object);
        for (std::size_t i = 0; i < array.Size(); ++i) pending.push_back(array.Get(i));
        break;
      }
      case Core::EPOT_Dictionary:
        for (const auto& [key, value] : static_cast<const Core::PDFObjectDictionary&>(*object))
          pending.push_back(value.get());
        break;
      case Core::EPOT_Stream: {
        const auto& stream = static_cast<const Core::PDFObjectStream&>(*object);
        for (const auto& [key, value] : stream.GetOtherEntries()) pending.push_back(value.get());
        const Core::StreamEntries& slots = stream.GetEntries();
        auto add = [&](const Core::PDFObject* slot) {
          if (slot) pending.push_back(slot);
        };
        add(slots.lengthRef.get());
        add(slots.filterArray.get());
        add(slots.filterRef.get());
        add(slots.decodeParmsDict.get());
        add(slots.decodeParmsArray.get());
        add(slots.decodeParmsRef.get());
        add(slots.fileSpec.get());
        break;
      }
      default: break;
    }
  }
}

int Parse(const FileOptions& arguments) {
  if (arguments.paths.size() != 1) return UsageError(kParseUsage);
  const std::string& path = arguments.paths[0];
  Reporter reporter(path, arguments.quiet);
  Core::CriticalSection documentLock;
  Core::PDFFile file(documentLock);
  reporter.Watch(file);
  return reporter.Guarded([&] {
    file.Load(path);
    if (file.IsEncrypted()) {
      const auto handler = file.GetSecurityHandler();
      if (!handler) return reporter.Fail("the file is encrypted and no security handler can read it");
      const std::wstring wide = Common::Utf8ToWide(arguments.password);  // arguments are UTF-8
      if (!handler->AuthenticateUser(wide) && !handler->AuthenticateOwner(wide)) {
        return reporter.Fail(arguments.password.empty() ? "a password is needed" : "the password is wrong",
                             kPasswordProblem);
      }
    }
    const Core::CPDF_Xref_Table& table = *file.GetXrefTable();
    std::vector<Core::PDFObjectReference> pending;
    for (const auto& value : {table.GetRoot(), table.GetInfo(), table.GetEncrypt(), table.GetID()}) {
      if (value) CollectReferences(*value, pending);
    }
    for (const auto& [number, entry] : table.GetEntries()) {
      pending.emplace_back(number, entry.type == 1 ? entry.generation : 0);
    }
    std::set<std::int32_t> seen;
    while (!pending.empty()) {
      const Core::PDFObjectReference reference = pending.back();
      pending.pop_back();
      if (!seen.insert(reference.GetNumber()).second) continue;
      const Core::PDFObject* object = file.LoadObjByRef(reference);
      CollectReferences(*object, pending);
    }
    std::printf("objects=%zu\n", file.GetObjectTable()->GetLoaded().size());
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddParseCommand(CLI::App& program) {
  auto arguments = std::make_shared<FileOptions>();
  CLI::App* command = program.add_subcommand("parse", "Loads every object of the file; prints objects=N");
  AddFileOptions(*command, *arguments, "FILE", "The PDF file");
  return {command, kParseUsage, [arguments] { return Parse(*arguments); }};
}

}  // namespace KeloBench
