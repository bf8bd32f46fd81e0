// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace quillvane::app {

// For start-up benchmarks: once a widget has been painted for the first time
// and the event loop has nothing left to do, one line of figures goes to
// standard output and the process ends. The viewer does this only when
// QUILLVANE_EXIT_AFTER_FIRST_PAINT is set to a non-zero number; the floor
// programs in bench/ always do, so both are measured by the same code.
//
// The line reads
//   first-paint paint_ns=<N> idle_ns=<N> cpu_us=<N> maxrss_kib=<N>
// where the two times are the real-time clock (CLOCK_REALTIME, nanoseconds
// since the epoch) when the widget's first paint began and when the loop
// went idle after it, so a caller that noted the clock before starting the
// program gets the wall time; cpu_us is the CPU time of all the process's
// threads since it started, and maxrss_kib its peak resident memory, both
// taken when idle. The process then ends at once, without tearing down.

// True when QUILLVANE_EXIT_AFTER_FIRST_PAINT asks for the report.
bool exitAfterFirstPaintAsked();

// Watches `watched` (not owned); reports and ends the process as above.
void reportFirstPaintAndQuit(QWidget* watched);

} // namespace quillvane::app
