#pragma once
// One object per thread, for caches that only make work faster.

namespace lanterna {

// The calling thread's own T, made on first use; or nullptr where per-thread
// objects cannot be trusted to go away safely. mingw-w64 runs the destructors
// of thread_local objects after it has freed their thread's storage, and a
// worker thread crashed in free() on its way out; Windows goes without.
template <class T>
T* PerThreadCache()
{
#ifdef _WIN32
    return nullptr;
#else
    thread_local T object;
    return &object;
#endif
}

} // namespace lanterna
