// wait-window CLASS [MILLISECONDS]: waits until a top-level window of that
// class exists (default: up to 20 s). Exit 0 when it does, 1 on time-out.
// Lets ./run start the terminal only once the panel is up, without a guess.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const unsigned long limit = argc > 2 ? std::wcstoul(argv[2], nullptr, 10) : 20000;
  const ULONGLONG start = GetTickCount64();
  while (!FindWindowW(argv[1], nullptr)) {
    if (GetTickCount64() - start > limit) return 1;
    Sleep(20);
  }
  return 0;
}
