#pragma once

namespace assetgen {

class Output;

// The effect timelines under "effect/" and "effects_res/" (JSON layouts with a timeline; the
// game asks for them by their ".csb" names).
void makeEffects(Output& out);

}  // namespace assetgen
