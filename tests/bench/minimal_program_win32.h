#pragma once
// What the start-up benchmark knows of its floor program.

namespace bench {

inline constexpr wchar_t kMinimalProgramClass[] = L"MinimalProgram";

}  // namespace bench
