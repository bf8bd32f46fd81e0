// SPDX-License-Identifier: MIT
#pragma once
// What the fuzz targets share: keeping a target's own checks out of the
// coverage that guides the fuzzer, a draw from the input's bytes for checks
// too costly to run on every input, and a stack depth that does not depend
// on where the stack happens to start.

#include <cstddef>
#include <cstdint>

// A target's own checking code: its branches tell nothing about the code
// under test, and tracing every comparison in a loop over 49152 pixels or
// a long report cost more than the code under test itself.
#define CHECK_ONLY __attribute__((no_sanitize("coverage")))

// The sum of the input's bytes, to pick which costly checks an input gets:
// the same input always gets the same ones, and every mutation draws anew.
CHECK_ONLY inline unsigned byteSum(const uint8_t* data, size_t size)
{
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += data[i];
    return sum;
}

// libFuzzer counts the deepest stack an input reaches as one more feature
// (clang's stack-depth coverage, which -fsanitize=fuzzer turns on on
// Linux). That depth moves by a few bytes with where the process's stack
// starts, since some frames align themselves to 32 or 64 bytes, so the
// same input scored differently from one run to the next and a replay
// from a fixed seed did not repeat. Nothing fuzzed here recurses, so the
// depth is no guide worth having: a target declares one of these first,
// and on the way out it puts the deepest point back at the target's own
// frame, the same depth for every input.
extern "C" thread_local uintptr_t __sancov_lowest_stack;

class StackDepthPin
{
  public:
    StackDepthPin() = default;
    StackDepthPin(const StackDepthPin&) = delete;
    StackDepthPin& operator=(const StackDepthPin&) = delete;
    CHECK_ONLY ~StackDepthPin() { __sancov_lowest_stack = uintptr_t(__builtin_frame_address(0)); }
};
