#pragma once

namespace assetgen {

class Output;

// Icons of the in-game props and pre-level boosters ("images_res/tools_*"), and our small kit
// of panels, buttons and icons for the layouts ("images_res/ui/").
void makeIcons(Output& out);

}  // namespace assetgen
