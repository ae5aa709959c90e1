// Replays fuzz inputs through a target without libFuzzer: every file named on the command line,
// and every file of every folder named there, in name order; a path that does not exist is
// skipped. A fault shows as the crash or the sanitizer report it causes; the exit status is 0
// otherwise, unless nothing at all was replayed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool Replay(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::cout << "replay " << path.filename().string() << " (" << bytes.size() << " bytes)" << std::endl;
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " FILE-OR-FOLDER...\n";
    return 2;
  }
  std::size_t count = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const fs::path argument(argv[i]);
    std::vector<fs::path> files;
    if (!fs::exists(argument)) {
      // A target with no failed inputs yet has no regressions folder.
      std::cout << "no " << argument.string() << std::endl;
      continue;
    }
    if (fs::is_directory(argument)) {
      for (const auto& entry : fs::directory_iterator(argument)) {
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(argument);
    }
    for (const fs::path& file : files) {
      ok = Replay(file) && ok;
      ++count;
    }
  }
  std::cout << count << " inputs replayed" << std::endl;
  if (count == 0) std::cerr << "no input to replay\n";
  return ok && count > 0 ? 0 : 1;
}
