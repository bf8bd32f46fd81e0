// SPDX-License-Identifier: MIT
#pragma once

namespace quillvane::cli {

// What quillvane-cli returns; scripts test these, so they never change
// meaning. When several apply to one run of `check`, the larger wins.

namespace exitstatus {
constexpr int Done = 0;
constexpr int Usage = 1;      // unknown command or option, missing or malformed argument
constexpr int Unreadable = 2; // an image could not be read (or a named folder without -r)
constexpr int Findings = 3;   // check: some image has problems
constexpr int NoSuchFile = 4; // FILE names no entry of the image
constexpr int NotWritten = 5; // output refused or failed: exists, no such form, write error
} // namespace exitstatus

} // namespace quillvane::cli
