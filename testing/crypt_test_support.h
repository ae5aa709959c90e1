#pragma once
// Former home of the security handler's test helpers, kept while tests move to the new headers.
#include "testing/object_difference.h"
#include "testing/qpdf_encryption.h"
#include "testing/stored_objects.h"
#include "testing/test_bytes.h"
