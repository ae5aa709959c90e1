#pragma once
// The dictionary an annotation is rewritten as: the one it was loaded from, with the entries the
// annotation writes itself replaced by what it built now. Entries the program does not read
// (Name, LLE, RD, Measure...) thereby survive an edit.

#include <initializer_list>
#include <memory>
#include <string_view>

namespace Core {

class PDFObjectDictionary;

// `source` may be null (a new annotation: Type /Annot is added). `owned` are the keys the
// annotation writes besides the common ones: absent from `built`, they are dropped. An AP that
// `built` gives empty keeps the source's, for an appearance that was never loaded.
std::shared_ptr<PDFObjectDictionary> RewrittenDictionary(const PDFObjectDictionary* source,
                                                         const PDFObjectDictionary& built,
                                                         std::initializer_list<std::string_view> owned);

}  // namespace Core
