#pragma once
// cairo, which draws the print back end's PDF and PostScript, opened when the back end is first
// used rather than linked: with pixman and the X libraries it brings it costs every process a
// dozen libraries and more than a megabyte at start, for printing that most runs never do. The
// print back end calls it through this table.

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include "platform/system_library.h"

namespace Graphics {

#define KELO_CAIRO_FUNCTIONS(X)            \
  X(cairo_clip)                            \
  X(cairo_close_path)                      \
  X(cairo_create)                          \
  X(cairo_curve_to)                        \
  X(cairo_destroy)                         \
  X(cairo_fill)                            \
  X(cairo_font_face_destroy)               \
  X(cairo_font_face_get_user_data)         \
  X(cairo_font_face_set_user_data)         \
  X(cairo_font_face_status)                \
  X(cairo_font_options_create)             \
  X(cairo_font_options_destroy)            \
  X(cairo_font_options_set_hint_metrics)   \
  X(cairo_font_options_set_hint_style)     \
  X(cairo_ft_font_face_create_for_ft_face) \
  X(cairo_get_matrix)                      \
  X(cairo_get_target)                      \
  X(cairo_get_user_data)                   \
  X(cairo_glyph_extents)                   \
  X(cairo_image_surface_create)            \
  X(cairo_image_surface_create_for_data)   \
  X(cairo_image_surface_get_data)          \
  X(cairo_image_surface_get_format)        \
  X(cairo_image_surface_get_height)        \
  X(cairo_image_surface_get_stride)        \
  X(cairo_image_surface_get_width)         \
  X(cairo_line_to)                         \
  X(cairo_mask)                            \
  X(cairo_matrix_init)                     \
  X(cairo_matrix_init_scale)               \
  X(cairo_matrix_init_translate)           \
  X(cairo_matrix_invert)                   \
  X(cairo_matrix_transform_distance)       \
  X(cairo_matrix_translate)                \
  X(cairo_move_to)                         \
  X(cairo_new_path)                        \
  X(cairo_new_sub_path)                    \
  X(cairo_paint)                           \
  X(cairo_paint_with_alpha)                \
  X(cairo_pattern_create_for_surface)      \
  X(cairo_pattern_create_rgba)             \
  X(cairo_pattern_destroy)                 \
  X(cairo_pattern_set_extend)              \
  X(cairo_pattern_set_filter)              \
  X(cairo_pattern_set_matrix)              \
  X(cairo_pdf_surface_create_for_stream)   \
  X(cairo_pdf_surface_set_size)            \
  X(cairo_pop_group)                       \
  X(cairo_pop_group_to_source)             \
  X(cairo_ps_surface_create_for_stream)    \
  X(cairo_ps_surface_set_size)             \
  X(cairo_push_group)                      \
  X(cairo_recording_surface_create)        \
  X(cairo_rectangle)                       \
  X(cairo_reset_clip)                      \
  X(cairo_restore)                         \
  X(cairo_save)                            \
  X(cairo_scale)                           \
  X(cairo_scaled_font_get_font_face)       \
  X(cairo_set_antialias)                   \
  X(cairo_set_fill_rule)                   \
  X(cairo_set_font_face)                   \
  X(cairo_set_font_matrix)                 \
  X(cairo_set_font_options)                \
  X(cairo_set_matrix)                      \
  X(cairo_set_operator)                    \
  X(cairo_set_source)                      \
  X(cairo_set_source_rgba)                 \
  X(cairo_set_source_surface)              \
  X(cairo_set_user_data)                   \
  X(cairo_show_text_glyphs)                \
  X(cairo_status)                          \
  X(cairo_surface_destroy)                 \
  X(cairo_surface_finish)                  \
  X(cairo_surface_flush)                   \
  X(cairo_surface_get_type)                \
  X(cairo_surface_mark_dirty)              \
  X(cairo_surface_set_mime_data)           \
  X(cairo_surface_reference)               \
  X(cairo_surface_set_fallback_resolution) \
  X(cairo_surface_show_page)               \
  X(cairo_surface_status)                  \
  X(cairo_user_font_face_create)           \
  X(cairo_user_font_face_set_render_glyph_func)

struct CairoLibrary {
#define KELO_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
  KELO_CAIRO_FUNCTIONS(KELO_CAIRO_POINTER)
#undef KELO_CAIRO_POINTER
  bool Bind(void* library) { return true KELO_CAIRO_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library; throws Exception (ErrorText::FailedToLoadLibrary) when it cannot be opened or
// lacks a function.
const CairoLibrary& Cairo();

}  // namespace Graphics
