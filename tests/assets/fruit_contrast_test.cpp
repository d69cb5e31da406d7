// The six fruits stay apart for players who see colours differently: rendered as the atlas draws
// them, every pair differs by colour (CIEDE2000 of their mean colours) under protanopia,
// deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, severity 1) and in greyscale,
// or, where colours come close, by silhouette.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/fruits.h"

namespace {

constexpr int kSize = 128;
// Below this difference two colours can be taken for each other at a glance.
constexpr double kMinColourDifference = 10;
// The share of the two silhouettes' union that only one of them covers.
constexpr double kMinShapeDifference = 0.3;

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

struct Vision {
    const char* name;
    Matrix matrix;  // on linear RGB; greyscale is the luminance row three times
};

const Vision visions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
    {"greyscale", {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}}},
};

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb lab(const Rgb& linear) {
    auto [r, g, b] = linear;
    double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// CIEDE2000, after Sharma, Wu and Dalal (2005).
double ciede2000(const Rgb& lab1, const Rgb& lab2) {
    auto [l1, a1, b1] = lab1;
    auto [l2, a2, b2] = lab2;
    double meanC = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    double g = 0.5 * (1 - std::sqrt(std::pow(meanC, 7) / (std::pow(meanC, 7) + std::pow(25.0, 7))));
    double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    double c1 = std::hypot(a1p, b1), c2 = std::hypot(a2p, b2);
    auto hue = [](double b, double a) {
        double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    double h1 = hue(b1, a1p), h2 = hue(b2, a2p);
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    double dL = l2 - l1, dC = c2 - c1, dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));
    double meanL = (l1 + l2) / 2, meanCp = (c1 + c2) / 2;
    double meanH = h1 + h2;
    if (c1 * c2 != 0) {
        meanH = (h1 + h2) / 2;
        if (std::abs(h1 - h2) > 180) meanH += meanH < 180 ? 180 : -180;
    }
    double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
               0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    double rotation = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    double rc = 2 * std::sqrt(std::pow(meanCp, 7) / (std::pow(meanCp, 7) + std::pow(25.0, 7)));
    double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    double sc = 1 + 0.045 * meanCp, sh = 1 + 0.015 * meanCp * t;
    double rt = -std::sin(radians(2 * rotation)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// A fruit as the atlas draws it: its pixels' linear colours and coverage.
struct Piece {
    std::vector<Rgb> colour;
    std::vector<double> alpha;
};

Piece render(int fruit) {
    assetgen::Canvas canvas(kSize, kSize);
    cairo_translate(canvas.cr(), kSize / 2.0, kSize / 2.0);
    assetgen::drawFruit(canvas.cr(), fruit);
    cairo_surface_flush(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    int stride = cairo_image_surface_get_stride(canvas.surface());
    Piece piece;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            double a = (argb >> 24) / 255.0;
            auto channel = [&](int shift) { return a > 0 ? ((argb >> shift) & 0xff) / 255.0 / a : 0.0; };
            piece.alpha.push_back(a);
            piece.colour.push_back({toLinear(channel(16)), toLinear(channel(8)), toLinear(channel(0))});
        }
    }
    return piece;
}

// The piece's mean colour as the vision sees it, in CIELAB.
Rgb seenColour(const Piece& piece, const Matrix& m) {
    Rgb sum{};
    double weight = 0;
    for (size_t i = 0; i < piece.alpha.size(); ++i) {
        const Rgb& c = piece.colour[i];
        for (int k = 0; k < 3; ++k) {
            double seen = m[k][0] * c[0] + m[k][1] * c[1] + m[k][2] * c[2];
            sum[k] += piece.alpha[i] * std::clamp(seen, 0.0, 1.0);
        }
        weight += piece.alpha[i];
    }
    return lab({sum[0] / weight, sum[1] / weight, sum[2] / weight});
}

double shapeDifference(const Piece& a, const Piece& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.alpha.size(); ++i) {
        bool inA = a.alpha[i] >= 0.5, inB = b.alpha[i] >= 0.5;
        both += inA && inB;
        either += inA || inB;
    }
    return 1 - static_cast<double>(both) / either;
}

TEST(FruitContrast, TheMetricMatchesPublishedPairs) {
    // From Sharma, Wu and Dalal's test data.
    EXPECT_NEAR(ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    EXPECT_NEAR(ciede2000({2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}), 0.9082, 1e-4);
    Rgb white = lab({1, 1, 1});
    EXPECT_NEAR(white[0], 100, 1e-3);
    EXPECT_NEAR(white[1], 0, 1e-2);
}

// Prints the figures (docs/assets.md quotes them): each pair's colour difference in each vision
// and its shape difference.
TEST(FruitContrast, EveryPairDiffersByColourOrByShape) {
    std::vector<Piece> pieces;
    for (int fruit = 1; fruit <= 6; ++fruit) pieces.push_back(render(fruit));
    std::vector<std::vector<Rgb>> seen;
    std::printf("%-17s", "pair");
    for (const Vision& vision : visions) {
        std::printf(" %12s", vision.name);
        seen.emplace_back();
        for (const Piece& piece : pieces) seen.back().push_back(seenColour(piece, vision.matrix));
    }
    std::printf("  shape\n");
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            std::string pair = std::string(assetgen::fruitName(a + 1)) + "-" + assetgen::fruitName(b + 1);
            double shape = shapeDifference(pieces[a], pieces[b]);
            std::printf("%-17s", pair.c_str());
            for (size_t v = 0; v < std::size(visions); ++v) {
                double colour = ciede2000(seen[v][a], seen[v][b]);
                std::printf(" %12.1f", colour);
                EXPECT_TRUE(colour >= kMinColourDifference || shape >= kMinShapeDifference)
                    << visions[v].name << ": " << pair << " differ by " << colour << " in colour and "
                    << shape << " in shape";
            }
            std::printf("  %4.0f %%\n", shape * 100);
        }
    }
}

}  // namespace
