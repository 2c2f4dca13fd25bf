#pragma once

#include <functional>
#include <map>
#include <string>

#include "cards/object_template.h"

namespace deckrunner {

// Every decoration and backdrop a theme file can name, by name. Each template builds its shapes
// fresh from meshes and materials made once with the library.
using DecorationLibrary = std::map<std::string, ObjectTemplate, std::less<>>;

DecorationLibrary MakeDecorationLibrary();

}  // namespace deckrunner
