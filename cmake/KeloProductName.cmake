# The product's name as users see it, read from the constant the programs use, so that the
# desktop entries, the service units, the printer queue and the package say what the windows say.
set(kelo_product_name_header ${CMAKE_SOURCE_DIR}/common/include/common/product_name.h)
file(STRINGS ${kelo_product_name_header} kelo_product_name_line
     REGEX "^inline constexpr char kProductName\\[\\] = \"[^\"]+\";$")
string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" KELO_PRODUCT_NAME "${kelo_product_name_line}")
if(NOT KELO_PRODUCT_NAME)
  message(FATAL_ERROR "no product name in ${kelo_product_name_header}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kelo_product_name_header})
