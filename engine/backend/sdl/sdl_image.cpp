#include "engine/backend/sdl/sdl_image.h"

#include <algorithm>
#include <memory>

#include "engine/base/log.h"

namespace engine {

namespace {

// When the copies of a picture outgrow four times its own pixels, or half a million for a small
// one (a window being resized, a zoom), they are dropped and made again as they are needed.
constexpr long kCopyBudget = 4;
constexpr long kCopyBudgetFloor = 512 * 1024;
// How many sizes asked for once are remembered.
constexpr size_t kAskedOnceLimit = 256;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface newSurface(int width, int height, Uint32 format) {
    return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), SDL_FreeSurface};
}

bool hasAlpha(SDL_Texture* texture) {
    Uint32 format = 0;
    // A texture that cannot be queried counts as having alpha.
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
           SDL_ISPIXELFORMAT_ALPHA(format);
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// The part of `from` (w x h as it shows, stored turned a quarter clockwise when `rotated`) upright.
Surface uprightPart(SDL_Surface* from, SDL_Rect part, bool rotated) {
    Surface upright = newSurface(part.w, part.h, from->format->format);
    if (!upright) return upright;
    if (!rotated) {
        SDL_BlitSurface(from, &part, upright.get(), nullptr);
        return upright;
    }
    // Stored turned, the picture's top-left corner is the stored block's top-right one.
    auto* out = static_cast<Uint32*>(upright->pixels);
    for (int y = 0; y < part.h; ++y) {
        for (int x = 0; x < part.w; ++x) {
            // For a part showing 3 x 2 at (10, 20), the stored block is 2 wide and 3 high: output
            // (0, 0) reads (11, 20) and output (2, 1) reads (10, 22).
            out[y * (upright->pitch / 4) + x] = pixelAt(from, part.x + part.h - 1 - y, part.y + x);
        }
    }
    return upright;
}

}  // namespace

bool oneColour(const SDL_Surface* picture, SDL_Color& colour) {
    if (picture->format->BytesPerPixel != 4 || SDL_MUSTLOCK(picture) || picture->w <= 0 || picture->h <= 0)
        return false;
    // Without alpha the top byte is any value.
    Uint32 mask = picture->format->Amask ? 0xffffffff : 0x00ffffff;
    Uint32 first = pixelAt(picture, 0, 0) & mask;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            if ((pixelAt(picture, x, y) & mask) != first) return false;
        }
    }
    SDL_GetRGBA(first, picture->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return true;
}

bool stretchSmoothly(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* into) {
    int width = part ? part->w : from->w, height = part ? part->h : from->h;
    // SDL's scaling crashes on an empty source.
    if (std::min({width, height, into->w, into->h}) <= 0) return false;
    return SDL_SoftStretchLinear(from, part, into, nullptr) == 0;
}

SharedPixels shareWithTexture(SDL_Renderer* renderer, SDL_Surface* picture) {
    Surface owned(picture, SDL_FreeSurface);
    Uint32 format = picture->format->format;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, picture->w, picture->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    // The software renderer's lock gives the texture's own pixels, which stay where they are.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture->w, picture->h, 32, pitch, format);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (view) SDL_BlitSurface(picture, nullptr, view, nullptr);
    SDL_UnlockTexture(texture);
    if (!view) {
        SDL_DestroyTexture(texture);
        return {};
    }
    return {texture, view};
}

SdlImage::SdlImage(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Surface* pixels)
    : renderer_(renderer), texture_(texture), pixels_(pixels), transparent_(hasAlpha(texture)) {
    if (pixels_) SDL_SetSurfaceBlendMode(pixels_, SDL_BLENDMODE_NONE);  // copied, never blended
}

SdlImage* SdlImage::filled(SDL_Color colour) {
    auto* image = new SdlImage(nullptr, nullptr, nullptr);
    image->filled_ = true;
    image->fill_ = colour;
    image->transparent_ = colour.a < 255;
    return image;
}

SdlImage::~SdlImage() {
    dropCopies();
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_FreeSurface(pixels_);
}

// Forgets the textures without destroying them, for when their renderer disposes of them; the
// surfaces of the copies are still freed. The pointers are cleared first because dropCopies()
// destroys any texture that is left.
void SdlImage::abandonTextures() {
    for (auto& [key, copy] : copies_) copy.texture = nullptr;
    dropCopies();
    texture_ = nullptr;
}

void SdlImage::dropCopies() {
    for (auto& [key, copy] : copies_) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        SDL_FreeSurface(copy.pixels);
    }
    copies_.clear();
    // Forgetting the requests too means that each size must again be asked for twice before it is
    // copied.
    askedOnce_.clear();
    copiedPixels_ = 0;
}

SdlImage::Upright SdlImage::upright(const Rect& r, bool rotated, int width, int height) {
    SDL_Rect part{static_cast<int>(r.minX()), static_cast<int>(r.minY()), static_cast<int>(r.size.width),
                  static_cast<int>(r.size.height)};
    bool toSize = width == part.w && height == part.h;
    Upright asItIs{texture_, pixels_, part, toSize};
    // A part less than a pixel wide or tall (a bar filling from empty) shows nothing to copy.
    if (part.w <= 0 || part.h <= 0) return rotated ? Upright{} : asItIs;
    if (!rotated && (!pixels_ || toSize)) return asItIs;
    if (!pixels_ || width <= 0 || height <= 0) return {};
    Key key{part.x, part.y, part.w, part.h, rotated, width, height};
    auto found = copies_.find(key);
    if (found == copies_.end()) {
        if (askedOnce_.size() > kAskedOnceLimit) askedOnce_.clear();
        bool first = askedOnce_.insert(key).second;
        Copy copy = first ? Copy{} : makeCopy(part, rotated, width, height);
        if (!copy.texture) return rotated ? Upright{} : asItIs;
        found = copies_.emplace(key, copy).first;
    }
    return {found->second.texture, found->second.pixels, {0, 0, width, height}, true};
}

SdlImage::Copy SdlImage::makeCopy(SDL_Rect part, bool rotated, int width, int height) {
    long budget = std::max(kCopyBudget * pixels_->w * pixels_->h, kCopyBudgetFloor);
    if (copiedPixels_ + long{width} * height > budget) dropCopies();
    Surface copy = uprightPart(pixels_, part, rotated);
    if (copy && (width != part.w || height != part.h)) {
        Surface sized = newSurface(width, height, pixels_->format->format);
        bool stretched = sized && stretchSmoothly(copy.get(), nullptr, sized.get());
        copy = stretched ? std::move(sized) : Surface(nullptr, SDL_FreeSurface);
    }
    SharedPixels shared = copy ? shareWithTexture(renderer_, copy.release()) : SharedPixels{};
    if (!shared.texture) {
        log("cannot copy a part of a picture: %s", SDL_GetError());
        return {};
    }
    copiedPixels_ += long{width} * height;
    return {shared.texture, shared.pixels};
}

}  // namespace engine
