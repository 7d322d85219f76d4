#pragma once

#include <cstdint>

namespace platform::windows {

// True when the process behind the open `process` handle (a HANDLE with
// PROCESS_QUERY_LIMITED_INFORMATION) runs as the user of this process: the same account's
// security id in both tokens.
bool RunsAsThisUser(void* process);

// The same for the process `pid`; false when it cannot be opened (another user's, an
// elevated one) or has ended.
bool PidRunsAsThisUser(std::uint32_t pid);

}  // namespace platform::windows
