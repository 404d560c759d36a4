#include <cstdio>
int main() { std::puts("lanterna-convert: not yet"); return 0; }
