// SPDX-License-Identifier: MIT
#pragma once
// Every text quillvane-cli prints for people, in the translation context
// "CommandLine": help, usage errors, messages and the text reports. The
// translations of the user's language are installed at start-up
// (translations.h), as the window does. JSON output is never translated.

#include <QCoreApplication>

namespace quillvane::cli {

class CliText
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

} // namespace quillvane::cli
