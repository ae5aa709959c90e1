#pragma once
// Former name of the in-code PDF builder, kept while tests move to the new name.
#include "testing/pdf_builder.h"
