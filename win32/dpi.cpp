/*
 * Finds a window's DPI and converts lengths to and from it. Newer user32 functions are fetched by
 * name; without them DpiOf asks the device context and the awareness call does nothing.
 */
#include "win32/dpi.h"

namespace lanterna::win32 {

namespace {

template <typename Function>
Function User32Function(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

// The values of DPI_AWARENESS_CONTEXT, which headers for older systems lack.
const HANDLE PerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
const HANDLE PerMonitorAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));

} // namespace

void DeclarePerMonitorDpiAwareness()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto setContext = User32Function<SetContext>("SetProcessDpiAwarenessContext");
    // Systems that know the function but not the second version refuse it and get the first.
    if (setContext && !setContext(PerMonitorAwareV2))
        setContext(PerMonitorAware);
}

int DpiOf(HWND window)
{
    using DpiForWindow = UINT(WINAPI*)(HWND);
    if (window) {
        if (const auto dpiForWindow = User32Function<DpiForWindow>("GetDpiForWindow")) {
            if (const UINT dpi = dpiForWindow(window))
                return static_cast<int>(dpi);
        }
    }
    HDC dc = GetDC(window);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    return dpi > 0 ? dpi : BaseDpi;
}

int ScaledToDpi(int pixels, int dpi)
{
    // MulDiv rounds to the nearest: 11 pixels at 120 dpi are 13.75, so 14, and 14 goes back to 11.
    return MulDiv(pixels, dpi, BaseDpi);
}

int UnscaledFromDpi(int pixels, int dpi)
{
    return MulDiv(pixels, BaseDpi, dpi);
}

} // namespace lanterna::win32
