#include "engine/render/frame_changes.h"

#include <algorithm>
#include <limits>

#include "engine/render/texture.h"

namespace engine {

namespace {

// More areas than this are merged: each costs a pass over the frame's quads.
constexpr size_t kMostAreas = 8;
// How far ahead a quad is looked for when the frames part, to step over quads that came or went.
constexpr size_t kLookAhead = 48;
// Past this share of the screen, drawing the frame whole costs no more than drawing its parts.
constexpr float kWholeShare = 0.5f;
constexpr size_t kNotFound = std::numeric_limits<size_t>::max();

// Rectangles kept apart from each other, few of them: a new one swallows those it meets.
class AreaSet {
public:
    AreaSet(const Rect& screen, float margin) : screen_(screen), margin_(margin) {}

    bool whole() const { return whole_; }

    void add(const Rect& bounds) {
        if (whole_) return;
        Rect r = bounds.grown(margin_).intersection(screen_);
        if (r.area() <= 0) return;
        areas_.push_back(r);
        swallowNeighbours();
        if (areas_.size() > kMostAreas) mergeCheapestPair();
        float covered = 0;
        for (const Rect& area : areas_) covered += area.area();
        whole_ = covered > kWholeShare * screen_.area();
    }

    FrameChanges changes() const {
        if (whole_) return {true, {}};
        return {false, areas_};
    }

private:
    // The last area takes in every other it meets, until it meets none.
    void swallowNeighbours() {
        for (size_t k = 0; k + 1 < areas_.size();) {
            if (!areas_[k].intersects(areas_.back())) {
                ++k;
                continue;
            }
            areas_.back() = areas_.back().unionWith(areas_[k]);
            areas_.erase(areas_.begin() + static_cast<long>(k));
            k = 0;
        }
    }

    // The two whose union adds the least that did not change.
    void mergeCheapestPair() {
        size_t first = 0, second = 1;
        float cheapest = std::numeric_limits<float>::max();
        for (size_t p = 0; p < areas_.size(); ++p) {
            for (size_t q = p + 1; q < areas_.size(); ++q) {
                float cost = areas_[p].unionWith(areas_[q]).area() - areas_[p].area() - areas_[q].area();
                if (cost < cheapest) cheapest = cost, first = p, second = q;
            }
        }
        Rect merged = areas_[first].unionWith(areas_[second]);
        areas_.erase(areas_.begin() + static_cast<long>(second));
        areas_.erase(areas_.begin() + static_cast<long>(first));
        areas_.push_back(merged);
        swallowNeighbours();
    }

    Rect screen_;
    float margin_;
    std::vector<Rect> areas_;
    bool whole_ = false;
};

// Where `quad` comes again in `quads` from `from` on, looking a little way ahead.
size_t findAhead(const std::vector<RecordedQuad>& quads, size_t from, const RecordedQuad& quad) {
    size_t end = std::min(quads.size(), from + kLookAhead);
    for (size_t k = from; k < end; ++k) {
        if (quads[k].sameAs(quad)) return k;
    }
    return kNotFound;
}

}  // namespace

void FrameChanges::add(const FrameChanges& later) {
    whole = whole || later.whole;
    if (whole) {
        areas.clear();
    } else {
        areas.insert(areas.end(), later.areas.begin(), later.areas.end());
    }
}

bool RecordedQuad::sameAs(const RecordedQuad& o) const {
    return textureSerial == o.textureSerial && quad.textureRect == o.quad.textureRect &&
           quad.rotated == o.quad.rotated && quad.transform == o.quad.transform &&
           quad.color == o.quad.color && quad.opacity == o.quad.opacity &&
           quad.brightness == o.quad.brightness;
}

void FrameRecord::drawQuad(const Quad& quad) {
    quads_.push_back({quad, quad.texture ? quad.texture->serial() : 0,
                      quad.transform.apply(Rect({0, 0}, quad.textureRect.size))});
}

// Quads found in both frames are matched in drawing order, so a pixel that no unmatched quad
// touches is covered by the same quads in the same order in both: it has not changed.
FrameChanges changesBetween(const FrameRecord& before, const FrameRecord& after, const Rect& screen,
                            float margin) {
    const std::vector<RecordedQuad>& a = before.quads();
    const std::vector<RecordedQuad>& b = after.quads();
    AreaSet changed(screen, margin);
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size() && !changed.whole()) {
        if (a[i].sameAs(b[j])) {
            ++i, ++j;
            continue;
        }
        size_t returns = findAhead(b, j + 1, a[i]);  // b has new quads before a[i]
        size_t stays = findAhead(a, i + 1, b[j]);    // a had quads before b[j] that went
        if (returns != kNotFound && (stays == kNotFound || returns - j <= stays - i)) {
            while (j < returns) changed.add(b[j++].bounds);
        } else if (stays != kNotFound) {
            while (i < stays) changed.add(a[i++].bounds);
        } else {
            changed.add(a[i++].bounds);
            changed.add(b[j++].bounds);
        }
    }
    for (; i < a.size() && !changed.whole(); ++i) changed.add(a[i].bounds);
    for (; j < b.size() && !changed.whole(); ++j) changed.add(b[j].bounds);
    return changed.changes();
}

}  // namespace engine
