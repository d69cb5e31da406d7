#include "tools/assetgen/fonts.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/string_format.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/typeface.h"

namespace assetgen {

namespace {

struct FontStyle {
    std::string path;  // the .fnt; its page is the .png of the same name
    double size;       // pixels per em
    std::string chars;
    Colour top, bottom, outline;
    double outlineWidth;
    double shadow;  // drop of the shadow below the glyph, pixels
};

std::string printableAscii() {
    std::string chars;
    for (char c = 32; c < 127; ++c) chars += c;
    return chars;
}

// One character: its ink box in whole pixels around the pen position, grown by `pad` on every
// side for the outline, and its place on the page.
struct Glyph {
    char ch;
    cairo_glyph_t glyph;
    double advance = 0;
    int left = 0, top = 0;  // ink box corner relative to the pen, y down
    int width = 0, height = 0;
    int x = 0, y = 0;
};

cairo_scaled_font_t* scaledFont(const Typeface& typeface, double size) {
    cairo_matrix_t matrix, identity;
    cairo_matrix_init_scale(&matrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // Labels are scaled in the game: outlines stay unhinted so they scale evenly.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* font = cairo_scaled_font_create(typeface.cairoFace(), &matrix, &identity, options);
    cairo_font_options_destroy(options);
    return font;
}

std::vector<Glyph> measure(const Typeface& typeface, cairo_scaled_font_t* font, const FontStyle& style) {
    std::vector<Glyph> glyphs;
    int pad = static_cast<int>(std::ceil(style.outlineWidth + 1));
    for (char ch : style.chars) {
        Glyph g{ch, {FT_Get_Char_Index(typeface.face(), static_cast<unsigned char>(ch)), 0, 0}};
        cairo_text_extents_t ink;
        cairo_scaled_font_glyph_extents(font, &g.glyph, 1, &ink);
        g.advance = ink.x_advance;
        if (ink.width > 0) {
            g.left = static_cast<int>(std::floor(ink.x_bearing)) - pad;
            g.top = static_cast<int>(std::floor(ink.y_bearing)) - pad;
            g.width = static_cast<int>(std::ceil(ink.x_bearing + ink.width)) + pad - g.left;
            g.height = static_cast<int>(std::ceil(ink.y_bearing + ink.height + style.shadow)) + pad - g.top;
        }
        glyphs.push_back(g);
    }
    return glyphs;
}

// Shelf packing; returns the page height.
int pack(std::vector<Glyph>& glyphs, int pageWidth) {
    constexpr int gap = 2;
    int x = gap, y = gap, shelf = 0;
    for (Glyph& g : glyphs) {
        if (g.width == 0) continue;
        if (x + g.width + gap > pageWidth) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + gap;
        shelf = std::max(shelf, g.height);
    }
    return y + shelf + gap;
}

void drawGlyph(cairo_t* cr, cairo_scaled_font_t* font, const Glyph& g, const FontStyle& style,
               double ascent) {
    // The pen position on the baseline, on the page.
    double ox = g.x - g.left, oy = g.y - g.top;
    cairo_set_scaled_font(cr, font);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_glyph_t at = g.glyph;
    if (style.shadow > 0) {
        at.x = ox;
        at.y = oy + style.shadow;
        cairo_glyph_path(cr, &at, 1);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    at.x = ox;
    at.y = oy;
    cairo_glyph_path(cr, &at, 1);
    setColour(cr, style.outline);
    cairo_stroke_preserve(cr);
    // One gradient for every glyph, from the cap height down to the baseline.
    cairo_pattern_t* fill = linearGradient(0, oy - ascent * 0.75, 0, oy, {{0, style.top}, {1, style.bottom}});
    fillWith(cr, fill);
}

std::string stem(const std::string& path) {
    size_t slash = path.rfind('/') + 1;
    return path.substr(slash, path.rfind('.') - slash);
}

void makeFont(Output& out, const Typeface& typeface, const FontStyle& style) {
    cairo_scaled_font_t* font = scaledFont(typeface, style.size);
    cairo_font_extents_t metrics;
    cairo_scaled_font_extents(font, &metrics);
    std::vector<Glyph> glyphs = measure(typeface, font, style);
    constexpr int pageWidth = 512;
    int pageHeight = pack(glyphs, pageWidth);

    Canvas page(pageWidth, pageHeight);
    for (const Glyph& g : glyphs)
        if (g.width > 0) drawGlyph(page.cr(), font, g, style, metrics.ascent);
    std::string pageName = stem(style.path) + ".png";
    std::string folder = style.path.substr(0, style.path.rfind('/') + 1);
    page.savePng(out, folder + pageName);

    int base = static_cast<int>(std::lround(metrics.ascent + style.outlineWidth));
    int lineHeight = static_cast<int>(std::lround(metrics.ascent + metrics.descent + 2 * style.outlineWidth));
    std::string text = engine::formatString(
        "info face=\"DejaVu Sans Bold\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
        "aa=1 padding=0,0,0,0 spacing=2,2 outline=%d\n"
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 "
        "blueChnl=0\n"
        "page id=0 file=\"%s\"\n"
        "chars count=%zu\n",
        static_cast<int>(style.size), static_cast<int>(std::lround(style.outlineWidth)), lineHeight, base,
        pageWidth, pageHeight, pageName.c_str(), glyphs.size());
    for (const Glyph& g : glyphs) {
        int yoffset = g.width > 0 ? base + g.top : 0;
        int advance = static_cast<int>(std::lround(g.advance + style.outlineWidth));
        text += engine::formatString(
            "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
            static_cast<unsigned char>(g.ch), g.x, g.y, g.width, g.height, g.left, yoffset, advance);
    }
    out.writeText(style.path, text);
    cairo_scaled_font_destroy(font);
}

}  // namespace

void makeFonts(Output& out, const Typeface& typeface) {
    const FontStyle styles[] = {
        // The 2500 of a converted move and other big numbers: gold with a brown rim.
        {"number/play_num.fnt", 72, printableAscii(), rgb(0xfff8b0), rgb(0xffa81c), rgb(0x6e2a00), 5, 4},
        // Points over cleared pieces, move counts: white to ice blue with a deep blue rim.
        {"number/moves.fnt", 64, "0123456789/x+-:.,% ", rgb(0xffffff), rgb(0xb8e4ff), rgb(0x1f2a8a), 5, 3},
        // Text of the layouts: white, so that labels can tint it, with a dark rim.
        {"fonts/text.fnt", 36, printableAscii(), rgb(0xffffff), rgb(0xffffff), rgb(0x2d1b5c), 2.5, 2},
    };
    for (const FontStyle& style : styles) makeFont(out, typeface, style);
}

}  // namespace assetgen
