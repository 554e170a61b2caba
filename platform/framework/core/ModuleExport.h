#pragma once
// Marks a function that a module exports by name.
#if defined(_WIN32)
#define TAVRIK_EXPORT __declspec(dllexport)
#else
#define TAVRIK_EXPORT __attribute__((visibility("default")))
#endif
