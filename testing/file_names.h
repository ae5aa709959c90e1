#pragma once
// The names of ordinary users' files that every road of a file name through the program is tried
// with: accents, Cyrillic, CJK, typographic punctuation, and a name whose bytes are not UTF-8
// (Linux allows any bytes but "/" and NUL).

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace KeloTest {

struct FileName {
  std::string_view label;  // for the test's name: ASCII letters, digits and "_"
  std::string_view bytes;  // the name on disk
};

inline constexpr std::string_view kNotUtf8Name = "Rapport \xE9t\xE9.pdf";  // Latin-1 "Rapport été.pdf"

inline constexpr std::array<FileName, 6> kFileNames{{
    {"Latin_accent", "Café.pdf"},
    {"Latin_accents_space", "Résumé 2026.pdf"},
    {"Cyrillic", "Документ.pdf"},
    {"CJK", "報告書.pdf"},
    {"Punctuation", "naïve — copy (2).pdf"},
    {"Not_UTF_8", kNotUtf8Name},
}};

// The folder the names are tried in: a Russian desktop's documents folder.
inline constexpr std::string_view kFolderName = "Документы";

// Shown by a failed test as its label.
inline void PrintTo(const FileName& name, std::ostream* out) { *out << name.label; }

// The name as a path (its bytes as they stand).
inline std::filesystem::path PathOf(const FileName& name) { return std::filesystem::path(name.bytes); }

// The test-name suffix of a parameterised test over the names.
struct FileNameLabel {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.label);
  }
};

}  // namespace KeloTest
