#include "common/installer/msi_installer.h"

#include <cryptopp/xed25519.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "common/text_conversion.h"
#include "common/unzip_reader.h"
#include "platform/user_folders.h"
#include "platform/wide_path.h"

namespace Common {

namespace {
namespace fs = std::filesystem;

constexpr wchar_t ReferenceAddress[] = L"https://learn.microsoft.com/windows/win32/msi/error-codes";
// Limits that keep a hostile package from exhausting memory or disk.
constexpr std::uintmax_t MaxPackageSize = 256u << 20;
constexpr std::uint64_t MaxUnpackedSize = 1ull << 30;
constexpr std::size_t MaxEntries = 100000;
// The installer's code for a failed installation.
constexpr int InstallFailure = 1603;

// The installation state: one installation at a time per process.
struct State {
  std::function<void(int)> progress;
  bool firstMessage = true;
  int totalTicks = 0;
  int accumulatedTicks = 0;
  bool forward = true;
  int divisor = 0;
};
State& Installation() {
  static State state;
  return state;
}

[[noreturn]] void Fatal(const std::wstring& text) { throw MSIInstaller::FatalError(text); }

[[noreturn]] void InstallFailed(int code) {
  Fatal(L"ERROR: MsiInstallProduct return error code " + std::to_wstring(code) + L". More info: " + ReferenceAddress);
}

// A number of a message field: the text up to the next blank, with automatic base.
int ToInt(const std::wstring& text) {
  errno = 0;
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.c_str(), &end, 0);
  if (errno == ERANGE || value > INT_MAX || value < INT_MIN)
    throw MSIInstaller::Error(L"ERROR: WStrToInt(sourceStr) - ::wcstol failed. Error handling.");
  return static_cast<int>(value);
}

// The fields of a message: "<digit>: <value>" separated by blanks, in label order from 1.
// Reads up to `wanted` fields; nothing when a label is out of order or field 1 is not one digit.
struct Fields {
  int subtype = 0;
  int values[4] = {0, 0, 0, 0};
};

std::optional<Fields> ReadFields(const std::wstring& text, bool commonData) {
  Fields fields;
  std::size_t position = 0;
  for (int label = 1; label <= 4; ++label) {
    if (position + 3 > text.size() || text[position] < L'1' || text[position] > L'4' || text[position + 1] != L':' ||
        text[position + 2] != L' ')
      return label == 1 ? std::nullopt : std::optional<Fields>(fields);
    if (text[position] - L'0' != label) return std::nullopt;
    position += 3;
    const std::size_t blank = text.find(L' ', position);
    const std::wstring value = text.substr(position, blank == std::wstring::npos ? blank : blank - position);
    position = blank == std::wstring::npos ? text.size() : blank + 1;
    if (label == 1) {
      if (value.size() != 1 || value[0] < L'0' || value[0] > L'9') return std::nullopt;
      fields.subtype = value[0] - L'0';
      if (commonData && fields.subtype == 1) return fields;
    } else {
      fields.values[label - 1] = ToInt(value);
      if (commonData) return fields;
      if (label == 2 && (fields.subtype == 2 || fields.subtype == 3)) return fields;
      if (label == 3 && fields.subtype == 1) return fields;
    }
  }
  return fields;
}

void UpdateProgress(const Fields& fields) {
  State& state = Installation();
  if (fields.subtype == 0) {
    state.totalTicks = fields.values[1];
    state.forward = fields.values[2] == 0;
    state.accumulatedTicks = 0;
  } else if (fields.subtype == 2 && state.totalTicks != 0) {
    state.accumulatedTicks += fields.values[1];
    const long long value = state.forward ? state.accumulatedTicks : -static_cast<long long>(state.accumulatedTicks);
    // A package under 100 bytes has no divisor: its ticks are passed as they are.
    const int divisor = state.divisor > 0 ? state.divisor : 1;
    if (state.progress) state.progress(static_cast<int>(value / divisor));
  }
}

// A relative path of plain components, or nothing for a name that could leave the target.
std::optional<fs::path> SafeEntryPath(const std::wstring& name) {
  if (name.empty() || name[0] == L'/' || name.find(L'\\') != std::wstring::npos ||
      name.find(L'\0') != std::wstring::npos)
    return std::nullopt;
  fs::path path = Platform::ToPath(name);
  for (const fs::path& part : path)
    if (part == ".." || part == ".") return std::nullopt;
  return path;
}

struct Entry {
  std::size_t index;
  fs::path path;
  bool folder;
};

// Every entry of the archive with its size, checked before anything is written.
std::vector<Entry> ListEntries(const Zip::UnzipReader& archive, std::uint64_t& total) {
  const std::vector<Zip::UnzipEntry>& listed = archive.Entries();
  if (!archive.DirectoryComplete() || listed.size() > MaxEntries) InstallFailed(InstallFailure);
  std::vector<Entry> entries;
  total = 0;
  for (std::size_t index = 0; index < listed.size(); ++index) {
    const Zip::UnzipEntry& entry = listed[index];
    std::wstring name = entry.name;
    if (entry.directory) name.pop_back();
    std::optional<fs::path> path = SafeEntryPath(name);
    if (!path || entry.size > MaxUnpackedSize - total) InstallFailed(InstallFailure);
    total += entry.size;
    entries.push_back({index, *path, entry.directory});
  }
  return entries;
}

std::wstring Field(const std::wstring& label, long long value) { return label + L": " + std::to_wstring(value); }

void Report(unsigned type, const std::wstring& text) { MSIInstaller::HandleMessage(type, &text); }

// Unpacks every entry into `folder`, reporting progress; the reader holds each entry to its
// listed size and checks its CRC.
void Unpack(Zip::UnzipReader& archive, const std::vector<Entry>& entries, const fs::path& folder) {
  for (const Entry& entry : entries) {
    const fs::path target = folder / entry.path;
    if (entry.folder) {
      fs::create_directories(target);
      continue;
    }
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    const auto result = archive.Unpack(entry.index, MaxUnpackedSize, [&out](const char* data, std::size_t count) {
      if (!out.write(data, static_cast<std::streamsize>(count))) return false;
      Report(MSIInstaller::Progress, Field(L"1", 2) + L" " + Field(L"2", static_cast<long long>(count)));
      return true;
    });
    if (result != Zip::UnzipReader::Result::Ok || !out.flush()) InstallFailed(InstallFailure);
  }
}

std::string ReadPackage(const fs::path& path, std::uintmax_t limit) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > limit)
    Fatal(L"ERROR: MsiOpenDatabase return ERROR_OPEN_FAILED - The database could not be opened as requested.");
  std::ifstream in(path, std::ios::binary);
  std::string bytes(size, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
    Fatal(L"ERROR: MsiOpenDatabase return ERROR_OPEN_FAILED - The database could not be opened as requested.");
  return bytes;
}

[[noreturn]] void InvalidParameter() {
  Fatal(L"ERROR: MsiOpenDatabase return ERROR_INVALID_PARAMETER - One of the parameters was invalid.");
}

// The arguments of a command line: separated by blanks, a quoted run kept whole with its quotes
// dropped ("" inside quotes stands for one quote). An unclosed quote makes the line invalid.
std::vector<std::wstring> SplitArguments(const std::wstring& commandLine) {
  std::vector<std::wstring> arguments;
  std::wstring current;
  bool inArgument = false;
  bool quoted = false;
  for (std::size_t i = 0; i < commandLine.size(); ++i) {
    const wchar_t c = commandLine[i];
    if (c == L'"') {
      if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == L'"') {
        current += L'"';
        ++i;
      } else {
        quoted = !quoted;
      }
      inArgument = true;
    } else if (!quoted && (c == L' ' || c == L'\t')) {
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (quoted) InvalidParameter();
  if (inArgument) arguments.push_back(std::move(current));
  return arguments;
}

fs::path TargetFolder(const std::wstring& packagePath, const std::wstring& commandLine) {
  constexpr std::wstring_view key = L"TARGETDIR=";
  std::optional<std::wstring> value;
  for (const std::wstring& argument : SplitArguments(commandLine)) {
    if (argument.starts_with(key)) value = argument.substr(key.size());
  }
  if (value) {
    if (value->empty() || (*value)[0] != L'/') InvalidParameter();
    return Platform::ToPath(*value);
  }
  const fs::path data = Platform::GetUserDataFolder();
  if (data.empty()) InstallFailed(InstallFailure);
  return data / "kelo-pdf-5" / Platform::ToPath(packagePath).stem();
}

fs::path Beside(const fs::path& target, const std::string& suffix) {
  fs::path path = target;
  path += suffix;
  return path;
}

// Puts the complete folder `staging` in the place of `target`. An existing target is moved aside
// under a free name first and removed only once the new folder is in place, so that a failure at
// any step leaves the old folder whole under its own name.
void ReplaceFolder(const fs::path& staging, const fs::path& target) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(target))) {
    fs::rename(staging, target);
    return;
  }
  fs::path previous = Beside(target, ".previous");
  for (int n = 1; fs::exists(fs::symlink_status(previous)); ++n)
    previous = Beside(target, ".previous" + std::to_string(n));
  fs::rename(target, previous);
  try {
    fs::rename(staging, target);
  } catch (const fs::filesystem_error&) {
    fs::rename(previous, target, ec);
    throw;
  }
  // The new folder is in place; an old one that cannot be removed is only wasted space.
  fs::remove_all(previous, ec);
}

}  // namespace

MSIInstaller::MSIInstaller(std::function<void(int)> progress, std::string trustedPublicKey)
    : trustedPublicKey_(std::move(trustedPublicKey)) {
  Installation() = State{};
  Installation().progress = std::move(progress);
}

void MSIInstaller::SetDivisor(int divisor) { Installation().divisor = divisor; }

int MSIInstaller::HandleMessage(unsigned type, const std::wstring* text) {
  State& state = Installation();
  state.firstMessage = false;
  if (!text) return 0;
  switch (type & 0xFF000000u) {
    case FatalExit: throw Error(L"ERROR: INSTALLMESSAGE_FATALEXIT." + *text);
    case ErrorMessage: throw Error(L"ERROR: INSTALLMESSAGE_ERROR." + *text);
    case Warning: throw Error(L"WARNING: INSTALLMESSAGE_WARNING." + *text);
    case 0x03000000:
    case 0x04000000:
    case 0x07000000:
    case 0x08000000:
    case 0x09000000:
    case 0x0C000000:
    case 0x0D000000:
    case 0x0E000000: return 1;
    case Progress:
      if (std::optional<Fields> fields = ReadFields(*text, false)) UpdateProgress(*fields);
      return 1;
    case CommonData: ReadFields(*text, true); return 1;
    default: return 0;
  }
}

void MSIInstaller::Install(const std::wstring& packagePath, const std::wstring& commandLine) {
  packagePath_ = packagePath;
  const fs::path package(WideToUtf8(packagePath));
  const std::string bytes = ReadPackage(package, MaxPackageSize);

  // The signature first: an unchecked package is never opened as an archive.
  fs::path signaturePath = package;
  signaturePath += ".sig";
  std::error_code ec;
  if (!fs::exists(signaturePath, ec)) InstallFailed(InstallFailure);
  const std::string signature = ReadPackage(signaturePath, 1024);
  bool verified = false;
  if (trustedPublicKey_.size() == CryptoPP::ed25519PublicKey::PUBLIC_KEYLENGTH &&
      signature.size() == CryptoPP::ed25519Signer::SIGNATURE_LENGTH) {
    CryptoPP::ed25519::Verifier verifier(reinterpret_cast<const CryptoPP::byte*>(trustedPublicKey_.data()));
    verified = verifier.VerifyMessage(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size(),
                                      reinterpret_cast<const CryptoPP::byte*>(signature.data()), signature.size());
  }
  if (!verified) InstallFailed(InstallFailure);

  const std::unique_ptr<Zip::UnzipReader> archive = Zip::UnzipReader::OpenMemory(bytes.data(), bytes.size());
  // A package with nothing in it is no package (it would install an empty folder over the old one).
  if (!archive || archive->Entries().empty())
    Fatal(L"ERROR: MsiOpenDatabase return ERROR_CREATE_FAILED - The database could not be created.");
  std::uint64_t total = 0;
  const std::vector<Entry> entries = ListEntries(*archive, total);
  SetDivisor(static_cast<int>(total / 100));
  started_ = true;

  // Unpacked beside the target and moved into place only when complete.
  const fs::path target = TargetFolder(packagePath, commandLine);
  const fs::path staging = Beside(target, ".partial");
  fs::remove_all(staging, ec);
  try {
    fs::create_directories(staging);
    Report(Progress, Field(L"1", 0) + L" " + Field(L"2", static_cast<long long>(total)) + L" " + Field(L"3", 0) + L" " +
                         Field(L"4", 0));
    Unpack(*archive, entries, staging);
    ReplaceFolder(staging, target);
  } catch (const fs::filesystem_error&) {
    fs::remove_all(staging, ec);
    InstallFailed(InstallFailure);
  } catch (...) {
    fs::remove_all(staging, ec);
    throw;
  }
}

}  // namespace Common
