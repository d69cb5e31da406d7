#include "tools/assetgen/layouts.h"

namespace assetgen {

void makeHostLayouts(Output&) {}

}  // namespace assetgen
