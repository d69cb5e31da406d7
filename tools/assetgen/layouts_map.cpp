#include "tools/assetgen/layouts.h"

namespace assetgen {

void makeMapLayouts(Output&) {}

}  // namespace assetgen
