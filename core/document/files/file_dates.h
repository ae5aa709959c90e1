#pragma once
// A file time as a PDF date: the local calendar time of that moment with the local offset from
// UTC, so that the written date names the same moment.

#include <chrono>

#include "core/objects/model/pdf_date.h"

namespace Core {

// The current time when the moment lies outside the calendar's range.
PDFDate LocalPDFDate(std::chrono::system_clock::time_point moment);

}  // namespace Core
