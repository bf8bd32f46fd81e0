// SPDX-License-Identifier: MIT
#pragma once
// The disk check's JSON against the schema docs/check-json.md documents,
// read back with Qt's JSON parser: the hand-written writer is trusted only
// as far as a real parser agrees with it.

#include <QByteArray>

// Parses `line` (one object, as checkJsonText or `check --json` writes it)
// and reports every way it departs from the documented schema as a test
// failure.
void expectMatchesCheckSchema(const QByteArray& line);
