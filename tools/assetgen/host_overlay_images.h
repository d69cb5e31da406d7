#pragma once

namespace assetgen {

class Output;

// The desktop host's own overlay ("desktop_host/"): a plain card and a flat button in the look
// of a system dialog rather than the game's, and a white square for the shade behind them.
void makeHostOverlayImages(Output& out);

}  // namespace assetgen
