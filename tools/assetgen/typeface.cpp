/*
 * Opens one FreeType font, wraps it for cairo and paints words from it in layers. The constructor
 * builds library, face and cairo face in that order, and the destructor takes them down in
 * reverse. Drawing borrows the cairo face and gives the caller's context its settings back at the
 * end.
 */
#include "tools/assetgen/typeface.h"

#include <cairo-ft.h>

#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// cairo tells user data apart by the address of this key, so its contents do not matter.
const cairo_user_data_key_t faceKey{};

void closeFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

Typeface::Typeface(const std::filesystem::path& file) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot start FreeType");
    if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
        // A constructor that throws gets no destructor call, so the library is released here.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open the font " + file.string());
    }
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
    // cairo may keep the face in its caches after we let go; it closes the FreeType face.
    cairo_font_face_set_user_data(cairoFace_, &faceKey, face_, closeFace);
}

Typeface::~Typeface() {
    cairo_font_face_destroy(cairoFace_);
    cairo_debug_reset_static_data();  // empties cairo's font caches, which closes the face
    FT_Done_FreeType(library_);
}

void drawLettering(cairo_t* cr, const Typeface& typeface, std::string_view text, double x, double y,
                   const Lettering& style) {
    std::string word(text);
    cairo_save(cr);
    cairo_set_font_face(cr, typeface.cairoFace());
    cairo_set_font_size(cr, style.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, word.c_str(), &extents);
    double fit = std::min(1.0, (style.maxWidth - style.outlineWidth) / extents.width);
    cairo_translate(cr, x, y);
    cairo_scale(cr, fit, fit);
    double left = -extents.width / 2 - extents.x_bearing;
    // Centres the ink, not the pen position: with height 100 and y_bearing -100, the baseline is
    // 50 and the ink runs from -50 to 50.
    double baseline = -extents.height / 2 - extents.y_bearing;
    double top = extents.y_bearing + baseline, bottom = top + extents.height;

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drop shadow, outline, fill, shine.
    cairo_move_to(cr, left, baseline + style.outlineWidth * 0.6);
    cairo_text_path(cr, word.c_str());
    strokeWith(cr, {0, 0, 0, 0.35}, style.outlineWidth * 2);

    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, word.c_str());
    // Half of this doubled stroke falls inside the letters, where the fill covers it. The path has
    // to outlive both calls, because the clip below takes it.
    strokeWith(cr, style.outline, style.outlineWidth * 2, true);
    cairo_pattern_t* fill = linearGradient(0, top, 0, bottom, {{0.0, style.top}, {1.0, style.bottom}});
    fillWith(cr, fill, true);

    cairo_clip(cr);
    cairo_rectangle(cr, left - 10, top - 10, extents.width + 20, (bottom - top) * 0.45 + 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
