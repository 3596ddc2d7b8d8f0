// The test runner's entry point for the Windows build (built with -municode).
//
// The tests run on a thread of their own, and the process ends only once
// every other thread has ended. GoogleTest starts a watcher thread for each
// thread that uses its thread-local values; a process that ended while that
// watcher was still starting (a test of a millisecond, on a busy machine) was
// killed by Wine itself (SIGSEGV in the starting thread's signal handler) and
// its run failed with no output. The runner's watcher wakes when the runner
// ends and ends itself, so no thread is starting when the process exits.
#include <windows.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "win32/handles_win32.h"

namespace {

// Waits for every other thread of this process to end, at most `timeoutMs`;
// false when one is still running then.
bool OtherThreadsEnded(DWORD timeoutMs) {
  const DWORD self = GetCurrentThreadId(), process = GetCurrentProcessId();
  const DWORD deadline = GetTickCount() + timeoutMs;
  for (;;) {
    std::vector<DWORD> others;
    // Fails with INVALID_HANDLE_VALUE, as CreateFile does.
    const win32::unique_file snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot) return false;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
      if (entry.th32OwnerProcessID == process && entry.th32ThreadID != self) others.push_back(entry.th32ThreadID);
    if (others.empty()) return true;
    const win32::unique_kernel_handle thread(OpenThread(SYNCHRONIZE, FALSE, others.front()));
    const DWORD left = deadline - GetTickCount();
    if (static_cast<LONG>(left) <= 0) return false;
    if (thread) WaitForSingleObject(thread.get(), left);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Every line out at once: a run that ends abruptly still shows how far it
  // got, rather than nothing (a pipe is fully buffered otherwise).
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // A crash ends the run with its code, never waits in an error box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  int result = 1;
  std::thread runner([&] {
    testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  });
  runner.join();
  if (!OtherThreadsEnded(10000))
    std::fprintf(stderr, "test runner: a thread of the tests was still running at the end\n");
  return result;
}
