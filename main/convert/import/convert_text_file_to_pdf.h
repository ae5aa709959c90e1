#pragma once
// A text file (".txt") into a PDF made from the blank template: the text, its encoding told by its
// byte-order mark, is poured onto the template's pages, with pages of the template added as it
// overflows. An empty file gives the template unchanged.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Core {
class Document;
}

namespace Converter::Import {

// Lays `text` out on `document`, adding copies of `blank`'s first page while it overflows;
// false when the text could not be laid out.
using TextPourer = std::function<bool(Core::Document& document, Core::Document& blank, const std::wstring& text)>;

struct TextFileConversion {
  std::filesystem::path templatePath;
  // Larger files are not read: the conversion fails instead of filling memory.
  std::uintmax_t sizeLimit = 0;
  // Without one, only an empty text converts.
  TextPourer pour;
};

// The template beside the program, the size bound of the settings and the program's pourer.
TextFileConversion ProgramTextFileConversion();
// The program uses its pourer once it has one; until then it stays empty.
void SetProgramTextPourer(TextPourer pour);

// False, with nothing written, for a template that does not load, a file past the bound or that
// cannot be read, a text that cannot be laid out or a failed save. Calling thread.
bool ConvertTextFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target);
bool ConvertTextFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target,
                          const TextFileConversion& conversion);

}  // namespace Converter::Import
