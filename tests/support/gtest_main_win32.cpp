// The test runner's entry point for the Windows build (built with -municode).
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  // Every line out at once: a run that ends abruptly still shows how far it
  // got, rather than nothing (a pipe is fully buffered otherwise).
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // A crash ends the run with its code, never waits in an error box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
