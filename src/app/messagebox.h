// SPDX-License-Identifier: MIT
#pragma once
// The error box, with a seam so tests can answer it without a modal loop.

#include <QString>

#include <functional>

class QWidget;

namespace quillvane::app {

namespace ErrorBox {
// Shows `text` in a modal error box (critical icon, the standard error
// title, one OK button) and returns when it is dismissed.
void show(QWidget* parent, const QString& text);

// Tests install a hook that receives the text instead of a box appearing.
using Hook = std::function<void(QWidget* parent, const QString& text)>;
void setHook(Hook hook);
} // namespace ErrorBox

} // namespace quillvane::app
