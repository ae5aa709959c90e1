#pragma once
// Every kind of PDF value in one include.

#include "core/objects/model/object_source.h"
#include "core/objects/model/pdf_object.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_bool.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_indirect.h"
#include "core/objects/model/pdf_object_keyword.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_null.h"
#include "core/objects/model/pdf_object_number.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/model/pdf_object_string.h"
