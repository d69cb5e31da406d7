#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string_view>

#include "tools/assetgen/canvas.h"

namespace assetgen {

// The one font face of our art (DejaVu Sans Bold), for FreeType metrics and cairo drawing.
// One lives for the whole run: letting it go empties cairo's caches.
class Typeface {
public:
    explicit Typeface(const std::filesystem::path& file);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    FT_Face face() const { return face_; }
    cairo_font_face_t* cairoFace() const { return cairoFace_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* cairoFace_ = nullptr;
};

// A word for a title or a banner: a dark outline, a vertical gradient fill from `top` to
// `bottom` and a white shine, centred on (x, y) and shrunk to fit `maxWidth`.
struct Lettering {
    double size = 100;
    double maxWidth = 1e9;
    Colour top, bottom, outline;
    double outlineWidth = 10;
};
void drawLettering(cairo_t* cr, const Typeface& typeface, std::string_view text, double x, double y,
                   const Lettering& style);

}  // namespace assetgen
