// SPDX-License-Identifier: MIT
#pragma once
// The tests, benchmarks and tools see every library of the program by its
// plain names; the libraries themselves each keep to their own namespace.

namespace quillvane::image {
}
namespace quillvane::content {
}
namespace quillvane::mapview {
}
namespace quillvane::app {
}
namespace quillvane::about {
}
namespace quillvane::cli {
}
namespace quillvane::collection {
}
namespace quillvane::words {
}
namespace quillvane::document {
}
namespace quillvane::mount {
}

using namespace quillvane::image;
using namespace quillvane::content;
using namespace quillvane::mapview;
using namespace quillvane::app;
using namespace quillvane::about;
using namespace quillvane::cli;
using namespace quillvane::mount;
using namespace quillvane::collection;
using namespace quillvane::words;
using namespace quillvane::document;
