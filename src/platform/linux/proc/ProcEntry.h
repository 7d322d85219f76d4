#pragma once

#include <cstdint>
#include <cstdlib>

namespace platform {

// The pid that an entry of /proc stands for, by its name; 0 for the entries that are no
// process ("self", "sys", "loadavg", …).
inline std::int64_t ProcessOfEntry(const char* name) {
  if (name[0] < '1' || name[0] > '9') return 0;
  char* end = nullptr;
  const long long pid = std::strtoll(name, &end, 10);
  return end && *end == '\0' ? std::int64_t(pid) : 0;
}

}  // namespace platform
