#pragma once
// The INPUT argument of the thumbnailer: a local path, or a file URI as the thumbnail services
// pass it ("file:///home/a/b%20c.pdf", the host empty or "localhost"). Anything else (another
// scheme, a remote host, standard input as "-", an empty text, a NUL hidden in an escape) names
// no file the thumbnailer may read.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Peekpane {

std::optional<std::filesystem::path> LocalPathOfInput(std::string_view input);

}  // namespace Peekpane
