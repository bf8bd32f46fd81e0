// SPDX-License-Identifier: MIT
#pragma once
// What runs when a disk boots: TR-DOS runs the BASIC file "boot" (a disk
// without one is followed from its first BASIC file), and the chain goes
// on through what that program loads and runs: LOAD "name" CODE at an
// address, RUN "name" and LOAD "name" of another BASIC program (followed
// in turn, each once), CLEAR n, and USR n into loaded code.

#include "content/bootloader.h"
#include "image/diskimage.h"

#include <optional>
#include <vector>

namespace quillvane::content {

enum class BootStepKind : uint8_t {
    Clear, // CLEAR n: `address` is n
    Load,  // LOAD "name" CODE/SCREEN$/DATA: `file`, `address`, `length`
    Run,   // a BASIC program loaded or RUN: `file`; its own steps follow
    Call,  // USR n: `address`, and `file` the loaded file holding it, if any
};

struct BootStep {
    BootStepKind kind = BootStepKind::Load;
    int program = -1; // the catalogue entry of the BASIC file the step is in
    int line = 0;     // and its line
    QByteArray name;  // Load, Run: the name as written
    LoadKind loadKind = LoadKind::Code;
    std::optional<int> file;    // the catalogue entry reached; none when no entry matches
    std::optional<int> address; // where it loads, CLEAR's value, USR's address
    std::optional<int> length;  // Load: how many bytes
    bool loop = false;          // Run: a program the chain has run before (not followed again)
};

struct BootChain {
    std::optional<int> start; // the program TR-DOS runs first; none without a BASIC file
    std::vector<BootStep> steps;
    std::vector<int> unreached; // live files nothing in the chain reaches, catalogue order
};

// The chain of `disk`, followed through at most 64 programs.
BootChain bootChain(const image::DiskImage& disk);

} // namespace quillvane::content
