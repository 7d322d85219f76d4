#pragma once

#include <cstdint>
#include <string>

namespace platform::windows {

// True when the process behind the open `process` handle (a HANDLE with
// PROCESS_QUERY_LIMITED_INFORMATION) runs as the user of this process: the same account's
// security id in both tokens.
bool RunsAsThisUser(void* process);

// The same for the process `pid`; false when it cannot be opened (another user's, an
// elevated one) or has ended.
bool PidRunsAsThisUser(std::uint32_t pid);

// The security id of this process's user as text ("S-1-5-21-..."); empty when it cannot be read.
std::wstring ThisUserSidText();

}  // namespace platform::windows
