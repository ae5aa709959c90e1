#pragma once
// Our objects compared with qpdf's JSON report of them (qpdf --json=2 with inline stream data).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/objects/model/pdf_objects.h"

namespace KeloTest {

using Json = nlohmann::json;

// The objects of qpdf's report of the file (--json=2, stream data inline as stored), keyed
// "obj:n g R" and "trailer"; `extra` arguments (a password) go before the file. Null when qpdf
// fails.
Json QpdfObjectsReport(const std::filesystem::path& pdf, const std::vector<std::string>& extra = {});

// The bytes of qpdf's base64 stream data.
std::string Base64Decode(const std::string& text);

// Adds a test failure for every difference between our object and qpdf's JSON of it. With a
// file, dictionary entries whose value resolves to null are left out, as qpdf leaves them out.
void ExpectSame(const Core::PDFObject& ours, const Json& theirs, const std::string& where,
                Core::IObjectSource* file = nullptr);
void ExpectSameEntries(const std::vector<std::pair<std::string, const Core::PDFObject*>>& ours, const Json& theirs,
                       const std::string& where, Core::IObjectSource* file = nullptr);
// The stream's dictionary as it was in the file, Length aside (qpdf leaves it out beside inline
// data). `dl` keeps a DL entry alive while the result is used.
std::vector<std::pair<std::string, const Core::PDFObject*>> StreamEntriesOf(const Core::PDFObjectStream& stream,
                                                                            std::unique_ptr<Core::PDFObjectInt>& dl);

}  // namespace KeloTest
