// SDL's shared library, loaded by the window and the sound device when they first need it.
#pragma once
#include <string>

namespace platform {

inline constexpr const char* sdl_library_name = "libSDL2-2.0.so.0";

// Loads SDL (once); false when it cannot be loaded, with the loader's reason kept.
bool sdl_library_load();
const std::string& sdl_library_failure();

// An SDL function of the library, for the calls passed on to it.
void* symbol_of_sdl(const char* name);

}  // namespace platform
