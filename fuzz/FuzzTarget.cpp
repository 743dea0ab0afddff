// One libFuzzer program per harness entry: CMake builds this file once per target with
// SLIDELOCK_FUZZ_ENTRY naming the entry function (tests/fuzz/FuzzHarness.h).
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzing::SLIDELOCK_FUZZ_ENTRY(data, size);
}
