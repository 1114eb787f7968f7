// Ownership of what a C library hands out: Handle<SDL_Surface, SDL_FreeSurface>.
#pragma once

#include <memory>

namespace tarvelline {

template <auto release>
struct Releaser {
  void operator()(auto* object) const { release(object); }
};

template <typename T, auto release>
using Handle = std::unique_ptr<T, Releaser<release>>;

}  // namespace tarvelline
