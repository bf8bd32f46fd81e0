// SPDX-License-Identifier: MIT
// Any bytes as a BASIC file, with any program and total lengths.
// Input: program length (2 bytes, little-endian), total length (2 bytes),
// then the file's bytes.
#include "content/basiclisting.h"
#include "fuzzsupport.h"

#include <cstdint>
#include <cstdlib>

#include "quillvane.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StackDepthPin pin;
    if (size < 4)
        return 0;
    const int programLength = data[0] | (data[1] << 8);
    const int totalLength = data[2] | (data[3] << 8);
    const QByteArray file(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));

    const BasicListing listing = decodeBasic(file, programLength, totalLength);
    if (listing.complete != listing.stopReason.isEmpty())
        std::abort(); // a stop always says why, and only a stop does
    if (listing.variablesLength < 0 || listing.autostartLine < -1 ||
        listing.autostartLine > MaxBasicLineNumber)
        std::abort();
    int previousOffset = -1;
    for (qsizetype i = 0; i < listing.lines.size(); ++i) {
        const BasicLine& line = listing.lines[i];
        // Lines come in file order, start inside the program and the data,
        // and only the last may be cut short.
        if (line.offset <= previousOffset || line.offset + 4 > programLength ||
            line.offset + 4 > file.size())
            std::abort();
        if (line.number < 0 || line.number > MaxBasicLineNumber)
            std::abort();
        if (line.truncated && (i + 1 != listing.lines.size() || listing.complete))
            std::abort();
        previousOffset = line.offset;
        int spanEnd = 0;
        for (const BasicSpan& span : line.spans) {
            if (span.start < spanEnd || span.length <= 0 ||
                span.start + span.length > line.text.size())
                std::abort();
            spanEnd = span.start + span.length;
        }
    }
    const QString text = basicListingText(listing);
    for (const BasicLine& line : listing.lines)
        if (!text.contains(basicLineText(line)))
            std::abort();
    return 0;
}
