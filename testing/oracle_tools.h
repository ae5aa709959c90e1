#pragma once
// Former home of the sample lookup and the oracle tools, kept while tests move to the new headers.
#include "testing/oracle_stream_data.h"
#include "testing/samples.h"
#include "testing/test_bytes.h"
#include "testing/tool_runner.h"
