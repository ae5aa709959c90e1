#pragma once
// Former home of the scratch folder and the file helpers, kept while tests move to the new headers.
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/whole_file.h"
