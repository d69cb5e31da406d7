#pragma once

#include <cairo.h>

#include <cstdint>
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
void addStop(cairo_pattern_t* pattern, double offset, Colour c);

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

}  // namespace assetgen
