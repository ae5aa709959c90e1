#pragma once
// What a converter that writes files needs of the desktop besides questions: a Save As dialog for
// another file name (asked from the worker thread, answered on the GUI thread) and the opening of
// its result, and the offer of the OCR engine. The conversion commands give the program's; tests
// give their own.

#include <functional>
#include <optional>
#include <string>

namespace Converter {

struct ResultHooks {
  // A Save As dialog for files of `extension` (no dot), filtered by `description` and
  // `pattern`: the chosen path, none when cancelled. Unset: nothing is chosen.
  std::function<std::optional<std::wstring>(const std::wstring& extension, const std::wstring& description,
                                            const std::wstring& pattern)>
      chooseFile;
  // Opens a file or folder with the desktop's default program; failures are ignored. Unset:
  // nothing is opened.
  std::function<void(const std::wstring& path)> open;
  // The same for a converter that reports a failure: whether a program took the file. Unset: `open`
  // is used and taken as done.
  std::function<bool(const std::wstring& path)> tryOpen;
  // Offers the download of the OCR engine (GUI thread, while the converter is made) to a
  // conversion that is to recognise images while no engine is installed; returns once the offer
  // has ended. Unset: nothing is offered.
  std::function<void()> installOcrEngine;
};

}  // namespace Converter
