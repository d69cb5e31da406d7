#include "engine/backend/sdl/sdl_texture_loader.h"

#include <SDL_image.h>

#include "engine/backend/sdl/sdl_image.h"
#include "engine/base/log.h"

namespace engine {

namespace {

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// In the layout the renderers draw fastest from (SDL's software blitters convert every pixel of
// any other layout on every draw); pictures without transparency stay without.
SDL_Surface* decode(const std::string& fullPath) {
    SDL_Surface* decoded = IMG_Load(fullPath.c_str());
    if (!decoded) {
        log("cannot decode %s: %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    // A colour key counts as transparency too: the conversion to ARGB8888 turns keyed pixels into
    // alpha 0, which RGB888 could not hold.
    bool transparent = decoded->format->Amask || SDL_HasColorKey(decoded);
    SDL_Surface* converted =
        SDL_ConvertSurfaceFormat(decoded, transparent ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(decoded);
    if (!converted) log("cannot convert %s: %s", fullPath.c_str(), SDL_GetError());
    return converted;
}

}  // namespace

SdlTextureLoader::SdlTextureLoader(SDL_Renderer* renderer)
    : renderer_(renderer), software_(isSoftware(renderer)) {}

std::optional<LoadedImage> SdlTextureLoader::load(const std::string& fullPath) {
    if (!renderer_) return std::nullopt;
    SDL_Surface* pixels = decode(fullPath);
    if (!pixels) return std::nullopt;
    Size size{static_cast<float>(pixels->w), static_cast<float>(pixels->h)};
    // A backdrop, say: a fill costs no texture and no scaled copies, and blends faster.
    SDL_Color colour;
    if (oneColour(pixels, colour)) {
        SDL_FreeSurface(pixels);
        return LoadedImage{size, SdlImage::filled(colour)};
    }
    // The software renderer draws from the pixels too: they are kept once, in the texture.
    SharedPixels image = software_ ? shareWithTexture(renderer_, pixels)
                                   : SharedPixels{SDL_CreateTextureFromSurface(renderer_, pixels), nullptr};
    if (!software_) SDL_FreeSurface(pixels);
    if (!image.texture) {
        log("cannot make a texture of %s: %s", fullPath.c_str(), SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
    return LoadedImage{size, new SdlImage(renderer_, image.texture, image.pixels)};
}

void SdlTextureLoader::release(void* handle) {
    auto* image = static_cast<SdlImage*>(handle);
    if (image && !renderer_) image->abandonTextures();
    delete image;
}

}  // namespace engine
