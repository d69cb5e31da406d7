#pragma once

namespace assetgen {

class Output;

// The sound effects under "ogg/", synthesized.
void makeSounds(Output& out);

// The music loops: "ogg/1_home_sound.ogg" for the home screen and the map, and
// "ogg/2_game_sound.ogg" for the play scene.
void makeHomeMusic(Output& out);
void makeGameMusic(Output& out);

}  // namespace assetgen
