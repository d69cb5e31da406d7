/*
 * Wraps cairo for the picture generators: colour arithmetic, gradient patterns, stroke and fill
 * helpers, and a canvas that owns a surface and its context and can be saved as a PNG. The
 * gradient functions return a pattern that the caller owns, and fillWith takes that ownership
 * over, so a gradient passed straight to it needs no further release.
 */
#include "tools/assetgen/canvas.h"

#include <stdexcept>
#include <string>

#include "tools/assetgen/output.h"

namespace assetgen {

Colour rgb(uint32_t hex, double alpha) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

// t is not clamped: 0 gives `from`, 1 gives `to`, and values outside that range extrapolate. Alpha
// is blended as well, which is why lighter and darker put the colour's own alpha in their target.
// A channel of 0.5 made lighter by 0.2 becomes 0.6.
Colour mix(Colour from, Colour to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour lighter(Colour c, double t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
Colour darker(Colour c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Colour withAlpha(Colour c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

namespace {

cairo_pattern_t* withStops(cairo_pattern_t* pattern, std::initializer_list<Stop> stops) {
    for (const Stop& stop : stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.colour.r, stop.colour.g, stop.colour.b,
                                          stop.colour.a);
    return pattern;
}

}  // namespace

cairo_pattern_t* linearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<Stop> stops) {
    return withStops(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

cairo_pattern_t* radialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                                std::initializer_list<Stop> stops) {
    return withStops(cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops);
}

void strokeWith(cairo_t* cr, Colour colour, double width, bool keepPath) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    if (keepPath)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

void fillWith(cairo_t* cr, cairo_pattern_t* pattern, bool keepPath) {
    cairo_set_source(cr, pattern);
    if (keepPath)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // cairo_set_source took its own reference, so this drops the caller's. A pattern needed for
    // several fills must not come through here.
    cairo_pattern_destroy(pattern);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::savePng(Output& out, std::string_view assetPath) const {
    // Finishes any pending drawing before the pixels are read.
    cairo_surface_flush(surface_);
    std::string path = out.prepare(assetPath).string();
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void saveDrawing(Output& out, std::string_view assetPath, int width, int height,
                 const std::function<void(cairo_t*)>& draw) {
    Canvas canvas(width, height);
    // A 128 x 112 picture gets its origin at (64, 56). y still grows downwards, so negative y is
    // up.
    cairo_translate(canvas.cr(), width / 2.0, height / 2.0);
    draw(canvas.cr());
    canvas.savePng(out, assetPath);
}

}  // namespace assetgen
