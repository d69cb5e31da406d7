#include "tools/assetgen/layouts.h"

namespace assetgen {

void makePlayLayouts(Output&) {}

}  // namespace assetgen
