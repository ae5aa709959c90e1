// kelo-bench: runs one engine operation on a file and prints a one-line result.
// Each subcommand is a thin shell over the libraries; exit 0 on success, 1 on failure, 2 on bad usage.

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Command = std::function<int(const std::vector<std::string>&)>;

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {};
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
