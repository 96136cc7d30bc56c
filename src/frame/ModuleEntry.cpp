// The module's entry point. Windows calls DllMain at process and thread attach
// and detach; Linux has no per-thread notifications, so there the module word
// is taken once, when the library is loaded.
#include "frame/FpuGuard.h"

#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  korva::on_loader_notification(reason == DLL_PROCESS_ATTACH);
  return TRUE;
}
#else
__attribute__((constructor)) static void korva_on_load() { korva::on_loader_notification(true); }
#endif
