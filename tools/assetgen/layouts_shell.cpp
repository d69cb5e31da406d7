#include "tools/assetgen/layouts.h"

namespace assetgen {

using namespace layout;

// The title screen: the loading backdrop, the title and the play button (tag 18).
void makeShellLayouts(Output& out) {
    write(out, "screens/main_scene.csb",
          screen({
              image("bg", "games/images_out/loading1.png", 360, 640),
              image("title", "games/images_out/loading1_t.png", 360, 930),
              image("picture", "games/loading/loading_1.png", 360, 600),
              captionButton("btn_play", 18, "images_res/ui/button_green.png", 360, 260, 240, 96, "Play"),
          }));
}

}  // namespace assetgen
