#pragma once
// Why a document's save failed, as the error line says it: the save's result in words, then the
// core's own words when the writer raised, else the system's reason when there is one.

#include <cstdint>
#include <string>

namespace Core {
class Document;
}

namespace KeloBench {

std::string SaveFailure(std::uint32_t result, const Core::Document& document);

}  // namespace KeloBench
