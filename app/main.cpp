#include <cstdio>
int main() { std::puts("slidelock: nothing to run yet"); return 0; }
