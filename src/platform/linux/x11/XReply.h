#pragma once

#include <cstdlib>
#include <memory>

namespace platform {

// A reply of the X server as xcb hands it out: freed with free().
template <typename T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
XReply<T> Take(T* reply) {
  return XReply<T>(reply, &std::free);
}

}  // namespace platform
