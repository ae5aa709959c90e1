#pragma once
// An object's methods as an independent client (gdbus) introspects them on the session bus of
// DBUS_SESSION_BUS_ADDRESS: its listing with each run of blanks made one, so that a method reads
// "Name(in s arg_0, out s arg_1);" whatever gdbus's alignment. Also the methods of one interface
// read back from that listing, to set beside the interface's declaration.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bus_interface.h"
#include "platform/child_process.h"

namespace KeloTest {

// Nothing when gdbus is not installed; the listing otherwise (empty when the call failed).
inline std::optional<std::string> IntrospectedMethods(const std::string& busName, const std::string& path) {
  const auto gdbus = Platform::FindProgram("gdbus");
  if (!gdbus) return std::nullopt;
  const auto shown =
      Platform::RunProgram(*gdbus, {"introspect", "--session", "--dest", busName, "--object-path", path});
  if (shown.exitStatus != 0) return std::string();
  std::string text;
  for (const char c : shown.output) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank || (!text.empty() && text.back() != ' ')) text += blank ? ' ' : c;
  }
  return text;
}

// A method with the signatures of its arguments and of its answer, each its types run together.
struct ListedMethod {
  std::string name;
  std::string in;
  std::string out;
  bool operator==(const ListedMethod&) const = default;
};

inline std::ostream& operator<<(std::ostream& stream, const ListedMethod& method) {
  return stream << method.name << "(in \"" << method.in << "\", out \"" << method.out << "\")";
}

// The methods that `listing` (as IntrospectedMethods gives it) shows for `interface`, by name.
inline std::vector<ListedMethod> ListedMethods(const std::string& listing, const std::string& interface) {
  std::vector<ListedMethod> methods;
  const std::string head = "interface " + interface + " { methods: ";
  const auto start = listing.find(head);
  if (start == std::string::npos) return methods;
  std::size_t at = start + head.size();
  // Each "Name(in s arg_0, out s arg_1); " up to the next section or the interface's end.
  while (at < listing.size() && listing.compare(at, 8, "signals:") != 0 &&
         listing.compare(at, 11, "properties:") != 0 && listing.compare(at, 2, "};") != 0) {
    const auto open = listing.find('(', at);
    if (open == std::string::npos) break;
    ListedMethod method{listing.substr(at, open - at), "", ""};
    // The arguments up to the matching parenthesis: a type may hold parentheses of its own.
    std::size_t close = open + 1;
    for (int depth = 1; close < listing.size(); ++close) {
      depth += listing[close] == '(' ? 1 : listing[close] == ')' ? -1 : 0;
      if (depth == 0) break;
    }
    // "in s arg_0, out s arg_1": a direction, a type without blanks and a name each.
    std::size_t word = open + 1;
    while (word < close) {
      const auto direction = listing.find(' ', word);
      const auto typeEnd = listing.find(' ', direction + 1);
      (listing.compare(word, direction - word, "out") == 0 ? method.out : method.in) +=
          listing.substr(direction + 1, typeEnd - direction - 1);
      const auto next = listing.find(", ", typeEnd);
      word = next == std::string::npos || next > close ? close : next + 2;
    }
    methods.push_back(method);
    at = close + 1;
    if (at < listing.size() && listing[at] == ';') ++at;
    if (at < listing.size() && listing[at] == ' ') ++at;
  }
  std::sort(methods.begin(), methods.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return methods;
}

// The methods of `where`'s interface as an independent client sees them on its object; nothing
// when gdbus is not installed.
inline std::optional<std::vector<ListedMethod>> IntrospectedInterface(const Platform::BusInterface& where) {
  const auto listing = IntrospectedMethods(where.busName, where.objectPath);
  if (!listing) return std::nullopt;
  return ListedMethods(*listing, where.interface);
}

// The same methods as a declaration gives them.
template <std::size_t N>
std::vector<ListedMethod> DeclaredMethods(const std::array<Platform::BusMethod, N>& declared) {
  std::vector<ListedMethod> methods;
  for (const auto& method : declared) methods.push_back({method.name, method.in, method.out});
  std::sort(methods.begin(), methods.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return methods;
}

}  // namespace KeloTest
