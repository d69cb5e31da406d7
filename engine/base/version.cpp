/*
 * Returns the string that the macro VINTARO_VERSION expands to.
 */
#include "engine/base/version.h"

namespace engine {

const char* version() {
    return VINTARO_VERSION;
}

}  // namespace engine
