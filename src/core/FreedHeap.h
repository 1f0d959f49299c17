#pragma once
// Freed heap memory back to the system. A week's log replaced by a day's
// frees tens of megabytes; the C library would keep them mapped for reuse.

namespace treberon {

// From the start of the program: a block of 256 KiB or more (a log's
// table, its rows, a chart's points) has pages of its own, returned as it
// is freed, and a free end of the heap above 256 KiB is returned too. The
// C library otherwise raises both limits to the largest block freed so far.
void returnLargeBlocksWhenFreed();

// Returns the free pages inside the heap as well.
void giveFreedHeapBack();

}  // namespace treberon
