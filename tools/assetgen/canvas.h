#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace assetgen {

class Output;

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB and an alpha.
Colour rgb(uint32_t hex, double alpha = 1.0);
Colour mix(Colour from, Colour to, double t);
Colour lighter(Colour c, double t);
Colour darker(Colour c, double t);
Colour withAlpha(Colour c, double alpha);

void setColour(cairo_t* cr, Colour c);

struct Stop {
    double offset;
    Colour colour;
};
cairo_pattern_t* linearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<Stop> stops);
cairo_pattern_t* radialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                                std::initializer_list<Stop> stops);
// Strokes the current path (keeping it when `keepPath`).
void strokeWith(cairo_t* cr, Colour colour, double width, bool keepPath = false);
// Fills the current path with a pattern (keeping the path when `keepPath`) and lets the
// pattern go.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern, bool keepPath = false);

// A transparent ARGB drawing surface with its cairo context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void savePng(Output& out, std::string_view assetPath) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Draws around the centre of a new canvas and saves it as a PNG.
void saveDrawing(Output& out, std::string_view assetPath, int width, int height,
                 const std::function<void(cairo_t*)>& draw);

}  // namespace assetgen
