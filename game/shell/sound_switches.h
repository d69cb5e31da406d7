#pragma once

namespace engine {
class Node;
class Widget;
}  // namespace engine

// The sound and music switches of a dialog (the map's settings, the level's pause): the buttons
// "btn_sound" and "btn_music", bright while on. A tap switches the profile's setting, in effect
// at once.
class SoundSwitches {
public:
    static constexpr int kSoundTag = 33;
    static constexpr int kMusicTag = 34;

    // Finds the two buttons under `root` and shows the profile's settings on them.
    void show(engine::Node* root);
    // Switches the setting of a switch's tag; false for any other tag.
    bool onButtonClick(int tag);

private:
    engine::Widget* sound_ = nullptr;
    engine::Widget* music_ = nullptr;
};
