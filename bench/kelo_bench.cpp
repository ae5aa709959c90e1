// kelo-bench: runs one engine operation on a file and prints a one-line result.
// Each subcommand is a thin shell over the libraries; exit 0 on success, 1 on failure, 2 on bad usage.

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/file_writer.h"
#include "core/objects/write/save_context.h"

namespace {

using Command = std::function<int(const std::vector<std::string>&)>;

int Fail(const std::string& message) {
  std::fprintf(stderr, "error: %s\n", message.c_str());
  return 1;
}

// Positional arguments and the optional password of a command line.
struct Arguments {
  std::vector<std::string> paths;
  std::string password;
};

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--password" && i + 1 < args.size()) {
      parsed.password = args[++i];
    } else {
      parsed.paths.push_back(args[i]);
    }
  }
  return parsed;
}

// Runs one command, turning any exception into a one-line error and exit 1.
int Guarded(const std::function<int()>& command) {
  try {
    return command();
  } catch (const std::exception& error) {
    std::string message = error.what();
    for (char& c : message) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    return Fail(message);
  }
}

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

// parse FILE [--password P]: opens the file and loads every object reachable from the trailer
// and every object the cross-reference table lists.
int Parse(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args);
  if (arguments.paths.size() != 1) return Fail("usage: kelo-bench parse FILE [--password P]");
  const std::string& path = arguments.paths[0];
  return Guarded([&] {
    Core::CriticalSection documentLock;
    Core::PDFFile file(documentLock);
    file.Load(path);
    if (file.IsEncrypted()) {
      const auto handler = file.GetSecurityHandler();
      if (!handler) return Fail("the file is encrypted and no security handler is available");
      const std::wstring wide = Common::Utf8ToWide(arguments.password);  // arguments are UTF-8
      if (!handler->AuthenticateUser(wide) && !handler->AuthenticateOwner(wide)) return Fail("wrong password");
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
    return 0;
  });
}

// A document opened from the command line: the empty password first, then the one given.
class CommandLineDocument : public Core::Document {
 public:
  explicit CommandLineDocument(std::wstring password) : password_(std::move(password)) {}
  bool WrongPassword() const { return wrongPassword_; }

 protected:
  bool RequestPassword() override {
    if (!IsEncrypted()) return true;
    const auto handler = GetPDFFile().GetSecurityHandler();
    if (!handler) return false;
    if (handler->AuthenticateUser(L"")) return true;
    wrongPassword_ = !handler->AuthenticateUser(password_) && !handler->AuthenticateOwner(password_);
    return !wrongPassword_;
  }

 private:
  std::wstring password_;
  bool wrongPassword_ = false;
};

// info FILE [--password P]: loads the file as a document and prints its page count.
int Info(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args);
  if (arguments.paths.size() != 1) return Fail("usage: kelo-bench info FILE [--password P]");
  return Guarded([&] {
    CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
    if (!document.Load(arguments.paths[0])) {
      return Fail(document.WrongPassword() ? "wrong password" : "the file is encrypted and cannot be decrypted");
    }
    std::printf("pages=%d\n", document.GetPageCount());
    return 0;
  });
}

// resave IN OUT [--password P]: loads IN as a document and saves it whole to OUT.
int Resave(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args);
  const std::vector<std::string>& paths = arguments.paths;
  if (paths.size() != 2) return Fail("usage: kelo-bench resave IN OUT [--password P]");
  return Guarded([&] {
    CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
    if (!document.Load(paths[0])) {
      return Fail(document.WrongPassword() ? "wrong password" : "the file is encrypted and cannot be decrypted");
    }
    Core::SaveContext context;
    const std::uint32_t result = document.Save(paths[1], false, context);
    if (result != Core::Document::kSaved) return Fail("save failed with result " + std::to_string(result));
    return 0;
  });
}

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"info", Info},
      {"parse", Parse},
      {"resave", Resave},
  };
  return commands;
}

int Usage() {
  std::fprintf(stderr, "usage: kelo-bench COMMAND ARGS...\ncommands:");
  for (const auto& [name, command] : Commands()) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  auto it = Commands().find(argv[1]);
  if (it == Commands().end()) return Usage();
  return it->second(std::vector<std::string>(argv + 2, argv + argc));
}
