// SPDX-License-Identifier: MIT
#pragma once
// The seams of quillvane-cli-seams, the program the tests build beside
// quillvane-cli to reach failures no real run can bring about on demand.
// Only that program links this file and calls installTestSeams(); the
// installed quillvane-cli has no seam.

namespace quillvane::cli {

// QUILLVANE_TEST_FLIP_WRITTEN_BYTE=N: the byte at offset N of every disk
// written is inverted before it is read back, which the verification must
// catch.
// QUILLVANE_TEST_FUSE_DEVICE=PATH: mount looks for FUSE there instead of
// /dev/fuse.
void installTestSeams();

} // namespace quillvane::cli
